#include "Classes/MiniEventCompleteDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/AppConfig.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "engine/base/Log.h"
#include "framework/base/Kavren.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

MiniEventCompleteDialog::~MiniEventCompleteDialog() = default;

bool MiniEventCompleteDialog::init() { return DialogBase::init(0) && _built; }

void MiniEventCompleteDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;
    setOpacity(_bgOpacity);
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    auto event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!event) {
        log(LogLevel::Warn, "MiniEventCompleteDialog: no event");
        return;
    }
    Node* content = kavren::makeNodeWithXml(nullptr, kLayout, {{"bg", event->getResource(MiniEvent::kResBackground)}});
    if (!content) {
        log(LogLevel::Warn, std::string("MiniEventCompleteDialog: layout \"") + kLayout + "\" did not build");
        return;
    }
    for (const char* id : {"btn_close", "btn_ok"}) {
        auto* button = kavren::findChildById<kavren::FlatButton>(content, id);
        if (!button) {
            log(LogLevel::Warn, std::string("MiniEventCompleteDialog: no \"") + id + "\" in " + kLayout);
            return;
        }
        button->setCallBack([this] {
            RefPtr<MiniEventCompleteDialog> self(this);
            report();
            dismiss();
        });
    }
    _content = content;
    _built = true;

    kavren::RichTextStyle style;
    style.font = defaultFontName();
    style.size = 34;
    style.color = "#666666";
    kavren::RichTextStyle highlight;
    highlight.color = "#35AB09";
    if (RichText* text = kavren::makeRichText(content, kavren::L_STR("EVENT_COMPLETED"), style, {{"R", highlight}})) {
        text->setName("label_desc");
        text->setContentSize(Size(kTextWidth, 0));
        text->formatText();
        text->setAnchorPoint({0.5f, 0.5f});
        kavren::Align(text).centerX().centerY(-kTextBelowCentre);
    }

    Stats::onEvent("Evt_complete", {{"round", event->getClaimedSteps()}, {"countLv", event->getLevelsPlayed()}});
    Sounds::playEffect(Sounds::kSfxEventDone);
}

void MiniEventCompleteDialog::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<MiniEventCompleteDialog> self(this);
    DialogBase::onTouchEnded(touch, event);
    if (isDismissing()) report();
}

void MiniEventCompleteDialog::onKeyReleased(KeyCode code, Event* event) {
    RefPtr<MiniEventCompleteDialog> self(this);
    DialogBase::onKeyReleased(code, event);
    if (isDismissing()) report();
}

void MiniEventCompleteDialog::report() {
    if (_reported) return;
    _reported = true;
    notifyCallback(0);
}
