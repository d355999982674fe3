/*
 * Turns rectangles and triangles in a widget's local space into SDL draw calls. Upright rectangles
 * are drawn at once as fills or texture copies, while turned or mirrored ones pass through Quad
 * into the vertex batch, which Flush draws and empties. Callers with shapes of their own add them
 * with Vertex and Triangle and must call Flush themselves. A batch is drawn with one texture, so
 * it must be flushed before another texture's vertices are added.
 */
#include "engine/ui/Graphic.hpp"

#include <cmath>

#include "engine/render/DrawStats.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {
namespace {
Uint8 Channel(float v) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128; the clamp keeps the cast within 0
    // to 255.
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

int UiDraw::Vertex(Vec2 screen, Color c, SDL_FPoint uv) {
    vertices_.push_back({{screen.x, screen.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, uv});
    // The index counts from the last Flush and means nothing after the next one.
    return static_cast<int>(vertices_.size()) - 1;
}

void UiDraw::Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiDraw::Quad(const UiNode& node, const engine::Rect& r, Color color, SDL_FPoint uv0, SDL_FPoint uv1) {
    // Local space is y up: the rectangle's top edge is r.y + r.h.
    const int tl = Vertex(node.toScreen.Apply({r.x, r.y + r.h}), color, uv0);
    const int tr = Vertex(node.toScreen.Apply({r.x + r.w, r.y + r.h}), color, {uv1.x, uv0.y});
    const int br = Vertex(node.toScreen.Apply({r.x + r.w, r.y}), color, uv1);
    const int bl = Vertex(node.toScreen.Apply({r.x, r.y}), color, {uv0.x, uv1.y});
    Triangle(tl, tr, br);
    Triangle(tl, br, bl);
}

void UiDraw::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color c, bool opaque) {
    if (!renderer_ || !texture) return;
    // Colour and alpha modulation are state of the texture, which other draws may share, so they
    // are set for every copy.
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    // Opaque pixels at full alpha blend to themselves: the software renderer copies far faster.
    const bool copy = opaque && c.a >= 1.0f;
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    // Blending is restored because the next user of the same texture may have transparent pixels.
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    DrawStats::Rect(dst, !copy);
}

void UiDraw::Rect(const UiNode& node, const engine::Rect& r, Color c, SDL_Texture* texture,
                  const SDL_FRect* src, bool opaque) {
    if (!renderer_ || r.w <= 0.0f || r.h <= 0.0f) return;
    // A size of 1 by 1 keeps the divisions below defined when there is no texture.
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_FRect whole{0.0f, 0.0f, static_cast<float>(tw), static_cast<float>(th)};
    const SDL_FRect& part = src ? *src : whole;
    if (!Upright(node)) {
        const SDL_FPoint uv0{part.x / static_cast<float>(tw), part.y / static_cast<float>(th)};
        const SDL_FPoint uv1{(part.x + part.w) / static_cast<float>(tw),
                             (part.y + part.h) / static_cast<float>(th)};
        Quad(node, r, c, uv0, uv1);
        // This draws the whole batch, so vertices still waiting from earlier calls would be drawn
        // with this texture too.
        Flush(texture);
        return;
    }
    // Whole-pixel edges, so that neighbouring parts (the cells of a sliced image) meet without seams.
    const Vec2 topLeft = node.toScreen.Apply({r.x, r.y + r.h});
    const Vec2 bottomRight = node.toScreen.Apply({r.x + r.w, r.y});
    // Edges are rounded, not widths: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
    // 20.6 begins at 21 as well. A very thin part can round to nothing and is skipped.
    const float x0 = std::round(topLeft.x);
    const float y0 = std::round(topLeft.y);
    const SDL_FRect dst{x0, y0, std::round(bottomRight.x) - x0, std::round(bottomRight.y) - y0};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (!texture) {
        // Opaque fills skip blending, which matters for big backgrounds.
        FillRect(*renderer_, dst, c);
        return;
    }
    const SDL_Rect srcPixels{static_cast<int>(std::lround(part.x)), static_cast<int>(std::lround(part.y)),
                             static_cast<int>(std::lround(part.w)), static_cast<int>(std::lround(part.h))};
    Copy(texture, srcPixels, dst, c, opaque);
}

void UiDraw::Flush(SDL_Texture* texture) {
    if (renderer_ && !indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        DrawStats::Triangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                             static_cast<int>(indices_.size()), true);
    }
    // The batch is emptied even without a renderer, so it cannot pile up; the vectors keep their
    // capacity for the next widget.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
