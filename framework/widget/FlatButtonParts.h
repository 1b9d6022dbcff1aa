#pragma once
// What the files of FlatButton share; not for other callers.
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace kavren::flatbutton {

// Local z orders of the button's parts.
constexpr int kBackgroundZ = 0;
constexpr int kContentZ = 1;
constexpr int kClickMaskZ = 999;
constexpr int kFlashLightZ = 1000;

inline engine::Size scaledSize(const engine::Node* node, float scaleX, float scaleY) {
    const engine::Size& s = node->getContentSize();
    return {s.width * scaleX, s.height * scaleY};
}

}  // namespace kavren::flatbutton
