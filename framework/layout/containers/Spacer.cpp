/*
 * Sets the spacer's size once the base widget has initialised.
 */
#include "framework/layout/containers/Spacer.h"

namespace kavren {

bool Spacer::init(const engine::Size& size) {
    if (!Widget::init()) return false;
    setContentSize(size);
    return true;
}

}  // namespace kavren
