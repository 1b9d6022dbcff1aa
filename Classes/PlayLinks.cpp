#include "Classes/PlayLinks.h"

#include "Classes/FeedbackHelper.h"
#include "framework/base/Kavren.h"
#include "framework/feedback/RateUsDialog.h"

kavren::DialogBase* defaultRateUsDialog() { return kavren::create<kavren::RateUsDialog>(FeedbackHelper::shared()); }

PlayLinks& playLinks() {
    static PlayLinks links;
    return links;
}

void resetPlayLinks() { playLinks() = PlayLinks{}; }
