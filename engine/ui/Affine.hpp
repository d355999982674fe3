#pragma once
// A 2D affine map (rotation, scale, translation) for placing widgets.

#include <cmath>

#include "engine/Math.hpp"

namespace engine {

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Maps a direction (no translation).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `o`: (this * o)(p) = this(o(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse map; a map that flattens everything inverts to the identity.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        const float ia = d * inv;
        const float ib = -b * inv;
        const float ic = -c * inv;
        const float id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// True when the map neither rotates nor shears.
    constexpr bool AxisAligned() const { return b == 0.0f && c == 0.0f; }

    static constexpr Affine2 Translate(Vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    /// Counter-clockwise by `degrees` in a y-up space.
    static Affine2 Rotate(float degrees) {
        if (degrees == 0.0f) return {};
        const float r = degrees * kDeg2Rad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }
};

}  // namespace engine
