#pragma once
// The phone keyboard of tests: opens an edit box the way the player does (a tap on it) and types
// into it the way the keyboard does, so the box notifies its delegate as it would on the phone.
#include <string>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/EditBox.h"

namespace engine::test {

// A tap at the middle of the box; the box must be in the running scene and take touches.
inline void openEditBox(ui::EditBox* box, int touchId = 0) {
    const Size size = box->getContentSize();
    const Vec2 centre = box->convertToWorldSpace({size.width / 2, size.height / 2});
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchEvent(EventTouch::EventCode::BEGAN, touchId, centre);
    dispatcher->dispatchTouchEvent(EventTouch::EventCode::ENDED, touchId, centre);
}

// Opens the keyboard when it is not open yet, then types character by character; editing goes on.
inline void typeText(ui::EditBox* box, const std::string& text) {
    if (!box->isEditing()) box->openKeyboard();
    box->insertText(text);
}

// The return key: the box reports the return and the end of editing.
inline void pressReturn(ui::EditBox* box) { box->sendReturn(); }

}  // namespace engine::test
