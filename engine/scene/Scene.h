#pragma once
// The root of a screen: a node the size of the visible area.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override { return "Scene"; }

protected:
    Scene() = default;
};

// A full-area fill of one colour.
class LayerColor : public Node {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    std::string getDescription() const override { return "LayerColor"; }
    Color4B getFillColor() const { return Color4B(_displayedColor, _displayedOpacity); }

protected:
    LayerColor() = default;
};

// A fill from a start colour to an end colour along a direction vector.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using LayerColor::initWithColor;

public:
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);
    std::string getDescription() const override { return "LayerGradient"; }

    void setStartColor(const Color3B& c) { _startColor = Color4B(c, _startColor.a); }
    void setEndColor(const Color3B& c) { _endColor = Color4B(c, _endColor.a); }
    void setStartOpacity(uint8_t a) { _startColor.a = a; }
    void setEndOpacity(uint8_t a) { _endColor.a = a; }
    Color4B getStartColor() const { return _startColor; }
    Color4B getEndColor() const { return _endColor; }
    void setVector(const Vec2& v) { _vector = v; }
    const Vec2& getVector() const { return _vector; }

protected:
    LayerGradient() = default;
    Color4B _startColor = Color4B::BLACK, _endColor = Color4B::BLACK;
    Vec2 _vector{0, -1};
};

}  // namespace engine
