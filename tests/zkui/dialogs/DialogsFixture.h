#pragma once
// Tests of the account dialogs: a running scene, the kit's string tables loaded, and the account
// store of the account tests (a real local API server; each test in its own process). Dialogs are
// shown as the game shows them, on the current scene, and driven by taps on their buttons.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/strings/StringTables.h"
#include "tests/support/DialogTaps.h"
#include "tests/zkui/account/AccountFixture.h"

namespace dialogs_test {

using account_test::api;
using account_test::apiServer;
using account_test::json;
using engine::test::Reply;
using kavren::test::tapId;

class DialogsTest : public account_test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        kavren::loadStrings();
        runScene();
    }

    // An anonymous account with a token, in the file the store reads on its first use.
    static void startAnonymous() {
        writeAccountFile({{"id", 42}, {"token", "tok-42"}, {"name", ""}, {"avatar", ""}, {"type", 0}, {"ts", 0}});
        ASSERT_TRUE(store()->isGuest());
    }

    // Shown on the current scene and with its enter animation over.
    template <class T, class... Args>
    T* showSettled(Args&&... args) {
        T* dialog = kavren::show<T>(std::forward<Args>(args)...);
        tick(1);
        return dialog;
    }

    // Dialogs of type T on the running scene, in arrival order.
    template <class T>
    std::vector<T*> dialogsOnScene() const {
        std::vector<T*> found;
        if (!scene()) return found;
        for (engine::Node* child : scene()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child)) found.push_back(dialog);
        return found;
    }

    // The node's edges in its parent's space.
    static float bottomOf(engine::Node* node) { return node->getBoundingBox().getMinY(); }
    static float topOf(engine::Node* node) { return node->getBoundingBox().getMaxY(); }
    static float leftOf(engine::Node* node) { return node->getBoundingBox().getMinX(); }
    static float rightOf(engine::Node* node) { return node->getBoundingBox().getMaxX(); }
    static float heightOf(engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }
};

}  // namespace dialogs_test
