/*
 * Drives the feedback dialog the way a player would and watches both ends of what it does. Taps,
 * typed text and picker events go in; two local HTTP services receive the uploads and the message,
 * while the fake helper records what is shown and a replaced hook collects the analytics events. A
 * typical test opens the form, picks pictures, fills it in and submits, then compares the recorded
 * requests and notices. Helper settings have to be in place before the form is opened, and replies
 * queued on a service answer its next requests before its normal behaviour resumes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Md5.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/widget/FlatButton.h"
#include "host/FeedbackServices.h"
#include "tests/framework/feedback/FakeFeedbackHelper.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EditBoxInput.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {
namespace {

using host::FileService;
using host::RawReply;
using nlohmann::json;

class FeedbackFormTest : public engine::test::EngineTest {
protected:
    // The services have to be running before their base addresses can be exported, and both
    // variables must be set before the form makes its first request. The Java answers come before
    // the scene so that the form finds them as soon as it is opened.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(feedback.start());
        ASSERT_TRUE(files.start());
        // The addresses are fixed at their first use, once per test process.
        ::setenv("GAME_FEEDBACK_BASE_URL", feedback.baseUrl().c_str(), 1);
        ::setenv("GAME_FILES_BASE_URL", files.baseUrl().c_str(), 1);
        // The package name and this ID are two of the three parts of the token signature that the
        // picture test recomputes, so changing either here changes the expected hash there.
        setJava(melvo::kMelvoClass, "getPackage", "com.zarvick.seek");
        setJava(melvo::kMelvoClass, "getFirebaseAnalyticsID", "fb-1");
        // Opening the picker only counts. The picture itself arrives when a test calls pick(), so
        // opening and answering can be checked separately.
        setJava(melvo::kMelvoClass, "pickImage", [this](const std::vector<engine::JavaValue>&) {
            ++pickerOpened;
            return engine::JavaValue();
        });
        // The analytics hook is shared by the whole process and the replacement captures this
        // fixture. The old hook is therefore kept and put back in TearDown; otherwise later events
        // would call into a destroyed object.
        savedOnEvent = gameLinks().analytics.onEvent;
        gameLinks().analytics.onEvent = [this](const std::string& name) { events.push_back(name); };
        scene = runScene();
    }
    void TearDown() override {
        gameLinks().analytics.onEvent = savedOnEvent;
        EngineTest::TearDown();
    }

    // The form is built from the helper inside create(), so a test that wants other options,
    // layouts or limits sets them before calling this. The extra reference in kept is taken before
    // the form joins the scene, which lets tests go on using the raw form pointer after the form
    // has been removed.
    FeedbackDialog* open() {
        form = FeedbackDialog::create(&helper);
        EXPECT_NE(form, nullptr);
        kept = form;  // still readable after it has closed
        scene->addChild(form, kDialogZOrder);
        tick(0.5f);
        return form;
    }

    // A picture the picker copied into the writable folder.
    std::string picture(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, name));
        return writablePath() + name;
    }

    // Hands the picker's answer to whoever listens on the shared dispatcher. The event data lives
    // on this stack frame and the tests read the picture list right after the call, so listeners
    // must handle it before dispatch returns. Code 0 delivers a picture; the tests also send 2,
    // which shows the permission notice, and 7, which is ignored.
    static void pick(const std::string& path, int code = 0) {
        melvo::ImagePickerEventData data{path, code};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(melvo::kImagePickerEvent, &data);
    }

    void tick(float seconds) { EngineTest::tick(seconds); }

    // Each tap flips its row, so a row that is already ticked would be cleared by naming it again.
    // The texts are set directly on the boxes and do not take the keyboard route that openEditBox
    // and typeText exercise. Ticks and texts stay in the form after a failed submission, which is
    // why retries do not call this again.
    void fillIn(const std::vector<int>& rows, const std::string& email, const std::string& text = "") {
        for (int row : rows) tapNode(findChildById(form->getItems()[row].get(), "btn_item"));
        auto* box = findChildById<engine::ui::EditBox>(form->getContent(), "edit_email");
        box->setText(email);
        findChildById<engine::ui::EditBox>(form->getContent(), "edit_content")->setText(text);
    }

    // Submits and plays until the services have answered every step (upload steps are timed).
    void submit() {
        tapId(form, "btn_submit");
        // Ticking moves the timed upload steps on and waitIdle lets the request they started
        // finish; the answer may then schedule another timed step, hence the alternation. Thirty
        // rounds of 0.15 s play 4.5 s, which also outlasts the button's click pause, so two
        // submit() calls can follow each other directly.
        for (int i = 0; i < 30; ++i) {
            tick(0.15f);
            waitIdle();
        }
    }

    // Targets in the order the file service received them. The message goes to the other service
    // and so does not show up here.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : files.requests()) out.push_back(request.target);
        return out;
    }

    // The thumbnails and the add-picture button as the picture list holds them.
    std::vector<std::string> pictureList() const {
        // Reads the visible list, where the newest picture comes first, whereas getPictures()
        // keeps pick order. An item that is not a PictureItem is written as "+". The name starts
        // after the last slash; with no slash, rfind gives npos and adding 1 wraps to 0, which
        // keeps the whole string.
        std::vector<std::string> out;
        for (engine::ui::Widget* item : form->getPictureList()->getItems()) {
            if (auto* picture = dynamic_cast<PictureItem*>(item))
                out.push_back(picture->getPath().substr(picture->getPath().rfind('/') + 1));
            else
                out.push_back("+");
        }
        return out;
    }

    host::FeedbackService feedback;
    // The service checks token signatures with this key, so it has to match the helper's apiKey or
    // an unqueued token request would be refused with 403.
    FileService files{"0123456789abcdef"};
    FakeFeedbackHelper helper;
    engine::Scene* scene = nullptr;
    FeedbackDialog* form = nullptr;
    engine::RefPtr<FeedbackDialog> kept;
    std::vector<std::string> events;
    int pickerOpened = 0;
    std::function<void(const std::string&)> savedOnEvent;
};

TEST_F(FeedbackFormTest, BuildsTheHelpersRowsAndCountsItsShow) {
    open();
    ASSERT_EQ(form->getItems().size(), 4u);
    EXPECT_EQ(form->getItems()[1]->getValue(), "Crash/Freeze/Bugs");
    EXPECT_EQ(form->getBgOpacity(), 217);
    // Neither a tap outside nor the back key ends the form, so a stray touch does not discard what
    // was typed.
    EXPECT_FALSE(form->isDismissOnTouchOutside());
    EXPECT_FALSE(form->isDismissOnBackKey());
    // Four rows fit without a scroll bar; a later test shows that a fifth brings it.
    EXPECT_FALSE(findChildById<engine::ui::ListView>(form->getContent(), "list")->isScrollBarEnabled());
    EXPECT_FALSE(findChildById(form->getContent(), "btn_clear")->isVisible());
    EXPECT_EQ(pictureList(), std::vector<std::string>{"+"});
    // Comparing the whole list, not just its last entry, proves that opening logs the show event
    // once and nothing else.
    EXPECT_EQ(events, std::vector<std::string>{"Feedback_dialog_show"});

    // A row flips its box wherever it is tapped.
    auto* box = findChildById<engine::ui::CheckBox>(form->getItems()[2].get(), "check_box");
    tapNode(findChildById(form->getItems()[2].get(), "btn_item"));
    EXPECT_TRUE(box->isSelected());
    tick(0.6f);  // buttons take clicks again after their pause
    tapNode(findChildById(form->getItems()[2].get(), "btn_item"));
    EXPECT_FALSE(box->isSelected());

    // The clear button follows the typed address.
    auto* email = findChildById<engine::ui::EditBox>(form->getContent(), "edit_email");
    engine::test::openEditBox(email);
    engine::test::typeText(email, "a");
    EXPECT_TRUE(findChildById(form->getContent(), "btn_clear")->isVisible());
    tapId(form, "btn_clear");
    EXPECT_EQ(email->getText(), "");
    EXPECT_FALSE(findChildById(form->getContent(), "btn_clear")->isVisible());

    // -1 means that the callback has not run.
    int result = -1;
    form->setCallback([&](int code) { result = code; });
    tapId(form, "btn_close");
    EXPECT_EQ(result, FeedbackDialog::kResultClosed);
    EXPECT_EQ(events.back(), "Feedback_dialog_close");
    // No tick separates the tap from these checks: the callback, the event and the start of the
    // dismissal all belong to the tap itself.
    EXPECT_TRUE(form->isDismissing());
}

// Both failures give a null form instead of a partly built one. The layout name is changed after
// the first call because create() reads it from the helper each time.
TEST_F(FeedbackFormTest, NoFormWithoutAHelperOrALayout) {
    EXPECT_EQ(FeedbackDialog::create(nullptr), nullptr);
    helper.dialogXml = "layout/feedback/missing.xml";
    EXPECT_EQ(FeedbackDialog::create(&helper), nullptr);
}

TEST_F(FeedbackFormTest, ScrollBarsAndPictureAttachmentFollowTheHelper) {
    helper.options = {"a", "b", "c", "d", "e"};
    // An empty layout name for the add button switches attachments off altogether: no button, no
    // list entries, no "url" in the message and no contact with the file service, not even for a
    // token.
    helper.addPictureXml = "";
    open();
    EXPECT_TRUE(findChildById<engine::ui::ListView>(form->getContent(), "list")->isScrollBarEnabled());
    EXPECT_TRUE(pictureList().empty());
    EXPECT_EQ(form->getAddPictureButton(), nullptr);
    fillIn({0}, "a@b.example");
    submit();
    ASSERT_EQ(feedback.messages().size(), 1u);
    EXPECT_EQ(feedback.messages()[0]["option"][0]["answer"], json({"a"}));
    EXPECT_FALSE(feedback.messages()[0].contains("url"));
    EXPECT_TRUE(files.requests().empty());
}

// Follows the list through its limit of three. After one picture it reads one, +; after two it
// reads two, one, +; the third fills it and the button disappears. Deleting one brings the button
// back, and the next pick takes it away again.
TEST_F(FeedbackFormTest, ThreePicturesAtMostNewestFirstWithTheButtonLast) {
    open();
    tapNode(form->getAddPictureButton());
    EXPECT_EQ(pickerOpened, 1);
    pick(picture("one.png", "1"));
    pick(picture("two.png", "2"));
    EXPECT_EQ(pictureList(), (std::vector<std::string>{"two.png", "one.png", "+"}));
    pick(picture("three.png", "3"));
    EXPECT_EQ(pictureList(), (std::vector<std::string>{"three.png", "two.png", "one.png"}));
    EXPECT_EQ(form->getAddPictureButton(), nullptr);
    pick(picture("four.png", "4"));  // beyond the maximum: dropped, its file not recorded
    EXPECT_EQ(form->getPictures().size(), 3u);
    EXPECT_EQ(form->getCachedPictures().size(), 3u);

    // Code 2 comes without a path and shows the permission notice. Code 7 is dropped silently
    // although its file exists, so a path alone does not make a picture count as picked.
    pick("", 2);
    pick(picture("five.png", "5"), 7);
    EXPECT_EQ(helper.shown, std::vector<std::string>{"no permission"});

    tick(0.6f);  // buttons take clicks again after their pause
    // Index 1 is the second in pick order, two.png, which also happens to stand in the middle of
    // the newest-first view.
    tapNode(findChildById(form->getPictures()[1].get(), "delete_btn"));
    tick(0.1f);
    EXPECT_EQ(pictureList(), (std::vector<std::string>{"three.png", "one.png", "+"}));
    // Deleting a thumbnail shortens the attached pictures but not the record of cached files, so
    // the two lists may differ in length from here on.
    EXPECT_EQ(form->getCachedPictures().size(), 3u);
    pick(picture("six.png", "6"));
    EXPECT_EQ(pictureList(), (std::vector<std::string>{"six.png", "three.png", "one.png"}));
}

// Scrolling depends on the number of thumbnails and not on the number of list items: three
// pictures plus the button are four items and do not scroll, while a fourth picture does. The
// limit is raised to 5 so that the button is still present at that point.
TEST_F(FeedbackFormTest, FourThumbnailsScroll) {
    helper.setMaxPictures(5);
    open();
    for (const char* name : {"1.png", "2.png", "3.png"}) pick(picture(name, name));
    EXPECT_FALSE(form->getPictureList()->isScrollBarEnabled());
    pick(picture("4.png", "4"));
    EXPECT_TRUE(form->getPictureList()->isScrollBarEnabled());
    EXPECT_NE(form->getAddPictureButton(), nullptr);
    tapNode(findChildById(form->getPictures()[3].get(), "delete_btn"));  // the newest, first in view
    tick(0.1f);
    EXPECT_EQ(form->getPictures().size(), 3u);
    EXPECT_FALSE(form->getPictureList()->isScrollBarEnabled());
}

// The two checks differ in what they log. Without a ticked row the submission stops before its
// event is logged; with a row but a bad address the event is logged first and only then is the
// address refused.
TEST_F(FeedbackFormTest, SubmissionChecksOptionsThenTheAddress) {
    open();
    fillIn({}, "a@b.example");
    tapId(form, "btn_submit");
    EXPECT_EQ(helper.shown, std::vector<std::string>{"no option"});
    EXPECT_EQ(events, std::vector<std::string>{"Feedback_dialog_show"});

    tick(0.6f);
    fillIn({0}, "not an address");
    helper.shown.clear();
    tapId(form, "btn_submit");
    EXPECT_EQ(helper.shown, std::vector<std::string>{"no email"});
    EXPECT_EQ(events.back(), "Feedback_dialog_submit");
    // Any request sent by mistake gets time to arrive, so the empty lists below mean that nothing
    // was sent and not merely that nothing has arrived yet.
    waitIdle();
    EXPECT_TRUE(feedback.requests().empty());
    EXPECT_TRUE(files.requests().empty());
}

// The rows with 31 and 32 letters in the host differ by a single letter and are 100 and 101 bytes
// long. Both have the same shape, so it is the length limit that separates them. The remaining
// rejected rows are short and fail on their form.
TEST(FeedbackEmail, LengthIsCheckedBeforeThePattern) {
    const std::string local64(64, 'a');
    const std::string exactly100 = local64 + "@" + std::string(31, 'b') + ".com";  // 64 + 1 + 31 + 4
    ASSERT_EQ(exactly100.size(), 100u);
    const struct {
        std::string email;
        bool valid;
    } cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.co", true},
        {exactly100, true},
        {local64 + "@" + std::string(32, 'b') + ".com", false},
        {"", false},
        {"no-at.example.com", false},
        {"a@b", false},
        {"a..b@example.com", false},
        {"a@-b.example", false},
        {"a@b.example trailing", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FeedbackDialog::isValidEmail(c.email), c.valid) << c.email;
}

TEST_F(FeedbackFormTest, WithoutPicturesOneMessageGoesAndThanksOnlyOn200) {
    open();
    int result = -1;
    form->setCallback([&](int code) { result = code; });
    // The queued 500 answers only the first message; the second submission gets the service's
    // normal reply.
    feedback.queueReply(host::FeedbackService::kMessagePath, {500, "busy", "text/plain"});
    fillIn({3, 1}, "p@q.example");
    submit();
    ASSERT_EQ(feedback.messages().size(), 1u);
    json message = feedback.messages()[0];
    // The rows were tapped as 3, then 1, yet the answers come in row order.
    EXPECT_EQ(message["option"][0]["answer"], json({"Crash/Freeze/Bugs", "Others"}));
    // An empty text is still sent, as one empty answer, so the array is not left empty.
    EXPECT_EQ(message["content"], json::parse(R"([{"title": "1", "answer": [""]}])"));
    EXPECT_EQ(message["email"], "p@q.example");
    EXPECT_FALSE(message.contains("url"));
    EXPECT_EQ(helper.shown, (std::vector<std::string>{"loading", "loading gone"}));
    // A refused message leaves the callback uncalled and the form open, with only the loading
    // notice taken down.
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(form->isDismissing());
    EXPECT_TRUE(files.requests().empty());

    helper.shown.clear();
    submit();
    EXPECT_EQ(feedback.messages().size(), 2u);
    EXPECT_EQ(helper.shown, (std::vector<std::string>{"loading", "loading gone", "thanks"}));
    EXPECT_EQ(result, FeedbackDialog::kResultAccepted);
    EXPECT_TRUE(form->isDismissing());
    EXPECT_EQ(events.back(), "Feedback_dialog_submit_success");
}

TEST_F(FeedbackFormTest, PicturesAreStoredOneByOneAndListedInPickOrder) {
    const std::string a = "picture A", b = "picture B", c = "picture C";
    // Storing the bytes beforehand gives the address that the queued pre-upload answer for A will
    // return.
    const std::string urlA = files.store(a);  // the service holds A already
    open();
    pick(picture("a.png", a));
    pick(picture("b.png", b));
    pick(picture("c.png", c));
    // B: no "ret" (the upload follows); C: 41104 with an error status (the upload follows too).
    files.queueReply(FileService::kPreUploadPath, RawReply{200, R"({"ret":0,"data":{"url":")" + urlA + "\"}}"});
    files.queueReply(FileService::kPreUploadPath, RawReply{200, R"({"data":{}})"});
    files.queueReply(FileService::kPreUploadPath, RawReply{500, R"({"ret":41104})"});
    fillIn({0}, "p@q.example", "three pictures");
    submit();

    // One token serves all three pictures. A needs only its pre-upload because the answer brings
    // an address; B and C each need a pre-upload followed by an upload. C starts only after B's
    // upload, which shows that the pictures go strictly one after another.
    EXPECT_EQ(paths(), (std::vector<std::string>{"/api/v1/token", "/api/v1/preUpload", "/api/v1/preUpload",
                                                 "/api/v1/upload", "/api/v1/preUpload", "/api/v1/upload"}));
    auto requests = files.requests();
    json token = json::parse(requests[0].body);
    // The signature is the MD5 of the analytics ID, the helper's key and the package name joined
    // in that order with no separator.
    EXPECT_EQ(token["signature"], engine::md5Hex("fb-1" + helper.apiKey + "com.zarvick.seek"));
    EXPECT_EQ(json::parse(requests[1].body)["md5"], engine::md5Hex(a));
    EXPECT_EQ(json::parse(requests[1].body)["access"], "2");
    // The file service has a token of its own. The game's session token must not reach it, whether
    // in a body or in a header.
    for (const auto& request : requests) {
        EXPECT_EQ(request.body.find("session-token-of-the-game"), std::string::npos);
        EXPECT_EQ(request.header("X-ZKB-SESSION-TOKEN"), "");
    }
    // Request 3 is the first upload, which belongs to B because A skipped that step.
    auto upload = host::parseMultipart(requests[3].header("Content-Type"), requests[3].body);
    ASSERT_TRUE(upload);
    EXPECT_EQ((*upload)[0].name, "file");
    EXPECT_EQ((*upload)[0].filename, "b.png");
    EXPECT_EQ((*upload)[0].content, b);

    ASSERT_EQ(feedback.messages().size(), 1u);
    // Addresses are joined with ";" in pick order, unlike the newest-first view. A's comes from
    // its pre-upload answer, the other two from their uploads.
    EXPECT_EQ(feedback.messages()[0]["url"], urlA + ";" + files.urlFor(engine::md5Hex(b)) + ";" +
                                                 files.urlFor(engine::md5Hex(c)));
    EXPECT_EQ(helper.shown.back(), "thanks");
}

// Four submissions of one form, each getting a step further than the last. Addresses obtained by a
// failed attempt are kept, so the next one starts at the first picture that has none.
TEST_F(FeedbackFormTest, FailuresKeepTheFormAndARetryUploadsNothingStored) {
    open();
    pick(picture("a.png", "AAA"));
    pick(picture("b.png", "BBB"));
    fillIn({0}, "p@q.example");

    // A token answer without a token: nothing uploaded.
    files.queueReply(FileService::kTokenPath, RawReply{200, R"({"data":{}})"});
    submit();
    EXPECT_EQ(paths(), std::vector<std::string>{"/api/v1/token"});
    EXPECT_EQ(helper.shown, (std::vector<std::string>{"loading", "loading gone"}));

    // A pre-upload error stops after the first picture.
    files.clearRequests();
    // The first answer lets a.png upload and the second ends the run at b.png. An error status is
    // not what decides by itself: in the test above, 41104 with status 500 still led to an upload.
    files.queueReply(FileService::kPreUploadPath, RawReply{200, R"({"ret":41104})"});
    files.queueReply(FileService::kPreUploadPath, RawReply{403, R"({"ret":40300})"});
    submit();
    EXPECT_EQ(paths(), (std::vector<std::string>{"/api/v1/token", "/api/v1/preUpload", "/api/v1/upload",
                                                 "/api/v1/preUpload"}));
    EXPECT_EQ(form->getUploadedUrls().size(), 1u);
    EXPECT_TRUE(feedback.requests().empty());

    // The message fails: both pictures are stored now.
    files.clearRequests();
    feedback.queueReply(host::FeedbackService::kMessagePath, {404, "gone", "text/plain"});
    submit();
    // The first picture already has its address, so only b.png is asked about and uploaded.
    EXPECT_EQ(paths(), (std::vector<std::string>{"/api/v1/token", "/api/v1/preUpload", "/api/v1/upload"}));
    EXPECT_EQ(form->getUploadedUrls().size(), 2u);
    EXPECT_FALSE(form->isDismissing());

    // The retry asks for a token and sends the message at once.
    files.clearRequests();
    submit();
    EXPECT_EQ(paths(), std::vector<std::string>{"/api/v1/token"});
    // The service records a message even when it answers 404, so the failed one counts as well.
    EXPECT_EQ(feedback.messages().size(), 2u);
    EXPECT_TRUE(form->isDismissing());
}

// The message is already on its way when the form leaves, so the service still receives it. The
// answer then takes down no loading notice, shows no thanks and calls no callback. Since kept
// still holds the object, it is leaving the scene, not destruction, that makes the form ignore the
// answer.
TEST_F(FeedbackFormTest, AnAnswerAfterTheFormLeftChangesNothing) {
    open();
    fillIn({0}, "p@q.example");
    int result = -1;
    form->setCallback([&](int code) { result = code; });
    tapId(form, "btn_submit");
    form->removeFromParent();
    waitIdle();
    tick(0.5f);
    EXPECT_EQ(feedback.messages().size(), 1u);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(helper.shown, std::vector<std::string>{"loading"});
}

TEST_F(FeedbackFormTest, LeavingDeletesOnlyThePickersCopiesInTheAppsFolders) {
    // The writable path ends in a slash, so the first parent_path() only strips that and the
    // second goes up one folder: "/a/b/" gives "/a/b", then "/a". The process ID keeps test
    // processes running side by side from sharing the file.
    const std::filesystem::path outside = std::filesystem::path(writablePath()).parent_path().parent_path() /
                                          ("outside-" + std::to_string(::getpid()) + ".png");
    { std::ofstream(outside) << "mine"; }
    open();
    const std::string inside = picture("mine.png", "x");
    pick(inside);
    pick(outside.string());
    // This names the same outside file, but its text begins with the writable folder. A comparison
    // of prefixes without resolving ".." would take it for one of the app's own copies and delete
    // it.
    pick(writablePath() + "../" + outside.filename().string());
    form->removeFromParent();
    // Checked without a tick: the copies are deleted as part of removing the form from the scene.
    EXPECT_FALSE(std::filesystem::exists(inside));
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
    // The picker's answers no longer reach a form that has gone.
    pick(picture("late.png", "y"));
    EXPECT_EQ(kept->getPictures().size(), 3u);
}

}  // namespace
}  // namespace kavren::test
