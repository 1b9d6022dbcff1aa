/*
 * Hides up to three items on the level picture, turns a tap on one into a flight to the counter
 * button, and counts the finds. Items are children of the picture's content sprite, and _items and
 * _colorFillFlags describe them index by index, so both lists must change together. A find raises
 * the count, starts the flight, then drops the item from the lists; the sprite lives on under the
 * scene until its flight ends and reports the number it was given. The button hangs beside the dog
 * rather than under this node, so it has to be removed explicitly when the game ends.
 */
#include "Classes/EventGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Daisy.h"
#include "Classes/EventItemButton.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/PlayCommon.h"
#include "Classes/Settings.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/widget/TextBubble.h"
#include "bridge/Melvo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/base/Shuffle.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

// Keys passed to the event's getResource: the first is the picture of plain and small items, and
// also what a colour-fill item turns into.
constexpr int kPicturePlain = 1;
constexpr int kPictureColorFill = 2;
constexpr int kPictureButton = 101;
// How far an item backs away from the button before flying in, in scene units.
constexpr float kFlyBack = 50;

// A node's own rectangle in world space.
Rect worldBox(const Node* node) { return node->getNodeToWorldTransform().applyToRect(Rect(Vec2(), node->getContentSize())); }

// Gives the zero vector when both points coincide, which avoids a division by zero and makes the
// back-off in flyIn a standstill. From (0, 0) to (30, 40) the length is 50 and the result (0.6,
// 0.8).
Vec2 unitTowards(const Vec2& from, const Vec2& to) {
    const Vec2 d = to - from;
    const float length = d.length();
    return length > 0 ? d * (1 / length) : Vec2();
}

// The common end of both flights: back off from the button, then into it while shrinking.
FiniteTimeAction* flyIn(const Vec2& towards, const Vec2& target) {
    // With towards (0.6, 0.8) the first step moves by (-30, -40). The second uses an absolute
    // target, so the back-off needs no compensation. Both together last 0.467 s, which the impact
    // delays depend on.
    return Sequence::create(MoveBy::create(0.2f, towards * -kFlyBack),
                            Spawn::create(MoveTo::create(0.267f, target), ScaleTo::create(0.267f, 0.88f)));
}

}  // namespace

// Defined here because the header only forward-declares MiniEvent, while destroying _event needs
// the complete type.
EventGameController::~EventGameController() = default;

Node* EventGameController::sceneNode(const std::string& id) const { return kavren::findChildById<Node>(_scene, id); }

// Every lookup the game depends on is checked before the button is made, so a failed init leaves
// nothing behind in the scene. The first items are placed here as well; later stages go through
// reset.
bool EventGameController::init(PictureWidget* picture, Scene* scene) {
    _event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!Node::init()) return false;
    if (!_event || !picture || !picture->getContentSprite() || !scene) return false;
    _scene = scene;
    _picture = picture;
    _daisy = kavren::findChildById<Daisy>(scene, "daisy");
    if (!_daisy || !_daisy->getParent() || !kavren::findChildById<kavren::FlatButton>(scene, "btn_pause") ||
        !kavren::findChildById<kavren::FlatButton>(scene, "btn_hint") ||
        !kavren::findChildById<ZindleHpWidget>(scene, "hpWidget"))
        return false;

    auto* button = kavren::make<EventItemButton>(nullptr, _event->getResource(kPictureButton));
    if (!button) return false;
    // The button shares the dog's parent, so the dog's position can be used directly for the
    // offset below. It is not a child of this node, which is why clear removes it.
    _daisy->getParent()->addChild(button, kButtonZOrder);
    button->setPosition(_daisy->getPosition() + Vec2(100, -52));
    _button = button;
    // The button can outlive this controller under the dog's parent, so the tap looks the
    // controller up again instead of capturing this.
    ChildRef<EventGameController> weak(this);
    button->setCallBack([weak] {
        if (EventGameController* self = weak.get()) self->showTips();
    });

    setLocalZOrder(10);
    generateEventGame();
    return true;
}

