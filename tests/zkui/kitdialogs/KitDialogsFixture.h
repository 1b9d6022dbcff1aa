#pragma once
// Tests of the kit's common dialogs: a running scene, the string tables, a fixed local day (UTC,
// the clock at noon of 10 March 2026) and the analytics record. Dialogs are driven by taps on
// their buttons and by the foreground event, as the player's phone would drive them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Settings.h"
#include "bridge/Melvo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/Toast.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace kitdialogs_test {

using kavren::test::tapId;
using nlohmann::json;

constexpr int64_t kDay = 86400;
// 2026-03-10 12:00:00 UTC.
constexpr int64_t kNow = 1773144000;

class KitDialogsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        setTimeZone("UTC");
        EngineTest::SetUp();
        engine::Clock::setEpoch(static_cast<double>(kNow));
        engine::JavaCalls::clearCalls();
        stats_test::clearSent();
        kavren::loadStrings();
        runScene();
    }

    // Whether the Java side reports notifications as off.
    static void setNotificationsOff(bool off) { setJava(melvo::kMelvoClass, "isNotificationRejected", off); }
    static void setPushConfig(const std::string& config) { setJava(melvo::kMelvoClass, "getStringConfig", config); }

    engine::Scene* scene() const { return director()->getRunningScene(); }

    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        if (!scene()) return found;
        for (engine::Node* child : scene()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        return found;
    }
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (kavren::Toast* toast : onScene<kavren::Toast>())
            if (toast->getLabel()) texts.push_back(toast->getLabel()->getString());
        return texts;
    }

    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase")) names.push_back(sent.name);
        return names;
    }
    static json paramsOf(const std::string& name) {
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == name) return sent.params.value_or(json());
        return json();
    }
    static size_t javaCallCount(const char* method) {
        return engine::JavaCalls::getCalls(melvo::kMelvoClass, method).size();
    }

    void comeToForeground() { director()->getEventDispatcher()->dispatchCustomEvent("event_come_to_foreground"); }
};

}  // namespace kitdialogs_test
