/*
 * Holds the one set of replaceable game services and forwards the lower layers' shorthand calls to
 * whatever is installed at that moment.
 */
#include "framework/base/GameLinks.h"

namespace kavren {

GameLinks& gameLinks() {
    static GameLinks links;
    return links;
}

// Assigns into the same object, so references from gameLinks() stay valid, while the ownEngine
// functions become empty again.
void resetGameLinks() { gameLinks() = GameLinks{}; }

void sendEvent(const std::string& name) { gameLinks().analytics.onEvent(name); }
void sendEvent(const std::string& name, const nlohmann::json& params) {
    gameLinks().analytics.onEventWithParams(name, params);
}
void playEffect(EffectSound effect) { gameLinks().playEffect(effect); }
bool shouldUseTTF() { return gameLinks().fonts.shouldUseTTF(); }
std::string defaultFontName() { return gameLinks().fonts.defaultFontName(); }
std::string defaultBoldFontName() { return gameLinks().fonts.defaultBoldFontName(); }
std::string defaultTTFFontName() { return gameLinks().fonts.defaultTTFFontName(); }
std::string defaultBoldTTFFontName() { return gameLinks().fonts.defaultBoldTTFFontName(); }

}  // namespace kavren
