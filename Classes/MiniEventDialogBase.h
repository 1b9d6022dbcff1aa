#pragma once
// What the mini event's guide and completion dialog share: result 0 reported once, whichever way
// the dialog closes (a button, a touch outside, the back key), and the event's grey text with its
// green "R" spans. `makeEventLayout` builds any of the event's layouts (the rules page's too).
// Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"

namespace engine {
class RichText;
}

class MiniEventDialogBase : public kavren::DialogBase {
public:
    static constexpr const char* kTextColour = "#666666";
    static constexpr const char* kHighlightColour = "#35AB09";

    // The base's handling first; a dismissal it started reports result 0.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

protected:
    // Result 0 the first time only.
    void reportOnce();
    // Reports result 0, then dismisses: what the dialogs' close buttons do.
    void reportAndDismiss();

private:
    bool _reported = false;
};

namespace minievent {

// The layout with its parameters, or null with a log line naming `dialog` when it does not build.
engine::Node* makeEventLayout(const char* dialog, const char* layout, const nlohmann::json& params);
void logMissingId(const char* dialog, const char* layout, const char* id);
// The node of layout id `id` under `content`, or null with a log line naming `dialog`.
template <class T>
T* requiredChild(engine::Node* content, const char* dialog, const char* layout, const char* id) {
    T* node = kavren::findChildById<T>(content, id);
    if (!node) logMissingId(dialog, layout, id);
    return node;
}
// L_STR(key) as rich text on `content`, `size` points in the default font, `width` wide, centred
// horizontally and `belowCentre` under the content's vertical centre; named "label_desc".
engine::RichText* addEventText(engine::Node* content, const std::string& key, float size, float width, float belowCentre);

}  // namespace minievent
