#pragma once
// Shared fixture of the scroll, list and page view tests: views placed in the running scene,
// plain items of a size, and the scroll events a view sends, as names.
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/WidgetTestSupport.h"

namespace engine::test {

inline const char* scrollEventName(ui::ScrollView::EventType type) {
    using E = ui::ScrollView::EventType;
    switch (type) {
        case E::SCROLL_TO_TOP: return "to top";
        case E::SCROLL_TO_BOTTOM: return "to bottom";
        case E::SCROLL_TO_LEFT: return "to left";
        case E::SCROLL_TO_RIGHT: return "to right";
        case E::SCROLLING: return "scrolling";
        case E::BOUNCE_TOP: return "bounce top";
        case E::BOUNCE_BOTTOM: return "bounce bottom";
        case E::BOUNCE_LEFT: return "bounce left";
        case E::BOUNCE_RIGHT: return "bounce right";
        case E::CONTAINER_MOVED: return "moved";
        case E::SCROLLING_BEGAN: return "began";
        case E::SCROLLING_ENDED: return "ended";
        case E::AUTOSCROLL_ENDED: return "autoscroll ended";
    }
    return "?";
}

// A view of a test's own subclass, initialised and autoreleased as `create` would.
template <class View>
View* createView() {
    auto* view = new View();
    return autoreleasedIf(view, view->init());
}

// A list or page view that counts the changes of its item list.
template <class Base>
class CountingItems : public Base {
public:
    int changes = 0;

protected:
    void onItemListChanged() override {
        ++changes;
        Base::onItemListChanged();
    }
};

class ScrollTest : public WidgetTest {
protected:
    // The view of `size` with its lower-left corner at `origin` in the scene.
    template <class View>
    View* place(View* view, const Size& size, const Vec2& origin) {
        view->setContentSize(size);
        view->setPosition(origin);
        scene->addChild(view);
        return view;
    }

    // A plain widget of `size` (anchor in its middle).
    static ui::Widget* item(const Size& size) {
        auto* widget = ui::Widget::create();
        widget->setContentSize(size);
        return widget;
    }

    // Scroll events except the per-move ones (SCROLLING, CONTAINER_MOVED) go to `events`.
    void recordEvents(ui::ScrollView* view) {
        view->addEventListener([this](Ref*, ui::ScrollView::EventType type) {
            using E = ui::ScrollView::EventType;
            if (type != E::SCROLLING && type != E::CONTAINER_MOVED) events.push_back(scrollEventName(type));
        });
    }

    Lines takeEvents() { return std::exchange(events, {}); }

    Lines events;
};

}  // namespace engine::test
