#include "Classes/PictureWidget.h"

#include <algorithm>
#include <cfloat>

#include "Classes/PuzzleData.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

PictureWidget::~PictureWidget() = default;

bool PictureWidget::init(const Size& size, GameData* data) {
    if (!initView(size)) return false;
    _data = data;

    PuzzleData* package = data ? data->getPuzzleData() : nullptr;
    Sprite* picture = package && package->getBgTexture() ? Sprite::createWithTexture(package->getBgTexture()) : nullptr;
    if (!picture) picture = Sprite::create();
    setContentSprite(picture);

    if (package)
        for (const HiddenItem& item : data->getItems()) {
            SpriteFrame* frame = package->getSpriteFrame(item);
            Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
            if (!sprite) continue;  // a sheet without the item's frame: nothing to show or find
            sprite->setPosition(item.pos);
            sprite->setScaleX(item.scaleX);
            sprite->setScaleY(item.scaleY);
            sprite->setRotation(item.rotation);
            sprite->setTag(item.id);
            picture->addChild(sprite, item.zOrder);
        }

    const Size picSize = pictureSize();
    if (picSize.width > 0 && picSize.height > 0) {
        const float sx = size.width / picSize.width, sy = size.height / picSize.height;
        _minScale = std::min(sx, sy);
        _baseScale = std::max(sx, sy);
    }
    picture->setScale(_baseScale);
    _basePosition = Vec2((size.width - picSize.width * _baseScale) / 2, (size.height - picSize.height * _baseScale) / 2);
    picture->setPosition(_basePosition);
    return true;
}

void PictureWidget::restoreScaleAndPosition(float duration) { runZoomAndMove(_baseScale, _basePosition, duration); }

void PictureWidget::moveToCenter(Node* item, float duration) {
    if (!item || !_contentSprite) return;
    const Vec2 target = centringPosition(item->getPosition(), zoom());
    if (duration > FLT_EPSILON)
        _contentSprite->runAction(MoveTo::create(duration, target));
    else
        _contentSprite->setPosition(target);
}

Node* PictureWidget::getTutorialHiddenItem() const {
    if (!_contentSprite || !_data || _data->getCurrentGoals().empty()) return nullptr;
    return _contentSprite->getChildByTag(_data->getCurrentGoals().front().id);
}

Rect PictureWidget::getItemBoundingBox(Node* item) {
    if (!item) return Rect();
    const Size size = item->getContentSize();
    const float w = std::max(size.width * item->getScaleX(), kMinHitSize);
    const float h = std::max(size.height * item->getScaleY(), kMinHitSize);
    const Vec2 p = item->getPosition();
    return Rect(p.x - w / 2, p.y - h / 2, w, h);
}

Node* PictureWidget::findCurrentGoalAt(const Vec2& worldPoint) const {
    if (!_contentSprite || !_data) return nullptr;
    const Vec2 point = convertToImagePosition(worldPoint);
    for (Node* child : _contentSprite->getChildren()) {
        if (child->getTag() == 0 || !_data->isCurrentGoal(child->getTag())) continue;
        if (getItemBoundingBox(child).containsPoint(point)) return child;
    }
    return nullptr;
}

void PictureWidget::removeGoal(Node* item) {
    if (!item) return;
    endHintOn(item);
    PuzzleData* package = _data ? _data->getPuzzleData() : nullptr;
    if (!package || !_contentSprite || !package->hasLink(item->getTag())) return;
    for (int32_t id : package->getLinkItems(item->getTag()))
        if (Node* linked = _contentSprite->getChildByTag(id)) linked->removeFromParent();
}

void PictureWidget::showHint() {
    if (isHintShowing() || !_contentSprite || !_data || _data->getCurrentGoals().empty()) return;
    startHint(_contentSprite->getChildByTag(_data->getCurrentGoals().front().id));
}
