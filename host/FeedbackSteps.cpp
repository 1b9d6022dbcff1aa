#include "host/FeedbackSteps.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "engine/ui/EditBox.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/dialog/DialogBase.h"
#include "host/Script.h"
#include "natives/NativeCallbacks.h"

namespace host {

namespace {

constexpr const char* kPlaceholderPicture = "feedback/placeholder_picture.png";
// The closing slash matters: file names are appended to it directly.
constexpr const char* kPickedFolder = "picked/";
constexpr float kFrame = 1.0f / 60.0f;
// Game time, counted in frames: about 30 idle frames in a row at 1/60 s each.
constexpr float kQuietSeconds = 0.5f;

// Work can sit in any of three places: counted as in flight, pending in the HTTP client, or queued
// for the main thread. All three must be empty, or a reply that has arrived but not yet been
// handled would pass for silence.
bool busy() {
    return engine::InFlight::count() > 0 ||
           !engine::network::HttpClient::getInstance()->getPendingRequests().empty() ||
           engine::Director::getInstance()->pendingMainThreadFunctions() > 0;
}

// Frames of game time (the form's upload steps are timed) until nothing is on its way.
bool waitForAnswers() {
    auto* director = engine::Director::getInstance();
    // The limit is in real time, because the answers come from server threads that don't follow
    // the game's clock.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    float quiet = 0;
    while (quiet < kQuietSeconds) {
        if (std::chrono::steady_clock::now() > limit) return false;
        director->tick(kFrame);
        if (busy()) {
            // Starts the count again, since one answer may set off the next request, as a token
            // does for an upload. A short idle gap between the two must not end the wait.
            quiet = 0;
            // Sleeps only while something is pending, to leave the other threads time to work; the
            // idle frames run through without delay.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else {
            quiet += kFrame;
        }
    }
    return true;
}

// The top dialog comes first, so its box wins over one of the same name in the scene. The scene is
// also searched when a dialog is open but lacks the box.
engine::ui::EditBox* findEditBox(const std::string& name) {
    if (kavren::DialogBase* dialog = topDialog())
        if (auto* box = kavren::findChildById<engine::ui::EditBox>(dialog, name)) return box;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? kavren::findChildById<engine::ui::EditBox>(scene, name) : nullptr;
}

}  // namespace

std::string feedbackScriptText() {
    // feedbacklog stands between the submission and the last snapshot because it waits for the
    // answers; the picture then shows the form's state after them.
    return "# The settings page, its contact button, the feedback form: two options, an address, a text and a\n"
           "# picture, its snapshot, then the submission and what the services received.\n"
           "shelldialog setting\n"
           "wait 0.5\n"
           "press btn_contact\n"
           "wait 0.5\n"
           "press btn_item\n"
           "type edit_email player@example.com\n"
           "type edit_content The hint button did nothing on level 3.\n"
           "press btn_add_picture\n"
           "wait 0.2\n"
           "snapshot feedback/form.svg\n"
           "press btn_submit\n"
           "feedbacklog\n"
           "snapshot feedback/after.svg\n";
}

FeedbackService& feedbackService() {
    static FeedbackService service;
    return service;
}

// Takes its key from the framework's constants; a token request signed with a different key is
// refused.
FileService& fileService() {
    static FileService service(kavren::kFeedbackApiKey);
    return service;
}

bool startFeedbackServices() {
    // A service knows its port only once started, so the addresses are exported after both have
    // come up. If either fails, neither variable is touched.
    if (!feedbackService().start() || !fileService().start()) return false;
    ::setenv("GAME_FEEDBACK_BASE_URL", feedbackService().baseUrl().c_str(), 1);
    ::setenv("GAME_FILES_BASE_URL", fileService().baseUrl().c_str(), 1);
    return true;
}

void installPicturePicker() {
    engine::JavaCalls::setHandler(melvo::kMelvoClass, "pickImage", [](const std::vector<engine::JavaValue>&) {
        auto* files = engine::FileUtils::getInstance();
        // Counts over the whole run, so a second pick writes picture_2.png and leaves the first
        // file as it was for a form that still refers to it.
        static int picked = 0;
        const std::string name = std::string(kPickedFolder) + "picture_" + std::to_string(++picked) + ".png";
        files->createDirectory(kPickedFolder);
        // When the copy fails, the game is still answered, with an empty path and code 1 in place
        // of the file's path and 0.
        const bool copied = files->writeDataToFile(files->getDataFromFile(kPlaceholderPicture), name);
        const std::string path = files->getWritablePath() + name;
        // The phone answers after the picker has closed, never inside the call.
        engine::Director::getInstance()->runOnMainThread(
            [path, copied] { melvo::natives::onImagePicked(copied ? path : std::string(), copied ? 0 : 1); });
        return engine::JavaValue();
    });
}

bool isFeedbackStep(const std::string& verb) { return verb == "type" || verb == "feedbacklog"; }

std::string parseFeedbackStep(const std::string& verb, const std::string& rest, std::string& path,
                              std::string& params) {
    if (verb == "feedbacklog") return rest.empty() ? "" : "feedbacklog takes no arguments";
    // Only the first space splits, so the text keeps its own: "edit_content The hint button" gives
    // the name edit_content and the text "The hint button".
    const size_t space = rest.find(' ');
    if (rest.empty() || space == std::string::npos) return "type takes an edit box name and a text, like type edit_email a@b.example";
    path = rest.substr(0, space);
    params = rest.substr(space + 1);
    return "";
}

bool performFeedbackStep(const std::string& verb, const std::string& path, const std::string& params,
                         std::string& outcome, std::string& error) {
    if (verb == "type") {
        engine::ui::EditBox* box = findEditBox(path);
        if (!box) {
            error = "no edit box named " + path;
            return false;
        }
        const engine::Size size = box->getContentSize();
        // Touches are dispatched in world coordinates, so the middle of the box is converted from
        // its own space first.
        const engine::Vec2 centre = box->convertToWorldSpace({size.width / 2, size.height / 2});
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, 0, centre);
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::ENDED, 0, centre);
        // Covers a tap that did not start editing, so that the text is inserted with the keyboard
        // open in either case.
        if (!box->isEditing()) box->openKeyboard();
        box->insertText(params);
        box->closeKeyboard();
        // Counts bytes, so a text with letters outside ASCII reports more than its number of
        // characters.
        outcome = "typed " + std::to_string(params.size()) + " bytes into " + path;
        return true;
    }
    // Waiting comes before the logs are read; taking them earlier would miss requests still under
    // way and push them into the next feedbacklog.
    if (!waitForAnswers()) {
        error = "the feedback requests were not answered within 30 s";
        return false;
    }
    std::string lines;
    // A submission asks the file service first and sends its message last.
    for (const auto& line : fileService().takeLog()) lines += "\n    files: " + line;
    // Lines are grouped by service, not merged by time. takeLog() empties each log, so a second
    // feedbacklog prints only what came in between.
    for (const auto& line : feedbackService().takeLog()) lines += "\n    feedback: " + line;
    outcome = lines.empty() ? "no feedback or file-service request" : "requests received:" + lines;
    return true;
}

}  // namespace host
