#pragma once

// Vector and matrix types used throughout the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

// An axis-aligned rectangle: min corner and size. Units depend on the user
// (world units, canvas units or pixels); y grows upwards unless noted.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Integer rectangle in pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

// The overlap of two pixel rectangles (empty: zero width or height).
inline RectInt Intersect(const RectInt& a, const RectInt& b) {
    const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const int x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

// True when a pixel rectangle covers no pixel.
inline bool IsEmpty(const RectInt& r) {
    return r.width <= 0 || r.height <= 0;
}

// The smallest pixel rectangle holding both.
inline RectInt Union(const RectInt& a, const RectInt& b) {
    const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

// World-space axis-aligned bounds of a local rectangle (x/y) seen through a
// transform: the box around its four transformed corners.
inline Rect TransformedBounds(const Mat4& m, const Rect& local) {
    const Vec2 corners[4] = {
        {local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& c : corners) {
        Vec2 w(m * Vec4(c, 0, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
