#pragma once
// The bare node tree the frame benches walk: depth 3, groups of 10 rows of 10 leaves (10 x 10
// units each) until `leaves` leaves, with `actions` of them (every sixth) running an endless move.
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/scene/Node.h"

namespace bench {

// The nodes added under `parent`, groups and rows included.
inline int buildNodeTree(engine::Node* parent, int leaves, int actions) {
    int made = 0, running = 0, nodes = 0;
    for (int g = 0; made < leaves; ++g) {
        auto* group = engine::Node::create();
        parent->addChild(group, g);
        ++nodes;
        for (int r = 0; r < 10 && made < leaves; ++r) {
            auto* row = engine::Node::create();
            group->addChild(row, r);
            ++nodes;
            for (int i = 0; i < 10 && made < leaves; ++i, ++made) {
                auto* leaf = engine::Node::create();
                leaf->setContentSize({10, 10});
                leaf->setPosition(static_cast<float>(i * 10), static_cast<float>(r * 10));
                row->addChild(leaf, i % 3);
                ++nodes;
                if (running < actions && made % 6 == 0) {
                    leaf->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {5, 0})));
                    ++running;
                }
            }
        }
    }
    return nodes;
}

}  // namespace bench
