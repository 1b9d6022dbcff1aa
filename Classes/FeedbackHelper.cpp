#include "Classes/FeedbackHelper.h"

FeedbackHelper* FeedbackHelper::shared() {
    static FeedbackHelper* helper = new FeedbackHelper();
    return helper;
}
