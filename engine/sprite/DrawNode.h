#pragma once
// A node of drawn shapes: lines, rectangles, polygons, triangles, circles, dots and curves in the
// node's own space. Nothing is rasterised; every call is recorded as a primitive (its kind, the
// points as given, colours, line width) that tests and the host read back. clear() forgets them.
// Lines, outlines and curves take the line width current when they are drawn.
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;

    enum class Kind { Line, Rect, SolidRect, Polygon, SolidPoly, Triangle, Circle, SolidCircle, Dot, QuadBezier };

    // Points as the call gave them: line (from, to); rects (origin, dest); polygons and
    // triangles their corners; circles and dots (centre); a quadratic curve (origin, control,
    // dest). `filled` says whether the shape covers an area (its fill colour is `color`).
    struct Primitive {
        Kind kind = Kind::Line;
        std::vector<Vec2> points;
        Color4F color;
        float lineWidth = 0;
        bool filled = false;
        Color4F borderColor;
        float borderWidth = 0;
        float radius = 0;
        float angle = 0;
        unsigned segments = 0;
        Vec2 scale{1, 1};
        bool lineToCenter = false;
    };

    static DrawNode* create(float lineWidth = kDefaultLineWidth);
    DrawNode() = default;
    virtual bool init(float lineWidth);
    bool init() override { return init(kDefaultLineWidth); }

    std::string getDescription() const override { return "DrawNode"; }
    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color) {
        drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
    }
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
        drawSolidCircle(center, radius, angle, segments, 1, 1, color);
    }
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& dest, unsigned segments,
                        const Color4F& color);
    void clear() { _primitives.clear(); }

    const std::vector<Primitive>& getPrimitives() const { return _primitives; }
    // Whether a point of the node's space lies on a filled shape (lines have no area).
    bool containsPoint(const Vec2& localPoint) const;

    void draw() override;

private:
    Primitive& add(Kind kind, std::vector<Vec2> points, const Color4F& color, bool filled);
    Primitive& addRound(Kind kind, const Vec2& center, float radius, float angle, unsigned segments,
                        const Vec2& scale, const Color4F& color);

    float _lineWidth = kDefaultLineWidth;
    std::vector<Primitive> _primitives;
};

}  // namespace engine
