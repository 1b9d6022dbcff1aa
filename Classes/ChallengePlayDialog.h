#pragma once
// The intro of a running challenge: its title, picture, reward-step progress and one button.
// From the challenge screen (source 0) "btn_play" starts the player's current level through a
// GameLoader and the intro stays until the level's scene replaces it; "btn_back", an outside
// touch or the back key close it. From a level (any other source) the button reads "MELVO_OK"
// and every way out closes it. Either way the callback hears 0 at most once. `init` fails, and
// the dialog is not to be shown, when the layout cannot be built or lacks an id looked up here.
// Shown at z 500 in the current scene. Main thread only.
#include <string>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

class ChallengeProgressBar;

class ChallengePlayDialog : public kavren::DialogBase {
public:
    enum Source : int { kSourceHome = 0, kSourceGame = 1 };

    static constexpr const char* kLayout = "layout/challenge/challenge_play_dialog.xml";
    static constexpr const char* kBarImage = "challenge/img_progress.png";
    static constexpr const char* kBarBgImage = "challenge/img_progress_bg.png";
    static constexpr const char* kRibbonId = "ribbon";
    static constexpr const char* kBackButtonId = "btn_back";
    static constexpr const char* kPlayButtonId = "btn_play";
    static constexpr const char* kTextId = "text";
    static constexpr const char* kShowEvent = "Coll_popup_show";
    static constexpr uint8_t kDimmerOpacity = 217;
    static constexpr float kGameEnterDelay = 0.7f;

    ChallengePlayDialog() = default;
    ~ChallengePlayDialog() override;
    std::string getDescription() const override { return "ChallengePlayDialog"; }

    // Drops the challenge's picture from the texture cache.
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;

    // False for a null challenge or a content that cannot be built.
    bool init(Challenge* challenge, Source source, float delay);
    using kavren::DialogBase::init;

    Challenge* getChallenge() const { return _challenge.get(); }
    Source getSource() const { return _source; }
    ChallengeProgressBar* getProgressBar() const { return _progressBar.get(); }
    bool hasReported() const { return _reported; }

private:
    // notifyCallback once per dialog.
    void report(int code);
    void onPlay();
    void placeText();

    engine::ChildRef<ChallengeProgressBar> _progressBar;
    engine::RefPtr<Challenge> _challenge;
    Source _source = kSourceHome;
    bool _contentFailed = false;
    bool _reported = false;
};
