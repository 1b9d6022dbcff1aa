#pragma once
// Fixture of the dialog tests: a running scene and a probe dialog whose 600 x 400 content stands
// in the middle of the visible area, with its dismiss flags, style and delay chosen per test. It
// counts how often its exit animation starts and records the codes it is told to report.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

inline const engine::Size kContentSize(600, 400);

struct DialogOptions {
    float delay = 0;
    bool touchOutside = false;
    bool backKey = false;
    int style = -1;       // -1: the process-wide default
    int bgOpacity = -1;   // -1: the process-wide default
    bool makeContent = true;
};

class ProbeDialog : public DialogBase {
public:
    bool init(const DialogOptions& options) {
        _options = options;
        if (options.style >= 0) _animationStyle = options.style;
        if (options.bgOpacity >= 0) _bgOpacity = static_cast<uint8_t>(options.bgOpacity);
        // Set before the base init, which must clear them.
        _dismissOnTouchOutside = _dismissOnBackKey = true;
        if (!DialogBase::init(options.delay)) return false;
        _dismissOnTouchOutside = options.touchOutside;
        _dismissOnBackKey = options.backKey;
        return true;
    }

    void makeContent() override {
        ++contentsMade;
        if (!_options.makeContent) return;
        _content = engine::Node::create();
        _content->setContentSize(kContentSize);
        _content->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        _content->setPosition(visible.width / 2, visible.height / 2);
    }

    void showExitAnimation() override {
        ++exits;
        DialogBase::showExitAnimation();
    }

    int contentsMade = 0;
    int exits = 0;

private:
    DialogOptions _options;
};

class DialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    void TearDown() override {
        // The defaults are process-wide; a test that changes them must not leak into the next.
        setDefaultDialogAnimation(DialogBase::kAnimPop);
        setDefaultDialogBgOpacity(DialogBase::kInitialBgOpacity);
        EngineTest::TearDown();
    }

    // A probe dialog shown on the current scene at z 500, held by the test.
    ProbeDialog* showDialog(const DialogOptions& options = {}) {
        ProbeDialog* dialog = kavren::show<ProbeDialog>(options);
        if (dialog) held.emplace_back(dialog);
        return dialog;
    }
    // Shown and with its enter animation over.
    ProbeDialog* showSettled(const DialogOptions& options = {}) {
        ProbeDialog* dialog = showDialog(options);
        tick(1);
        return dialog;
    }

    engine::Vec2 visibleCentre() const {
        engine::Size s = director()->getVisibleSize();
        return {s.width / 2, s.height / 2};
    }
    // Inside and outside the content's box.
    engine::Vec2 inside() const { return visibleCentre() + engine::Vec2(250, 150); }
    engine::Vec2 outside() const { return {30, 30}; }

    engine::Scene* scene = nullptr;
    std::vector<engine::RefPtr<ProbeDialog>> held;
};

}  // namespace kavren::test
