/*
 * Builds the card's parts once in init and afterwards only switches them on and off as puzzles are
 * bound. bindPuzzle works out the puzzle's state and sets each part to match, with showReward
 * filling the mask for an open one. Play goes straight to onClick, while a tap elsewhere on the
 * card passes through onCardClicked first; onClick then hands the bound puzzle to the loader.
 * Parts whose image may fail to load are checked for null before use.
 */
#include "Classes/SpecialPuzzleCell.h"

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/Sounds.h"
#include "Classes/UserData.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/cache/UrlSprite.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr float kCentre = SpecialPuzzleCell::kSize / 2;

engine::Scale9Sprite* nineSlice(engine::Node* parent, const char* file, const Rect& caps, const Size& size,
                                const Vec2& position) {
    auto* sprite = engine::Scale9Sprite::create(file, caps);
    if (!sprite) return nullptr;
    sprite->setContentSize(size);
    sprite->setPosition(position);
    if (parent) parent->addChild(sprite);
    return sprite;
}

}  // namespace

bool SpecialPuzzleCell::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({kSize, kSize});
    const Vec2 centre(kCentre, kCentre);

    // 16 wider and 21 taller than the card, so it is added to the card itself: inside the clip
    // node its overhang would be cut off.
    nineSlice(this, kBackground, Rect(40, 40, 8, 5), Size(336, 341), Vec2(160, 151));

    auto* stencil = engine::Scale9Sprite::create(kPlaceHolder, Rect(40, 40, 2, 2));
    if (stencil) {
        stencil->setContentSize({kSize, kSize});
        stencil->setPosition(centre);
    }
    auto* clip = engine::ClippingNode::create(stencil);
    // The cut follows the stencil's alpha, not its rectangle: content shows only where the
    // place-holder image is more than half opaque.
    clip->setAlphaThreshold(0.5f);
    addChild(clip);
    // Starts without an address; bindPuzzle supplies the picture.
    if (auto* thumbnail = kavren::UrlSprite::create(Size(kSize, kSize), std::string())) {
        thumbnail->scaleMode = 1;
        thumbnail->setScale9PlaceHolder(kPlaceHolder, Rect(40, 40, 2, 2));
        thumbnail->setLoadingImage(kLoadingImage);
        thumbnail->setPosition(centre);
        clip->addChild(thumbnail);
        _thumbnail = thumbnail;
    }
    kavren::enableCascadeOpacityRecursively(this);
    auto* mask = engine::LayerColor::create(Color4B(0, 0, 0, 178), kSize, kSize);
    // Added after the thumbnail, so it darkens the picture (178 of 255 is about 70 percent) and is
    // cut to the same shape. The frame, added later to the card, stays undimmed.
    clip->addChild(mask);
    _mask = mask;

    nineSlice(this, kFrame, Rect(39, 39, 1, 1), Size(323, 322), centre);

    if (auto* lock = engine::Sprite::create(kLock)) {
        lock->setPosition(centre);
        addChild(lock);
        _lock = lock;
    }

    engine::Label* number = kavren::makeTTF(this, "0", kNumberFont, 36, Color4B(255, 255, 255, 255));
    // Anchored at its left edge, so "7" and "128" both begin at x = 20.
    number->setAnchorPoint({0, 0.5f});
    _number = number;
    placeNumber();

    if (auto* done = engine::Sprite::create(kDoneMark)) {
        addChild(done);
        kavren::Align(done).leftTop(50, 50);
        _doneMark = done;
    }

    if (auto* play = kavren::make<kavren::FlatButton>(this)) {
        play->setBackground(kPlayBackground, Rect(40, 30, 12, 13));
        play->setContentSize({279, 90});
        play->setText(kavren::L_STR("Play"), 36);
        play->enableOutline(Color4B(36, 129, 8, 255), 3);
        play->setLabelOffset({0, 8});
        play->setClickInnerOffset({0, -4});
        play->enableBold();
        play->setClickTextColor(kavren::toColor4B("#cccccc"));
        play->setAnchorPoint({0.5f, 0.5f});
        // The anchor is the middle, so a button 90 high with its lower edge at 10 sits at y = 55.
        play->setPosition(kCentre, 10 + 90 / 2.0f);
        play->setCallBack([this] { onClick(); });
        _play = play;
    }

    addClickEventListener([this](engine::Ref*) { onCardClicked(); });
    setTouchEnabled(true);
    return true;
}

