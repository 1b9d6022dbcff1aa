/*
 * Draws a button whose price tag follows the coin balance. The tag is built once in init, and its
 * text and width are then set by onPropsChanged alone, which init calls first and the coin
 * listener calls again for each change reported between onEnter and onExit. Press changes swap the
 * tag's image but keep its fitted size. The flash works apart from all this, on temporary nodes of
 * its own.
 */
#include "Classes/HintButton.h"

#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/ClippingNode.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"

namespace {

constexpr const char* kCoinIcon = "zkui/coin/ic_btn.png";
constexpr const char* kFont = "fonts/Nunito-Black.ttf";
constexpr const char* kGlow = "game/img_hint_light.png";
constexpr const char* kStencil = "game/hint_nor.png";
constexpr const char* kSweepLight = "game/img_hint_splashlight.png";
constexpr int kFlashRounds = 3;

zkui::PropStore* propStore() { return zkui::DataStores::getDefault()->getPropStore(); }

// The frame of that name (the sprite-frame cache first, else the whole image file) on a nine-slice,
// keeping its cap insets and size.
void updateScale9Frame(engine::ui::Scale9Sprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(frameName);
        if (!texture) return;
        frame = engine::SpriteFrame::create(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    }
    if (!frame) return;
    // The size is saved and put back around the frame change, because onPropsChanged fitted it to
    // the label and not to the image.
    const engine::Size size = sprite->getContentSize();
    sprite->setSpriteFrame(frame, sprite->getCapInsets());
    sprite->setContentSize(size);
}

}  // namespace

bool HintButton::init() {
    // The base init has to succeed first, since the tag is centred on the size read after it.
    if (!FlatButton::init(kImage)) return false;
    const engine::Size size = getContentSize();
    _priceTag = kavren::makeScale9Sprite(kTagNormal, engine::Rect(20, 18, 2, 4));
    if (_priceTag) {
        addChild(_priceTag.get(), 30);
        _priceTag->setPosition(size.width / 2, size.height / 2);
        _coinIcon = kavren::makeSprite(_priceTag.get(), kCoinIcon);
        if (_coinIcon) {
            _coinIcon->setScale(0.5f);
            // Puts the icon's left edge 10 units into the tag whatever its anchor is. An icon 60
            // wide with anchor 0.5 gets x = 0.5 * 60 * 0.5 + 10 = 25, and at half scale it spans
            // 10 to 40.
            _coinIcon->setPositionX(_coinIcon->getAnchorPoint().x * _coinIcon->getContentSize().width * 0.5f + 10);
            kavren::Align(_coinIcon.get()).centerY(3);
        }
        _priceLabel = kavren::makeTTF(_priceTag.get(), std::to_string(kHintPrice), kFont, 22, {65, 113, 192, 255});
    }
    // The label was made with the price, but the tag has not been fitted to it yet; this call also
    // picks the "AD" look if the balance is low.
    onPropsChanged();
    return true;
}

void HintButton::onEnter() {
    FlatButton::onEnter();
    if (zkui::PropStore* store = propStore()) store->addListener(zkui::kPropTypeCoin, this);
}

// Mirrors onEnter: the listener goes before the base class leaves the stage, so no coin change
// reaches a button that is already off it.
void HintButton::onExit() {
    if (zkui::PropStore* store = propStore()) store->removeListener(zkui::kPropTypeCoin, this);
    FlatButton::onExit();
}

void HintButton::onPropChanged(const std::string&, const std::string&) { onPropsChanged(); }

