#include "Classes/PlayPictureView.h"

#include <algorithm>

#include "Classes/Sounds.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/layout/elements/ImageElements.h"

using namespace engine;

PlayPictureView::~PlayPictureView() = default;

bool PlayPictureView::initView(const Size& size) {
    if (!ScrollView::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    setScrollBarEnabled(false);
    setTouchEnabled(false);
    setDirection(Direction::NONE);
    return true;
}

void PlayPictureView::setContentSprite(Sprite* picture) {
    if (!picture) return;
    picture->setAnchorPoint({0, 0});
    addChild(picture);
    _contentSprite = picture;
}

Size PlayPictureView::pictureSize() const { return _contentSprite ? _contentSprite->getContentSize() : Size(); }

float PlayPictureView::zoom() const { return _contentSprite ? _contentSprite->getScale() : 1.0f; }

Vec2 PlayPictureView::convertToImagePosition(const Vec2& worldPoint) const {
    return _contentSprite ? _contentSprite->convertToNodeSpace(worldPoint) : Vec2();
}

Vec2 PlayPictureView::getValidPosition(const Vec2& position) const { return getValidPosition(position, zoom()); }

Vec2 PlayPictureView::getValidPosition(const Vec2& p, float s) const {
    const Size view = getContentSize();
    const Size pic = pictureSize();
    const float x = std::min(std::max(p.x, view.width - s * pic.width), 0.0f);
    const float y = view.height > s * pic.height ? std::min(view.height - s * pic.height, std::max(p.y, 0.0f))
                                                 : std::min(std::max(p.y, view.height - s * pic.height), 0.0f);
    return {x, y};
}

void PlayPictureView::moveContent(const Vec2& delta) {
    if (_contentSprite) _contentSprite->setPosition(getValidPosition(_contentSprite->getPosition() + delta));
}

void PlayPictureView::scaleContent(float scale) {
    if (_contentSprite) _contentSprite->setScale(scale);
}

void PlayPictureView::runZoomAndMove(float scale, const Vec2& position, float duration) {
    if (!_contentSprite) return;
    _contentSprite->runAction(Spawn::create(ScaleTo::create(duration, scale), MoveTo::create(duration, position)));
}

Vec2 PlayPictureView::centringPosition(const Vec2& picturePoint, float scale) const {
    const Size view = getContentSize();
    return getValidPosition(Vec2(view.width / 2, view.height / 2) - picturePoint * scale, scale);
}

void PlayPictureView::startHint(Node* target) {
    if (!target || !_contentSprite || isHintShowing()) return;
    _hintTarget = target;
    runZoomAndMove(kHintScale, centringPosition(target->getPosition(), kHintScale), kHintMoveSeconds);

    Sprite* circle = kavren::makeSprite(nullptr, kHintCircle);
    if (!circle) circle = Sprite::create();
    circle->setPosition(target->getPosition());
    circle->setOpacity(0);
    _contentSprite->addChild(circle, _hintCircleZOrder);
    circle->runAction(Sequence::create(DelayTime::create(kHintMoveSeconds), FadeIn::create(kHintFadeSeconds)));
    circle->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.99999994f), ScaleTo::create(0.5f, 0.6666666f))));
    _hintCircle = circle;
}

void PlayPictureView::endHintOn(Node* item) {
    if (!item || item != _hintTarget.get()) return;
    if (Sprite* circle = _hintCircle.get()) {
        circle->stopAllActions();
        circle->runAction(Sequence::create(FadeOut::create(kHintFadeSeconds), RemoveSelf::create()));
    }
    _hintCircle = nullptr;
    _hintTarget = nullptr;
}

void PlayPictureView::moveToHint() {
    Node* target = _hintTarget.get();
    if (!isHintShowing() || !target) return;
    runZoomAndMove(kHintScale, centringPosition(target->getPosition(), kHintScale), kHintMoveSeconds);
}

Rect PlayPictureView::getContentBoundingBox() const {
    if (!_contentSprite) return Rect();
    return _contentSprite->getNodeToWorldTransform().applyToRect(Rect(Vec2(), pictureSize()));
}

void PlayPictureView::runFinishAnimation(Node* parent, const FinishTimes& times) {
    Sprite* picture = _contentSprite.get();
    if (!picture || !parent) return;
    const Size pic = pictureSize();
    const float w = pic.width, h = pic.height;
    if (w <= 0 || h <= 0) return;

    Node* container = Node::create();
    container->setContentSize(pic);
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(parent->convertToNodeSpace(picture->convertToWorldSpace(Vec2(w / 2, h / 2))));
    container->setScale(zoom());
    parent->addChild(container);

    auto* mask = kavren::makeScale9Sprite(kDoneMask, Rect(60, 60, 4, 4));
    if (mask) {
        mask->setContentSize(pic);
        mask->setPosition(w / 2, h / 2);
    }
    ClippingNode* clip = mask ? ClippingNode::create(mask) : ClippingNode::create();
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    container->addChild(clip);

    kavren::resetParent(picture, clip);
    picture->stopAllActions();
    picture->setScale(1);
    picture->setPosition(Vec2());

    if (auto* frame = kavren::makeScale9Sprite(kDoneFrame, Rect(110, 110, 2, 2))) {
        frame->setContentSize(Size(w + 64, h + 64));
        frame->setPosition(w / 2, h / 2);
        frame->setVisible(false);
        container->addChild(frame);
        frame->runAction(Sequence::create(DelayTime::create(times.frameShown), Show::create()));
    }

    if (Sprite* light = kavren::makeSprite(nullptr, kSplashLight)) {
        const float lightHeight = light->getContentSize().height;
        light->setScale(lightHeight > 0 ? h / lightHeight : 1.0f);
        const float lightWidth = light->getContentSize().width * light->getScaleX();
        light->setOpacity(127);
        light->setPosition(-lightWidth / 2, h / 2);
        clip->addChild(light);
        light->runAction(Sequence::create(DelayTime::create(times.lightStart),
                                          EaseQuinticActionInOut::create(MoveBy::create(1.1f, Vec2(w + lightWidth, 0))),
                                          RemoveSelf::create()));
        light->runAction(Sequence::create(DelayTime::create(times.lightSound),
                                          CallFunc::create([] { Sounds::playEffect(Sounds::kSfxSweepLight); })));
    }

    const Size view = getContentSize();
    const Vec2 widgetCentre = convertToWorldSpace(Vec2(view.width / 2, view.height / 2)) - Vec2(0, 50);
    const Vec2 target = parent->convertToNodeSpace(widgetCentre);
    const float base = kFinishWidth / w;
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    container->runAction(Sequence::create(
        DelayTime::create(times.frameShown), CallFunc::create([] { Sounds::playEffect(Sounds::kSfxGameDone); }),
        EaseCubicActionInOut::create(Spawn::create(ScaleTo::create(0.6333333f, base * 0.9f), MoveTo::create(0.6333333f, target))),
        EaseCubicActionInOut::create(ScaleTo::create(0.13333334f, base * 1.08f)),
        EaseCubicActionInOut::create(ScaleTo::create(0.23333333f, base)), DelayTime::create(times.hold),
        EaseQuarticActionIn::create(MoveBy::create(0.33333334f, Vec2(-visibleWidth, 0))), Hide::create()));
    Scene* scene = getScene();
    container->runAction(Sequence::create(DelayTime::create(0.567f), CallFunc::create([container, scene] {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!scene || scene != running) return;
        kavren::resetParent(container, scene);
        container->setLocalZOrder(kFinishZOrder);
    })));
}
