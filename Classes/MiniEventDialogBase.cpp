#include "Classes/MiniEventDialogBase.h"

#include "Classes/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/label/RichText.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/StringTables.h"

using namespace engine;

void MiniEventDialogBase::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<MiniEventDialogBase> self(this);
    DialogBase::onTouchEnded(touch, event);
    if (isDismissing()) reportOnce();
}

void MiniEventDialogBase::onKeyReleased(KeyCode code, Event* event) {
    RefPtr<MiniEventDialogBase> self(this);
    DialogBase::onKeyReleased(code, event);
    if (isDismissing()) reportOnce();
}

void MiniEventDialogBase::reportOnce() {
    if (_reported) return;
    _reported = true;
    notifyCallback(0);
}

void MiniEventDialogBase::reportAndDismiss() {
    RefPtr<MiniEventDialogBase> self(this);
    reportOnce();
    dismiss();
}

namespace minievent {

Node* makeEventLayout(const char* dialog, const char* layout, const nlohmann::json& params) {
    Node* content = kavren::makeNodeWithXml(nullptr, layout, params);
    if (!content) log(LogLevel::Warn, std::string(dialog) + ": layout \"" + layout + "\" did not build");
    return content;
}

void logMissingId(const char* dialog, const char* layout, const char* id) {
    log(LogLevel::Warn, std::string(dialog) + ": no \"" + id + "\" in " + layout);
}

RichText* addEventText(Node* content, const std::string& key, float size, float width, float belowCentre) {
    kavren::RichTextStyle style;
    style.font = defaultFontName();
    style.size = size;
    style.color = MiniEventDialogBase::kTextColour;
    kavren::RichTextStyle highlight;
    highlight.color = MiniEventDialogBase::kHighlightColour;
    RichText* text = kavren::makeRichText(content, kavren::L_STR(key), style, {{"R", highlight}});
    if (!text) return nullptr;
    text->setName("label_desc");
    text->setContentSize(Size(width, 0));
    text->formatText();
    text->setAnchorPoint({0.5f, 0.5f});
    kavren::Align(text).centerX().centerY(-belowCentre);
    return text;
}

}  // namespace minievent
