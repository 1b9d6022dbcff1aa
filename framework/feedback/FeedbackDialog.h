#pragma once
// The feedback form, and the signed message and JSON transport that the form and the rate dialog
// share for the feedback service and its file service.
//
// The form: the helper's option rows (any number ticked), an e-mail address, a text and up to the
// helper's most pictures, picked through melvo::pickImage. Submitting checks the input, builds the
// message and sends it; with pictures it first takes an upload token from the file service and
// stores each picture there (pre-upload by MD5, then the multipart upload when the service lacks
// it), one at a time, and adds their URLs in pick order. A blocking overlay covers the
// submission; on success the player is thanked and the form closes with result 0 ("btn_close":
// result 1); on a failure the form stays, keeping the pictures stored so far. An answer that
// arrives after the form has left the scene changes nothing. On leaving the scene the form
// deletes the pickers' copies it was given (only files inside the app's writable or cache
// folder). Nothing typed, no key and no token is logged; the game's session token never goes to
// these services.
//
// The builder and the transport are static and need no form. The transport goes to absolute
// addresses with none of the game API's common headers and never signs the player out; each
// answer comes once, on the main thread: (false, "") when no answer came, else
// (status == 200, body). Main thread.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "framework/dialog/DialogBase.h"
#include "framework/net/NetworkUtils.h"

namespace engine {
class EventListenerCustom;
}
namespace engine::ui {
class ListView;
}

namespace kavren {

class FeedbackHelperBase;
class FeedbackItem;
class PictureItem;

class FeedbackDialog : public DialogBase, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kResultAccepted = 0;
    static constexpr int kResultClosed = 1;
    static constexpr size_t kMaxEmailBytes = 100;
    static constexpr int kPreUploadMissing = 41104;
    static constexpr float kUploadStepDelay = 0.1f;

    // A new form (autoreleased) for the game's helper, or null.
    static FeedbackDialog* create(FeedbackHelperBase* helper);
    std::string getDescription() const override { return "FeedbackDialog"; }

    bool init(FeedbackHelperBase* helper);
    using DialogBase::init;
    void makeContent() override;
    void onEnter() override;
    void onExit() override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;

    // True puts the add-picture button at the end of the picture list when it is not there and
    // the helper names its layout; false takes it out.
    void setAddPictureBtnVisible(bool visible);
    // Deletes every accepted picture file that lies inside the app's writable or cache folder.
    void clearCachedPictures();

    const std::vector<engine::RefPtr<FeedbackItem>>& getItems() const { return _items; }
    const std::vector<engine::RefPtr<PictureItem>>& getPictures() const { return _pictures; }
    const std::vector<std::string>& getCachedPictures() const { return _cachedPictures; }
    const std::map<std::string, std::string>& getUploadedUrls() const { return _uploadedUrls; }
    const nlohmann::json& getMessage() const { return _message; }
    engine::ui::ListView* getPictureList() const { return _pictureList; }
    FlatButton* getAddPictureButton() const { return _addPictureButton.get(); }

    // Whether `email` passes the form's check: 1 to 100 bytes, matching the address pattern whole.
    static bool isValidEmail(const std::string& email);

    // The signed message: `content` is cut in place to at most 990 bytes, at the last whole
    // UTF-8 character; the time is read once. Nothing is sent.
    static nlohmann::json generateFeedbackMessage(FeedbackHelperBase* helper, const std::vector<std::string>& options,
                                                  std::string& content, const std::string& email);
    // The compact JSON text (invalid UTF-8 replaced) as an "application/json" POST.
    static void POST(const std::string& url, const nlohmann::json& json, NetworkCallback callback);
    // One POST: a non-empty body goes with "Content-Length:<bytes>" first, then `headers` in order;
    // an empty body goes without any header.
    static void rawPost(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                        NetworkCallback callback);
    // A request (one reference, the caller's) with 15 s time-outs on the shared client, one
    // "name:value" line per entry in key order, and the answer handler. The caller sends it.
    static engine::network::HttpRequest* createRequest(const std::string& url, const HeaderMap& headers,
                                                       NetworkCallback callback);

    // The pre-upload request of a picture file: its whole content's MD5, the access "2", the
    // upload token. Reads the file on the calling (main) thread.
    static nlohmann::json preUploadRequest(const std::string& path, const std::string& token);

    // What the form makes of the file service's answers (exposed for tests and fuzzing).
    // Token: whether the answer holds "data"."token"; `token` takes it when it is a string.
    static bool readTokenAnswer(const std::string& body, std::string& token);
    struct PreUploadOutcome {
        enum class Kind { Stored, Upload, Failed };
        Kind kind = Kind::Failed;
        std::string url;  // for Stored: "data"."url", or "" when it has none
    };
    // A "ret" that is not a number counts as absent, which leads to the upload.
    static PreUploadOutcome readPreUploadAnswer(bool ok, const std::string& body);
    // The stored file's URL ("" when the answer has none), or false for a failed upload.
    static bool readUploadAnswer(bool ok, const std::string& body, std::string& url);

private:
    void onPicked(const std::string& path, int code);
    void removePicture(PictureItem* picture);
    void submit();
    void getToken(NetworkCallback callback);
    void onToken(bool ok, const std::string& body);
    void uploadImages(std::function<void(bool)> done);
    void preUploadImages(std::function<void(bool)> done);
    void uploadStep(std::function<void(bool)> done);
    void storedOne(const std::string& path, const std::string& url, const std::function<void(bool)>& done);
    void onImagesUploaded(bool ok);
    void sendMessage();
    void onOutcome(bool ok, const std::string& body);
    void updatePictureScrollBar();
    // A callback that reaches this form only while it is in the scene.
    NetworkCallback whileShown(void (FeedbackDialog::*handler)(bool, const std::string&));

    engine::ChildRef<FlatButton> _addPictureButton;
    engine::ChildRef<engine::ui::ListView> _pictureList;
    engine::ChildRef<engine::ui::EditBox> _emailBox;
    nlohmann::json _message;
    FeedbackHelperBase* _helper = nullptr;
    std::vector<engine::RefPtr<FeedbackItem>> _items;
    std::vector<engine::RefPtr<PictureItem>> _pictures;
    std::vector<std::string> _cachedPictures;
    std::map<std::string, std::string> _uploadedUrls;
    std::deque<std::string> _uploadQueue;
    std::string _token;
    engine::EventListenerCustom* _pickerListener = nullptr;
    bool _shown = false;
};

// One option row: the helper's text and a check box; a tap anywhere on the row flips it.
class FeedbackItem : public engine::ui::Widget {
public:
protected:
    using engine::ui::Widget::init;

public:
    bool init(const std::string& layout, const nlohmann::json& params, const std::string& value,
              const std::string& text);
    std::string getDescription() const override { return "FeedbackItem"; }
    bool isSelected() const;
    const std::string& getValue() const { return _value; }

private:
    std::string _value;
    engine::Node* _contentNode = nullptr;
};

// One attached picture: a tap previews it full screen, "delete_btn" asks the form to remove it.
class PictureItem : public engine::ui::Widget {
public:
protected:
    using engine::ui::Widget::init;

public:
    bool init(const std::string& layout, const std::string& path);
    std::string getDescription() const override { return "PictureItem"; }
    void previewPicture();
    const std::string& getPath() const { return _path; }
    // Called with 0 when "delete_btn" is tapped.
    std::function<void(int)> _deleteCallback;

private:
    engine::Node* _contentNode = nullptr;
    std::string _path;
};

}  // namespace kavren