void SpecialPuzzleCell::placeNumber() {
    if (!_number) return;
    // Depends on the label's height, so it has to run again after each change of the text: a
    // height of 40 gives y = 36 and keeps the lower edge at 16.
    _number->setPosition(20, 16 + _number->getContentSize().height / 2);
}

void SpecialPuzzleCell::onCardClicked() {
    if (_clickGuard) return;
    Sounds::playEffect(Sounds::kSfxClick);
    onClick();
    _clickGuard = true;
    // Taps at 0 and 0.3 s start one puzzle; a tap at 0.6 s counts again. Rebinding the card does
    // not lower the guard.
    scheduleOnce([this](float) { _clickGuard = false; }, kClickGuardSeconds, kClickGuardKey);
}

void SpecialPuzzleCell::bindPuzzle(SpecialPuzzle* puzzle) {
    // A plain pointer that onClick reads later, so the card must be rebound, or bound to null,
    // before the puzzle is destroyed.
    _puzzle = puzzle;
    setName(puzzle ? kNamePrefix + std::to_string(puzzle->index + 1) : std::string());
    if (!puzzle) {
        setVisible(false);
        setTouchEnabled(false);
        return;
    }
    setVisible(true);
    if (_thumbnail) {
        // An app image is shown by its path, a downloaded one by its URL.
        const std::string& shown = _thumbnail->getUrl().empty() ? _thumbnail->getLocalPath() : _thumbnail->getUrl();
        // Binding a puzzle whose picture is already up leaves the thumbnail alone instead of
        // setting it again.
        if (shown != puzzle->thumb) _thumbnail->setUrl(puzzle->thumb);
    }
    // The reward nodes are made anew for each open puzzle; without this a recycled card would pile
    // them up.
    if (_mask) _mask->removeAllChildren();

    const bool completed = UserData::shared()->isSpecialCompleted(puzzle->id);
    const bool locked = puzzle->isLocked();
    // For index 11, a locked puzzle shows the mask, the lock and "12"; an open one the mask, the
    // reward and Play; a completed, unlocked one just the picture with the done mark. Every part
    // is set on each bind because a recycled card still has its last look.
    const bool open = !locked && !completed;
    if (_mask) _mask->setVisible(!completed);
    if (_lock) _lock->setVisible(locked);
    if (_number) {
        _number->setVisible(locked);
        if (locked) {
            _number->setString(std::to_string(puzzle->index + 1));
            placeNumber();
        }
    }
    if (_play) _play->setVisible(open);
    if (_doneMark) _doneMark->setVisible(completed);
    if (open) showReward();
    setTouchEnabled(!locked);
}

void SpecialPuzzleCell::showReward() {
    if (!_mask) return;
    const Color4B white(255, 255, 255, 255);
    engine::Label* title = kavren::makeBoldLabel(_mask, kavren::L_STR("Reward"), 30, white);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(kCentre, kCentre + 60);
    if (auto* coin = engine::Sprite::create(kCoinIcon)) {
        const Size own = coin->getContentSize();
        // Guards the divisions below. Each axis is scaled on its own to 49, so a picture 98 wide
        // gets 0.5 whatever its height.
        if (own.width > 0 && own.height > 0) {
            coin->setScaleX(49 / own.width);
            coin->setScaleY(49 / own.height);
        }
        coin->setPosition(kCentre - 30, kCentre + 10);
        _mask->addChild(coin);
    }
    engine::Label* amount = kavren::makeTTF(_mask, std::to_string(kRewardCoins), kNumberFont, 30, white);
    amount->setAnchorPoint({0.5f, 0.5f});
    amount->setPosition(kCentre + 30, kCentre + 10);
}

void SpecialPuzzleCell::onClick() {
    if (!_puzzle) return;
    // adoptRef takes over the reference that `new` created, and the local drops it on return; a
    // receiver that needs the data longer has to retain it.
    auto data = engine::adoptRef(new SpecialGameData(_puzzle, SpecialGameData::kFromList));
    kavren::show<SpecialGameLoader>(data.get());
}
