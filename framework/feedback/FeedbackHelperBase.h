#pragma once
// What the game gives the feedback form: filled in with the form itself. Main thread.
namespace kavren {

class FeedbackHelperBase {
public:
    virtual ~FeedbackHelperBase() = default;
};

}  // namespace kavren
