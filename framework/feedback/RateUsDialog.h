#pragma once
// The five-star rate dialog. Until it is built no dialog can be made: `init` fails, so
// `kavren::create<RateUsDialog>(helper)` gives null and the caller goes on without it. When made,
// its callback answers 0 (rated) or 1 (later). Main thread.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace kavren {

class FeedbackHelperBase;

class RateUsDialog : public DialogBase {
public:
    static constexpr int kResultRated = 0;
    static constexpr int kResultLater = 1;

    std::string getDescription() const override { return "RateUsDialog"; }
    bool init(FeedbackHelperBase* helper);
    using DialogBase::init;
};

}  // namespace kavren
