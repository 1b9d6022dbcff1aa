#pragma once
// The level-complete dialog from its chest on: the dialog opened on a running scene as the level
// scene adds it, game time run to the frame in which the chest calls back (the timeline's blocker
// goes in that frame), then the follow-ups read at times after that frame. Remote texts, the
// notification switch and the challenge reward dialog are the test's own; the rate dialog, the
// special store and the account store are the real ones (against the local API server).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Challenge.h"
#include "Classes/ChallengeDoneDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/GameData.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinDialog.h"
#include "Classes/ZindlePlayButton.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInPromptDialog.h"
#include "Melvo/Classes/zkui/dialog/NotificationDialog.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/feedback/RateUsDialog.h"
#include "framework/widget/FlatButton.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/special/SpecialFixture.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/PuzzleContent.h"
#include "tests/support/SentEvents.h"

namespace win_follow_ups {

using engine::Node;

// A follow-up dialog standing in for one that is not built yet: it answers when the test says.
class AnsweringDialog : public kavren::DialogBase {
public:
    std::string getDescription() const override { return "AnsweringDialog"; }
};

template <class T>
std::vector<T*> childrenOf(Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

template <class T>
T* onlyChild(Node* parent) {
    auto found = childrenOf<T>(parent);
    return found.size() == 1 ? found.front() : nullptr;
}

inline int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// The name of the animation on the track, "" for none.
inline std::string playing(kavren::SpineAnimation* animation, int track = 0) {
    if (!animation || !animation->getSkeleton()) return "";
    const engine::spine::TrackEntry* entry = animation->getSkeleton()->getCurrent(track);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// The events of one name as Firebase received them, parameters in order.
inline std::vector<nlohmann::json> sent(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params.value_or(nlohmann::json()));
    return found;
}

// The active challenge, started for `state`, with reward steps at `steps` and `levels` won.
inline engine::RefPtr<Challenge> challenge(int state, const std::vector<int>& steps, int levels) {
    return challenge_test::activate(challenge_test::startFor(state), steps, levels);
}

class WinFollowUpsTest : public special_test::SpecialTest {
protected:
    void SetUp() override {
        SpecialTest::SetUp();
        kavren::loadStrings();
        challenge_test::resetChallenges();
        MiniEventManager::shared()->setActiveEvent(nullptr);
        _puzzle = play_content::puzzleWithContent({{"stages", {{1, 2}, {3, 4}}}, {"links", nlohmann::json::array()}},
                                                  play_content::itemMaps(4));
        _data = engine::adoptRef(new GameData(_puzzle.get()));
        _data->loadStage();
        _data->loadGoals();
        UserData::shared()->setCurrentLevel(6, true);
        setTasks(1, 1, 0, 0, false);
        setJava(melvo::kMelvoClass, "getStringConfig", [this](const std::vector<engine::JavaValue>& args) {
            if (args.empty()) return engine::JavaValue(std::string());
            for (const auto& [key, text] : _config)
                if (args[0] == engine::JavaValue(key)) return engine::JavaValue(text);
            return engine::JavaValue(std::string());
        });
        // Notifications off and always due, so the notification check shows its dialog.
        setJava(melvo::kMelvoClass, "isNotificationRejected", true);
        _config[zkui::NotificationDialog::kConfigKey] = "0,0,100";
        engine::AudioEngine::clearCalls();
    }
    void TearDown() override {
        _dialog = nullptr;
        _challengeDialog = nullptr;
        waitIdle();
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        challenge_test::resetChallenges();
        SpecialTest::TearDown();
    }

    // The level task (claimed, finished) and the special task (claimed, finished, preloaded).
    static void setTasks(int claimed, int finished, int specialClaimed, int specialFinished, bool preloaded) {
        TaskManager* tasks = TaskManager::shared();
        tasks->gameTask = engine::adoptRef(new GameTask());
        tasks->gameTask->claimed = claimed;
        tasks->gameTask->finished = finished;
        tasks->specialTask = engine::adoptRef(new SpecialTask());
        tasks->specialTask->claimed = specialClaimed;
        tasks->specialTask->finished = specialFinished;
        tasks->specialTask->preloaded = preloaded;
    }
    // The guest is invited to sign in after this level.
    void setSignInReady(bool ready) {
        _config["sign_in_prompt"] = ready ? std::to_string(UserData::shared()->getCurrentLevel()) : "";
    }

    // A new scene and dialog for the next case of a table.
    void fresh() {
        _scene = nullptr;
        _dialog = nullptr;
        _challengeDialog = nullptr;
    }
    WinDialog* open() {
        if (!_scene) _scene = runScene();
        auto* dialog = kavren::create<WinDialog>(_data.get());
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        _scene->addChild(dialog, kavren::kDialogZOrder);
        _dialog = dialog;
        _clock = 0;
        return dialog;
    }
    bool blocked() const { return _dialog && _dialog->getChildByName(WinDialog::kBlockerId) != nullptr; }
    bool challengeBlocked() const {
        return _dialog && _dialog->getChildByName(WinDialog::kChallengeBlockerId) != nullptr;
    }
    // Opens the dialog and runs frames up to the one in which the chest calls back; the follow-up
    // clock starts there. False when the chest never calls back.
    bool openToChestDone() {
        if (!_dialog && !open()) return false;
        for (int frame = 0; frame < 60 * 20 && blocked(); ++frame) tick(1.0f / 60.0f);
        _clock = 0;
        engine::AudioEngine::clearCalls();
        return !blocked();
    }
    // Runs game time to `seconds` after the chest called back.
    void at(float seconds) {
        tick(seconds - _clock);
        _clock = seconds;
        if (!_challengeDialog) _challengeDialog = onlyChild<ChallengeDoneDialog>(_scene);
    }

    // What the last step showed on the scene.
    bool invited() const { return !childrenOf<zkui::SignInPromptDialog>(_scene).empty(); }
    bool askedForNotifications() const { return !childrenOf<zkui::NotificationDialog>(_scene).empty(); }
    bool onScene(kavren::DialogBase* dialog) const { return dialog && dialog->getParent() == _scene; }
    // The game's rate dialog on the scene, null when none (or more than one) stands there.
    kavren::RateUsDialog* rateDialog() const { return onlyChild<kavren::RateUsDialog>(_scene); }
    // The player's answer once the greet step has popped in: 0 the fifth star, 1 the close button.
    void answerRate(int answer) {
        kavren::RateUsDialog* dialog = rateDialog();
        ASSERT_NE(dialog, nullptr);
        tick(0.5f);
        _clock += 0.5f;
        tapNode(kavren::findChildById(dialog->getGreetNode(), answer == 0 ? "star_5" : "btn_close"));
    }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
    engine::Scene* _scene = nullptr;
    engine::RefPtr<WinDialog> _dialog;
    engine::RefPtr<kavren::DialogBase> _challengeDialog;
    std::map<std::string, std::string> _config;
    float _clock = 0;
};

}  // namespace win_follow_ups
