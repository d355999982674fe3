/*
 * Finds its sprite by name on first use, keeps the pointer, and turns the object's transform into
 * a screen rectangle, mirroring and angle for DrawSprite. Prepare asks for the picture at the same
 * size Render will draw, so the rasterising can be done beforehand. Both skip a sprite that is
 * missing or fully transparent.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string_view collection, std::string_view name)
    : collection_(collection), name_(name) {}

void SpriteRenderer::SetSprite(std::string_view collection, std::string_view name) {
    collection_ = std::string(collection);
    name_ = std::string(name);
    sprite_ = nullptr;
    resolved_ = false;
}

Sprite* SpriteRenderer::GetSprite() const {
    if (!resolved_) {
        // Set before the lookup, so a sprite that is not found is looked up once and not on every
        // call until SetSprite.
        resolved_ = true;
        sprite_ = collection_.empty() && name_.empty() ? nullptr : FindSprite(collection_, name_);
    }
    return sprite_;
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    const Sprite* s = GetSprite();
    if (!s) return false;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = s->WorldSize();
    // A negative scale swaps lo and hi, so the box is taken from the smallest and largest turned
    // corners. A 2 by 1 sprite turned 90 degrees gives a box 1 wide and 2 high.
    const Vec2 lo{-s->pivot.x * size.x * scale.x, -s->pivot.y * size.y * scale.y};
    const Vec2 hi{(1.0f - s->pivot.x) * size.x * scale.x, (1.0f - s->pivot.y) * size.y * scale.y};
    const float rot = t.Rotation();
    const Vec2 p = t.Position().xy();
    const Vec2 corners[4] = {Rotate(lo, rot), Rotate({hi.x, lo.y}, rot), Rotate(hi, rot),
                             Rotate({lo.x, hi.y}, rot)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    out = {p.x + x0, p.y + y0, x1 - x0, y1 - y0};
    return true;
}

void SpriteRenderer::Prepare(const RenderView& view) {
    Sprite* s = GetSprite();
    if (!s || color.a <= 0.0f) return;
    const Vec3 scale = GetTransform().LossyScale();
    const Vec2 size = s->WorldSize();
    PrepareSprite(*s, size.x * std::fabs(scale.x) * view.pixelsPerUnit,
                  size.y * std::fabs(scale.y) * view.pixelsPerUnit);
}

void SpriteRenderer::Render(const RenderView& view) {
    Sprite* s = GetSprite();
    if (!s || color.a <= 0.0f) return;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = s->WorldSize();
    const float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit;
    const float h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
    // A flip and a negative scale on the same axis cancel out.
    const bool fx = flipX != (scale.x < 0.0f);
    const bool fy = flipY != (scale.y < 0.0f);
    // The pivot mirrors with the image, so a flipped sprite still turns about the same point.
    const float px = (fx ? 1.0f - s->pivot.x : s->pivot.x) * w;
    // Screen rows run down while the pivot is measured up from the bottom: with h 100 and pivot.y
    // 0.25, py is 75, or 25 when flipped.
    const float py = (fy ? s->pivot.y : 1.0f - s->pivot.y) * h;
    const Vec2 at = view.ToScreen(t.Position().xy());
    const SDL_FRect dst{at.x - px, at.y - py, w, h};
    const SDL_FPoint centre{px, py};
    DrawSprite(*view.renderer, *s, dst, color, fx, fy, -t.Rotation(), &centre);
}

}  // namespace engine
