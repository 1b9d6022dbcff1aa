/*
 * Builds the picture of a special play and the clue items lying on it. The widget's init makes the
 * package background the content sprite, and createTreasures hangs clue items and decorations on
 * that sprite, so they scale and move with it. Taps are turned into picture coordinates and tested
 * against the items still listed in _treasures, and the hint takes the first of them. Taking an
 * item off that list (removeTreasure) and playing its wipe (onTreasureFound) are separate calls;
 * neither makes the other.
 */
#include "Classes/SpecialPictureWidget.h"

#include <algorithm>

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPuzzleData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/elements/ImageElements.h"

using namespace engine;

// --- clue item -------------------------------------------------------------------------------

SpecialPictureTreasureItem::~SpecialPictureTreasureItem() = default;

bool SpecialPictureTreasureItem::init(SpriteFrame* frame, SpriteFrame* colorFrame) {
    if (!Node::init() || !frame) return false;
    Sprite* clue = Sprite::createWithSpriteFrame(frame);
    if (!clue) return false;
    const Size size = clue->getContentSize();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    const Vec2 middle(size.width / 2, size.height / 2);
    _clueSprite = clue;
    // A clue without colour is a plain child and leaves _mask null, which onTreasureFound takes to
    // mean that there is no wipe to play.
    if (!colorFrame) {
        clue->setPosition(middle);
        addChild(clue, 2);
        return true;
    }
    _colorFrame = colorFrame;
    if (Sprite* colour = Sprite::createWithSpriteFrame(colorFrame)) {
        colour->setPosition(middle);
        addChild(colour, 1);
    }
    Scale9Sprite* stencil = kavren::makeScale9Sprite(kColorMask, Rect(6, 6, 1, 1));
    // An empty stencil stands in when the mask image cannot be made, so the calls below still have
    // an object to work on.
    if (!stencil) stencil = Scale9Sprite::create();
    stencil->setContentSize(size);
    ClippingNode* clip = ClippingNode::create(stencil);
    // Not inverted: the grey clue is drawn only where the stencil covers it, so the colour sprite
    // beneath shows wherever the stencil has moved away.
    clip->setInverted(false);
    clip->setAlphaThreshold(0.5f);
    // Stencil and clue get no position of their own; both sit at the clip's origin, which this
    // puts at the item's middle.
    clip->setPosition(middle);
    clip->addChild(clue);
    addChild(clip, 2);
    _mask = stencil;
    return true;
}

void SpecialPictureTreasureItem::onTreasureFound(std::function<void()> done) {
    Node* mask = _mask.get();
    if (!mask) {
        if (done) done();
        return;
    }
    const Size size = getContentSize();
    // Moving by the full height takes the stencil wholly off the clue: an item 80 high is
    // uncovered up to 40 at half time. `done` hangs on this action and is lost if the action is
    // stopped early.
    mask->runAction(Sequence::create(MoveBy::create(kWipeSeconds, Vec2(0, size.height)), CallFunc::create([done] {
        if (done) done();
    })));
    // A line of sparks along the bottom edge that rises with the wipe.
    if (ParticleSystemQuad* sparks = ParticleSystemQuad::create(kColorParticle)) {
        // Half the width serves as particle count, horizontal spread and centre: a clue 120 wide
        // gets 60 particles spread 60 to either side of x = 60.
        const float half = size.width * 200 / 400;
        sparks->setTotalParticles(static_cast<int>(half));
        sparks->setPosVar(Vec2(half, 0));
        sparks->setPosition(half, 0);
        addChild(sparks, 3);
        sparks->runAction(Sequence::create(MoveBy::create(kWipeSeconds, Vec2(0, size.height)),
                                           CallFunc::create([sparks] { sparks->stopSystem(); })));
    }
}

// --- picture ---------------------------------------------------------------------------------

SpecialPictureWidget::~SpecialPictureWidget() = default;

