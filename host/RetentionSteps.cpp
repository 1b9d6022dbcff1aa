/*
 * Parses and performs the steps link, config, awaitanswers and requests, and holds the two scripts
 * built on them. Two function-local statics carry state from step to step: the remote
 * configuration's values, and how far the sent requests have been listed. link and awaitanswers
 * share one path, which notes the requests on their way, waits for everything to settle and
 * reports what was answered.
 */
#include "host/RetentionSteps.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/JavaCalls.h"
#include "framework/dialog/DialogBase.h"
#include "host/ApiServer.h"
#include "host/RealTimeWait.h"
#include "host/Script.h"
#include "natives/NativeCallbacks.h"

namespace host {

namespace {

// The installed handler looks in this map at each call, so a later config step takes effect
// without installing it again.
std::map<std::string, std::string>& remoteConfig() {
    static std::map<std::string, std::string> values;
    return values;
}

void answerRemoteConfig() {
    engine::JavaCalls::setHandler(melvo::kMelvoClass, "getStringConfig", [](const std::vector<engine::JavaValue>& args) {
        // A missing argument, one that is not a string, and an unknown key all end in the same
        // answer, an empty string.
        const auto* key = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        auto it = key ? remoteConfig().find(*key) : remoteConfig().end();
        return engine::JavaValue(it == remoteConfig().end() ? std::string() : it->second);
    });
}

// "METHOD path" of a request, from "/api/" on when it goes there, its token hidden.
std::string requestText(const std::string& method, const std::string& url) {
    const size_t api = url.find("/api/");
    return method + " " + ApiServer::loggedPath(api == std::string::npos ? url : url.substr(api));
}

// Requests sent before this index were listed by an earlier "requests" step.
size_t& requestsListed() {
    // Static, so it outlives the step. It counts entries of the client's sent list: after a step
    // that saw 5, the next starts at index 5.
    static size_t listed = 0;
    return listed;
}

std::string requestList(const std::vector<std::string>& requests) {
    std::string list;
    for (const std::string& request : requests) list += (list.empty() ? "" : ", ") + request;
    return list;
}

}  // namespace

// The coins steps stand on either side of the claim, so their output shows the credit. The link
// step waits for its own requests, which is why a snapshot can follow it directly.
std::string deeplinkScriptText() {
    return std::string("# The app opened by ") + kDeeplinkUrl +
           " before home: home opens it, the stand-in grants\n"
           "# 150 coins and the bonus dialog shows them; its claim credits them. The same link again:\n"
           "# the claimed notice, without a request.\n"
           "requests\n"
           "snapshot deeplink/bonus.svg\n"
           "coins\n"
           "press btn_claim\n"
           "wait 3\n"
           "coins\n"
           "link " + kDeeplinkUrl + "\n"
           "snapshot deeplink/claimed.svg\n"
           "dismiss\n";
}

// The config line comes before play so that the value is already set when the level is won.
// awaitanswers stands between sending the comment and feedbacklog, so the log is read only after
// the request has been answered.
std::string rateScriptText() {
    return "# The first level won while \"rate_interval\" is \"1\": after the level-complete dialog's chest the\n"
           "# rate dialog asks; four stars open the comment step, a comment is typed and sent, the thanks\n"
           "# step's OK closes it.\n"
           "config rate_interval 1\n"
           "play\n"
           "tutorial\n"
           "clearlevel\n"
           "wait 1\n"
           "snapshot rate/greet.svg\n"
           "press star_4\n"
           "wait 0.5\n"
           "type editbox More levels with animals, please!\n"
           "snapshot rate/comment.svg\n"
           "press btn_submit\n"
           "awaitanswers\n"
           "feedbacklog\n"
           "wait 0.5\n"
           "snapshot rate/thanks.svg\n"
           "press btn_ok\n";
}

bool isRetentionStep(const std::string& verb) {
    return verb == "link" || verb == "config" || verb == "awaitanswers" || verb == "requests";
}

// Returns the text of the complaint, so an empty string means success. Anything that is not one of
// the three verbs tested first is read as config.
std::string parseRetentionStep(ScriptStep& step, const std::string& rest) {
    const std::string& verb = step.verb;
    if (verb == "awaitanswers" || verb == "requests") return rest.empty() ? "" : verb + " takes no arguments";
    if (verb == "link") {
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return "link takes one URL, like link https://zindle.example/b/COINS150";
        step.path = rest;
        return "";
    }
    // Only the first blank splits, so a value may hold blanks itself: "title Hello there" gives
    // the key "title" and the value "Hello there".
    const auto space = rest.find_first_of(" \t");
    if (rest.empty() || space == std::string::npos) return "config takes a key and its value, like config rate_interval 1";
    step.path = rest.substr(0, space);
    step.params = rest.substr(rest.find_first_not_of(" \t", space));
    return "";
}

bool performRetentionStep(const ScriptStep& step, std::string& outcome, std::string& error) {
    const std::string& verb = step.verb;
    if (verb == "config") {
        // The handler goes in with the first key, so a script without config steps leaves
        // getStringConfig as it was. The map is never emptied, so this happens once.
        if (remoteConfig().empty()) answerRemoteConfig();
        remoteConfig()[step.path] = step.params;
        outcome = "remote configuration " + step.path + " = \"" + step.params + "\"";
        return true;
    }
    if (verb == "requests") {
        const auto sent = engine::network::HttpClient::getInstance()->getSentRequests();
        std::vector<std::string> requests;
        // The bound keeps the start inside the list should it now be shorter than at the last
        // step; nothing is listed then. Requests not yet answered are included, as this step does
        // not wait.
        for (size_t i = std::min(requestsListed(), sent.size()); i < sent.size(); ++i)
            requests.push_back(requestText(sent[i].method, sent[i].url));
        requestsListed() = sent.size();
        outcome = requests.empty() ? "no request" : std::to_string(requests.size()) + " sent: " + requestList(requests);
        return true;
    }
    // The requests answered here: those on their way, then those sent while waiting.
    auto* http = engine::network::HttpClient::getInstance();
    std::vector<std::string> requests;
    for (const auto& pending : http->getPendingRequests()) requests.push_back(requestText(pending.method, pending.url));
    // Marks where new requests begin, so those already on their way are not listed twice. With 5
    // sent, 1 of them pending, and a link that sends 2 more, the outcome names 3.
    const size_t sentBefore = http->getSentRequests().size();
    // Handed over only after the mark is taken, so that the requests it starts count as new.
    if (verb == "link") melvo::natives::openUrl(step.path);
    // Slow requests are named on std::cout while this waits.
    if (!settleInRealTime(std::cout)) {
        error = "requests still unanswered after 30 s";
        return false;
    }
    const auto sent = http->getSentRequests();
    for (size_t i = sentBefore; i < sent.size(); ++i) requests.push_back(requestText(sent[i].method, sent[i].url));
    const std::string list = requestList(requests);
    outcome = (verb == "link" ? "link handed to the app; " : "") +
              (list.empty() ? std::string("no request") : "answered: " + list);
    // Read after the wait, so it names the dialog that is on top once the answers are in.
    if (kavren::DialogBase* dialog = topDialog()) outcome += "; top dialog " + dialog->getDescription();
    return true;
}

}  // namespace host
