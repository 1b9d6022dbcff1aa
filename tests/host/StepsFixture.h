#pragma once
// The fixture of the script-step suites: an empty layout scene running, scripts parsed and run
// with their printed lines and error kept, the scene stack emptied afterwards.
#include <sstream>
#include <string>

#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "host/LayoutScene.h"
#include "host/Script.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

class StepsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director()->runWithScene(host::LayoutScene::createEmpty());
        tick(0);
    }
    void TearDown() override {
        kavren::SceneStack::globalStack.popToRoot();
        EngineTest::TearDown();
    }
    // Parses and runs `text`; false with `_error` at a bad line or a step that cannot be done.
    bool run(const std::string& text) {
        host::Script script;
        if (!host::parseScript("test", text, script, _error)) return false;
        _out.str("");
        host::ScriptRunner runner(_out);
        bool ok = runner.run(script);
        _error = runner.error();
        return ok;
    }
    template <class T>
    T* onScene(const char* name) const {
        return dynamic_cast<T*>(kavren::getCurrentScene()->getChildByName(name));
    }

    std::ostringstream _out;
    std::string _error;
};

}  // namespace engine::test
