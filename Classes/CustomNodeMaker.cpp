#include "Classes/CustomNodeMaker.h"

#include <array>

#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/GameFooter.h"
#include "Classes/StageIndicator.h"
#include "Classes/ZindlePlayButton.h"

namespace kavren {

namespace {

// One row per game type: {"Name", &Class::buildElement}.
constexpr std::array<ElementType, 5> kGameElementTypes{{
    {"CoinHud", &CoinHud::buildElement},
    {"Daisy", &Daisy::buildElement},
    {"GameFooter", &GameFooter::buildElement},
    {"StageIndicator", &StageIndicator::buildElement},
    {"ZindlePlayButton", &ZindlePlayButton::buildElement},
}};

}  // namespace

engine::Node* CustomNodeMaker::makeCustomNode(const nlohmann::json& element) {
    return buildFromTable(gameElementTypes(), *this, nullptr, element);
}

std::span<const ElementType> CustomNodeMaker::gameElementTypes() { return kGameElementTypes; }

}  // namespace kavren
