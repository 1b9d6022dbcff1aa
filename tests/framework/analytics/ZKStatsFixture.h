/*
 * Puts the server, clock, Java values, static engine settings and account into a known state
 * before each test, and offers helpers to run an engine and read back its files and uploads.
 * Engine work can finish after the call that began it, so startEngine and add end with waitIdle; a
 * test that calls the engine directly has to wait itself. Events collect in stats.dat, and a batch
 * being reported sits in statsRep.dat until it is answered ok.
 */
#pragma once
// Tests of the own event engine against the process's API stand-in (POST /api/event). An engine of
// the test's own (`TestEngine`, the real report policy with its hooks opened) lives for one test;
// the facade's single engine is used only by the facade tests. The account token comes from the
// account file, read by the real account store.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "framework/analytics/ZKStatsEngineV1.h"
#include "framework/base/Json.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace zkstats_test {

using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using nlohmann::json;

// A whole number of seconds, so the casts to int64_t in the tests lose nothing.
constexpr double kEpoch = 1700000000.0;

// The using declarations change only the access, so tests call the engine's own code.
class TestEngine : public kavren::ZKStatsEngineV1 {
public:
    using ZKStatsEngineV1::onReportAnswered;
    using ZKStatsEngineV1::setLastReportTime;
    using ZKStatsEngineV1::shouldReportNow;
};

class ZKStatsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
        ASSERT_GT(apiServer().port(), 0);
        apiServer().clearRequests();
        answerUploads(Reply::json("{}"));
        engine::Clock::setEpoch(kEpoch);
        setJava(melvo::kMelvoClass, "getVersion", "1.2.3");
        setJava(melvo::kMelvoClass, "getBuild", "45");
        // These settings are static and outlive any engine, so values left by an earlier test must
        // be overwritten.
        kavren::ZKStatsEngine::setRealTimeEvents({});
        kavren::ZKStatsEngine::setEventReportSize(5);
        kavren::ZKStatsEngine::setDefaultFilterEnabled(true);
        // Tests start without an account, so uploads happen only where a test sets a token.
        setToken("");
    }
    void TearDown() override {
        // Outstanding work is drained while the engine still exists; resetting first could destroy
        // it with an upload in flight.
        waitIdle();
        _engine.reset();
        EngineTest::TearDown();
    }

    static void answerUploads(Reply reply) { apiServer().route("POST", "/api/event", std::move(reply)); }
    static void answerUploads(engine::test::LocalServer::Handler handler) {
        apiServer().route("POST", "/api/event", std::move(handler));
    }

    // "" means no account record.
    static void setToken(const std::string& token) {
        auto* files = engine::FileUtils::getInstance();
        if (token.empty()) {
            files->removeFile(zkui::getAccountFile());
        } else {
            // A failed ASSERT returns from this helper only, not from the calling test, and then
            // skips the reload below.
            ASSERT_TRUE(kavren::writeMsgPackFile(
                zkui::getAccountFile(),
                {{"id", 7}, {"token", token}, {"name", ""}, {"avatar", ""}, {"type", 0}, {"ts", 0}}));
        }
        // The store has to read the file again, or it would go on with the token it already holds.
        AccountStore::shared()->loadData();
    }

    // Can be called repeatedly to imitate a restart: files stay and the previous engine is
    // destroyed, so references to it become invalid.
    TestEngine& startEngine() {
        _engine = std::make_unique<TestEngine>();
        // ASSERT_TRUE needs a function returning void, hence EXPECT_TRUE.
        EXPECT_TRUE(_engine->init());
        waitIdle();
        return *_engine;
    }
    // Valid only after startEngine, since the pointer is null before that.
    TestEngine& engine() { return *_engine; }

    std::string cacheFile() const { return writablePath() + "stats.dat"; }
    std::string batchFile() const { return writablePath() + "statsRep.dat"; }
    static bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }
    static json readFile(const std::string& path) { return kavren::parseMsgPackFile(path); }
    static void writeFile(const std::string& path, const json& value) {
        ASSERT_TRUE(kavren::writeMsgPackFile(path, value));
    }
    static void writeBytes(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path));
    }

    // Gives an empty list when the value is not an object or has no "events", and "?" for an event
    // without a type.
    static std::vector<std::string> typesOf(const json& file) {
        std::vector<std::string> types;
        if (file.is_object() && file.contains("events"))
            for (const json& event : file["events"]) types.push_back(event.value("eventType", "?"));
        return types;
    }
    std::vector<std::string> cachedTypes() const { return typesOf(readFile(cacheFile())); }

    // Bodies of every POST "event" seen, in arrival order.
    static std::vector<json> uploads() {
        std::vector<json> bodies;
        for (const SeenRequest& r : apiServer().requests())
            if (r.method == "POST" && r.path == "/api/event") bodies.push_back(json::parse(r.body, nullptr, false));
        return bodies;
    }

    static json event(const std::string& type) { return {{"eventType", type}}; }
    // Queues the whole list and waits once; tests that need the engine idle between two events
    // call this twice.
    void add(const std::vector<std::string>& types) {
        for (const auto& type : types) engine().addEvent(event(type));
        waitIdle();
    }

private:
    std::unique_ptr<TestEngine> _engine;
};

}  // namespace zkstats_test