void HintButton::onPropsChanged() {
    // Either part can be missing when its image or font failed to load, and the layout below needs
    // both.
    if (!_priceTag || !_priceLabel) return;
    zkui::PropStore* store = propStore();
    // Without a store the balance counts as zero, which gives the "AD" tag.
    const int coins = store ? store->get(zkui::kPropTypeCoin) : 0;
    // Exactly 100 coins still shows the price; 99 shows "AD".
    if (coins < kHintPrice) {
        if (_coinIcon) _coinIcon->setVisible(false);
        _priceLabel->setString("AD");
        _priceTag->setContentSize({80, 40});
        kavren::Align(_priceLabel.get()).centerX(0).centerY(2);
        return;
    }
    _priceLabel->setString(std::to_string(kHintPrice));
    // The tag grows with the label: 42 units on the left hold the icon and 16 stay free on the
    // right. A label 40 wide gives a tag of 98 with the text from 42 to 82. The scale is
    // multiplied in because the content size does not include it.
    const float labelWidth = _priceLabel->getContentSize().width * _priceLabel->getScaleX();
    _priceTag->setContentSize({labelWidth + 58, 40});
    _priceLabel->setPositionX(_priceLabel->getAnchorPoint().x * labelWidth + 42);
    kavren::Align(_priceLabel.get()).centerY(2);
    if (_coinIcon) {
        // Undoes the hiding done by the "AD" branch, so the tag can switch back and forth as coins
        // are spent and earned.
        _coinIcon->setVisible(true);
        kavren::Align(_coinIcon.get()).centerY(3);
    }
}

void HintButton::onPressStateChangedToNormal() {
    FlatButton::onPressStateChangedToNormal();
    updateScale9Frame(_priceTag.get(), kTagNormal);
}

void HintButton::onPressStateChangedToPressed() {
    FlatButton::onPressStateChangedToPressed();
    updateScale9Frame(_priceTag.get(), kTagPressed);
}

void HintButton::runFlashAnimation() {
    using engine::DelayTime;
    using engine::Sequence;
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    if (auto* glow = kavren::makeSprite(nullptr, kGlow)) {
        glow->setPosition(centre);
        // Starts invisible, so nothing shows before the first fade in.
        glow->setOpacity(0);
        addChild(glow, 100);
        // One round lasts two seconds: the fades of 0.17, 0.5 and 0.33 add up to the one second of
        // growth, then a one second pause. The zero-length scale at the head resets the size that
        // the previous round left at 1.4.
        auto* round = Sequence::create(
            {engine::ScaleTo::create(0, 0.8f),
             engine::Spawn::create({engine::ScaleTo::create(1, 1.4f),
                                    Sequence::create({engine::FadeIn::create(0.17f), DelayTime::create(0.5f),
                                                      engine::FadeOut::create(0.33f)})}),
             DelayTime::create(1)});
        glow->runAction(Sequence::create({engine::Repeat::create(round, kFlashRounds), engine::RemoveSelf::create()}));
    }

    auto* stencil = kavren::makeSprite(nullptr, kStencil);
    if (stencil) stencil->setPosition(centre);
    auto* clip = engine::ClippingNode::create(stencil);
    // Light passes where the stencil's alpha is above one half, so the sweep follows the shape of
    // the image and not its rectangle.
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    // Order 1 keeps the sweep below the price tag at 30, while the glow at 100 lies above both.
    addChild(clip, 1);
    auto* light = kavren::makeSprite(clip, kSweepLight);
    if (!light) {
        // The light's own action is what removes the clipping node, so without a light it has to
        // be removed here.
        clip->removeFromParent();
        return;
    }
    const float lightWidth = light->getContentSize().width;
    const engine::Vec2 start(centre.x - lightWidth, centre.y);
    light->setPosition(start);
    // Place returns the light to its start each round, since MoveBy is relative and would
    // otherwise carry on from the last end point. With a light 100 wide and a button 200 wide at
    // scale 1 it goes from x 0 to x 400. A round takes 2.01 seconds, close to the glow's two.
    auto* round = Sequence::create({engine::Place::create(start), DelayTime::create(1.17f),
                                    engine::MoveBy::create(0.67f, {2 * lightWidth + size.width * getScaleX(), 0}),
                                    DelayTime::create(0.17f)});
    // The light takes its clipping node with it, so a finished flash leaves nothing behind.
    light->runAction(Sequence::create(
        {engine::Repeat::create(round, kFlashRounds), engine::CallFunc::create([clip] { clip->removeFromParent(); })}));
}
