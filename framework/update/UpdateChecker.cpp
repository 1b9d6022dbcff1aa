/*
 * Runs the update check through one process-wide UpdateCheckerImpl. A verified answer lands in
 * _result, while showIfAny() supplies the factory and sets _canShow; both paths call
 * doShowDialog(), which goes on only when it finds both. Showing the dialog destroys the checker,
 * so the callers on these paths must not touch members afterwards. After a failure the checker
 * remains with a null _result, and its mere existence makes startCheck() return early.
 */
#include "framework/update/UpdateChecker.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/net/NetworkUtils.h"
#include "framework/strings/Language.h"
#include "framework/update/BaseUpdateDialog.h"

namespace kavren {

void UpdateChecker::startCheck() {
    auto& checker = UpdateCheckerImpl::instance();
    if (checker) return;
    // Stored before start(), so that current() already matches if the answer comes back during the
    // call.
    checker = std::make_unique<UpdateCheckerImpl>();
    checker->start();
}

bool UpdateChecker::showUpdateIfAny(const DialogFactory& factory) {
    UpdateCheckerImpl* checker = UpdateCheckerImpl::current();
    return checker && checker->showIfAny(factory);
}

std::unique_ptr<UpdateCheckerImpl>& UpdateCheckerImpl::instance() {
    static std::unique_ptr<UpdateCheckerImpl> checker;
    return checker;
}

UpdateCheckerImpl* UpdateCheckerImpl::current() { return instance().get(); }

void UpdateCheckerImpl::start() {
    NetworkUtils::GET(std::string(kPath) + getLanguageCode(), [this](bool ok, const std::string& body) {
        // The answer of a checker that has ended since is nobody's.
        if (current() == this) onAnswer(ok, body);
    });
}

void UpdateCheckerImpl::onAnswer(bool ok, const std::string& body) {
    if (!ok) return;
    nlohmann::json answer = parseJson(body);
    if (!verifyResponse(answer)) return;
    _result = answer["result"];
    // Has to stay the last statement, as the call may delete this checker.
    if (_canShow) doShowDialog();
}

std::optional<int> UpdateCheckerImpl::messageId(const nlohmann::json& result) {
    if (!result.is_object()) return std::nullopt;
    auto it = result.find("id");
    if (it == result.end() || !it->is_number_integer()) return std::nullopt;
    // The JSON parser keeps non-negative integers as unsigned, so 5 is handled here and -5 below.
    // The range test comes before the cast: 2147483648 gives nullopt and not a wrapped number.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

bool UpdateCheckerImpl::verifyResponse(const nlohmann::json& answer) {
    if (!answer.is_object()) return false;
    auto found = answer.find("result");
    if (found == answer.end() || !found->is_object()) return false;
    const nlohmann::json& result = *found;
    if (result.contains("id")) {
        const std::optional<int> id = messageId(result);
        if (!id || *id == engine::PreferenceStore::getInstance()->getIntegerForKey(kSkipKey, -1)) return false;
    }
    for (const char* key : {"title", "msg"}) {
        auto it = result.find(key);
        if (it != result.end() && !it->is_string()) return false;
    }
    auto buttons = result.find("buttons");
    if (buttons == result.end() || !buttons->is_array() || buttons->empty() || buttons->size() > kMaxButtons)
        return false;
    for (const nlohmann::json& button : *buttons) {
        if (!button.is_object()) return false;
        for (const char* key : {"title", "action"}) {
            auto it = button.find(key);
            if (it == button.end() || !it->is_string()) return false;
        }
    }
    return true;
}

bool UpdateCheckerImpl::showIfAny(const UpdateChecker::DialogFactory& factory) {
    // Each call replaces the factory, so a message that was kept is shown with the latest one.
    _dialogFactory = factory;
    _canShow = true;
    // Read before doShowDialog(), which may delete this checker. It tells whether a message was
    // held, so the answer is true even when no scene was running or the factory made no dialog.
    const bool held = !_result.is_null();
    if (held) doShowDialog();
    return held;
}

void UpdateCheckerImpl::doShowDialog() {
    if (!_canShow || _result.is_null()) return;
    engine::Scene* target = getCurrentScene();
    // Returning here or for a missing dialog leaves _result and _canShow set, so the next
    // showIfAny() tries again.
    if (!target) return;
    BaseUpdateDialog* dialog = _dialogFactory ? _dialogFactory() : nullptr;
    if (!dialog) {
        engine::log(engine::LogLevel::Warn, "update: the dialog factory made no dialog; the message is kept");
        return;
    }
    // Bound while _result still exists; the reset below destroys it together with the checker.
    dialog->bindMessage(_result);
    target->addChild(dialog, kDialogZOrder);
    if (instance().get() == this) instance().reset();  // deletes this
}

}  // namespace kavren
