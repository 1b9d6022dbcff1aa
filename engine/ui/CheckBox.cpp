/*
 * Builds a tick box from five sprites: three backgrounds and two crosses. init() makes them empty,
 * loadInto() fills one and refreshes the box, updateLook() settles which are visible, and
 * fitRenderers() centres and scales them. A tap arrives in releaseUpEvent(), which goes through
 * setSelected() before telling the listener.
 */
#include "engine/ui/CheckBox.h"

#include "engine/actions/Action.h"  // autoreleasedIf
#include "engine/sprite/Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    auto* box = new CheckBox();
    return autoreleasedIf(box, box->init());
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
    auto* box = new CheckBox();
    return autoreleasedIf(box, box->init(backGround, backGroundSelected, cross, backGroundDisabled,
                                            frontCrossDisabled, type));
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    // The crosses stand above the backgrounds.
    for (auto [sprite, z] : {std::pair{&_background, 0}, {&_backgroundSelected, 0}, {&_backgroundDisabled, 0},
                             {&_frontCross, 1}, {&_frontCrossDisabled, 1}}) {
        *sprite = Sprite::create();
        if (!*sprite) return false;
        // Sprite::create() returns autoreleased sprites, so joining the box is what keeps the raw
        // member pointers valid.
        addChild(*sprite, z);
    }
    // The box starts out taking its size from the background, with its pictures unscaled.
    _ignoreSize = true;
    setTouchEnabled(true);
    updateLook();
    return true;
}

bool CheckBox::init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType type) {
    if (!init()) return false;
    // The outcome of the loads is not checked: a missing image leaves its part empty, yet creation
    // succeeds.
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type) {
    loadTextureBackGround(backGround, type);
    loadTextureBackGroundSelected(backGroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backGroundDisabled, type);
    loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    loadInto(_background, name, type, true);
}
void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    loadInto(_backgroundSelected, name, type, false);
}
void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    loadInto(_frontCross, name, type, false);
}
void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    loadInto(_backgroundDisabled, name, type, false);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    loadInto(_frontCrossDisabled, name, type, false);
}

void CheckBox::loadInto(Sprite* sprite, const std::string& name, TextureResType type, bool sizesBox) {
    if (!loadImage(sprite, name, type)) return;
    // The box is sized before the pictures are fitted to it. The fit is needed even when the box
    // keeps its size, since a new picture may need another scale: in a box fixed at 100 wide, a
    // picture 50 wide needs 2 and one 200 wide needs 0.5.
    if (sizesBox) updateContentSizeWithRendererSize();
    fitRenderers();
    updateLook();
}

void CheckBox::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    updateLook();
}

// Gives a zero size while the background has not been made.
Size CheckBox::getVirtualRendererSize() const { return _background ? _background->getContentSize() : Size(); }

Node* CheckBox::getVirtualRenderer() { return _background; }

void CheckBox::releaseUpEvent() {
    // The listener may drop the last other reference to the box; this one keeps it alive for
    // Widget::releaseUpEvent() below.
    RefPtr<CheckBox> keep(this);
    setSelected(!_selected);
    // The state has already changed, so a listener calling isSelected() sees the new value: a tap
    // on an unticked box gives true and SELECTED.
    if (_checkBoxEventCallback) _checkBoxEventCallback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    Widget::releaseUpEvent();
}

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    fitRenderers();
}

void CheckBox::updateLook() {
    const Look look = currentLook();
    showImageForLook(look, _background, _backgroundSelected, _backgroundDisabled);
    // An unticked box shows no cross in any look, disabled included, so both are hidden and the
    // choice between them is skipped.
    if (!_selected) {
        if (_frontCross) _frontCross->setVisible(false);
        if (_frontCrossDisabled) _frontCrossDisabled->setVisible(false);
        return;
    }
    // Pressing does not change the cross.
    showImageForLook(look == Look::DISABLED ? look : Look::NORMAL, _frontCross, nullptr, _frontCrossDisabled);
}

void CheckBox::fitRenderers() {
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Sprite* sprite : {_background, _backgroundSelected, _frontCross, _backgroundDisabled, _frontCrossDisabled}) {
        // The members start null and init() fills them one by one, so a call that comes earlier
        // finds gaps.
        if (!sprite) continue;
        sprite->setPosition(centre);
        // The scale is worked out afresh from the picture's own size: 50 x 50 in a box set by hand
        // to 100 x 50 gets 2 by 1. An empty picture keeps 1, which avoids dividing by zero.
        const Size own = sprite->getContentSize();
        if (_ignoreSize || own.width <= 0 || own.height <= 0)
            sprite->setScale(1);
        else
            sprite->setScale(_contentSize.width / own.width, _contentSize.height / own.height);
    }
}

}  // namespace engine::ui
