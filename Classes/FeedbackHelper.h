#pragma once
// The game's side of the feedback form: the one helper the settings dialog gives it. Created on
// first use, never destroyed. Main thread.
#include "framework/feedback/FeedbackHelperBase.h"

class FeedbackHelper : public kavren::FeedbackHelperBase {
public:
    static FeedbackHelper* shared();

private:
    FeedbackHelper() = default;
};
