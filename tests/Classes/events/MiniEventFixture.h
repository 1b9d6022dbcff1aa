#pragma once
// A player at a given level on a simulated calendar: the clock set by hand, "evt_interval"
// answered by the Java stand-in, the mini-event manager set up as at launch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "bridge/Melvo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "framework/base/Json.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

class MiniEventFixture : public engine::test::EngineTest {
protected:
    // 2027-01-15 00:00:00 UTC.
    static constexpr int64_t kStart = 1'800'000'000;

    void SetUp() override {
        EngineTest::SetUp();
        setNow(kStart);
        setJava(melvo::kMelvoClass, "getIntConfig", [this](const std::vector<engine::JavaValue>& args) -> engine::JavaValue {
            const bool interval = !args.empty() && std::get_if<std::string>(&args[0]) &&
                                  *std::get_if<std::string>(&args[0]) == "evt_interval";
            return interval ? _intervalHours : 0;
        });
        stats_test::clearSent();
    }

    static MiniEventManager* events() { return MiniEventManager::shared(); }
    static void setLevel(int level) { UserData::shared()->setCurrentLevel(level, false); }
    static void setNow(int64_t seconds) { engine::Clock::setEpoch(static_cast<double>(seconds)); }
    static void setNowHours(double hours) { engine::Clock::setEpoch(static_cast<double>(kStart) + hours * 3600); }
    static int64_t now() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

    // At `level`, after launch and a first rotation step.
    void startAt(int level) {
        setLevel(level);
        events()->init();
        events()->checkState();
    }
    engine::RefPtr<MiniEvent> active() { return engine::adoptRef(events()->getActiveEvent()); }

    // A state file once the IO queue has drained; null when it is missing.
    nlohmann::json fileAfterWrites(const std::string& path) {
        waitIdle();
        return kavren::parseMsgPackFile(path);
    }
    bool dataFileExists() {
        waitIdle();
        return engine::FileUtils::getInstance()->isFileExist(MiniEvent::getDataPath());
    }

    // The parameters of every event `name` Firebase received, in order.
    static std::vector<nlohmann::json> sentParams(const std::string& name) {
        std::vector<nlohmann::json> params;
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name) params.push_back(sent.params.value_or(nlohmann::json()));
        return params;
    }
    // "evt_state" among the common parameters, or null when never set.
    static nlohmann::json evtState();

    int _intervalHours = 24;
};

inline nlohmann::json MiniEventFixture::evtState() {
    const nlohmann::json& common = Stats::getCommonParameters();
    return common.is_object() && common.contains("evt_state") ? common["evt_state"] : nlohmann::json();
}
