#pragma once
// A big black praise word above the centre of the screen, picked at random from the word list of
// its type (the words stand as they are, not translated). Bold, size 72, Nunito where it can
// draw the language, else the platform's bold font. Callers restyle and move it as they like.
// Made with `kavren::make<CongratsWord>(parent[, type])`. Main thread.
#include <string>
#include <vector>

#include "engine/label/Label.h"

namespace zkui {

class CongratsWord : public engine::Label {
public:
    // Any value other than 1 and 2 takes the general list.
    enum Type : int { kGeneral = 0, kTopPraise = 1, kNearMiss = 2 };

    static constexpr float kFontSize = 72;

    CongratsWord() = default;
    std::string getDescription() const override { return "CongratsWord"; }

    bool init() override { return init(kGeneral); }
    virtual bool init(Type type);
};

// The words of a type's list.
const std::vector<std::string>& getCongrats(CongratsWord::Type type);
// A word of the type's list, uniform over the list (engine random).
std::string getRandomCongrats(CongratsWord::Type type);

}  // namespace zkui
