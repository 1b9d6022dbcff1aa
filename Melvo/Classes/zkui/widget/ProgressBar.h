#pragma once
// The kit's progress bar: a nine-slice background holding a horizontal bar timer, a count-up text
// ("%d/%d", "%d%%" or none) and, optionally, an endless particle riding on the bar's head.
// Values above the maximum show as the maximum; a maximum of 0 or less shows an empty bar and 0 %.
// A progress whose duration is 0 or less jumps to its target once its delay ends. Made through
// kavren::make with init(json) (layout element "ProgressBar") or init(bar, background, insets).
// Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sprite/Scale9Sprite.h"
#include "framework/layout/ElementTypes.h"

namespace engine {
class Label;
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

namespace kavren {
class ScoreController;
}

namespace zkui {

class ProgressBar : public engine::Scale9Sprite {
public:
    enum TextFormat : int { kFormatNone = 0, kFormatNumber = 1, kFormatPercent = 2 };

    ProgressBar() = default;
    ~ProgressBar() override = default;
    std::string getDescription() const override { return "ProgressBar"; }

    // "img", "bg", "bgRect", then "textSize", "textColor", "format", "outlineColor"/"outlineSize".
    virtual bool init(const nlohmann::json& element);
    virtual bool init(const std::string& barImage, const std::string& backgroundFrame,
                      const engine::Rect& capInsets);
    using engine::Scale9Sprite::init;

    void setContentSize(const engine::Size& size) override;

    void setValue(int value, int max);
    void setValueTextOnly(int value, int max);
    void setMaxValue(int max);
    void setCurValue(int value);
    void progressToWithDuration(int value, float duration, float delay, bool countUp);
    void progressTo(int value, float delay, bool countUp) { progressToWithDuration(value, 0.3f, delay, countUp); }

    void setTextSize(float size);
    void setTextColor(const engine::Color4B& color);
    void setTextOutline(const engine::Color4B& color, int width);
    void setTextFormat(int format);
    void setTextVisible(bool visible);
    void setProgressLabelZOrder(int z);
    void setParticle(const std::string& plist);

    int getMaxValue() const { return _maxValue; }
    int getTargetValue() const { return _targetValue; }
    int getShownValue() const { return _shownValue; }
    int getTextFormat() const { return _textFormat; }
    engine::Label* getLabel() const { return _label; }
    engine::ProgressTimer* getBarTimer() const { return _barTimer; }
    engine::ParticleSystem* getParticle() const { return _particle; }

    // The "ProgressBar" element: a new bar added to no parent, or null.
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

protected:
    void updateText();
    void placeParticle();
    // Percentage for `value` against the maximum: 0 when the maximum is not positive.
    float percentFor(int value) const;
    engine::Vec2 headPosition(float percent) const;

    engine::ProgressTimer* _barTimer = nullptr;
    engine::Label* _label = nullptr;
    engine::ParticleSystem* _particle = nullptr;
    kavren::ScoreController* _counter = nullptr;
    int _maxValue = 10;
    int _targetValue = 0;
    int _shownValue = 0;
    int _textFormat = kFormatNumber;
};

}  // namespace zkui
