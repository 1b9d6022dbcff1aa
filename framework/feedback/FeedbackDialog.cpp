/*
 * Builds the feedback form from the helper's layouts, checks the input and drives a submission as
 * a chain of callbacks. submit stores the finished message in _message and either sends it at once
 * or goes through getToken, uploadImages and one uploadStep per picture, adding the picture URLs
 * just before sendMessage. The chain shares _token, _uploadQueue, _uploadedUrls and _pictures, so
 * each link relies on the one before it having run. _shown, set in onEnter and cleared in onExit,
 * decides whether a late answer may still touch the form. The static readers turn service answers
 * into plain outcomes, and the static request functions below them carry the traffic. The two row
 * widgets hold their own state and report back through isSelected and _deleteCallback.
 */
#include "framework/feedback/FeedbackDialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <utility>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Md5.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/base/Strings.h"
#include "framework/feedback/FeedbackHelperBase.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/Language.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/PictureView.h"

namespace kavren {

using engine::network::HttpRequest;

namespace {

// Counts bytes, not characters: 400 three-byte characters make 1200 bytes and are cut to 330
// characters, exactly 990 bytes.
constexpr size_t kMaxContentBytes = 990;

// Changes a to z alone and ignores the locale, so "pt-br" gives "PT-BR" and bytes of multi-byte
// characters pass through untouched.
std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Wraps the answers as a list holding one titled object, [{"title":"1","answer":[...]}]. The
// options and the free text both go out in this shape.
nlohmann::json oneAnswer(nlohmann::json answers) {
    return nlohmann::json::array({{{"title", "1"}, {"answer", std::move(answers)}}});
}

// Sent in the pre-upload request and again with the upload itself, so both steps state the same
// access for a picture.
constexpr const char* kPictureAccess = "2";
constexpr const char* kUploadStepKey = "uploadImage";
constexpr size_t kScrollingOptionRows = 5;
// With the base helper's limit of 3 pictures this is never reached; it matters for a game that
// allows 4 or more.
constexpr size_t kScrollingPictures = 4;

// Resolves links and ".." on both sides before comparing, then compares whole path components. For
// the folder /a/b, the file /a/b/c gives "c" and is inside, while /a/bc gives "../bc" and is not.
// The folder itself gives "." and does not count, and a path that cannot be resolved counts as
// outside.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    const auto root = std::filesystem::weakly_canonical(folder, error);
    if (error || root.empty()) return false;
    const auto relative = real.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The picker copies each picture into the app's own folders; anything else is the player's.
bool isAppOwnedFile(const std::string& path) {
    if (path.empty() || !std::filesystem::path(path).is_absolute()) return false;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so a file that
    // is already gone is simply not deleted.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::filesystem::path writable = engine::FileUtils::getInstance()->getWritablePath();
    if (writable.empty()) return false;
    // Assumes the writable path ends in a slash: for "/app/files/" the first parent_path drops
    // only the slash, the second drops "files", and the result is "/app/cache".
    const auto cache = writable.parent_path().parent_path() / "cache";
    return isInside(path, writable) || isInside(path, cache);
}

// Returns null for a non-object or a missing key, so lookups in answers of unknown shape can be
// chained without exceptions. The pointer leads into `value` and must not outlive it. A key that
// holds JSON null is still found.
const nlohmann::json* member(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

// Gives "" when "data" or "url" is missing or the URL is not a string; callers cannot tell these
// cases apart.
std::string urlIn(const nlohmann::json& answer) {
    const nlohmann::json* data = member(answer, "data");
    const nlohmann::json* url = data ? member(*data, "url") : nullptr;
    return url && url->is_string() ? url->get<std::string>() : std::string();
}

// The row takes its layout's size, the layout standing in its middle.
void centreContent(engine::ui::Widget* row, engine::Node* content) {
    const engine::Size size = content->getContentSize();
    row->setContentSize(size);
    content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

FeedbackDialog* FeedbackDialog::create(FeedbackHelperBase* helper) { return kavren::create<FeedbackDialog>(helper); }

bool FeedbackDialog::init(FeedbackHelperBase* helper) {
    if (!helper) return false;
    // Stored before the base init because makeContent reads _helper without a null check.
    _helper = helper;
    // A form whose layout does not build is no form.
    return DialogBase::init(0) && _content;
}

void FeedbackDialog::makeContent() {
    // Clamped before the narrowing cast, which would otherwise wrap: 300 would become 44 instead
    // of 255.
    _bgOpacity = static_cast<uint8_t>(std::clamp(_helper->getBgOpacity(), 0, 255));
    const nlohmann::json skin = _helper->getSkinConfig();
    _content = makeNodeWithXml(nullptr, _helper->getDialogXml(), skin);
    // Leaves _content null, which init turns into a failed creation.
    if (!_content) return;

    const std::vector<std::string>& options = _helper->getOptions();
    const std::vector<std::string> texts = _helper->getLSTROptions();
    auto* list = findChildById<engine::ui::ListView>(_content, "list");
    for (size_t i = 0; list && i < options.size(); ++i) {
        // An option without a matching text shows its raw value, so a text list that is too short
        // costs no row and reads nothing past its end.
        const std::string& text = i < texts.size() ? texts[i] : options[i];
        if (auto* item = make<FeedbackItem>(list, _helper->getDialogItemXml(), skin, options[i], text))
            _items.emplace_back(item);
    }
    if (list && _items.size() < kScrollingOptionRows) list->setScrollBarEnabled(false);

    _pictureList = findChildById<engine::ui::ListView>(_content, "pic_list");
    if (_pictureList) _pictureList->setScrollBarEnabled(false);
    // Puts the button in first; pictures are later inserted at index 0, which keeps it at the end
    // of the list.
    setAddPictureBtnVisible(true);

    if (auto* close = findChildById<FlatButton>(_content, "btn_close")) {
        close->setCallBack([this] {
            notifyCallback(kResultClosed);
            sendEvent("Feedback_dialog_close");
            dismiss();
        });
    }
    _emailBox = findChildById<engine::ui::EditBox>(_content, "edit_email");
    if (_emailBox) _emailBox->setDelegate(this);
    if (auto* clear = findChildById<FlatButton>(_content, "btn_clear")) {
        clear->setVisible(false);
        // Holding the raw button pointer works because the callback belongs to that same button.
        clear->setCallBack([this, clear] {
            if (_emailBox) _emailBox->setText("");
            clear->setVisible(false);
        });
    }
    if (auto* submitButton = findChildById<FlatButton>(_content, "btn_submit"))
        submitButton->setCallBack([this] { submit(); });
    sendEvent("Feedback_dialog_show");
}

void FeedbackDialog::onEnter() {
    DialogBase::onEnter();
    _shown = true;
    // Keeps one listener per form. onExit sets the pointer back to null, so entering a scene again
    // registers a new one.
    if (!_pickerListener) {
        _pickerListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            melvo::kImagePickerEvent, [this](engine::EventCustom* event) {
                const auto* data = static_cast<const melvo::ImagePickerEventData*>(event->getUserData());
                if (data) onPicked(data->path, data->code);
            });
    }
}

void FeedbackDialog::onExit() {
    DialogBase::onExit();
    // From here on, answers still under way are dropped by the _shown checks in whileShown and
    // uploadStep.
    _shown = false;
    clearCachedPictures();
    // Only this form's own listener: others may wait for pictures too.
    if (_pickerListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_pickerListener);
    _pickerListener = nullptr;
}

// The box argument is ignored because only the e-mail box has this form as its delegate; giving it
// to another box would make that text drive "btn_clear" too.
void FeedbackDialog::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    if (auto* clear = _content ? findChildById<FlatButton>(_content, "btn_clear") : nullptr)
        clear->setVisible(!text.empty());
}

// Finishing the input does not submit anything; only "btn_submit" does.
void FeedbackDialog::editBoxReturn(engine::ui::EditBox*) {}

void FeedbackDialog::setAddPictureBtnVisible(bool visible) {
    if (!visible) {
        // The list must let go of the button before the reference below is cleared, since the
        // pointer is needed for the removal.
        if (_addPictureButton && _pictureList) _pictureList->removeChild(_addPictureButton.get());
        _addPictureButton = nullptr;
        return;
    }
    const std::string layout = _helper->getAddPictureButtonXml();
    // Makes repeated calls harmless: removePicture asks for the button after each removal, whether
    // or not it is already there.
    if (_addPictureButton || layout.empty() || !_pictureList) return;
    auto* button = dynamic_cast<FlatButton*>(makeNodeWithXml(nullptr, layout, nlohmann::json::object()));
    if (!button) return;
    // Captures nothing, as the result comes back through the kImagePickerEvent listener and not
    // through this call.
    button->setCallBack([] { melvo::pickImage(); });
    _pictureList->pushBackCustomItem(button);
    _addPictureButton = button;
}

// Code 2 shows the permission error and code 0 with a path attaches the picture; other codes, or
// an empty path, are ignored without a message.
void FeedbackDialog::onPicked(const std::string& path, int code) {
    if (code == 2) {
        _helper->showErrorNoPermission();
        return;
    }
    if (code != 0 || path.empty() || !_pictureList) return;
    const int most = _helper->getMaxAttachedPictureCount();
    // The limit is checked here as well as by hiding the button, because a picker result can
    // arrive when the form is already full.
    if (static_cast<int>(_pictures.size()) >= most) return;
    // Recorded before the thumbnail is built, so the picked copy is still cleaned up on exit if
    // the thumbnail fails or is removed later.
    _cachedPictures.push_back(path);
    auto* picture = kavren::create<PictureItem>(_helper->getPictureItemXml(), path);
    if (!picture) return;
    picture->_deleteCallback = [this, picture](int deleteCode) {
        if (deleteCode == 0) removePicture(picture);
    };
    // This list keeps pick order, which sets the order of the URLs in the message. The visible
    // list gets each new picture at the front, so the two run in opposite directions.
    _pictures.emplace_back(picture);
    if (static_cast<int>(_pictures.size()) == most) setAddPictureBtnVisible(false);
    updatePictureScrollBar();
    _pictureList->insertCustomItem(picture, 0);
    _pictureList->requestDoLayout();
}

void FeedbackDialog::removePicture(PictureItem* picture) {
    auto it = std::find_if(_pictures.begin(), _pictures.end(), [picture](const auto& p) { return p.get() == picture; });
    if (it == _pictures.end()) return;
    // The tap that asked for the removal is still being handled inside the thumbnail.
    picture->retain();
    // Moves the extra reference to the autorelease pool, so the thumbnail outlives both the erase
    // and the removeChild below until the current tap is finished.
    picture->autorelease();
    // Only the attachment goes: the path stays in _cachedPictures for deletion on exit, and a
    // stored URL stays in _uploadedUrls but is no longer read for the message.
    _pictures.erase(it);
    if (static_cast<int>(_pictures.size()) < _helper->getMaxAttachedPictureCount()) setAddPictureBtnVisible(true);
    updatePictureScrollBar();
    if (_pictureList) _pictureList->removeChild(picture);
}

void FeedbackDialog::updatePictureScrollBar() {
    if (_pictureList) _pictureList->setScrollBarEnabled(_pictures.size() >= kScrollingPictures);
}

void FeedbackDialog::clearCachedPictures() {
    auto* files = engine::FileUtils::getInstance();
    for (const std::string& path : _cachedPictures)
        if (isAppOwnedFile(path)) files->removeFile(path);
}

bool FeedbackDialog::isValidEmail(const std::string& email) {
    static const std::regex pattern(
        R"(^[\w!#$%&'*+/=?^_`{|}~-]+(?:\.[\w!#$%&'*+/=?^_`{|}~-]+)*@(?:[\w](?:[\w-]*[\w])?\.)+[\w](?:[\w-]*[\w])?)",
        std::regex::ECMAScript);
    // Bounding the length first also bounds the work of the regex match.
    if (email.empty() || email.size() > kMaxEmailBytes) return false;
    return std::regex_match(email, pattern);
}

// Checks the options first and the e-mail second, and shows one error at a time. Text and pictures
// are optional. A submission without an option returns before the submit event, while one with a
// bad e-mail still sends it.
void FeedbackDialog::submit() {
    std::vector<std::string> values;
    for (const auto& item : _items)
        if (item->isSelected()) values.push_back(item->getValue());
    if (values.empty()) {
        _helper->showErrorNoOption();
        return;
    }
    const std::string email = _emailBox ? _emailBox->getText() : std::string();
    if (!isValidEmail(email)) {
        _helper->showErrorNoEmail();
    } else {
        auto* contentBox = findChildById<engine::ui::EditBox>(_content, "edit_content");
        std::string content = contentBox ? contentBox->getText() : std::string();
        // Built before any upload, so edits made while pictures are being stored do not change
        // what is sent. Without pictures the message has no "url" field at all.
        _message = generateFeedbackMessage(_helper, values, content, email);
        if (_pictures.empty())
            sendMessage();
        else
            getToken(whileShown(&FeedbackDialog::onToken));
        _helper->showLoadingLayer(true);
    }
    sendEvent("Feedback_dialog_submit");
}

NetworkCallback FeedbackDialog::whileShown(void (FeedbackDialog::*handler)(bool, const std::string&)) {
    // The reference keeps the form's memory alive until the answer comes, even after it was
    // dismissed; the _shown check then stops the handler from acting on it.
    return [self = engine::RefPtr<FeedbackDialog>(this), handler](bool ok, const std::string& body) {
        if (self->_shown) (self.get()->*handler)(ok, body);
    };
}

void FeedbackDialog::getToken(NetworkCallback callback) {
    const std::string uid = melvo::getFirebaseAnalyticsID();
    const std::string package = melvo::getPackage();
    // The signature hashes uid, key and package joined in exactly this order with no separator; a
    // different order gives a different hash.
    const nlohmann::json request = {
        {"uid", uid}, {"signature", engine::md5Hex(uid + _helper->getApiKey() + package)}, {"pkg", package}};
    POST(kGetTokenUrl, request, std::move(callback));
}

void FeedbackDialog::onToken(bool ok, const std::string& body) {
    if (ok && readTokenAnswer(body, _token)) {
        // The lambda holds a plain `this`; the network callbacks that carry it further hold a
        // reference to the form and test _shown before calling it.
        uploadImages([this](bool uploaded) { onImagesUploaded(uploaded); });
        return;
    }
    _helper->showLoadingLayer(false);
}

// Starts the queue afresh and skips pictures that already have a URL. If two of three were stored
// before a failure, the next submission queues only the third; if all were stored, the first step
// finds an empty queue and reports success.
void FeedbackDialog::uploadImages(std::function<void(bool)> done) {
    _uploadQueue.clear();
    for (const auto& picture : _pictures)
        if (!_uploadedUrls.count(picture->getPath())) _uploadQueue.push_back(picture->getPath());
    preUploadImages(std::move(done));
}

void FeedbackDialog::preUploadImages(std::function<void(bool)> done) {
    // Each step waits kUploadStepDelay instead of running straight on, which leaves time between
    // pictures, as uploadStep reads and hashes a whole file on the calling thread.
    scheduleOnce([this, done = std::move(done)](float) { uploadStep(done); }, kUploadStepDelay, kUploadStepKey);
}

void FeedbackDialog::uploadStep(std::function<void(bool)> done) {
    if (!_shown) return;
    if (_uploadQueue.empty()) {
        done(true);
        return;
    }
    const std::string path = _uploadQueue.front();
    // Taken off before the request goes out, so storedOne sees an empty queue exactly when the
    // last picture is done. What remains after a failure is thrown away by the next uploadImages.
    _uploadQueue.pop_front();
    const nlohmann::json request = preUploadRequest(path, _token);
    auto self = engine::RefPtr<FeedbackDialog>(this);
    POST(kPreUploadFileUrl, request, [self, path, done](bool ok, const std::string& body) {
        if (!self->_shown) return;
        const PreUploadOutcome outcome = readPreUploadAnswer(ok, body);
        if (outcome.kind == PreUploadOutcome::Kind::Stored) {
            self->storedOne(path, outcome.url, done);
        } else if (outcome.kind == PreUploadOutcome::Kind::Failed) {
            done(false);
        } else {
            NetworkUtils::UPLOAD(kUploadFileUrl, {"file", path}, {{"access", kPictureAccess}, {"token", self->_token}},
                                 [self, path, done](bool uploaded, const std::string& answer) {
                                     // Checked again because the form may have left the scene
                                     // between the pre-upload answer and this one.
                                     if (!self->_shown) return;
                                     std::string url;
                                     if (readUploadAnswer(uploaded, answer, url))
                                         self->storedOne(path, url, done);
                                     else
                                         done(false);
                                 });
        }
    });
}

// Records the URL first, then either finishes or schedules the next step. With pictures A and B,
// storing A leaves B queued and schedules a step; storing B leaves nothing and calls done(true) at
// once.
void FeedbackDialog::storedOne(const std::string& path, const std::string& url,
                               const std::function<void(bool)>& done) {
    _uploadedUrls[path] = url;
    if (_uploadQueue.empty())
        done(true);
    else
        preUploadImages(done);
}

void FeedbackDialog::onImagesUploaded(bool ok) {
    if (!ok) {
        _helper->showLoadingLayer(false);
        return;
    }
    std::string urls;
    // Separators follow the picture's position, not whether it has a URL, so each picture keeps
    // its slot: three pictures with an empty second URL give "u1;;u3".
    for (size_t i = 0; i < _pictures.size(); ++i) {
        auto it = _uploadedUrls.find(_pictures[i]->getPath());
        if (it != _uploadedUrls.end()) urls += it->second;
        if (i + 1 < _pictures.size()) urls += ";";
    }
    // Can be added after signing because the signature covers only the time and the key, not the
    // other fields.
    _message["url"] = urls;
    sendMessage();
}

void FeedbackDialog::sendMessage() {
    POST(kFeedbackUrl, _message, whileShown(&FeedbackDialog::onOutcome));
}

// Only the status decides; the body is not read. On failure the form stays open with its input and
// stored URLs, ready for another try.
void FeedbackDialog::onOutcome(bool ok, const std::string&) {
    _helper->showLoadingLayer(false);
    if (!ok) return;
    _helper->showThanks();
    notifyCallback(kResultAccepted);
    // The callback running this still holds a reference, so the form exists for the event sent
    // after it is dismissed.
    dismiss();
    sendEvent("Feedback_dialog_submit_success");
}

nlohmann::json FeedbackDialog::preUploadRequest(const std::string& path, const std::string& token) {
    const std::string md5 = engine::md5Hex(engine::FileUtils::getInstance()->getDataFromFile(path));
    return {{"md5", md5}, {"access", kPictureAccess}, {"token", token}};
}

bool FeedbackDialog::readTokenAnswer(const std::string& body, std::string& token) {
    const nlohmann::json answer = parseJson(body);
    const nlohmann::json* data = member(answer, "data");
    const nlohmann::json* value = data ? member(*data, "token") : nullptr;
    if (!value) return false;
    // A token of another type leaves the previous value in place, yet the function still returns
    // true.
    if (value->is_string()) token = value->get<std::string>();
    return true;
}

// Looks at "ret" before `ok`, so the order of the tests matters. With ret 41104 the picture is
// uploaded even if the request failed, and so it is when no numeric ret came. Any other number
// means Failed when `ok` is false and Stored when it is true.
FeedbackDialog::PreUploadOutcome FeedbackDialog::readPreUploadAnswer(bool ok, const std::string& body) {
    const nlohmann::json answer = parseJson(body);
    const nlohmann::json* ret = member(answer, "ret");
    if (!ret || !ret->is_number()) return {PreUploadOutcome::Kind::Upload, ""};
    const bool missing = ret->get<double>() == kPreUploadMissing;
    if (missing) return {PreUploadOutcome::Kind::Upload, ""};
    if (!ok) return {PreUploadOutcome::Kind::Failed, ""};
    return {PreUploadOutcome::Kind::Stored, urlIn(answer)};
}

// Here `ok` comes first, unlike in the pre-upload reader. An answer with "data" but no usable URL
// still counts as stored, with "" as its URL.
bool FeedbackDialog::readUploadAnswer(bool ok, const std::string& body, std::string& url) {
    if (!ok) return false;
    const nlohmann::json answer = parseJson(body);
    if (!member(answer, "data")) return false;
    url = urlIn(answer);
    return true;
}

nlohmann::json FeedbackDialog::generateFeedbackMessage(FeedbackHelperBase* helper,
                                                       const std::vector<std::string>& options, std::string& content,
                                                       const std::string& email) {
    // Shortens the caller's own string, so `content` holds what was really sent after the call.
    truncateUtf8(content, kMaxContentBytes);
    // One reading serves both "time" and the signature; reading the clock twice could cross a
    // second and make the two disagree.
    const auto time = static_cast<int64_t>(std::floor(engine::Clock::systemSeconds()));

    // Joined with semicolons: account 42, id "abc" and helper text "lv:7" give
    // "userId:42;TA:abc;lv:7". With an empty id the whole TA part is left out, giving
    // "userId:42;lv:7".
    std::string status = "userId:" + std::to_string(gameLinks().accountId());
    const std::string thinkingId = melvo::getThinkingDistinctId();
    if (!thinkingId.empty()) status += ";TA:" + thinkingId;
    status += ";" + helper->getStatusProperties();

    nlohmann::json message = nlohmann::json::object();
    message["package"] = melvo::getPackage();
    message["uid"] = melvo::getFirebaseAnalyticsID();
    message["option"] = oneAnswer(nlohmann::json(options));
    message["appversion"] = melvo::getVersion();
    message["installversion"] = helper->getFirstInstallVersion();
    message["device"] = melvo::getModel();
    message["sysversion"] = melvo::getOsVersion();
    message["language"] = upperAscii(getFeedbackLang());
    message["shield_ad"] = helper->isAdsRemoved();
    message["networktype"] = melvo::getNetworkStatus();
    message["email"] = email;
    message["subscribe"] = helper->isSubscriptionActive();
    message["content"] = oneAnswer(nlohmann::json::array({content}));
    message["country"] = melvo::getCountry();
    message["other_infor"] = helper->getOtherInfor();
    message["value"] = helper->getValueProperties();
    message["status"] = status;
    message["time_user"] = helper->getTimeProperties();
    message["time"] = time;
    message["signature"] = engine::md5Hex(std::to_string(time) + kMd5Key);
    return message;
}

void FeedbackDialog::POST(const std::string& url, const nlohmann::json& json, NetworkCallback callback) {
    rawPost(url, {"Content-Type:application/json"}, melvo::toJavaJson(json), std::move(callback));
}

void FeedbackDialog::rawPost(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                             NetworkCallback callback) {
    // The map is left empty because the header lines are set below as a list, which keeps their
    // given order where a map would sort them by name.
    HttpRequest* request = createRequest(url, {}, std::move(callback));
    request->setRequestType(HttpRequest::Type::POST);
    if (!body.empty()) {
        // Takes the size of the same string that is sent, in bytes, so a two-byte character counts
        // as two.
        std::vector<std::string> lines{"Content-Length:" + std::to_string(body.size())};
        lines.insert(lines.end(), headers.begin(), headers.end());
        request->setHeaders(lines);
        request->setRequestData(body.data(), body.size());
    }
    sendRequest(request);
}

HttpRequest* FeedbackDialog::createRequest(const std::string& url, const HeaderMap& headers, NetworkCallback callback) {
    // The time-outs belong to the shared client rather than to the request, so they are set again
    // for each one and also hold for others using that client.
    setClientTimeouts();
    return createRawRequest(url, headerLines(headers), std::move(callback));
}

// `value` is what the message carries and `text` is only what the player sees. Without a usable
// layout the row fails, and makeContent leaves that option out.
bool FeedbackItem::init(const std::string& layout, const nlohmann::json& params, const std::string& value,
                        const std::string& text) {
    if (!Widget::init()) return false;
    _value = value;
    _contentNode = makeNodeWithXml(this, layout, params);
    if (!_contentNode) return false;
    if (auto* label = findChildById<engine::Label>(_contentNode, "label_text")) label->setString(text);
    if (auto* button = findChildById<FlatButton>(_contentNode, "btn_item")) {
        button->setCallBack([this] {
            if (auto* box = findChildById<engine::ui::CheckBox>(_contentNode, "check_box"))
                box->setSelected(!box->isSelected());
        });
    }
    centreContent(this, _contentNode);
    return true;
}

// The check box itself is the only record of the choice. A layout without one always reads as not
// ticked, so that option can never be sent.
bool FeedbackItem::isSelected() const {
    auto* box = _contentNode ? findChildById<engine::ui::CheckBox>(_contentNode, "check_box") : nullptr;
    return box && box->isSelected();
}

bool PictureItem::init(const std::string& layout, const std::string& path) {
    if (!Widget::init()) return false;
    _path = path;
    // The path goes in as the layout parameter "pic_src", so the layout decides where the image
    // appears.
    _contentNode = makeNodeWithXml(this, layout, {{"pic_src", path}});
    if (!_contentNode) return false;
    if (auto* remove = findChildById<FlatButton>(_contentNode, "delete_btn")) {
        remove->setCallBack([this] {
            // Empty until onPicked sets it after creation, hence the test before the call.
            if (_deleteCallback) _deleteCallback(0);
        });
    }
    // The preview tap works only when the layout's root is itself a FlatButton; with another root
    // the thumbnail is still shown.
    if (auto* root = dynamic_cast<FlatButton*>(_contentNode)) root->setCallBack([this] { previewPicture(); });
    // Pictures come in every size; the thumbnail shows each whole.
    if (auto* picture = findChildById<engine::Sprite>(_contentNode, "picture")) {
        const engine::Size box = _contentNode->getContentSize();
        const engine::Size size = picture->getContentSize();
        // Skips pictures without a size, which would divide by zero. The smallest ratio wins and
        // never exceeds 1: in a 100 by 100 box a 400 by 200 picture gets 0.25 and shows as 100 by
        // 50, while a 50 by 40 one keeps its size.
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::min({1.0f, box.width / size.width, box.height / size.height}));
    }
    centreContent(this, _contentNode);
    return true;
}

void PictureItem::previewPicture() {
    engine::Scene* scene = getCurrentScene();
    if (!scene) return;
    // Added to the scene and not to the thumbnail, so the list's layout and the thumbnail's scale
    // do not affect the preview.
    if (auto* view = kavren::create<PictureView>(_path)) scene->addChild(view, kDialogZOrder);
}

}  // namespace kavren