// Works in three steps: pick grid cells clear of the controls, deal out kinds for the cells found,
// then create the sprites. It appends to _items and finally counts the whole list, so earlier
// items must be removed first, as reset does.
void EventGameController::generateEventGame() {
    // Only the number wanted; it is replaced at the end by the number really placed, which the
    // tips text and the finish check rely on.
    _itemCount = randomInt(1, 3);
    PictureWidget* picture = _picture.get();
    Sprite* content = picture ? picture->getContentSprite() : nullptr;
    auto* pause = kavren::findChildById<kavren::FlatButton>(_scene, "btn_pause");
    auto* hint = kavren::findChildById<kavren::FlatButton>(_scene, "btn_hint");
    auto* hearts = kavren::findChildById<ZindleHpWidget>(_scene, "hpWidget");
    // Without the picture or the controls there is nothing to place against, so the stage counts
    // as having no items.
    if (!content || !pause || !hint || !hearts) {
        _itemCount = 0;
        return;
    }

    const Size size = content->getContentSize();
    const float zoom = content->getScaleX();
    // The controls are laid out on screen but the items in the content sprite's own units, so the
    // controls' boxes are brought into those units before any comparison.
    const AffineTransform toPicture = content->getWorldToNodeTransform();
    const Rect pauseScreen = worldBox(pause), hintScreen = worldBox(hint), heartsScreen = worldBox(hearts);
    const Rect pauseBox = toPicture.applyToRect(pauseScreen);
    const Rect hintBox = toPicture.applyToRect(hintScreen);
    const Rect heartsBox = toPicture.applyToRect(heartsScreen);
    // Picture units per world unit: a pause button 80 wide on screen that covers 160 units of the
    // picture gives 2. A button without width falls back to the inverse zoom.
    const float r = pauseScreen.size.width > 0 ? pauseBox.size.width / pauseScreen.size.width : 1 / zoom;
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    // Also where the buttons stand over the picture when it is panned to either side edge.
    Rect pauseAtLeft = pauseBox, hintAtRight = hintBox, heartsAtRight = heartsBox;
    // With the picture's left edge at the screen's left edge, a button at screen x 20 and r = 2
    // starts at picture x 40.
    pauseAtLeft.origin.x = r * pauseScreen.origin.x;
    hintAtRight.origin.x = size.width * zoom - r * (visibleWidth - hintScreen.origin.x);
    heartsAtRight.origin.x = size.width * zoom - r * (visibleWidth - heartsScreen.origin.x);
    const Rect avoid[] = {pauseBox, hintBox, heartsBox, pauseAtLeft, hintAtRight, heartsAtRight};

    // The picture widget's own rectangle in content units, which stands for the part the player
    // can see. It stays empty if the widget has no parent.
    Rect seen;
    if (Node* parent = picture->getParent())
        seen = toPicture.applyToRect(parent->getNodeToWorldTransform().applyToRect(picture->getBoundingBox()));
    const bool zoomedIn = static_cast<double>(zoom) - kZoomedInMargin > static_cast<double>(picture->getMinScale());

    const int columns = static_cast<int>(size.width / kCell);
    const int rows = static_cast<int>(size.height / kCell);
    const float mx = (size.width - kCell * static_cast<float>(columns)) / 2;
    const float my = (size.height - kCell * static_cast<float>(rows)) / 2;
    auto centre = [&](int i, int j) { return Vec2(mx + kCell * static_cast<float>(i), my + kCell * static_cast<float>(j)); };

    std::vector<std::pair<int, int>> cells;
    // Cells are drawn from lines 1 .. count - 1: fewer than two lines leave no cell to draw.
    if (columns >= 2 && rows >= 2) {
        // Random draws with rejection: a refused cell still uses up a draw, so the loop ends even
        // when no cell fits.
        for (int draw = 0; draw < kMaxDraws && static_cast<int>(cells.size()) < _itemCount; ++draw) {
            const int i = randomInt(1, columns - 1);
            const int j = randomInt(1, rows - 1);
            // Refused only when close in both directions. With (2, 2) taken, (5, 5) is refused
            // because both gaps are 3, while (6, 2) is accepted because its column gap is 4.
            const bool crowded = std::any_of(cells.begin(), cells.end(), [&](const std::pair<int, int>& cell) {
                return std::abs(i - cell.first) <= kMinCellGap && std::abs(j - cell.second) <= kMinCellGap;
            });
            if (crowded) continue;
            const Vec2 c = centre(i, j);
            // The box is centred on the grid point, before the random shift is added.
            const Rect box(c.x - kItemBox / 2, c.y - kItemBox / 2, kItemBox, kItemBox);
            if (std::any_of(std::begin(avoid), std::end(avoid), [&](const Rect& a) { return box.intersectsRect(a); }))
                continue;
            // Applies until a first cell is accepted; later items may land in view. If every draw
            // that passes the other tests is in view, the stage ends up with no items.
            if (cells.empty() && zoomedIn && box.intersectsRect(seen)) continue;
            cells.emplace_back(i, j);
        }
    }

    // Sized by the cells found, not the number wanted, so kinds[n] stays in range below. No stage
    // gets more than one colour-fill item; three cells get one of each kind.
    std::vector<int> kinds;
    switch (cells.size()) {
        case 1: kinds = {random01() > 0.5f ? kKindColorFill : kKindSmall}; break;
        case 2: kinds = {kKindColorFill, random01() > 0.5f ? kKindSmall : kKindPlain}; break;
        case 3: kinds = {kKindPlain, kKindSmall, kKindColorFill}; break;
        default: break;
    }
    // Separates kind from draw order; otherwise the first cell, the one kept out of view when
    // zoomed in, would have a predictable kind.
    kavren::shuffle(kinds.begin(), kinds.end());

    for (size_t n = 0; n < cells.size(); ++n) {
        const int kind = kinds[n];
        const Vec2 c = centre(cells[n].first, cells[n].second);
        const float dx = randomReal(-10.0f, 10.0f);
        const float dy = randomReal(-10.0f, 10.0f);
        Sprite* item = kavren::makeSprite(nullptr, _event->getResource(kind == kKindColorFill ? kPictureColorFill : kPicturePlain));
        // Skipping before either list is touched keeps items and flags aligned when a picture
        // cannot be made.
        if (!item) continue;
        content->addChild(item, kItemZOrder);
        item->setName(kItemName);
        item->setPosition(c + Vec2(dx, dy));
        item->setScale(kind == kKindSmall ? 0.8f : 1.0f);
        item->setOpacity(kItemOpacity);
        _items.emplace_back(item);
        _colorFillFlags.push_back(kind == kKindColorFill);
    }
    // What was placed: a crowded picture or a missing picture file places fewer.
    _itemCount = static_cast<int>(_items.size());
}

