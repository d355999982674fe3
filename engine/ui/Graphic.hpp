#pragma once
// The base of every drawn widget (images, texts) and the batch they draw through.

#include <SDL_render.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

/// Triangles for SDL_RenderGeometry, gathered per widget into reused buffers (no allocation per frame).
class UiDraw {
public:
    explicit UiDraw(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {
        vertices_.reserve(4096);
        indices_.reserve(8192);
    }
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    SDL_Renderer* Renderer() const { return renderer_; }

    /// Adds a vertex at a screen point; returns its index in the batch.
    int Vertex(Vec2 screen, Color color, SDL_FPoint uv = {0.0f, 0.0f});
    void Triangle(int a, int b, int c);
    /// A quad of the local rectangle `r` of `node`, with texture coordinates from the top left.
    void Quad(const UiNode& node, const engine::Rect& r, Color color, SDL_FPoint uvTopLeft = {0.0f, 0.0f},
              SDL_FPoint uvBottomRight = {1.0f, 1.0f});
    /// Draws the local rectangle `r` of `node` now, showing the part `src` (texture pixels; null for
    /// all of it) of `texture`, or filled with the colour when there is no texture. Upright widgets
    /// go through the renderer's copies and fills, which the software renderer does far faster
    /// than triangles; turned or mirrored ones become two triangles.
    /// `opaque` says the part shown has no transparent pixel: drawn with full alpha it is copied
    /// without blending.
    void Rect(const UiNode& node, const engine::Rect& r, Color color, SDL_Texture* texture = nullptr,
              const SDL_FRect* src = nullptr, bool opaque = false);
    /// Draws `src` of `texture` over the screen rectangle `dst` now (without blending when
    /// `opaque` and the colour's alpha is full).
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color color,
              bool opaque = false);
    /// True when `node` maps its local space to the screen without turning or mirroring.
    static bool Upright(const UiNode& node) {
        return node.toScreen.AxisAligned() && node.toScreen.a > 0.0f && node.toScreen.d < 0.0f;
    }
    /// Draws what was gathered with `texture` (null for plain colour) and empties the batch.
    void Flush(SDL_Texture* texture);

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

/// Folds values into a 64-bit digest, for telling whether something changed since last time.
class Digest {
public:
    Digest& Add(std::uint64_t v) {
        h_ = (((h_ << 5) | (h_ >> 59)) ^ v) * 0x9E3779B97F4A7C15ull;
        return *this;
    }
    Digest& Add(float v) { return Add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
    Digest& Add(int v) { return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    Digest& Add(bool v) { return Add(std::uint64_t{v ? 1u : 0u}); }
    Digest& Add(const void* p) {
        return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    Digest& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    std::uint64_t Value() const { return h_ ^ (h_ >> 31); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

/// A widget that draws. Drawn in order of depth, then of the hierarchy; hit as a rectangle.
class Graphic : public Component {
public:
    Color color{};
    /// Widgets of higher depth draw above those of lower depth on the same canvas.
    int depth = 0;
    /// Whether it is a hit area for the pointer.
    bool raycastTarget = true;

    /// The colour multiplied in by a selectable's state (normal, pressed, disabled).
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

    /// Draws itself at `node` with the final colour (its colour, tint and group alpha).
    virtual void Draw(UiDraw& draw, const UiNode& node, Color finalColor) = 0;
    /// True when the local point counts as a hit; the whole rectangle by default.
    virtual bool Hit(const UiNode& node, Vec2 local) const { return node.rect.Contains(local); }

    /// Returned by LookDigest when the widget cannot tell: it is taken to change every frame.
    static constexpr std::uint64_t kLookUnknown = 0;
    /// A digest of what of its own, besides its colour and placement, decides how it draws (its
    /// sprite, fill, text, font). A canvas that keeps its picture draws a widget afresh only when
    /// this, its placement or its colour changed.
    virtual std::uint64_t LookDigest() const { return kLookUnknown; }

private:
    Color tint_{};
};

/// Multiplies two colours channel by channel.
constexpr Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
