/*
 * Centres a loading image in a row as wide as the visible screen and spins it on request; without
 * the image the row stays empty.
 */
#include "Classes/MoreSpecialPuzzleCell.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"

bool MoreSpecialPuzzleCell::init() {
    if (!TableViewCell::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({engine::Director::getInstance()->getVisibleSize().width, 100});
    if (auto* loading = engine::Sprite::create(kLoadingImage)) {
        loading->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(loading);
        _loading = loading;
    }
    return true;
}

void MoreSpecialPuzzleCell::showLoadingAnimation() {
    if (!_loading) return;
    // A second rotation on top of a running one would double the speed.
    _loading->stopAllActions();
    // 90 degrees in 0.2 seconds make a full turn in 0.8.
    _loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(kQuarterTurnSeconds, 90)));
}
