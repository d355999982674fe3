/*
 * Draws a widget as a whole sprite, a nine-part sliced sprite or a partly filled shape, or in
 * plain colour when no sprite is named. SetSprite only records names; the lookup happens at the
 * first GetSprite and its result is kept until the next SetSprite. Draw works out the resolution
 * the sprite is needed at, gives up for this call if RequireSprite refuses, and then hands over to
 * the routine for the image type. Fills are outlined by FillShape in a unit square with y up, and
 * DrawFilled maps that outline to both the widget and the sprite.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprites.hpp"

namespace engine {
namespace {

constexpr float kEps = 1e-5f;

/// Where a ray from `c` at `degrees` (y up) leaves the unit square.
Vec2 RayToSquare(Vec2 c, float degrees) {
    const Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    // The ray stops at the nearest edge it moves towards: from (0.5, 0.5) at 0 degrees t is 0.5
    // and it leaves at (1, 0.5). Components under kEps are ignored, because from corner (0, 0) at
    // 90 degrees a cosine rounded just below zero would give t = 0 and keep the point at the
    // corner.
    float t = 1e9f;
    if (d.x > kEps) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -kEps) t = std::min(t, -c.x / d.x);
    if (d.y > kEps) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -kEps) t = std::min(t, -c.y / d.y);
    return {Clamp01(c.x + d.x * t), Clamp01(c.y + d.y * t)};
}

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its argument, so -90 has to be brought round to 270.
    return a < 0.0f ? a + 360.0f : a;
}

/// The pie of the unit square seen from `centre`, from `start` degrees turning by `sweep`.
void Pie(Vec2 centre, float start, float sweep, bool clockwise, std::vector<Vec2>& out) {
    // The outline begins with the centre because DrawFilled fans its triangles from the first
    // point. From (0.5, 0.5), starting at 90 and sweeping 90 clockwise, it is the centre, (0.5,
    // 1), the corner (1, 1) and (1, 0.5).
    out.push_back(centre);
    out.push_back(RayToSquare(centre, start));
    // The square's corners inside the sweep, in the order the sweep meets them.
    std::pair<float, Vec2> corners[4];
    int n = 0;
    for (const Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 v = k - centre;
        // A centre that is itself a corner has no direction to that corner, and is in the outline
        // already.
        if (v.Length() < kEps) continue;
        const float a = std::atan2(v.y, v.x) * kRad2Deg;
        const float delta = clockwise ? Wrap360(start - a) : Wrap360(a - start);
        // Corners at either end of the sweep are left out, since the two end rays already add
        // those points.
        if (delta > kEps && delta < sweep - kEps) corners[n++] = {delta, k};
    }
    // The corners were visited anticlockwise from (0, 0), while the sweep may start elsewhere or
    // turn the other way.
    for (int i = 1; i < n; ++i) {  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    }
    for (int i = 0; i < n; ++i) out.push_back(corners[i].second);
    out.push_back(RayToSquare(centre, clockwise ? start - sweep : start + sweep));
}

}  // namespace

void Image::SetSprite(std::string_view collection, std::string_view name) {
    collection_ = std::string(collection);
    name_ = std::string(name);
    sprite_ = nullptr;
    // An empty name needs no lookup, so it counts as resolved, with a null sprite.
    resolved_ = name_.empty();
}

void Image::SetSprite(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        // A path without a slash keeps the present collection. It is passed as a copy because the
        // call assigns collection_, which a view would still point into.
        SetSprite(std::string(collection_), path);
    } else {
        // The last slash divides the path: "a/b/c" is the sprite "c" of the collection "a/b".
        SetSprite(path.substr(0, slash), path.substr(slash + 1));
    }
}

Sprite* Image::GetSprite() const {
    if (!resolved_) {
        sprite_ = FindSprite(collection_, name_);
        // Set even when nothing was found, so an unknown name is not searched for on every draw.
        resolved_ = true;
    }
    return sprite_;
}

void Image::SetNativeSize() {
    const Sprite* s = GetSprite();
    RectTransform* rt = GetRectTransform();
    if (s && rt) rt->sizeDelta = s->svgSize;
}

void Image::FillShape(FillMethod method, int origin, bool clockwise, float amount, std::vector<Vec2>& out) {
    out.clear();
    const float f = Clamp01(amount);
    // An empty outline tells DrawFilled that there is nothing to draw.
    if (f <= 0.0f) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // A quarter filled from the right spans x from 0.75 to 1.
            const float x0 = origin == kOriginRight ? 1.0f - f : 0.0f;
            out = {{x0, 0.0f}, {x0 + f, 0.0f}, {x0 + f, 1.0f}, {x0, 1.0f}};
            return;
        }
        case FillMethod::Vertical: {
            const float y0 = origin == kOriginTop ? 1.0f - f : 0.0f;
            out = {{0.0f, y0}, {1.0f, y0}, {1.0f, y0 + f}, {0.0f, y0 + f}};
            return;
        }
        case FillMethod::Radial90: {
            // From a corner; clockwise starts along the edge that turning clockwise moves off.
            static constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const int o = std::clamp(origin, 0, 3);
            // Origin 0 is the corner (0, 0): clockwise runs from 90 degrees towards 0,
            // anticlockwise from 0 towards 90. Each further origin turns the start by -90 degrees,
            // so the sweep stays inside the square.
            const float cwStart = 90.0f - 90.0f * static_cast<float>(o);
            Pie(kCorners[o], clockwise ? cwStart : cwStart - 90.0f, 90.0f * f, clockwise, out);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr Vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const int o = std::clamp(origin, 0, 3);
            // From the middle of the bottom edge, origin 0, clockwise starts at 180 degrees, along
            // the edge to the left, and passes over the top to 0. Anticlockwise covers the same
            // half from its other end.
            const float cwStart = 180.0f - 90.0f * static_cast<float>(o);
            Pie(kEdges[o], clockwise ? cwStart : cwStart - 180.0f, 180.0f * f, clockwise, out);
            return;
        }
        case FillMethod::Radial360: {
            const int o = std::clamp(origin, 0, 3);
            // Origin 0 starts straight down, and the next ones right, up and left. Both directions
            // share the same start.
            Pie({0.5f, 0.5f}, -90.0f + 90.0f * static_cast<float>(o), 360.0f * f, clockwise, out);
            return;
        }
    }
}

std::uint64_t Image::LookDigest() const {
    Digest d;
    // Whether the name is empty is added separately, because an unnamed and an unknown sprite are
    // both null here, yet one draws plain colour and the other nothing.
    d.Add(name_.empty() ? nullptr : GetSprite()).Add(name_.empty());
    d.Add(static_cast<int>(type)).Add(static_cast<int>(fillMethod)).Add(fillOrigin).Add(fillAmount);
    d.Add(fillClockwise).Add(preserveAspect).Add(borderScale);
    return d.Value();
}

void Image::Draw(UiDraw& draw, const UiNode& node, Color c) {
    Sprite* s = name_.empty() ? nullptr : GetSprite();
    if (!name_.empty() && !s) return;  // unknown sprite: logged once by the library
    if (s) {
        // Screen pixels per SVG unit: the node's local units are the sprite's for its borders, and
        // its rectangle spans the whole sprite otherwise.
        const Vec2 across = node.toScreen.ApplyVector({1.0f, 0.0f});
        const Vec2 up = node.toScreen.ApplyVector({0.0f, 1.0f});
        // The larger of the two axis scales is used, so a widget stretched one way still asks for
        // enough detail.
        const float local = std::max(across.Length(), up.Length());
        const bool sliced = type == ImageType::Sliced && s->border.Any();
        // Unsliced, a 50 by 20 sprite in a 100 by 20 rectangle at local scale 2 needs 2 * max(2,
        // 1) = 4 pixels per unit. Sliced borders keep their own size, so the rectangle does not
        // count there.
        const float scale = sliced ? local * borderScale
                                   : local * std::max(node.rect.w / s->svgSize.x, node.rect.h / s->svgSize.y);
        // Widgets are mostly shown at their canvas's scale, though they may pop in from nothing.
        if (!RequireSprite(*s, scale, sliced ? node.canvasScale * borderScale : node.canvasScale)) return;
    }
    switch (type) {
        case ImageType::Simple:
            DrawSimple(draw, node, c, s);
            return;
        case ImageType::Sliced:
            if (s && s->border.Any()) {
                DrawSliced(draw, node, c, *s);
            } else {
                DrawSimple(draw, node, c, s);
            }
            return;
        case ImageType::Filled:
            DrawFilled(draw, node, c, s);
            return;
    }
}

void Image::DrawSimple(UiDraw& draw, const UiNode& node, Color c, const Sprite* s) const {
    Rect r = node.rect;
    if (preserveAspect && s && s->svgSize.x > 0.0f && s->svgSize.y > 0.0f && r.w > 0.0f && r.h > 0.0f) {
        const float aspect = s->svgSize.x / s->svgSize.y;
        // A rectangle wider than the sprite's shape is narrowed, otherwise it is made lower, and
        // the rest is split evenly. A square sprite in 200 by 100 is drawn 100 wide, moved 50 to
        // the right.
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    if (!s) {
        draw.Rect(node, r, c);
        return;
    }
    const SDL_FRect src{static_cast<float>(s->rect.x), static_cast<float>(s->rect.y),
                        static_cast<float>(s->rect.w), static_cast<float>(s->rect.h)};
    draw.Rect(node, r, c, s->texture, &src, s->opaque);
}

void Image::DrawSliced(UiDraw& draw, const UiNode& node, Color c, const Sprite& s) const {
    const Rect& r = node.rect;
    // Border widths in local units; shrunk evenly when the rectangle is too small for them.
    float l = s.border.left * borderScale, rt = s.border.right * borderScale;
    float b = s.border.bottom * borderScale, t = s.border.top * borderScale;
    const float sx = l + rt > r.w && l + rt > 0.0f ? r.w / (l + rt) : 1.0f;
    const float sy = b + t > r.h && b + t > 0.0f ? r.h / (b + t) : 1.0f;
    // The stricter factor serves both axes, so corners keep their proportions. Borders of 30 and
    // 30 in a width of 40 shrink to 20 each, which leaves a middle of zero width that Rect skips.
    const float k = std::min(sx, sy);
    l *= k, rt *= k, b *= k, t *= k;
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
    // Cut points of the sprite's region in atlas pixels: left to right, and bottom to top.
    const float px[4] = {0.0f, s.border.left / s.svgSize.x, 1.0f - s.border.right / s.svgSize.x, 1.0f};
    // The cuts use the sprite's own borders, not the scaled or shrunk ones, so those change only
    // the size drawn. A border of 10 on a sprite 40 units wide cuts at 0.25, which is 20 pixels
    // into an 80 pixel region.
    const float py[4] = {0.0f, s.border.bottom / s.svgSize.y, 1.0f - s.border.top / s.svgSize.y, 1.0f};
    const auto rw = static_cast<float>(s.rect.w);
    const auto rh = static_cast<float>(s.rect.h);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // The atlas runs from the top: the cell's top edge is py[j + 1].
            const SDL_FRect src{static_cast<float>(s.rect.x) + px[i] * rw,
                                static_cast<float>(s.rect.y) + (1.0f - py[j + 1]) * rh,
                                (px[i + 1] - px[i]) * rw, (py[j + 1] - py[j]) * rh};
            // The middle, the largest cell, is copied without blending when it is opaque.
            draw.Rect(node, cell, c, s.texture, &src, i == 1 && j == 1 && s.centreOpaque);
        }
    }
}

void Image::DrawFilled(UiDraw& draw, const UiNode& node, Color c, const Sprite* s) {
    FillShape(fillMethod, fillOrigin, fillClockwise, fillAmount, shape_);
    // Fewer than three points enclose no area.
    if (shape_.size() < 3) return;
    const Rect& r = node.rect;
    int first = -1;
    int prev = -1;
    for (std::size_t i = 0; i < shape_.size(); ++i) {
        const Vec2 p = shape_[i];
        // The outline has y up and the texture y down, so y is flipped for the sprite but not for
        // the widget's local space.
        const SDL_FPoint uv = s ? SpriteTexCoord(*s, p.x, 1.0f - p.y) : SDL_FPoint{0.0f, 0.0f};
        const int v = draw.Vertex(node.toScreen.Apply({r.x + p.x * r.w, r.y + p.y * r.h}), c, uv);
        if (i == 0) {
            first = v;
        } else if (i >= 2) {
            // Every triangle shares the first point: four points give (0, 1, 2) and (0, 2, 3).
            // This works because the whole outline can be seen from that point, a corner of the
            // rectangle or the centre of the pie.
            draw.Triangle(first, prev, v);
        }
        prev = v;
    }
    // Drawn at once, so the next widget finds the batch empty.
    draw.Flush(s ? s->texture : nullptr);
}

}  // namespace engine
