/*
 * Sets up the state a challenge dialog needs and records the effects it leaves behind: sounds,
 * events sent and coin changes. A test calls activeWith to install a challenge with a single won
 * step, opens its dialog, and then reads the records through the helpers. The sound and event
 * records are shared, so they are cleared once the preparation is done and hold what the test
 * itself caused.
 */
#pragma once
// The challenge dialogs' fixture: the challenge suites' clock and rotation, a running scene, the
// coin store, and an active challenge with the reward steps a test needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "Classes/GameProps.h"
#include "Classes/Sounds.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "tests/Classes/challenge/ChallengeFixture.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/SentEvents.h"

namespace challenge_dialogs_test {

// Counts over the whole call record, so a test with several cases clears the record between them.
inline int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// Parameters of every `name` sent, in order.
inline std::vector<nlohmann::json> sent(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params ? *event.params : nlohmann::json());
    return found;
}

// Looks at direct children only, in child order, and skips those of another type. A null parent
// gives an empty list.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (engine::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// Notes how each coin change was made, in order, so a test can tell a free payout from one earned
// by a video, and can see that no change was reported.
struct CoinWays : zkui::PropChangeListener {
    void onPropChanged(const std::string&, const std::string& way) override { ways.push_back(way); }
    std::vector<std::string> ways;
};

class ChallengeDialogsTest : public challenge_test::ChallengeFixture {
protected:
    void SetUp() override {
        ChallengeFixture::SetUp();
        AdManager::shared();
        _coins = setUpDefaultPropStore();
        // The store is given the address of a member, so TearDown has to remove it before the
        // fixture is destroyed.
        _coins->addListener(zkui::kPropTypeCoin, &_ways);
        _scene = runScene();
        // Comes last so that sounds from the set-up are not counted.
        engine::AudioEngine::clearCalls();
    }
    void TearDown() override {
        _coins->removeListener(zkui::kPropTypeCoin, &_ways);
        waitIdle();
        ChallengeFixture::TearDown();
    }

    // The running challenge made active at level 20 with one step at `levels` won, paying `items`.
    Challenge* activeWith(const std::vector<ChallengeRewardItem>& items, int type = 0, int levels = 5, int id = 0) {
        Challenge* challenge =
            challenge_test::activate(challenge_test::startFor(Challenge::kStateRunning), {levels}, levels, id);
        if (!challenge) return nullptr;
        // Replaces the rewards made by activate with the one step the test wants, at a level that
        // has already been reached.
        challenge->_rewards = {{levels, type, items}};
        stats_test::clearSent();
        return challenge;
    }
    int coins() const { return _coins->get(zkui::kPropTypeCoin); }

    engine::Scene* _scene = nullptr;
    zkui::PropStore* _coins = nullptr;
    CoinWays _ways;
};

}  // namespace challenge_dialogs_test
