#pragma once
// The challenge screen suites' fixture: the challenge fixture with the player's stores opened
// afresh in this test's writable folder (they stay open from the first test otherwise, on a file
// that folder's removal took away), and a running scene.
#include <vector>

#include "Classes/ChallengeRecordManager.h"
#include "engine/scene/Scene.h"
#include "framework/storage/UserProperty.h"
#include "tests/Classes/challenge/ChallengeFixture.h"

namespace challenge_test {

class ScreenFixture : public ChallengeFixture {
protected:
    void SetUp() override {
        ChallengeFixture::SetUp();
        kavren::UserProperty::shared()->init();
        ChallengeRecordManager::shared()->open(ChallengeRecordManager::kFileName);
        user()->setCurrentLevel(0, false);
        resetChallenges();
        _scene = runScene();
    }

    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

    engine::Scene* _scene = nullptr;
};

}  // namespace challenge_test
