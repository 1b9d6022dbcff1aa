/*
 * Draws one of three layouts for the event it holds and stays on it until refresh. init and
 * refresh both fetch the event from the manager and call doLayout, which builds the shared clip,
 * frame and mask and then picks the layout: locked without an event, waiting before its start,
 * running otherwise. Only refresh moves the rotation on, and it rebuilds all children instead of
 * updating them. The countdowns of the waiting and running layouts lead back to refresh, so the
 * board goes from one state to the next by itself.
 */
#include "Classes/MiniEventNoticeBoard.h"

#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/actions/ActionInstant.h"
#include "engine/label/Label.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/CountDownController.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kBarOutline(0, 0, 0, 0x99);
constexpr float kClipWidth = 700;
constexpr float kClipHeight = 128;
// Used for the text and the bar only. Whether the event is locked is decided by the manager with
// its own constant, so the two must be changed together.
constexpr int kUnlockLevel = 10;
constexpr float kBarWidth = 544;
constexpr float kBarHeight = 54;

Scale9Sprite* nineSlice(const std::string& image, const Rect& insets, const Size& size) {
    Scale9Sprite* sprite = kavren::makeScale9Sprite(image, insets);
    // An image that can't be made gives null, and the callers then leave that part out or do
    // without it.
    if (sprite) sprite->setContentSize(size);
    return sprite;
}

zkui::ProgressBar* makeBar(Node* parent, const std::string& bar, const Size& size) {
    auto* progress = kavren::make<zkui::ProgressBar>(parent, bar, std::string(MiniEventNoticeBoard::kBarBackground),
                                                     Rect(18, 18, 1, 1));
    if (!progress) return nullptr;
    // The unlock bar and the event bar share this name; a layout makes only one of them, so a
    // lookup by name stays unambiguous.
    progress->setName(MiniEventNoticeBoard::kProgressBarName);
    progress->setContentSize(size);
    progress->setAnchorPoint({0.5f, 0.5f});
    progress->setTextSize(36);
    progress->setTextColor(kWhite);
    progress->setTextOutline(kBarOutline, 2);
    return progress;
}

}  // namespace

bool MiniEventNoticeBoard::init() {
    // The manager hands the event over retained.
    _event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!Widget::init()) return false;
    setContentSize(Size(kWidth, kHeight));
    doLayout();
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { onTap(); });
    return true;
}

void MiniEventNoticeBoard::refresh() {
    // Everything goes, the old countdown included, so doLayout can add its parts without doubling
    // them.
    removeAllChildren();
    _clip = nullptr;
    // Must come before the event is read again: the step may end the held event and put the next
    // round's in its place.
    MiniEventManager::shared()->checkState();
    _event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    doLayout();
}

void MiniEventNoticeBoard::refreshLater() {
    // The countdown that calls is among the children a refresh removes: it must return first.
    runAction(CallFunc::create([this] { refresh(); }));
}

void MiniEventNoticeBoard::doLayout() {
    Node* stencil = nineSlice(kStencil, Rect(30, 24, 2, 2), Size(kClipWidth, kClipHeight));
    // Without the stencil image there is still a clip node, since the mask and the picture need it
    // as their parent.
    ClippingNode* clip = stencil ? ClippingNode::create(stencil) : ClippingNode::create();
    clip->setAlphaThreshold(0.5f);
    clip->setContentSize(Size(kClipWidth, kClipHeight));
    clip->setPosition(kWidth / 2, kHeight / 2);
    addChild(clip);
    _clip = clip;

    if (Scale9Sprite* frame = nineSlice(kFrame, Rect(39, 39, 2, 2), Size(kWidth, 112))) {
        frame->setPosition(kWidth / 2, kHeight / 2 + 6);
        addChild(frame);
    }
    Scale9Sprite* mask = nineSlice(kLockMask, Rect(22, 22, 1, 1), Size(kClipWidth, kClipHeight));
    if (mask) {
        mask->setName(kLockMaskName);
        mask->setOpacity(153);
        mask->setPosition(0, 0);
        // Order 2 keeps the mask above the picture, which is added to the clip later.
        clip->addChild(mask, 2);
    }

    // Null stands for a level that is too low and also for a rotation that has not begun; both get
    // the locked layout.
    if (!_event) {
        layoutLocked();
    } else if (_event->getState() == MiniEvent::kStateWaiting) {
        layoutWaiting();
    } else {
        // The mask dims the locked and waiting layouts only. An event that is already over also
        // comes here, as only the waiting state is singled out above.
        if (mask) mask->removeFromParent();
        layoutRunning();
    }
}

void MiniEventNoticeBoard::addPicture(const std::string& path) {
    if (!_clip) return;
    Sprite* picture = kavren::makeSprite(_clip.get(), path);
    if (!picture) return;
    picture->setScale(1.3f);
    // Its top edge on the clip's top.
    const float height = picture->getContentSize().height * 1.3f;
    // With an anchor of 0.5 and a picture 100 high, the scaled height is 130 and y becomes 128 -
    // 65 = 63, which puts the top edge at 63 + 65 = 128.
    picture->setPosition(0, kClipHeight - (1 - picture->getAnchorPoint().y) * height);
}

