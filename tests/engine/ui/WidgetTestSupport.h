#pragma once
// Shared fixture of the widget tests: a running scene, widgets that log their press-state hooks
// and listener calls into one list, and small pictures written at test time.
#include <string>
#include <vector>

#include "engine/media/ImageEncoder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

using Lines = std::vector<std::string>;

inline const char* touchEventName(ui::Widget::TouchEventType type) {
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN: return "began";
        case ui::Widget::TouchEventType::MOVED: return "moved";
        case ui::Widget::TouchEventType::ENDED: return "ended";
        case ui::Widget::TouchEventType::CANCELED: return "canceled";
    }
    return "?";
}

// A widget whose look hooks and interceptions write "<name> <what>" into a log.
class LoggingWidget : public ui::Widget {
public:
    static LoggingWidget* create(Lines* log, const std::string& name) {
        auto* widget = new LoggingWidget();
        widget->_log = log;
        widget->_logName = name;
        widget->init();
        widget->autorelease();
        return widget;
    }

    void onPressStateChangedToNormal() override { write("normal"); }
    void onPressStateChangedToPressed() override { write("pressed"); }
    void onPressStateChangedToDisabled() override { write("disabled"); }
    void interceptTouchEvent(TouchEventType event, ui::Widget* sender, Touch* touch) override {
        write(std::string("intercepts ") + touchEventName(event) + " of " + sender->getName());
        if (onIntercept) onIntercept(event, sender);
        Widget::interceptTouchEvent(event, sender, touch);
    }

    std::function<void(TouchEventType, ui::Widget*)> onIntercept;

private:
    void write(const std::string& what) {
        if (_log) _log->push_back(_logName + " " + what);
    }
    Lines* _log = nullptr;
    std::string _logName;
};

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A touch-enabled logging widget of `size` centred at `centre` (the widget's anchor is its middle).
    LoggingWidget* addWidget(Node* parent, const std::string& name, const Size& size, const Vec2& centre) {
        auto* widget = LoggingWidget::create(&log, name);
        widget->setName(name);
        widget->setContentSize(size);
        widget->setPosition(centre);
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this, name](Ref*, ui::Widget::TouchEventType type) {
            log.push_back(name + " touch " + touchEventName(type));
        });
        widget->addClickEventListener([this, name](Ref*) { log.push_back(name + " click"); });
        parent->addChild(widget);
        return widget;
    }

    Lines takeLog() { return std::exchange(log, {}); }

    // A `width` x `height` picture in the writable folder; the name finds it.
    std::string makePng(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
        EXPECT_TRUE(savePngFile(name, rgba.data(), width, height)) << name;
        return name;
    }

    Scene* scene = nullptr;
    Lines log;
};

}  // namespace engine::test