bool SpecialPictureWidget::init(const Size& size, SpecialGameData* data) {
    if (!initView(size)) return false;
    SpecialPuzzleData* package = data ? data->getPuzzleData() : nullptr;
    SpriteFrame* background = package ? package->getBgSpriteFrame() : nullptr;
    Sprite* picture = background ? Sprite::createWithSpriteFrame(background) : nullptr;
    // Without a background of some size there is nothing to fit: the play cannot be shown.
    if (!picture || picture->getContentSize().width <= 0 || picture->getContentSize().height <= 0) return false;
    // Must come before createTreasures, which returns without adding anything while _contentSprite
    // is null.
    setContentSprite(picture);
    createTreasures(data);

    const Size pic = pictureSize();
    // For a 1000x1500 widget and a 2000x2000 picture the fill is 0.75, the drawn width 1500 and x
    // = 500 - 750 = -250, so both sides overhang equally.
    const float fill = size.height / pic.height;
    picture->setScale(fill);
    picture->setPosition(size.width / 2 - pic.width * fill / 2, 0);
    // Zooming out stops where the whole picture fits, 0.5 in that example, but not below the
    // floor: a picture 4000 wide would fit at 0.25 and stops at 0.4.
    _minScale = std::max(kMinZoomFloor, std::min(size.width / pic.width, size.height / pic.height));
    return true;
}

void SpecialPictureWidget::createTreasures(SpecialGameData* data) {
    SpecialPuzzleData* package = data ? data->getPuzzleData() : nullptr;
    Sprite* picture = _contentSprite.get();
    if (!package || !picture) return;
    const std::vector<int>& found = data->getFoundPositions();
    const std::vector<FindOutClue>& clues = package->getClues();
    for (size_t k = 0; k < clues.size(); ++k) {
        const int i = static_cast<int>(k);
        // Found clues are skipped but positions are not renumbered: with 0 and 2 found out of
        // four, the items carry tags 1 and 3.
        if (std::find(found.begin(), found.end(), i) != found.end()) continue;
        auto* item = kavren::make<SpecialPictureTreasureItem>(nullptr, package->getOrigClueSpriteFrames(i),
                                                              package->getOrigClueColorSpriteFrames(i));
        if (!item) continue;  // a sheet without the clue's frame: nothing to show or find
        item->setPosition(clues[k].x, clues[k].y);
        item->setTag(i);
        // The picture has to hold the item before it is listed, because _treasures does not keep
        // it alive.
        picture->addChild(item, clues[k].zOrder);
        _treasures.emplace_back(item);
    }
    // Decorations share the z orders of the clues but stay out of _treasures, so one drawn over a
    // clue does not block taps on it.
    for (const FindOutLayerObject& object : package->getLayerObjects()) {
        SpriteFrame* frame = package->getLayerObjectSpriteFrame(object.name);
        Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
        if (!sprite) continue;
        sprite->setPosition(object.x, object.y);
        picture->addChild(sprite, object.zOrder);
    }
}

std::vector<SpecialPictureTreasureItem*> SpecialPictureWidget::getTreasures() const {
    std::vector<SpecialPictureTreasureItem*> items;
    for (const auto& item : _treasures)
        if (item) items.push_back(item.get());
    return items;
}

SpecialPictureTreasureItem* SpecialPictureWidget::firstTreasure() const {
    // Clue order holds because createTreasures appends in rising position and removeTreasure's
    // erase keeps the order of the rest.
    for (const auto& item : _treasures)
        if (item) return item.get();
    return nullptr;
}

SpecialPictureTreasureItem* SpecialPictureWidget::findTreasureAt(const Vec2& worldPoint) const {
    if (!_contentSprite) return nullptr;
    // Item boxes are in the picture's coordinates, so the tap is brought there first and zoom and
    // scroll need no further handling.
    const Vec2 point = convertToImagePosition(worldPoint);
    for (const auto& item : _treasures)
        if (item && item->getBoundingBox().containsPoint(point)) return item.get();
    return nullptr;
}

void SpecialPictureWidget::removeTreasure(SpecialPictureTreasureItem* item) {
    if (!item) return;
    std::erase_if(_treasures, [item](const auto& kept) { return kept.get() == item; });
    // Runs after the erase, so firstTreasure already gives the next clue by the time the hint
    // ends.
    endHintOn(item);
}

void SpecialPictureWidget::showHint() {
    if (isHintShowing()) return;
    startHint(firstTreasure());
}

SpecialPictureTreasureItem* SpecialPictureWidget::getHintTarget() const {
    // Only clue items ever become this widget's hint target.
    return static_cast<SpecialPictureTreasureItem*>(hintTarget());
}

void SpecialPictureWidget::showFinishAnimation(Node* parent, bool first) {
    runFinishAnimation(parent, first ? kFirstFinishTimes : kReplayFinishTimes);
}
