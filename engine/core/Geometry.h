/*
 * Supplies the small value types and angle conversions that positions, boxes and colours are
 * computed with. Arithmetic returns new values; only the compound Vec2 operators change their left
 * operand. A rectangle is stored as corner plus size and its other edges are worked out on each
 * call, so changing either field needs no further update. Nothing here holds shared state.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or a vector in design units (origin bottom-left, y up).
struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor must not be 0: float division would give infinities or NaN, which then spread
    // through later sums.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(const Vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Compares the floats exactly, without tolerance, so two results computed in different ways
    // may differ.
    constexpr bool operator==(const Vec2& other) const = default;

    constexpr float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // Positive when other lies counter-clockwise from this vector: (1, 0) with (0, 1) gives 1, the
    // reverse gives -1.
    constexpr float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // Enough for comparing lengths, and spares the square root.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    // The unit vector of the same direction; the zero vector stays zero.
    Vec2 normalized() const
    {
        const float len = length();
        // The length test keeps the zero vector from being divided by 0. (3, 4) has length 5 and
        // becomes (0.6, 0.8).
        return len > 0.0F ? Vec2{x / len, y / len} : Vec2{};
    }
    // Angle from the +x axis in radians, counter-clockwise (atan2).
    float angle() const { return std::atan2(y, x); }
};

constexpr Vec2 operator*(float factor, const Vec2& v) { return v * factor; }

struct Size {
    float width = 0.0F;
    float height = 0.0F;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr Size operator+(const Size& other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(const Size& other) const { return {width - other.width, height - other.height}; }
    constexpr bool operator==(const Size& other) const = default;
    constexpr Vec2 toVec2() const { return {width, height}; }
};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    // Expected not to be negative: a negative width puts getMaxX() left of getMinX(), and
    // containsPoint() then accepts no point.
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5F; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5F; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr bool operator==(const Rect& other) const = default;

    // Edges included.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& other) const
    {
        // Tests for a gap on either axis and negates it, so rectangles that only touch count as
        // intersecting: x ranges 0 to 10 and 10 to 20 meet at 10.
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
                 other.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const
    {
        // An empty rectangle still counts as a point at its origin. {10, 10, 5, 5} joined with a
        // default Rect gives {0, 0, 15, 15}, so a union should start from a real member and not
        // from Rect().
        const float minX = std::fmin(getMinX(), other.getMinX());
        const float minY = std::fmin(getMinY(), other.getMinY());
        const float maxX = std::fmax(getMaxX(), other.getMaxX());
        const float maxY = std::fmax(getMaxY(), other.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// 8-bit colour channels, as the fade and tint actions use them.
struct Color3B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    constexpr bool operator==(const Color3B& other) const = default;

    // White is the neutral value when colours are multiplied, so it also serves as "no tint".
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;
    constexpr bool operator==(const Color4B& other) const = default;
};

constexpr float kPi = 3.14159265358979323846F;
// 90 degrees gives about 1.5708. The sign is kept, so a clockwise angle has to be negated by the
// caller where counter-clockwise is expected.
constexpr float degreesToRadians(float degrees) { return degrees * kPi / 180.0F; }
constexpr float radiansToDegrees(float radians) { return radians * 180.0F / kPi; }

} // namespace engine
