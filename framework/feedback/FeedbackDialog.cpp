#include "framework/feedback/FeedbackDialog.h"

namespace kavren {

FeedbackDialog* FeedbackDialog::create(FeedbackHelperBase*) { return nullptr; }

}  // namespace kavren
