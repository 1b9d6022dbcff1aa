#include "framework/feedback/RateUsDialog.h"

namespace kavren {

bool RateUsDialog::init(FeedbackHelperBase*) { return false; }

}  // namespace kavren
