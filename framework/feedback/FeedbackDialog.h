#pragma once
// The feedback form. Until it is built no form can be made: `create` gives null and the caller
// shows nothing. Main thread.
#include "framework/dialog/DialogBase.h"

namespace kavren {

class FeedbackHelperBase;

class FeedbackDialog : public DialogBase {
public:
    // A new form (autoreleased) for the game's helper, or null.
    static FeedbackDialog* create(FeedbackHelperBase* helper);
    std::string getDescription() const override { return "FeedbackDialog"; }
};

}  // namespace kavren
