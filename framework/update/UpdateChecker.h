#pragma once
// The start-up check for a server message about a new version, shown once on home.
// `startCheck` asks the API server ("checkUpdate?language=" + the language code) when no check
// is under way or holding a message; `showUpdateIfAny` (each time home is on screen) registers the
// dialog factory and shows a held message at once. The message is shown at whichever of the two
// comes second, once; the checker then ends, so a later `startCheck` asks again. A failed request
// or a rejected answer ends the check for the process (the checker stays without a message, so
// `startCheck` asks nothing more). With no running scene a due message is kept for the next
// `showUpdateIfAny`. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace kavren {

class BaseUpdateDialog;

class UpdateChecker {
public:
    using DialogFactory = std::function<BaseUpdateDialog*()>;

    // Starts a check unless one exists.
    static void startCheck();
    // False when no check exists. Otherwise keeps the factory, shows the held message when there
    // is one and returns whether there was one.
    static bool showUpdateIfAny(const DialogFactory& factory);
};

class UpdateCheckerImpl {
public:
    static constexpr const char* kPath = "checkUpdate?language=";
    // The id of the message the player chose to skip (-1 when none).
    static constexpr const char* kSkipKey = "skip_update";
    static constexpr int kMaxButtons = 3;

    // The checker of the process; null before the first check and after a message was shown.
    static UpdateCheckerImpl* current();

    void start();
    // The answer is an object whose "result" object has: an "id", when present, that is an int
    // and not the skipped one; a text "title" and "msg" when present; "buttons", an array of 1 to
    // 3 objects each with a text "title" and "action".
    static bool verifyResponse(const nlohmann::json& answer);
    // The message's "id" when it is present and an int (JSON integer within int range).
    static std::optional<int> messageId(const nlohmann::json& result);
    bool showIfAny(const UpdateChecker::DialogFactory& factory);
    // Shows the held message when the factory is registered and a scene runs, then ends this
    // checker (`this` is gone when a dialog was shown).
    void doShowDialog();

    const nlohmann::json& getResult() const { return _result; }
    bool canShow() const { return _canShow; }

private:
    friend class UpdateChecker;
    static std::unique_ptr<UpdateCheckerImpl>& instance();
    void onAnswer(bool ok, const std::string& body);

    nlohmann::json _result;
    bool _canShow = false;
    UpdateChecker::DialogFactory _dialogFactory;
};

}  // namespace kavren
