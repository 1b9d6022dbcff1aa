/*
 * Shows the offer of the next special puzzle and reports which of its two buttons was pressed.
 * init stores the delay; makeContent picks a background, builds the layout from XML, colours the
 * ribbon, wires the buttons and fits the text last. Both buttons send a statistics event, dismiss
 * the dialog and then pass their result to the dialog's callback. One round number, read at the
 * start of makeContent, sets both the level in the statistics and the catalogue behind the ribbon
 * colour.
 */
#include "Classes/SpecialPlayDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "Classes/Sounds.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

constexpr float kSoundDelay = 0.3f;
constexpr float kWiggleLead = 0.8f;
constexpr float kTextGap = 10;

// The offer's round: the special task's claimed cycles (the task loaded when missing).
int offerRound() {
    TaskManager* tasks = TaskManager::shared();
    tasks->levelTask();
    return tasks->specialTask ? tasks->specialTask->claimed : 0;
}

// A node that ignores its anchor is placed by its bottom edge, so its vertical anchor counts as 0
// in the edge sums.
float anchorY(const Node* node) { return node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y; }

float scaledHeight(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

// Turns +15, -30, +15 twice, then rests 1 s: the gift box's endless wiggle.
Action* wiggle() {
    // The turns add up to 0 degrees, so endless repeats do not drift. Each call builds new
    // actions, as one action object cannot serve twice in a sequence. A full cycle lasts 2 x 0.367
    // + 1 = 1.734 s.
    auto turns = [] {
        return Sequence::create(RotateBy::create(0.1f, 15), RotateBy::create(0.2f, -30), RotateBy::create(0.067f, 15));
    };
    return RepeatForever::create(Sequence::create(turns(), turns(), DelayTime::create(1)));
}

}  // namespace

bool SpecialPlayDialog::init(float delay) {
    // Set before the base init so that both values already hold for whatever it does with the
    // dialog.
    _bgOpacity = 255;
    _delay = delay;
    return kavren::DialogBase::init(delay);
}

void SpecialPlayDialog::makeContent() {
    scheduleOnce([](float) { Sounds::playEffect(Sounds::kSfxSpecialPopup); }, kSoundDelay, "playSound");

    const int round = offerRound();
    // Rounds count from 0 and the reported level from 1: three claimed cycles give round 3 and
    // "lv" 4.
    const nlohmann::json lv = {{"lv", round + 1}};
    Stats::onEvent("Sp_popup_show", lv);

    char path[64];
    std::snprintf(path, sizeof path, kBackgroundFormat, randomInt(1, kBackgroundCount));
    _background = path;

    _content = kavren::makeNodeWithXml(nullptr, kLayout, nlohmann::json{{"pic_src", _background}});
    if (!_content) {
        log(LogLevel::Warn, std::string("SpecialPlayDialog: layout \"") + kLayout + "\" did not build");
        return;
    }

    // Without a catalogue for the round the ribbon keeps its layout colour. The catalogue's alpha
    // is not passed on.
    if (SpecialPuzzleCatalog* catalog = SpecialPuzzleStore::shared()->getPuzzleInfo(round).first)
        if (Node* ribbon = kavren::findChildById<Node>(_content, kRibbonId))
            ribbon->setColor(Color3B(catalog->color.r, catalog->color.g, catalog->color.b));

    if (auto* skip = kavren::findChildById<kavren::FlatButton>(_content, kSkipButtonId))
        skip->setCallBack([this, lv] {
            Stats::onEvent("Sp_popup_skip", lv);
            // Keeps the dialog alive through the callback, since dismiss() may drop the last other
            // reference to it.
            RefPtr<SpecialPlayDialog> self(this);
            dismiss();
            notifyCallback(kResultSkip);
        });

    if (auto* play = kavren::findChildById<zkui::UnifiedButton>(_content, kPlayButtonId)) {
        play->setCallBack([this, lv] {
            Stats::onEvent("Sp_popup_play", lv);
            RefPtr<SpecialPlayDialog> self(this);
            dismiss();
            notifyCallback(kResultPlay);
        });
        if (Node* gift = kavren::findChildById<Node>(play, kGiftBoxId)) {
            // Down while pressed, back up once when the press ends, however it ends.
            auto down = std::make_shared<bool>(false);
            // The flag is shared by all copies of the listener and pairs the moves: states 1, 1, 0
            // lower the box by 6 once and raise it by 6 once.
            play->pressStateListener = [gift, down](int state) {
                if (state == 1 && !*down) {
                    *down = true;
                    gift->setPositionY(gift->getPositionY() - kGiftBoxPressDrop);
                } else if (state != 1 && *down) {
                    *down = false;
                    gift->setPositionY(gift->getPositionY() + kGiftBoxPressDrop);
                }
            };
            // The endless wiggle is started from a callback because a RepeatForever has no end and
            // cannot be a step of a Sequence.
            gift->runAction(Sequence::create(DelayTime::create(_delay + kWiggleLead),
                                             CallFunc::create([gift] { gift->runAction(wiggle()); })));
        }
    }

    placeText();
}

void SpecialPlayDialog::placeText() {
    Node* text = kavren::findChildById<Node>(_content, kTextId);
    Node* play = kavren::findChildById<Node>(_content, kPlayButtonId);
    if (!text || !play) return;
    Node* pic = kavren::findChildById<Node>(_content, kPictureId);
    // Positions are compared as they stand, so the layout must give picture, text and button the
    // same vertical origin.
    const float picBottom = pic ? pic->getPositionY() - anchorY(pic) * scaledHeight(pic) : 0;
    // The button's top edge, whatever its anchor.
    const float playLine = play->getPositionY() + (1 - anchorY(play)) * scaledHeight(play);
    text->setPositionY((picBottom + playLine) / 2);
    const float height = text->getContentSize().height;
    const float gap = picBottom - playLine - kTextGap;
    // With the picture's bottom at 400 and the button's top at 250, the text goes to 325 and the
    // gap is 140: a text 200 high is scaled to 0.7. It is never enlarged, a gap of 0 or less
    // scales it to 0, and a height of 0 skips the division.
    text->setScale(height > 0 && gap / height < 1 ? std::max(gap / height, 0.0f) : 1);
}

void SpecialPlayDialog::onExit() {
    kavren::DialogBase::onExit();
    // The background is dropped from the texture cache only on devices without ASTC support;
    // elsewhere this leaves it cached. The name is empty when no content was made.
    if (!_background.empty() && !Device::isAstcSupported())
        TextureCache::getInstance()->removeTextureForKey(_background);
}
