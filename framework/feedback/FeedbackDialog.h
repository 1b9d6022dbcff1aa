#pragma once
// The feedback form, and the signed message and JSON transport that the form and the rate dialog
// share for the feedback service and its file service. The builder and the transport are static
// and need no form. The transport goes to absolute addresses with none of the game API's common
// headers and never signs the player out; each answer comes once, on the main thread: (false, "")
// when no answer came, else (status == 200, body). Main thread.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/dialog/DialogBase.h"
#include "framework/net/NetworkUtils.h"

namespace kavren {

class FeedbackHelperBase;

class FeedbackDialog : public DialogBase {
public:
    // A new form (autoreleased) for the game's helper, or null.
    static FeedbackDialog* create(FeedbackHelperBase* helper);
    std::string getDescription() const override { return "FeedbackDialog"; }

    // The signed message: `content` is cut in place to at most 990 bytes, at the last whole
    // UTF-8 character; the time is read once. Nothing is sent.
    static nlohmann::json generateFeedbackMessage(FeedbackHelperBase* helper, const std::vector<std::string>& options,
                                                  std::string& content, const std::string& email);
    // The compact JSON text (invalid UTF-8 replaced) as an "application/json" POST.
    static void POST(const std::string& url, const nlohmann::json& json, NetworkCallback callback);
    // One POST: a non-empty body goes with "Content-Length:<bytes>" first, then `headers` in order;
    // an empty body goes without any header.
    static void rawPost(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                        NetworkCallback callback);
    // A request (one reference, the caller's) with 15 s time-outs on the shared client, one
    // "name:value" line per entry in key order, and the answer handler. The caller sends it.
    static engine::network::HttpRequest* createRequest(const std::string& url, const HeaderMap& headers,
                                                       NetworkCallback callback);
};

}  // namespace kavren
