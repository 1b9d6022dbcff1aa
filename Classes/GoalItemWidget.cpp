/*
 * Builds one goal slot, a background with the item's picture fitted into it, either of which may
 * be absent; onFound switches those present to their found look.
 */
#include "Classes/GoalItemWidget.h"

#include <algorithm>

#include "Classes/PuzzleData.h"
#include "framework/base/NodeHelpers.h"

namespace {

// Scaled uniformly to fit `box` and centred in the slot.
void fitInto(engine::Sprite* sprite, float box) {
    const engine::Size size = sprite->getContentSize();
    // The smaller ratio keeps the whole sprite inside: 200 by 100 in a box of 80 gets 0.4. An
    // empty sprite keeps its scale, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0) sprite->setScale(std::min(box / size.width, box / size.height));
    sprite->setPosition(GoalItemWidget::kSize / 2, GoalItemWidget::kSize / 2);
}

}  // namespace

GoalItemWidget::~GoalItemWidget() = default;

bool GoalItemWidget::init(PuzzleData* package, const HiddenItem& item) {
    if (!Widget::init()) return false;
    _itemId = item.id;
    setTag(item.id);
    setContentSize({kSize, kSize});
    if (engine::Sprite* background = kavren::makeSprite(this, kBackground)) {
        fitInto(background, kSize);
        _background = background;
    }
    // Without a package or a frame the slot has no picture, and init still succeeds.
    engine::SpriteFrame* frame = package ? package->getSpriteFrame(item) : nullptr;
    if (engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr) {
        addChild(picture);
        fitInto(picture, kItemSize);
        _item = picture;
    }
    return true;
}

void GoalItemWidget::onFound() {
    if (_background) kavren::setSpriteImage(_background.get(), kFoundBackground);
    if (_item) _item->setOpacity(kFoundItemOpacity);
}
