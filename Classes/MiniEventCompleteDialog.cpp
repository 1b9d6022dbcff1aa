#include "Classes/MiniEventCompleteDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "engine/base/Log.h"
#include "framework/base/Kavren.h"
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
    Node* content =
        minievent::makeEventLayout("MiniEventCompleteDialog", kLayout, {{"bg", event->getResource(MiniEvent::kResBackground)}});
    if (!content) return;
    for (const char* id : {"btn_close", "btn_ok"}) {
        auto* button = minievent::requiredChild<kavren::FlatButton>(content, "MiniEventCompleteDialog", kLayout, id);
        if (!button) return;
        button->setCallBack([this] { reportAndDismiss(); });
    }
    _content = content;
    _built = true;

    minievent::addEventText(content, "EVENT_COMPLETED", kTextSize, kTextWidth, kTextBelowCentre);

    Stats::onEvent("Evt_complete", {{"round", event->getClaimedSteps()}, {"countLv", event->getLevelsPlayed()}});
    Sounds::playEffect(Sounds::kSfxEventDone);
}
