/*
 * Introduces the active mini event and offers the way into a level. init stores the source before
 * the base init, during which makeContent has buildContent fill the layout from the event; _built
 * then carries the outcome back to init. The source decides the play button's text and action as
 * well as the name sent with the popup statistic. The event is read only while the content is
 * built, and no button callback captures it.
 */
#include "Classes/MiniEventGuideDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/GameLoader.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventInfoDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

// A node that ignores its anchor is positioned by its lower edge, so its anchor counts as 0 here.
float anchorY(const Node* node) { return node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y; }

float scaledHeight(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

template <class T>
T* required(Node* content, const char* id) {
    return minievent::requiredChild<T>(content, "MiniEventGuideDialog", MiniEventGuideDialog::kLayout, id);
}

}  // namespace

MiniEventGuideDialog::~MiniEventGuideDialog() = default;

// The default branch serves kSourceHome and values outside the enum, so the result is never null.
const char* MiniEventGuideDialog::sourceName(FromSource source) {
    switch (source) {
    case kSourceGame: return "game";
    case kSourceDone: return "done";
    default: return "home";
    }
}

bool MiniEventGuideDialog::init(FromSource source, float delay) {
    // Set before the base init, because buildContent reads _source for the button and the
    // statistic.
    _source = source == kSourceGame || source == kSourceDone ? source : kSourceHome;
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(delay) && _built;
}

void MiniEventGuideDialog::makeContent() {
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    auto event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!event) {
        log(LogLevel::Warn, "MiniEventGuideDialog: no event");
        return;
    }
    _built = buildContent(event.get());
}

bool MiniEventGuideDialog::buildContent(MiniEvent* event) {
    Node* content = minievent::makeEventLayout("MiniEventGuideDialog", kLayout,
                                               {{"bg", event->getResource(MiniEvent::kResBackground)},
                                                {"item", event->getResource(MiniEvent::kResItem)}});
    if (!content) return false;
    auto* info = required<kavren::FlatButton>(content, "btn_info");
    auto* close = required<kavren::FlatButton>(content, "btn_close");
    auto* play = required<zkui::UnifiedButton>(content, "btn_play");
    auto* bar = required<zkui::ProgressBar>(content, "progress_bar");
    auto* coin = required<Sprite>(content, "sprite_coin");
    auto* coinLabel = required<Label>(content, "label_coin");
    auto* timer = required<Label>(content, "label_timer");
    // Checked before anything is wired, so a missing id leaves _content unassigned and sends no
    // statistic.
    if (!info || !close || !play || !bar || !coin || !coinLabel || !timer) return false;
    _content = content;

    info->setCallBack([] {
        if (Scene* scene = kavren::getCurrentScene())
            if (auto* rules = kavren::create<MiniEventInfoDialog>()) scene->addChild(rules, kavren::kDialogZOrder);
    });
    close->setCallBack([this] { reportAndDismiss(); });
    play->setText(kavren::L_STR(_source == kSourceGame ? "MELVO_OK" : "Play"));
    // Must branch on the same source as the text above: the game source closes the guide with a
    // report, the others add a loader and report nothing here.
    play->setCallBack([this] {
        if (_source == kSourceGame) {
            reportAndDismiss();
            return;
        }
        // The level opens over this scene; the guide leaves with it.
        if (Scene* scene = kavren::getCurrentScene())
            if (auto* loader = kavren::create<GameLoader>(static_cast<GameData*>(nullptr)))
                scene->addChild(loader, kavren::kDialogZOrder);
    });

    // The pair holds the goal first, while setValue takes the progress first.
    const auto [goal, progress] = event->getGoalAndProgress();
    bar->setValue(progress, goal);
    const Node* bg = kavren::findChildById<Node>(content, "bg");
    // The lower edge of "bg" in its parent's space: at y 500 with anchor 0.5 and a scaled height
    // of 600 it is 200. A bar 40 high then goes to 200 - 20 - 30 = 150, which leaves the gap of 30
    // if its anchor is centred.
    const float bgBottom = bg ? bg->getPositionY() - anchorY(bg) * scaledHeight(bg) : 0;
    bar->setPositionY(bgBottom - scaledHeight(bar) / 2 - kBarBelowBg);

    const MiniEventReward reward = event->getCurReward();
    if (reward.isGiftBox()) {
        if (auto* box = kavren::make<zkui::GiftBox>(bar, kGiftBoxSkeleton, kGiftBoxAtlas)) {
            if (kavren::SpineAnimation* skeleton = box->getBoxAnimation())
                skeleton->setAnimation(kGiftBoxTrack, event->getColor(), false);
            box->setScale(kGiftBoxScale);
            kavren::Align(box).centerY(0).right(0);
        }
        coin->setVisible(false);
    } else {
        // Only the first item's count is shown, and an empty reward shows 0.
        coinLabel->setString(std::to_string(reward.items.empty() ? 0 : reward.items.front().count));
    }

    minievent::addEventText(content, "EVENT_DIALOG_DESC", kDescriptionSize, kDescriptionWidth, kDescriptionBelowCentre);

    if (auto* countdown = kavren::CountDownController::create(timer)) countdown->setEndTime(event->getEndTime());

    Stats::onEvent("Evt_popup_show", {{"from", sourceName(_source)}});
    return true;
}

void MiniEventGuideDialog::showEnterAnimation(float delay) {
    DialogBase::showEnterAnimation(delay);
    // Waits for the same delay that the base's entrance was given.
    scheduleOnce([](float) { Sounds::playEffect(Sounds::kSfxPromotionPop); }, delay, "promotionPop");
}
