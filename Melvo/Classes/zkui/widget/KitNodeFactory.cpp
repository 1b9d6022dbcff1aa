/*
 * Ties the type names used in layouts to the functions that build them, in one constant table. The
 * same table serves makeNode() here and whoever asks for it through kitElementTypes().
 */
#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"

#include "Melvo/Classes/zkui/widget/CountdownClock.h"
#include "Melvo/Classes/zkui/widget/HpWidget.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "framework/layout/NodeMaker.h"

namespace zkui {

namespace {

// Each name must match the element's "type" string; a type without a row here is not built by
// makeNode().
constexpr kavren::ElementType kKitElementTypes[] = {
    {"UnifiedButton", &UnifiedButton::buildElement},
    {"ToggleButton", &ToggleButton::buildElement},
    {"PriceButton", &PriceButton::buildElement},
    {"ProgressBar", &ProgressBar::buildElement},
    {"HP", &HpWidget::buildElement},
    {"CountdownClock", &CountdownClock::buildElement},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const kavren::ElementType> kitElementTypes() { return kKitElementTypes; }

engine::Node* makeNode(engine::Node* parent, const nlohmann::json& element) {
    kavren::TableNodeMaker maker;
    return kavren::buildFromTable(kitElementTypes(), maker, parent, element);
}

}  // namespace zkui
