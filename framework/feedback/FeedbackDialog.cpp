#include "framework/feedback/FeedbackDialog.h"

namespace kavren {

FeedbackDialog* FeedbackDialog::create(FeedbackHelperBase*) { return nullptr; }

nlohmann::json FeedbackDialog::generateFeedbackMessage(FeedbackHelperBase*, const std::vector<std::string>&,
                                                       std::string&, const std::string&) {
    return nlohmann::json::object();
}

void FeedbackDialog::POST(const std::string&, const nlohmann::json&, NetworkCallback) {}

void FeedbackDialog::rawPost(const std::string&, const std::vector<std::string>&, const std::string&,
                             NetworkCallback) {}

engine::network::HttpRequest* FeedbackDialog::createRequest(const std::string&, const HeaderMap&, NetworkCallback) {
    return nullptr;
}

}  // namespace kavren
