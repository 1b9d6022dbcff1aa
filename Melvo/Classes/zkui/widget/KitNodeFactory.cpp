#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"

#include <string_view>

#include "Melvo/Classes/zkui/widget/CountdownClock.h"
#include "Melvo/Classes/zkui/widget/HpWidget.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "framework/layout/ElementTypes.h"

namespace zkui {

namespace {

struct KitType {
    std::string_view name;
    engine::Node* (*build)(engine::Node* parent, const nlohmann::json& element) = nullptr;
};

// One row per kit type; the builders live beside their classes.
constexpr KitType kKitTypes[] = {
    {"UnifiedButton", &UnifiedButton::buildElement},
    {"ToggleButton", &ToggleButton::buildElement},
    {"PriceButton", &PriceButton::buildElement},
    {"ProgressBar", &ProgressBar::buildElement},
    {"HP", &HpWidget::buildElement},
    {"PriceButton", &PriceButton::buildElement},
    {"CountdownClock", &CountdownClock::buildElement},
};

}  // namespace

engine::Node* makeNode(engine::Node* parent, const nlohmann::json& element) {
    const std::string type = kavren::elementType(element);
    for (const KitType& row : kKitTypes)
        if (row.name == type) return row.build(parent, element);
    return nullptr;
}

}  // namespace zkui
