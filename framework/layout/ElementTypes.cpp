/*
 * Turns the "type" string of a layout element into the function that makes its node. Lookups scan
 * a table row by row, and a miss gives null without logging, so a caller can try one table after
 * another. The framework's own table is constant, while two further tables are kept as spans that
 * stay empty until installElementTables() sets them.
 */
#include "framework/layout/ElementTypes.h"

#include "framework/layout/containers/LayoutRow.h"
#include "framework/layout/containers/Padding.h"
#include "framework/layout/containers/TextWidget.h"
#include "framework/layout/containers/WrapContent.h"
#include "framework/layout/elements/ButtonElement.h"
#include "framework/layout/elements/ClipElement.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/layout/elements/KavrenProgressTimer.h"
#include "framework/layout/elements/LayerElements.h"
#include "framework/layout/elements/NodeElements.h"
#include "framework/layout/elements/SpineElement.h"
#include "framework/layout/elements/TextElements.h"
#include "framework/layout/elements/WidgetElements.h"
#include "framework/widget/BgSprite.h"
#include "framework/widget/CircularProgress.h"
#include "framework/widget/RepeatSprite.h"
#include "framework/widget/ScoreController.h"
#include "framework/widget/ShallowTouches.h"
#include "framework/widget/TextField.h"
#include "framework/widget/calendar/CalendarView.h"
#include "framework/widget/views/EmbedScrollView.h"

namespace kavren {

namespace {

// One row per framework type: {"Name", &Class::buildElement}. The types whose classes are not
// built yet have no row: they make nothing, like any unknown type.
constexpr ElementType kCommonElementTypes[] = {
    {"Container", &buildContainerElement},
    {"Widget", &buildWidgetElement},
    {"Color", &buildColorElement},
    {"GradientColor", &buildGradientColorElement},
    {"Gradient", &buildGradientElement},
    {"Rect", &buildRectElement},
    {"Label", &buildLabelElement},
    {"BMFont", &buildBMFontElement},
    {"RichText", &buildRichTextElement},
    {"Button", &buildButtonElement},
    {"Sprite", &buildSpriteElement},
    {"BgSprite", &BgSprite::buildElement},
    {"RepeatSprite", &RepeatSprite::buildElement},
    {"Scale9", &buildScale9Element},
    {"Particle", &buildParticleElement},
    {"Spine", &buildSpineElement},
    {"Clip", &buildClipElement},
    {"Line", &buildLineElement},
    {"Row", &LayoutRow::buildElement},
    {"Column", &buildContainerElement},
    {"Padding", &Padding::buildElement},
    {"WrapContent", &WrapContent::buildElement},
    {"TextWidget", &TextWidget::buildElement},
    {"Layout", &buildLayoutElement},
    {"ListView", &buildListViewElement},
    {"ScrollView", &EmbedScrollView::buildElement},
    {"CheckBox", &buildCheckBoxElement},
    {"Input", &TextField::buildElement},
    {"EditBox", &buildEditBoxElement},
    {"Calendar", &CalendarView::buildElement},
    {"ProgressTimer", &KavrenProgressTimer::buildElement},
    {"CircularProgress", &CircularProgress::buildElement},
    {"ShallowTouches", &ShallowTouches::buildElement},
    {"ScoreController", &ScoreController::buildElement},
};

}  // namespace

// The view is copied into a string here, so the result may outlive the element.
std::string elementType(const nlohmann::json& element) { return std::string(elementTypeName(element)); }

std::string_view elementTypeName(const nlohmann::json& element) {
    if (!element.is_object()) return {};
    auto it = element.find("type");
    if (it == element.end() || !it->is_string()) return {};
    // A reference to the string stored inside the element, so the view stays valid after the
    // return; a string copied out here would die with the function.
    return it->get_ref<const std::string&>();
}

// The first matching row wins, so a second row with the same name would never be reached.
ElementBuilder findElementType(std::span<const ElementType> table, std::string_view type) {
    for (const ElementType& row : table)
        if (row.name == type) return row.build;
    // An element without a usable type arrives here as "", which matches no row of the common
    // table.
    return nullptr;
}

engine::Node* buildFromTable(std::span<const ElementType> table, NodeMaker& maker, engine::Node* parent,
                             const nlohmann::json& element) {
    ElementBuilder build = findElementType(table, elementTypeName(element));
    // Null means either that no row matched or that the builder made nothing. makeNode() treats
    // both alike and goes on to its next source.
    return build ? build(maker, parent, element) : nullptr;
}

std::span<const ElementType> commonElementTypes() { return kCommonElementTypes; }

namespace {

// The spans only point at the rows and own nothing.
struct InstalledTables {
    std::span<const ElementType> game;
    std::span<const ElementType> kit;
};

// The static is created on the first call, so installing works even while other globals are still
// being initialised.
InstalledTables& installedTables() {
    static InstalledTables tables;
    return tables;
}

}  // namespace

void installElementTables(std::span<const ElementType> game, std::span<const ElementType> kit) {
    // Both spans are replaced together: passing an empty one drops the table installed before.
    installedTables() = {game, kit};
}

// The span is returned by value, so a caller that keeps it does not see a later install.
std::span<const ElementType> installedGameTypes() { return installedTables().game; }
std::span<const ElementType> installedKitTypes() { return installedTables().kit; }

}  // namespace kavren
