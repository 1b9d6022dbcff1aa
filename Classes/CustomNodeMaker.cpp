/*
 * Maps the game's layout type names to builder functions through one constant table, which the
 * lookup in makeCustomNode searches. A new type needs a row there and a matching array size.
 */
#include "Classes/CustomNodeMaker.h"

#include <array>

#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/GameFooter.h"
#include "Classes/MiniEventNoticeBoard.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/StageIndicator.h"
#include "Classes/ZindlePlayButton.h"
#include "bridge/Melvo.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

// "Version": the app's version after the localised word; "textSize" is read as text, so a
// number there gives size 0.
engine::Node* buildVersionLabel(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    // The label gets no parent here, and a missing "textSize" also gives size 0.
    return makeLabel(nullptr, L_STR("VERSION") + " " + melvo::getVersion(), getFloat(element, "textSize", 0),
                     getColor(element, "textColor"));
}

// One row per game type: {"Name", &Class::buildElement}.
constexpr std::array<ElementType, 8> kGameElementTypes{{
    {"StageIndicator", &StageIndicator::buildElement},
    {"Version", &buildVersionLabel},
    {"CoinHud", &CoinHud::buildElement},
    {"Daisy", &Daisy::buildElement},
    {"GameFooter", &GameFooter::buildElement},
    {"SpecialGameFooter", &SpecialGameFooter::buildElement},
    {"EventBoard", &MiniEventNoticeBoard::buildElement},
    {"ZindlePlayButton", &ZindlePlayButton::buildElement},
}};

}  // namespace

engine::Node* CustomNodeMaker::makeCustomNode(const nlohmann::json& element) {
    // The null parent is handed on to the builder, in keeping with the promise that the new node
    // is added nowhere.
    return buildFromTable(gameElementTypes(), *this, nullptr, element);
}

// The span points into a constant table with static lifetime, so callers may keep it.
std::span<const ElementType> CustomNodeMaker::gameElementTypes() { return kGameElementTypes; }

}  // namespace kavren
