#pragma once
// Code-side positioning for screens that place nodes without a layout file: `Align` wraps one
// node and each call sets its position (or only x, or only y) and returns the same object, so
// calls chain: `Align(icon).centerX().topMargin(40)`. It keeps no other state.
// Two reference sizes, named by each call:
//   plain  - the parent's content size; the visible size without a parent or when that size is
//            (0, 0) as a whole;
//   scaled - per axis, the parent's content width (height) times its x (y) scale; the visible
//            width (height) without a parent or when that product is 0.
// A node's anchor counts as (0, 0) when it ignores its anchor point for positioning.
// The free functions give a node's centre, the nearest sized ancestor and the safe rectangle:
// the visible area less the display cut-out, computed once per process. Main thread only.
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace kavren {

class Align {
public:
    // A null node makes every call a no-op.
    explicit Align(engine::Node* node) : _node(node) {}

    engine::Node* getNode() const { return _node; }

    // x = plain width / 2 + dx (the anchor is not taken into account).
    Align& centerX(float dx = 0);
    // y = plain height / 2 + dy.
    Align& centerY(float dy = 0);
    // (plain width / 2, y).
    Align& centerBottom(float y);
    // x = scaled width - dx.
    Align& right(float dx);
    // (scaled width - dx, dy).
    Align& rightBottom(float dx, float dy);
    // (x, scaled height - dy).
    Align& leftTop(float x, float dy);
    // y = getParentSize().height - m - anchor y * height * y scale.
    Align& topMargin(float m);
    // x = getParentSize().width - m - anchor x * width * x scale; this anchor x is the node's
    // anchor point even when it ignores it for positioning.
    Align& rightMargin(float m);
    // The node's top edge `gap` below the bottom edge of `ref`, x taken from `ref`; unscaled
    // sizes. A null `ref` leaves the node where it is.
    Align& belowCenter(engine::Node* ref, float gap);
    // Left edges aligned and moved by dx; top edge dy below the bottom edge of `ref`. A null
    // `ref` counts as edges at 0.
    Align& belowLeft(engine::Node* ref, float dx, float dy);

    // (scaled width, scaled height).
    engine::Size getParentSize() const;

private:
    engine::Node* _node = nullptr;
};

// Puts `node` halfway between b = `below`'s y + anchor y * height and t = `above`'s y - anchor y *
// height (`topWithoutAbove` for a null `above`), and scales it by min(1, (t - b) / its height):
// shrunk, never enlarged, to fit. No gap (t <= b) or a node of height 0 keeps scale 1. Unscaled
// heights; a null `node` or `below` does nothing.
void placeBetween(engine::Node* node, engine::Node* below, engine::Node* above, float topWithoutAbove);

// (width / 2, height / 2) of the node's content size; of the visible size for a null node or a
// node of size (0, 0).
engine::Vec2 getCenter(engine::Node* node);
// The content size of the nearest ancestor, from the parent up, whose size is not (0, 0);
// (0, 0) when there is none. No visible-size fallback.
engine::Size getParentSize(engine::Node* node);
// The visible size of the design frame.
engine::Size getVisibleSize();
// Cascade opacity on for the node and every descendant, depth first in child order.
void enableCascadeOpacityRecursively(engine::Node* node);

// The cached safe rectangle; all zero until the first getSafeAreaRect().
extern engine::Rect gSafeAreaRect;
// The visible rectangle at (0, 0) less the cut-out insets (bottom, left, right, top) that are
// greater than 0. Computed on the first call and after resetSafeAreaRect(); the reference stays
// valid for the process.
const engine::Rect& getSafeAreaRect();
// Forgets the cached rectangle so that the next getSafeAreaRect() asks the platform again.
void resetSafeAreaRect();

}  // namespace kavren