// Affects only items not yet found. A found item has already left _items, so its flight to the
// button goes on.
void EventGameController::removeItems() {
    for (const RefPtr<Sprite>& item : _items)
        if (item) item->removeFromParent();
    _items.clear();
    _colorFillFlags.clear();
}

// The old items must go before new ones are generated, since the new item count is the size of the
// whole list.
void EventGameController::reset() {
    _itemCount = 0;
    _foundCount = 0;
    removeItems();
    if (_button) _button->resetUI();
    generateEventGame();
}

// The counts are left as they are, so the number found can still be read afterwards.
void EventGameController::clear() {
    if (EventItemButton* button = _button.get()) button->removeFromParent();
    _button = nullptr;
    removeItems();
}

bool EventGameController::findItemAt(const Vec2& worldPoint) {
    if (_items.empty()) return false;
    // All items share the content sprite as parent, so one conversion of the tap serves the whole
    // loop.
    Node* parent = _items.front()->getParent();
    if (!parent) return false;
    const Vec2 point = parent->convertToNodeSpace(worldPoint);
    for (size_t i = 0; i < _items.size(); ++i) {
        if (!PictureWidget::getItemBoundingBox(_items[i].get()).containsPoint(point)) continue;
        // The order matters: the animation reads the raised count as the number to show and looks
        // the item up by index, so the erasing comes last. Once erased, an item cannot be found a
        // second time while it flies.
        ++_foundCount;
        runItemFoundAnimation(static_cast<int>(i));
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
        _colorFillFlags.erase(_colorFillFlags.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void EventGameController::runItemFoundAnimation(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _items.size() || !_scene) return;
    if (Settings::getBool(Settings::kVibrateOn, true)) melvo::vibrateOneShot(50, 100);
    Sprite* item = _items[static_cast<size_t>(index)].get();
    const bool colorFill = _colorFillFlags[static_cast<size_t>(index)];
    Sprite* content = _picture ? _picture->getContentSprite() : nullptr;
    const float zoom = content ? content->getScaleX() : 1;
    // Measured before the item leaves the picture, while its world size still includes the
    // picture's zoom.
    const Rect onScreen = worldBox(item);

    // From here on the position is in scene coordinates, the same space as the target. The move
    // also frees the flight from panning and zooming of the picture.
    kavren::resetParent(item, _scene);
    item->stopAllActions();
    const Vec2 from = item->getPosition();
    // Without a button the target is the item's own place, so it shrinks and disappears where it
    // is.
    Vec2 target = from;
    if (EventItemButton* button = _button.get())
        target = _scene->convertToNodeSpace(button->convertToWorldSpace(kavren::getCenter(button)));
    const Vec2 towards = unitTowards(from, target);
    // Copied now because another find may raise _foundCount before this item lands; each flight
    // reports its own number.
    const int found = _foundCount;
    const Size size = item->getContentSize();

    ChildRef<EventGameController> weak(this);
    auto* arrive = CallFunc::create([weak, found] {
        if (EventGameController* self = weak.get()) self->onItemArrived(found);
    });
    float impactDelay = kPlainImpactDelay;
    if (!colorFill) {
        // The scale that keeps the size seen on the picture: a sprite 200 wide that appeared 100
        // wide gets 0.5.
        const float g = size.width > 0 ? onScreen.size.width / size.width : item->getScaleX();
        item->setScale(g);
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            item->addChild(light, 1);
            light->setPosition(kavren::getCenter(item));
        }
        item->runAction(findScaleTrack(g, size));
        // Lands after 0.5 + 0.2 + 0.267 = 0.967 s. The button's impact starts at 0.9, just before
        // that. The arrival is reported before the fade and the removal.
        item->runAction(Sequence::create(DelayTime::create(0.5f), flyIn(towards, target), arrive,
                                         FadeOut::create(0.03f), RemoveSelf::create()));
    } else {
        impactDelay = kColorFillImpactDelay;
        // The picture's zoom no longer applies under the scene, so it is multiplied into the
        // item's own scale.
        item->setScale(item->getScaleX() * zoom);
        // Colours the item in from the bottom: the stencil starts with no height and grows to full
        // size in 0.5 s, uncovering the plain picture over the item. Stencil and picture share the
        // bottom-centre anchor so that they line up.
        if (auto* stencil = kavren::makeScale9Sprite(kColorMask, Rect(6, 6, 1, 1))) {
            stencil->setAnchorPoint({0.5f, 0});
            stencil->setContentSize({size.width, 0});
            auto* clip = ClippingNode::create(stencil);
            clip->setAlphaThreshold(0.5f);
            item->addChild(clip, 2);
            clip->setPosition(size.width / 2, 0);
            if (Sprite* filled = kavren::makeSprite(clip, _event->getResource(kPicturePlain))) filled->setAnchorPoint({0.5f, 0});
            stencil->runAction(ResizeTo::create(0.5f, size));
        }
        if (ParticleSystem* particles = ParticleSystemQuad::create(kColorParticle)) {
            // The particle count follows the width, so a sprite 300 wide gets 150. The emitter
            // spans the full width and rises with the edge of the fill in the same 0.5 s.
            particles->setTotalParticles(static_cast<int>(size.width * 200 / 400));
            particles->setPosVar({size.width / 2, 0});
            item->addChild(particles, 3);
            particles->setPosition(size.width / 2, 0);
            RefPtr<ParticleSystem> held(particles);
            particles->runAction(Sequence::create(MoveBy::create(0.5f, {0, size.height}),
                                                  CallFunc::create([held] { held->stopSystem(); })));
        }
        // Waits out the fill plus a short pause, so it lands at 0.5 + 0.17 + 0.467 = 1.137 s; the
        // impact delay of 1.1 belongs to this sum.
        item->runAction(Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.17f), flyIn(towards, target), arrive,
                                         FadeOut::create(0.03f), RemoveSelf::create()));
    }
    if (EventItemButton* button = _button.get()) button->runImpactAnimation(impactDelay);
    Sounds::playEffect(Sounds::kSfxGameCorrect);
}