void MiniEventNoticeBoard::layoutLocked() {
    // Each layout records itself first, so getShownLayout answers even when some image or label
    // could not be made.
    _shown = kLayoutLocked;
    addPicture(MiniEventManager::shared()->getFirstBoardBg());
    const std::string text = kavren::formatLocalised(kUnlockKey, {kUnlockLevel}, kavren::FormatUse::Exactly);
    if (Label* label = kavren::makeBoldLabel(this, text, 22, kWhite)) {
        label->enableOutline(kBlack, 3);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(kWidth / 2, kHeight / 2 + 30);
    }
    if (zkui::ProgressBar* bar = makeBar(this, kUnlockBar, Size(452, kBarHeight))) {
        // At level 4 the bar stands at 4 of 10.
        bar->setValue(UserData::shared()->getCurrentLevel(), kUnlockLevel);
        bar->setPosition(kWidth / 2, 40);
    }
}

void MiniEventNoticeBoard::layoutWaiting() {
    _shown = kLayoutWaiting;
    addPicture(_event->getResource(100));
    if (Sprite* clock = kavren::makeSprite(this, kClock)) clock->setPosition(kWidth / 2 - 135, 40);
    if (Label* label = kavren::makeBoldLabel(this, "", 48, kWhite)) {
        label->setName(kCountDownName);
        label->enableOutline(kBlack, 3);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(kWidth / 2, 35);
        if (auto* countDown = kavren::CountDownController::create(label)) {
            // The finish goes through refreshLater, never straight to refresh, because refresh
            // would remove this label while its countdown is still calling.
            countDown->onFinish = [this] { refreshLater(); };
            // Counts to the event's start; the running layout counts to its end.
            countDown->setEndTime(_event->getStartTime());
        }
    }
    if (Label* label = kavren::makeLabel(this, kavren::L_STR(kStartsInKey), 38, kWhite)) {
        label->enableOutline(kBlack, 3);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(kWidth / 2, 82);
    }
}

void MiniEventNoticeBoard::layoutRunning() {
    _shown = kLayoutRunning;
    addPicture(_event->getResource(100));
    zkui::ProgressBar* bar = makeBar(this, kEventBar, Size(kBarWidth, kBarHeight));
    if (bar) {
        // The pair comes goal first, while setValue takes the progress first.
        const auto [goal, progress] = _event->getGoalAndProgress();
        bar->setValue(progress, goal);
        bar->setPosition(kWidth / 2, kHeight / 2);
        const MiniEventReward step = _event->getCurReward();
        // Every step claimed: no current step, so no reward to show.
        if (!_event->isCompleted()) {
            // In the bar's own coordinates: 10 short of its right end (544 - 10 = 534) and at half
            // its height of 54.
            const Vec2 at(kBarWidth - 10, 27);
            // A step of kind 0 pays coins and shows the amount below the coin; other kinds show a
            // gift box without a number.
            if (step.kind != 0) {
                // Made without a parent, so it is added to the bar by hand, at order 2.
                if (zkui::GiftBox* box = MiniEventEntry::createGiftBox(nullptr, _event->getColor())) {
                    box->setName(kRewardName);
                    box->setPosition(at);
                    bar->addChild(box, 2);
                }
            } else if (Sprite* coin = kavren::makeSprite(bar, MiniEventEntry::kCoinImage)) {
                coin->setName(kRewardName);
                coin->setScale(0.4f);
                coin->setPosition(at);
                // The amount is the first item's count, so items with counts 50 and 20 show "50";
                // a step without items shows "0".
                const int coins = step.items.empty() ? 0 : step.items.front().count;
                if (Label* amount = kavren::makeTTF(bar, std::to_string(coins), "fonts/Nunito-Black.ttf", 40, kWhite)) {
                    amount->enableOutline(kBlack, 3);
                    amount->setAnchorPoint({0.5f, 0.5f});
                    amount->setPosition(kBarWidth - 10, -3);
                }
            }
        }
        if (Sprite* item = kavren::makeSprite(bar, _event->getResource(101))) {
            // Centred on the bar's left end, opposite the reward, if the sprite has a middle
            // anchor.
            item->setScale(0.44f);
            item->setPosition(0, 27);
        }
    }
    if (Scale9Sprite* time = nineSlice(kTimeBackground, Rect(20, 19, 1, 1), Size(148, 37))) {
        time->setPosition(kWidth / 2, 3);
        addChild(time);
    }
    if (Sprite* clock = kavren::makeSprite(this, kClock)) clock->setPosition(kWidth / 2 - 70, 8);
    if (Label* label = kavren::makeBoldLabel(this, "", 24, kWhite)) {
        label->setName(kCountDownName);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(kWidth / 2 + 10, 3);
        if (auto* countDown = kavren::CountDownController::create(label)) {
            countDown->onFinish = [this] { refreshLater(); };
            countDown->setEndTime(_event->getEndTime());
        }
    }
}

void MiniEventNoticeBoard::onTap() {
    // The state is asked at the time of the tap, not taken from the layout shown: a board still
    // drawn as running ignores taps once its event is over.
    if (!_event || MiniEventManager::shared()->isLocked() || _event->getState() != MiniEvent::kStateRunning) return;
    kavren::show<MiniEventGuideDialog>(MiniEventGuideDialog::kSourceHome, 0.0f);
}

Node* MiniEventNoticeBoard::buildElement(kavren::NodeMaker&, Node*, const nlohmann::json&) {
    // All three arguments are ignored, so the element's own attributes have no effect here and
    // adding the board to a parent is left to the caller.
    return kavren::create<MiniEventNoticeBoard>();
}
