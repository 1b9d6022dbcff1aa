/*
 * Gives each challenge test a known start and helpers to build input and read back results. SetUp
 * fixes the time, level and rotation and answers the config call; TearDown resets the shared state
 * again. ChallengeManager, UserData and Stats are shared by the whole process, so leftovers of one
 * test would otherwise reach the next. Results are read from the recorded events, the common
 * parameters and the saved infos file.
 */
#pragma once
// The challenge suites' fixture: a fixed system clock, the English strings, a fresh rotation in
// the test's writable folder, and the remote "collection_interval" a test sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "bridge/Melvo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/strings/StringTables.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace challenge_test {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kHour = 3600;

class ChallengeFixture : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // The clock is fixed before the reset, so a time read there is already kNow.
        setNow(kNow);
        UserData::shared()->setCurrentLevel(0, false);
        resetChallenges();
        // The handler reads _intervalHours when it is called, so a test can change the interval
        // after SetUp. Other config names, and a call without arguments, get 0.
        setJava(melvo::kMelvoClass, "getIntConfig", [this](const std::vector<engine::JavaValue>& args) {
            const bool interval = !args.empty() && args[0] == engine::JavaValue(std::string("collection_interval"));
            return engine::JavaValue(int32_t{interval ? _intervalHours : 0});
        });
        stats_test::clearSent();
    }
    void TearDown() override {
        // Removed first, so a hook set by a test cannot run during the clean-up below.
        engine::FileUtils::getInstance()->onBeforeRename = nullptr;
        UserData::shared()->setCurrentLevel(0, false);
        resetChallenges();
        engine::Clock::reset();
        EngineTest::TearDown();
    }

    static void setNow(int64_t seconds) { engine::Clock::setEpoch(static_cast<double>(seconds)); }
    static int64_t nowSeconds() { return now(); }
    static ChallengeManager* manager() { return ChallengeManager::shared(); }
    static UserData* user() { return UserData::shared(); }

    // A record of `id` with the given content.
    static engine::RefPtr<Challenge> record(int id, const nlohmann::json& content = nlohmann::json::object(),
                                            int cards = 40) {
        auto challenge = Challenge::fromEntry({{"id", id}, {"name", "DAISY"}, {"totalCardCount", cards}});
        // fromEntry can give null; the content is then skipped and the caller receives the null.
        if (challenge) challenge->readContent(content);
        return challenge;
    }
    static nlohmann::json steps(const std::vector<int>& levels) {
        // Starts as an array, so an empty list of levels gives an empty "rewards" array and not
        // null. steps({2, 5}) gives two rewards, each with one item of count 10.
        nlohmann::json rewards = nlohmann::json::array();
        for (int level : levels) rewards.push_back({{"level", level}, {"type", 0}, {"items", {{{"type", 0}, {"count", 10}}}}});
        return {{"rewards", rewards}};
    }
    // Names of the analytics events sent so far to the own engine, in order.
    static std::vector<std::string> eventNames(const std::string& prefix = "Coll_") {
        // The names come from what Firebase received. rfind with position 0 matches only at the
        // start of the name, so an empty prefix takes every event.
        std::vector<std::string> names;
        for (const auto& event : stats_test::sentTo("firebase"))
            if (event.name.rfind(prefix, 0) == 0) names.push_back(event.name);
        return names;
    }
    // The event's own parameters (the common ones riding along left out).
    static nlohmann::json paramsOf(const std::string& name) {
        for (const auto& event : stats_test::sentTo("firebase"))
            if (event.name == name && event.params) {
                // Works on a copy of the first matching event that has parameters. A key that is
                // also a common one is removed even if the caller sent it too.
                nlohmann::json own = *event.params;
                for (const auto& [key, value] : Stats::getCommonParameters().items()) own.erase(key);
                return own;
            }
        return nullptr;
    }
    static nlohmann::json collState() {
        const nlohmann::json& common = Stats::getCommonParameters();
        // The key is checked first, because reading a missing key from a const JSON object is
        // undefined.
        return common.is_object() && common.contains("coll_state") ? common["coll_state"] : nlohmann::json();
    }
    std::string infosPath() const { return manager()->getRootDir() + "infos"; }
    nlohmann::json infos() const { return kavren::parseMsgPackFile(infosPath()); }
    // Every card of challenge `id` collected.
    static void completeCollection(int id, int cards = 40) {
        // Cards count from 0, so the default reports cards 0 to 39.
        for (int card = 0; card < cards; ++card) user()->onChallengeCardCollected(id, card);
    }

    int32_t _intervalHours = 24;
};

}  // namespace challenge_test