// Runs when a flight ends, not at the tap, so the label lags behind _foundCount while items are in
// the air. The finish animation starts when the number carried equals the stage's item count.
void EventGameController::onItemArrived(int found) {
    EventItemButton* button = _button.get();
    if (button) {
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            button->addChild(light, 10);
            light->setPosition(kavren::getCenter(button));
        }
        button->setLabelText(std::to_string(found));
    }
    Sounds::playEffect(Sounds::kSfxGameCorrectFooter);
    if (button && found == _itemCount) button->runFinishAnimation();
    if (_daisy) _daisy->play(Daisy::kAnimEventCollect);
}

// The sprite's flight is only decoration. The sounds, the button's entrance and the callback hang
// on a separate timer on this node, so they still happen when the picture cannot be made.
void EventGameController::runEnterAnimation(const std::function<void()>& callback) {
    Sprite* flying = _scene && _event ? kavren::makeSprite(nullptr, _event->getResource(kPictureButton)) : nullptr;
    if (flying) {
        _scene->addChild(flying, kEnterSpriteZOrder);
        flying->setPosition(kavren::getCenter(_scene) + Vec2(0, 150));
        flying->setScale(0);
        // Stays at the sprite's own position when there is no button to fly to.
        Vec2 buttonAt = flying->getPosition();
        if (EventItemButton* button = _button.get())
            buttonAt = _scene->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
        // Three sequences run side by side for scale, rotation and movement. The scale steps add
        // up to 0.933 s, matching kEnterSeconds, so the real button pops in as this sprite reaches
        // it; changing one duration means adjusting the others.
        flying->runAction(Sequence::create(EaseCubicActionOut::create(ScaleTo::create(0.133f, 1.26f)),
                                           EaseSineInOut::create(ScaleTo::create(0.1f, 0.82f)),
                                           EaseQuadraticActionInOut::create(ScaleTo::create(0.233f, 1)),
                                           DelayTime::create(0.2f),
                                           EaseQuadraticActionIn::create(ScaleTo::create(0.267f, 0.4f))));
        flying->runAction(Sequence::create(DelayTime::create(0.467f),
                                           EaseQuadraticActionInOut::create(RotateTo::create(0.2f, -6.4f)),
                                           EaseQuadraticActionIn::create(RotateTo::create(0.267f, 6))));
        flying->runAction(Sequence::create(DelayTime::create(0.467f),
                                           EaseQuadraticActionInOut::create(MoveBy::create(0.2f, {-30.05f, 45.13f})),
                                           EaseQuadraticActionIn::create(MoveTo::create(0.267f, buttonAt)),
                                           FadeOut::create(0.016f), RemoveSelf::create()));
        if (Sprite* star = kavren::makeSprite(flying, kStarLight)) {
            star->setLocalZOrder(-1);
            star->setPosition(kavren::getCenter(flying));
            star->setScale(0);
            star->runAction(Sequence::create(DelayTime::create(0.1f), EaseSineIn::create(ScaleTo::create(0.2f, 0.85f)),
                                             ScaleTo::create(0.5f, 0)));
            star->runAction(Sequence::create(DelayTime::create(0.1f), RotateTo::create(0.9f, -34.8f)));
        }
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            flying->addChild(light, -1);
            light->setPosition(kavren::getCenter(flying));
        }
    }
    Sounds::playEffect(Sounds::kSfxMedalShow);
    ChildRef<EventGameController> weak(this);
    // The button's own entrance takes another 0.933 s before it reports back, so the tips appear
    // about 1.87 s after the start. The caller's callback does not wait for that.
    runAction(Sequence::create(DelayTime::create(kEnterSeconds), CallFunc::create([weak, callback] {
                                   EventGameController* self = weak.get();
                                   if (self) {
                                       Sounds::playEffect(Sounds::kSfxMedalCollect);
                                       if (self->_daisy) self->_daisy->play(Daisy::kAnimEventBubble, 0.467f);
                                       if (EventItemButton* button = self->_button.get())
                                           button->runEnterAnimation([weak] {
                                               EventGameController* controller = weak.get();
                                               zkui::TextBubble* tips = controller ? controller->showTips() : nullptr;
                                               // Only this automatic bubble gets the timed removal
                                               // here; a tap on the button calls showTips without
                                               // it.
                                               if (tips)
                                                   tips->runAction(Sequence::create(DelayTime::create(kTipsSeconds),
                                                                                    FadeOut::create(0.2f),
                                                                                    RemoveSelf::create()));
                                           });
                                   }
                                   if (callback) callback();
                               })));
}

// The number is the stage's total and does not fall as items are found. A single item has its own
// text, which takes no number.
std::string EventGameController::tipsText() const {
    if (_itemCount == 1) return kavren::L_STR("EVENT_GAME_DESC_2");
    return kavren::formatLocalised("EVENT_GAME_DESC", {_itemCount}, kavren::FormatUse::Exactly);
}

// Null when there is no dog, the bubble cannot be made or showOn refuses it, so callers must check
// before using the result.
zkui::TextBubble* EventGameController::showTips() {
    if (!_daisy) return nullptr;
    auto* bubble = kavren::make<zkui::TextBubble>(nullptr, tipsText(), 24.0f);
    if (!bubble) return nullptr;
    bubble->setMaxWidth(350);
    if (!bubble->showOn(_daisy.get(), zkui::TextBubble::kTop)) return nullptr;
    bubble->setLocalZOrder(kTipsZOrder);
    // Added on top of the height that showOn chose, so it has to come after that call.
    bubble->setPositionY(bubble->getPositionY() + 42);
    return bubble;
}
