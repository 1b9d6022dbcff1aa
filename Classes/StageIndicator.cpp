/*
 * Draws the stage row from the data's stage index, which counts from 0, and rebuilds it for a new
 * stage instead of updating it. dotPosition() supplies the place of the dots, the marker and the
 * point where the two lines meet, so they stay aligned. bindData() only adds children, which is
 * why showNextStage() clears them first. _marker carries the current marker over to
 * runStageClearAnim(), which changes it in place.
 */
#include "Classes/StageIndicator.h"

#include <string>

#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/StageFlyIn.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "engine/sprite/DrawNode.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

const Color4F kDoneLine(51 / 255.0f, 198 / 255.0f, 9 / 255.0f, 1);
const Color4F kGreyLine(204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1);

}  // namespace

bool StageIndicator::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({233, 36});
    return true;
}

Vec2 StageIndicator::dotPosition(int index, int count) const {
    const float w = getContentSize().width * getScaleX(), h = getContentSize().height * getScaleY();
    if (count <= 1) return Vec2(w / 2, h / 2);
    // The cells fill the width and the rest is shared between them. At width 233 with 3 stages the
    // gap is (233 - 108) / 2 = 62.5, and the centres lie at 18, 116.5 and 215. A single dot has
    // returned above, so the divisor is never 0.
    const float gap = (w - kDotCell * static_cast<float>(count)) / static_cast<float>(count - 1);
    return Vec2((static_cast<float>(index) + 0.5f) * kDotCell + gap * static_cast<float>(index), h / 2);
}

void StageIndicator::bindData(GameData* data, bool animated) {
    if (!data) return;
    const int n = data->getStageCount(), a = data->getStage();
    const float w = getContentSize().width * getScaleX(), h = getContentSize().height * getScaleY();
    if (n > 1) {
        DrawNode* lines = DrawNode::create(2);
        const float current = dotPosition(a, n).x;
        // 18 is half of kDotCell, so the lines run from the first dot's centre to the last one's.
        // The first stage has no green part and the last stage no grey part.
        if (a >= 1) lines->drawSolidRect(Vec2(18, h / 2 - 3), Vec2(current, h / 2 + 3), kDoneLine);
        if (a < n - 1) lines->drawSolidRect(Vec2(current, h / 2 - 3), Vec2(w - 18, h / 2 + 3), kGreyLine);
        addChild(lines);
    }
    // Added after the lines and so drawn over them. With n = 3 and a = 1 the dots are done, grey,
    // grey; the marker covers the middle one.
    for (int i = 0; i < n; ++i)
        if (Sprite* dot = kavren::makeSprite(this, i < a ? kDoneDot : kGreyDot)) dot->setPosition(dotPosition(i, n));

    Node* marker = createCurStageIndicator(data);
    const Vec2 home = dotPosition(a, n);
    if (!animated) {
        marker->setScale(kMarkerRestScale);
        marker->setPosition(home);
        return;
    }
    // Tilt and horizontal start mirror the shape's defaults, so the marker comes in from left of
    // the centre.
    StageFlyInShape shape;
    shape.tilt = 5;
    shape.start = Vec2(-120, 147);
    shape.dipScale = 0.22f;
    shape.reboundScale = 0.6f;
    shape.restScale = kMarkerRestScale;
    shape.promptSound = true;
    runStageFlyIn(marker, home, shape);
}

Node* StageIndicator::createCurStageIndicator(GameData* data) {
    Node* marker = Node::create();
    marker->setAnchorPoint({0.5f, 0.5f});
    kavren::makeSprite(marker, kMarker);
    // The number shown counts from 1; without data it is 1.
    const std::string number = std::to_string((data ? data->getStage() : 0) + 1);
    if (Label* label = kavren::makeTTF(marker, number, kMarkerFont, 72, Color4B(255, 255, 255, 255)))
        label->enableOutline(Color4B(0, 0, 0, 255), 6);
    addChild(marker);
    _marker = marker;
    return marker;
}

void StageIndicator::showNextStage(GameData* data) {
    removeAllChildren();
    bindData(data, true);
}

void StageIndicator::runStageClearAnim() {
    Node* marker = _marker.get();
    if (!marker) return;
    // Starts halfway through the 0.2 s shrink below.
    marker->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([marker] {
        if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
            light->setScale(0.3f);
            marker->addChild(light, -1);
        }
    })));
    Sounds::playEffect(Sounds::kSfxStageCorrect);
    marker->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.2f, 0)), CallFunc::create([marker] {
        // A copy, because removing a child changes the marker's own list during the loop. Spine
        // children are kept so that the light burst started at 0.1 s can play on.
        const Vector<Node*> children = marker->getChildren();
        for (Node* child : children)
            if (!dynamic_cast<kavren::SpineAnimation*>(child)) child->removeFromParent();
        // Swapped while the scale is 0, so the change is not seen. The marker then grows to 1.0,
        // not to kMarkerRestScale, to match the unscaled dots of the row.
        kavren::makeSprite(marker, kDoneDot);
    }),
                                       EaseSineOut::create(ScaleTo::create(0.2f, 1.0f))));
}

// Uses none of its arguments: the row comes back empty and without a parent, and shows nothing
// until bindData() is called.
Node* StageIndicator::buildElement(kavren::NodeMaker&, Node*, const nlohmann::json&) {
    return kavren::create<StageIndicator>();
}
