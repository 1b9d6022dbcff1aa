/*
 * Slides both scenes sideways by the same distance and finishes from a callback queued after the
 * incoming scene's move. Both classes share onEnter and initScenes; only the sign from direction()
 * differs. The outgoing scene's move has no callback, so the incoming one alone sets the end.
 */
#include "framework/scene/TransitionSlide.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"

namespace kavren {
// A duration the move refuses would leave a transition without its finish, so it is refused here.
TransitionPushIn* TransitionPushIn::create(float duration, engine::Scene* scene) {
    auto* transition = new TransitionPushIn();
    // The comparison is false for NaN as well as for negative values; 0 passes.
    return engine::autoreleasedIf(transition, duration >= 0 && transition->initWithDuration(duration, scene));
}

TransitionPopOut* TransitionPopOut::create(float duration, engine::Scene* scene) {
    auto* transition = new TransitionPopOut();
    return engine::autoreleasedIf(transition, duration >= 0 && transition->initWithDuration(duration, scene));
}

void TransitionPushIn::initScenes() {
    _inScene->setPosition(-direction() * engine::Director::getInstance()->getVisibleSize().width, 0);
}

void TransitionPushIn::onEnter() {
    engine::TransitionScene::onEnter();
    initScenes();
    // With visible and window widths both 640, a push starts at x = 640 and moves by -640 to 0; a
    // pop starts at -640 and moves by 640.
    const engine::Vec2 move(direction() * engine::Director::getInstance()->getWinSize().width, 0);
    // The callback holds the transition, because the action belongs to the incoming scene and may
    // outlive it.
    engine::RefPtr<TransitionPushIn> self(this);
    _inScene->runAction(engine::Sequence::create(engine::MoveBy::create(_duration, move),
                                                 engine::CallFunc::create([self] {
                                                     // Not after another scene change replaced it.
                                                     if (engine::Director::getInstance()->getRunningScene() == self.get())
                                                         self->finish();
                                                 })));
    _outScene->runAction(engine::MoveBy::create(_duration, move));
}

}  // namespace kavren
