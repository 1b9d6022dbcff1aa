#pragma once
// The API base is fixed at its first use in a process, so the tests of this folder share one
// LocalServer for the whole process, named in GAME_API_BASE_URL before anything reads it. Each
// test adds its own routes (the route added last wins) and starts with a clean request record,
// a device whose Java side answers version "1.2.3", build "45" and no ad ids or country, and
// session hooks that read `token` and count sign-outs.
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/Melvo.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/JavaCalls.h"
#include "framework/net/NetworkUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace kavren::test {

using engine::test::apiServer;

// What a callback was given, and how often.
struct Answer {
    int calls = 0;
    bool ok = false;
    std::string body;
    std::vector<std::string> events;  // "signOut" / "callback" in the order they happened
};

class NetworkTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(apiServer().port(), 0);
        apiServer().clearRequests();
        auto* client = engine::network::HttpClient::getInstance();
        client->clearSentRequests();
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
        engine::JavaCalls::clearCalls();
        setJava(melvo::kMelvoClass, "getVersion", "1.2.3");
        setJava(melvo::kMelvoClass, "getBuild", "45");
        for (const char* method : {"getAdjustId", "getGoogleAdId", "getCountry", "getNetworkStatus"})
            setJava(melvo::kMelvoClass, method, "");
        NetworkUtils::setSessionHooks({[this] { return token; }, [this] {
                                           ++signOuts;
                                           if (watched) watched->events.push_back("signOut");
                                       }});
    }

    void TearDown() override {
        NetworkUtils::setSessionHooks({});
        EngineTest::TearDown();
    }

    // A callback that records into `answer`; sign-outs are recorded there too.
    NetworkCallback record(Answer& answer) {
        watched = &answer;
        return [&answer](bool ok, const std::string& body) {
            ++answer.calls;
            answer.ok = ok;
            answer.body = body;
            answer.events.push_back("callback");
        };
    }

    static std::string api(const std::string& path) { return "/api/" + path; }

    // The request the HTTP client saw last (method, address, header lines in order, body).
    static engine::network::HttpClient::SentRequest lastSent() {
        auto sent = engine::network::HttpClient::getInstance()->getSentRequests();
        return sent.empty() ? engine::network::HttpClient::SentRequest{} : sent.back();
    }

    std::string token;
    int signOuts = 0;
    Answer* watched = nullptr;
};

}  // namespace kavren::test
