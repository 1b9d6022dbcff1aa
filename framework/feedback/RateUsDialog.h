#pragma once
// The five-star rate dialog in three steps, each a layout of its own: greet (five stars, close),
// comment (one to four stars: the stars again, texts that follow them, an edit box, submit,
// close) and thanks (OK). Five stars, on greet or comment, send the player to the store's in-app
// review 0.2 s later (the ad manager told first) and close with kResultRated. A submit POSTs
// "feedback" {"star", "content"} to the game's API server and, once per dialog (again after a
// failed sending), a feedback message of the comment to the feedback service; the thanks step
// follows the answer and its OK closes with kResultRated. Closing greet or comment answers
// kResultLater. Every action belongs to its step, so taps on a step being hidden do nothing;
// answers that arrive after the dialog left its parent change nothing. Not closed by a touch
// outside or the back key. Made with `kavren::create<RateUsDialog>(helper)`. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

namespace kavren {

class FeedbackHelperBase;
class FlatButton;

struct RateUsDialogOption {
    uint8_t bgOpacity = 128;
    std::string starSelected = "rate/star_sel.png";
    std::string starUnselected = "rate/star_unsel.png";
    std::string greetLayout = "layout/rate/rate_greet.xml";
    std::string commentLayout = "layout/rate/rate_comment.xml";
    std::string thankLayout = "layout/rate/rate_thank.xml";
};

class RateUsDialog : public DialogBase {
public:
    static constexpr int kResultRated = 0;
    static constexpr int kResultLater = 1;
    static constexpr int kStepGreet = 0;
    static constexpr int kStepComment = 1;
    static constexpr int kStepThank = 2;
    static constexpr int kStarCount = 5;
    static constexpr size_t kMaxCommentBytes = 2000;
    // A step's pop-in waits for the previous one to shrink away; the store call for the dialog.
    static constexpr float kStepDelay = 0.2f;
    static constexpr float kStoreDelay = 0.2f;
    static constexpr const char* kRateAppKey = "rate_app";
    static constexpr const char* kFeedbackPath = "feedback";

    // Whether a submit may still send a feedback message: set by every init, cleared while one is
    // sent, set again when that sending fails.
    static bool canSendFeedback() { return s_canSendFeedback; }

    std::string getDescription() const override { return "RateUsDialog"; }
    // `helper` (not owned, may be null) fills the feedback message. False when the greet layout
    // builds nothing.
    bool init(FeedbackHelperBase* helper, const RateUsDialogOption& option = RateUsDialogOption(), float delay = 0);
    using DialogBase::init;

    void makeContent() override;
    using DialogBase::showEnterAnimation;
    using DialogBase::showExitAnimation;
    void showEnterAnimation(float delay) override;
    void showExitAnimation() override;
    virtual void showComment();

    void showGreet();
    void showThank();
    // Star icons by the choice; in the comment step the HIGH (four stars) or LOW texts.
    void redoLayout();
    void rate();
    void later();
    // The signed feedback message of this comment (cut to its 990 bytes there): no options, no
    // e-mail; null without a helper.
    nlohmann::json generateFeedbackMessage(std::string text);

    // Pop in after `delay`; shrink away and hide.
    static void show(engine::Node* node, float delay);
    static void hide(engine::Node* node);

    int getStep() const { return _step; }
    int getStars() const { return _stars; }
    engine::Node* getGreetNode() const { return _greetNode; }
    engine::Node* getCommentNode() const { return _commentNode; }
    engine::Node* getThankNode() const { return _thankNode; }
    std::vector<FlatButton*> getStarButtons() const;
    const RateUsDialogOption& getOption() const { return _option; }

private:
    // The step's layout as a child of the dialog, hidden until its pop-in.
    engine::Node* makeStep(const std::string& layout);
    // The five "star_%d" buttons of `step`, each choosing its count while `stepIndex` is the step.
    void bindStars(engine::Node* step, int stepIndex);
    void chooseStars(int stars, int stepIndex);
    void submit();

    FeedbackHelperBase* _helper = nullptr;
    RateUsDialogOption _option;
    int _stars = 0;
    int _step = kStepGreet;
    engine::ChildRef<engine::Node> _greetNode;
    engine::ChildRef<engine::Node> _commentNode;
    engine::ChildRef<engine::Node> _thankNode;
    std::vector<engine::ChildRef<FlatButton>> _starButtons;

    static inline bool s_canSendFeedback = true;
};

}  // namespace kavren
