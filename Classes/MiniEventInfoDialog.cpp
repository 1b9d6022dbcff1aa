/*
 * Shows the event's rules page and staggers the entrance of its parts. makeContent looks up every
 * id the entrance needs before it sets _content and _built, and init fails without _built.
 * showEnterAnimation then places the labels and starts each part's actions from the table of pops.
 * On exit the large pictures may be dropped from the texture cache.
 */
#include "Classes/MiniEventInfoDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventDialogBase.h"
#include "Classes/MiniEventManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

constexpr const char* kLabels[] = {"label_info_1", "label_info_2", "label_info_3"};

// The parts in the order they pop in: delay after the enter delay, starting scale (of k).
struct Pop {
    const char* id;
    float delay;
    float start;
};
// With an enter delay of 0.2, "info_3" starts at 0.968 s and, after its 0.5 s of scaling, rests at
// 1.468 s.
constexpr Pop kPops[] = {{"node_title", 0.067f, 0.5f}, {"info_1", 0.234f, 0}, {"arrow_1", 0.334f, 0},
                         {"info_2", 0.501f, 0},        {"arrow_2", 0.601f, 0}, {"info_3", 0.768f, 0},
                         {"btn_text", 0.901f, 0.5f}};
constexpr const char* kBeatingId = "btn_text";
// Counted from the enter delay, like the pops. It must come after the button's pop ends at 0.901 +
// 0.5 = 1.401 s, or both would drive the same scale.
constexpr float kBeatStart = 3;

// The node must be at its resting scale on the call, as k is read from it. Scale 0 hides it until
// its delay is over; it then jumps to start * k, overshoots to 1.06 k and settles at k.
void popIn(Node* node, float delay, float start) {
    const float k = node->getScaleX();
    node->setScale(0);
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([node, k, start] { node->setScale(start * k); }),
                                     EaseSineOut::create(ScaleTo::create(0.3f, 1.06f * k)),
                                     EaseSineInOut::create(ScaleTo::create(0.2f, k))));
}

void beat(Node* node, float delay, float k) {
    // Two beats of 0.4 s and a rest of 2 s make a cycle of 2.8 s.
    auto* beats = RepeatForever::create(Sequence::create(
        ScaleTo::create(0.16f, 1.2f * k), ScaleTo::create(0.16f, 0.98f * k), ScaleTo::create(0.08f, k),
        ScaleTo::create(0.16f, 1.18f * k), ScaleTo::create(0.16f, 0.98f * k), ScaleTo::create(0.08f, k),
        DelayTime::create(2)));
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([node, beats] { node->runAction(beats); })));
}

}  // namespace

MiniEventInfoDialog::~MiniEventInfoDialog() = default;

bool MiniEventInfoDialog::init() {
    _bgOpacity = kDimmerOpacity;
    if (!DialogBase::init(0) || !_built) return false;
    // The base's init cleared it; touches outside keep the page open.
    _dismissOnBackKey = true;
    return true;
}

void MiniEventInfoDialog::makeContent() {
    auto event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!event) {
        log(LogLevel::Warn, "MiniEventInfoDialog: no event");
        return;
    }
    Node* content = minievent::makeEventLayout("MiniEventInfoDialog", kLayout, {{"item", event->getResource(MiniEvent::kResItem)}});
    if (!content) return;
    // The three labels join the popping parts, so each id used by the entrance is checked here.
    std::vector<const char*> ids = {kLabels[0], kLabels[1], kLabels[2]};
    for (const Pop& pop : kPops) ids.push_back(pop.id);
    for (const char* id : ids)
        if (!minievent::requiredChild<Node>(content, "MiniEventInfoDialog", kLayout, id)) return;
    auto* button = minievent::requiredChild<kavren::FlatButton>(content, "MiniEventInfoDialog", kLayout, "btn_continue");
    if (!button) return;
    button->setCallBack([this] { dismiss(); });
    _content = content;
    _built = true;
}

void MiniEventInfoDialog::showEnterAnimation(float delay) {
    stopAllActions();
    // The dimmer takes its full opacity at once; the base's entrance is not called.
    setOpacity(_bgOpacity);
    if (!_content) return;
    _content->setVisible(true);
    for (const char* id : kLabels)
        if (Node* label = kavren::findChildById<Node>(_content, id)) {
            kavren::Align(label).centerX();
            const float height = label->getContentSize().height;
            // Puts the label's lower edge one unscaled height below the parent's origin: height
            // 40, anchor 0.5 and scale 1 give y = 20 - 40 = -20, so the label spans -40 to 0.
            label->setPositionY(label->getAnchorPoint().y * height * label->getScaleY() - height);
        }
    for (const Pop& pop : kPops)
        if (Node* node = kavren::findChildById<Node>(_content, pop.id)) {
            // Read before popIn sets the scale to 0, since beat needs the resting scale too.
            const float k = node->getScaleX();
            popIn(node, delay + pop.delay, pop.start);
            if (std::string(pop.id) == kBeatingId) beat(node, delay + kBeatStart, k);
        }
}

void MiniEventInfoDialog::onExit() {
    DialogBase::onExit();
    if (Device::isAstcSupported()) return;
    for (const char* picture : kPictures) TextureCache::getInstance()->removeTextureForKey(picture);
}
