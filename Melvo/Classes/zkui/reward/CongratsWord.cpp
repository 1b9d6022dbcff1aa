/*
 * Picks a random praise word from a fixed list and sets it up as a black label above the screen's
 * centre.
 */
#include "Melvo/Classes/zkui/reward/CongratsWord.h"

#include "engine/base/Random.h"
#include "framework/base/GameLinks.h"
#include "framework/layout/Align.h"

namespace zkui {

const std::vector<std::string>& getCongrats(CongratsWord::Type type) {
    // The lists are built once, on the first call, and live until the program ends, so the
    // returned references stay valid.
    static const std::vector<std::string> top = {"GENIUS!", "UNBELIEVABLE!", "MARVELOUS!", "STUNNING!", "SPLENDID!"};
    static const std::vector<std::string> nearMiss = {"ALMOST THERE!", "SO CLOSE!", "PRETTY CLOSE!"};
    static const std::vector<std::string> general = {"EXCELLENT!", "AWESOME!",   "LOVELY!",
                                                      "PERFECT!",   "BRILLIANT!", "WONDERFUL!"};
    switch (type) {
        case CongratsWord::kTopPraise: return top;
        case CongratsWord::kNearMiss: return nearMiss;
        default: return general;
    }
}

std::string getRandomCongrats(CongratsWord::Type type) {
    const auto& words = getCongrats(type);
    // Both bounds are inclusive: five words give indices 0 to 4. A list must not be empty, or
    // size() - 1 would wrap around.
    return words[engine::randomInt<size_t>(0, words.size() - 1)];
}

bool CongratsWord::init(Type type) {
    const std::string word = getRandomCongrats(type);
    const bool ready = kavren::shouldUseTTF()
                           ? initWithTTF(engine::TTFConfig(kavren::defaultBoldFontName(), kFontSize, 0, true), word)
                           : initWithSystemFont(word, std::string(kavren::kSystemBoldFontName), kFontSize);
    if (!ready) return false;
    setTextColor(engine::Color4B::BLACK);
    const engine::Size visible = kavren::getVisibleSize();
    // On a visible height of 1920 the word sits at 960 + 450 = 1410.
    setPosition(visible.width / 2, visible.height / 2 + 450);
    return true;
}

}  // namespace zkui
