/*
 * Places the children of a row or column with one routine for both axes, using small helpers that
 * swap width with height and x with y. An element with "size" gets equal slots in the node's
 * existing size; otherwise the children are packed one after another and the node is resized to
 * fit them. Children that have gone or moved to another parent are filtered out first, so they
 * take up neither a slot nor a margin.
 */
#include "framework/layout/containers/Packing.h"

#include <algorithm>

#include "framework/layout/ValueReaders.h"

namespace kavren {

namespace {

// The children of `made` that are still under `node`, each with its entry's offset.
struct Placed {
    engine::Node* node;
    engine::Vec2 offset;
    // The content size times the child's scale, as the packing needs the extent seen on screen.
    engine::Size size;
};

std::vector<Placed> placedChildren(engine::Node* node, const std::vector<MadeChild>& made) {
    std::vector<Placed> placed;
    placed.reserve(made.size());
    for (const MadeChild& child : made) {
        if (!child.node || child.node->getParent() != node) continue;
        const engine::Size& cs = child.node->getContentSize();
        placed.push_back({child.node.get(), child.entry ? getVec2(*child.entry, "offset") : engine::Vec2{},
                          {cs.width * child.node->getScaleX(), cs.height * child.node->getScaleY()}});
    }
    return placed;
}

// The packed arrangement keeps integer running sums: each step truncated, the margin after
// every child but the last.
int packedStep(float extent, int margin, int acc, bool last) {
    // Extents 10.6 and 20.5 with margin 5 give 15 (from 15.6), then 35 (from 35.5), the packed
    // total.
    return static_cast<int>(extent + (last ? 0 : margin) + acc);
}

enum class Axis { Row, Column };

// A row runs along x from the left, a column along y from the top; positions are the
// children's anchor points, meant to be their centres.
void arrange(engine::Node* node, const nlohmann::json& element, const std::vector<MadeChild>& made,
             Axis axis) {
    if (!node) return;
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const std::vector<Placed> placed = placedChildren(node, made);
    const size_t n = placed.size();
    const bool row = axis == Axis::Row;
    auto along = [row](const engine::Size& s) { return row ? s.width : s.height; };
    auto across = [row](const engine::Size& s) { return row ? s.height : s.width; };
    auto place = [row](const Placed& p, float main, float cross) {
        if (row) p.node->setPosition(main + p.offset.x, cross + p.offset.y);
        else p.node->setPosition(cross + p.offset.x, main + p.offset.y);
    };

    // Only the key's presence counts here; the size itself is read from the node, which must
    // already have it.
    if (isPresent(element, "size")) {
        // Also keeps the slot division below from dividing by zero.
        if (n == 0) return;
        const engine::Size& size = node->getContentSize();
        const float slot = along(size) / n;
        for (size_t i = 0; i < n; ++i) {
            // Middle of slot i: a length of 300 with three children gives 50, 150 and 250. A
            // column subtracts this from its height, so its first child is at 250, the top.
            float offsetInSlots = slot * i + slot * 0.5f;
            place(placed[i], row ? offsetInSlots : along(size) - offsetInSlots, across(size) / 2);
        }
        return;
    }

    const int margin = getInt(element, "marginBetween", 0);
    float thickest = 0;
    int total = 0;
    for (size_t i = 0; i < n; ++i) {
        thickest = std::max(thickest, across(placed[i].size));
        // Summed in a pass of its own because a column is placed downwards from the total.
        total = packedStep(along(placed[i].size), margin, total, i + 1 == n);
    }
    const int thickness = static_cast<int>(thickest);
    const int cross = thickness / 2;
    int acc = 0;
    for (size_t i = 0; i < n; ++i) {
        const float extent = along(placed[i].size);
        // Continuing the 10.6 and 20.5 example, a row puts the centres at 5.3 and 25.25, a column
        // at 29.7 and 9.75.
        place(placed[i], row ? extent * 0.5f + acc : total - extent * 0.5f - acc, cross);
        // Must use the same step as the first pass, or the positions would drift from the total
        // given to the node.
        acc = packedStep(extent, margin, acc, i + 1 == n);
    }
    // With no children both values are 0 and the node shrinks to an empty size. Offsets are not
    // counted, so a child moved by one can reach outside the node.
    node->setContentSize(row ? engine::Size(total, thickness) : engine::Size(thickness, total));
}

}  // namespace

void layoutRow(engine::Node* node, const nlohmann::json& element, const std::vector<MadeChild>& made) {
    arrange(node, element, made, Axis::Row);
}

void layoutColumn(engine::Node* node, const nlohmann::json& element,
                  const std::vector<MadeChild>& made) {
    arrange(node, element, made, Axis::Column);
}

}  // namespace kavren
