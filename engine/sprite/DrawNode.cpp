/*
 * Records shapes as primitives and answers whether a point lies on one of the filled ones. The
 * draw calls all end in add(), directly or through addRound(), which stamps the current line width
 * and appends to a single list in call order. draw() paints nothing: it only reports the node to
 * the render texture being filled, which later asks containsPoint() what its picture covers. That
 * question reads the list as it is then, so shapes added or cleared after draw() change the
 * answer.
 */
#include "engine/sprite/DrawNode.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/sprite/RenderTexture.h"

namespace engine {

namespace {
// Even-odd rule over the polygon's edges.
bool insidePolygon(const std::vector<Vec2>& poly, const Vec2& p) {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested without
    // repeating the first point. With no points the start value of j wraps, but the loop never
    // runs and the result is false.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // An edge counts when its ends lie on different sides of p.y and it crosses that height to
        // the right of p. The first test also keeps horizontal edges away from the division. For
        // the square (0,0) (10,0) (10,10) (0,10) and p (5,5), the left edge crosses at x 0 and is
        // ignored, the right one at x 10 toggles once: inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The corners may come in any order, since min and max sort each axis; points on the border count
// as inside.
bool insideBox(const Vec2& a, const Vec2& b, const Vec2& p) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

bool insideEllipse(const Vec2& centre, float rx, float ry, const Vec2& p) {
    // A zero or negative radius covers nothing, and the division below never meets zero.
    if (rx <= 0 || ry <= 0) return false;
    float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
    // Scaled to a unit circle: with radii 4 and 2, a point 2 right and 1 up of the centre gives
    // 0.25 + 0.25 = 0.5, inside.
    return dx * dx + dy * dy <= 1;
}
}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    auto* d = new DrawNode();
    return autoreleasedIf(d, d->init(lineWidth));
}

bool DrawNode::init(float lineWidth) {
    _lineWidth = lineWidth;
    return true;
}

// The returned reference lets the caller fill in the fields special to its kind. It points into
// the vector, so it must be used before the next add(), which may move the elements.
DrawNode::Primitive& DrawNode::add(Kind kind, std::vector<Vec2> points, const Color4F& color, bool filled) {
    Primitive p;
    p.kind = kind;
    p.points = std::move(points);
    p.color = color;
    p.lineWidth = _lineWidth;
    p.filled = filled;
    _primitives.push_back(std::move(p));
    return _primitives.back();
}

DrawNode::Primitive& DrawNode::addRound(Kind kind, const Vec2& center, float radius, float angle, unsigned segments,
                                        const Vec2& scale, const Color4F& color) {
    // Of the round kinds only Circle is an outline; SolidCircle and Dot are filled and so count in
    // containsPoint().
    auto& p = add(kind, {center}, color, kind != Kind::Circle);
    p.radius = radius;
    p.angle = angle;
    p.segments = segments;
    p.scale = scale;
    return p;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    add(Kind::Line, {from, to}, color, false);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    add(Kind::Rect, {origin, dest}, color, false);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    add(Kind::SolidRect, {origin, dest}, color, true);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count <= 0) return;
    // A fill with zero alpha leaves only the border, so such a polygon is recorded as not filled
    // and covers no point. The pointer pair copies the corners, so the caller's array need not
    // outlive the call.
    auto& p = add(Kind::Polygon, {vertices, vertices + count}, fillColor, fillColor.a > 0);
    p.borderWidth = borderWidth;
    p.borderColor = borderColor;
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    if (!vertices || count <= 0) return;
    add(Kind::SolidPoly, {vertices, vertices + count}, color, true);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    add(Kind::Triangle, {p1, p2, p3}, color, true);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    addRound(Kind::Circle, center, radius, angle, segments, {scaleX, scaleY}, color).lineToCenter = drawLineToCenter;
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color) {
    addRound(Kind::SolidCircle, center, radius, angle, segments, {scaleX, scaleY}, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // The unit scale makes containsPoint() test a dot as a plain circle of its radius.
    addRound(Kind::Dot, position, radius, 0, 0, {1, 1}, color);
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& dest, unsigned segments,
                              const Color4F& color) {
    add(Kind::QuadBezier, {origin, control, dest}, color, false).segments = segments;
}

// Any one filled primitive is enough, whatever the order or colour. Round shapes are tested as
// exact ellipses, so angle and segments have no influence here.
bool DrawNode::containsPoint(const Vec2& q) const {
    for (const auto& p : _primitives) {
        if (!p.filled) continue;
        switch (p.kind) {
            case Kind::SolidRect:
                if (insideBox(p.points[0], p.points[1], q)) return true;
                break;
            case Kind::Polygon:
            case Kind::SolidPoly:
            case Kind::Triangle:
                if (insidePolygon(p.points, q)) return true;
                break;
            case Kind::SolidCircle:
            case Kind::Dot:
                if (insideEllipse(p.points[0], p.radius * p.scale.x, p.radius * p.scale.y, q)) return true;
                break;
            // Lines, outlines and curves are recorded as not filled and were already skipped
            // above.
            default:
                break;
        }
    }
    return false;
}

void DrawNode::draw() { RenderTexture::noteDrawn(this); }

}  // namespace engine
