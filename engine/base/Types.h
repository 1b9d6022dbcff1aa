/*
 * Supplies small structs that are copied by value and own no resources, with most of their
 * arithmetic usable in constant expressions. Rect is built from Vec2 and Size, and AffineTransform
 * maps points and rects from one coordinate space to another. The colour types convert from bytes
 * to floats through explicit constructors. Equality compares exactly, field by field, so computed
 * floats may need a tolerance instead.
 */
#pragma once
// Value types of the scene graph: points, sizes, rects, colours and 2D affine transforms.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Each axis is tested on its own and the limit is included, so the accepted area is a square:
    // with eps 1, an offset of (1, 1) passes although its length is about 1.41.
    bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};
using Point = Vec2;
// Defined after the struct because a type is incomplete inside its own body; inline lets many
// source files include the one definition.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// The origin is the corner with the smallest x and y as long as the size is not negative. The edge
// getters rely on this and do not reorder the edges.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so a point on the border shared by two adjacent rects is in
    // both. A rect with a negative width or height contains no point.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rects are apart only when one ends strictly before the other begins on some axis. Spans
    // 0 to 10 and 10 to 20 therefore intersect if the other axis overlaps too.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, so a colour without alpha does not become opaque through a silent conversion.
    constexpr explicit Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0 to 255 onto 0 to 1: a channel of 51 becomes 0.2. The float divisor avoids integer
    // division, which would give 0 for everything below 255.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr explicit Color4F(const Color3B& c, float a_ = 1)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, which is what an empty initialiser yields.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`
    constexpr AffineTransform concat(const AffineTransform& first) const {
        return {a * first.a + c * first.b,   b * first.a + d * first.b,
                a * first.c + c * first.d,   b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform invert() const {
        float det = a * d - b * c;
        // A zero determinant means the transform flattens the plane and has no inverse; the result
        // is then the identity.
        if (det == 0) return {};
        float inv = 1.0f / det;
        // The translation is carried back through the inverted matrix. Scale 2 with tx 10 inverts
        // to scale 0.5 with tx -5, so 16 returns to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed because rotation or skew can make any of them the extreme one.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    // The result is the upright box around the mapped corners, never with a negative size, even
    // after a mirror. A quarter turn with b = 1 and c = -1 takes the 2 by 1 rect at (0, 0) to a 1
    // by 2 rect at (-1, 0). At other angles the box is larger than the shape itself.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
