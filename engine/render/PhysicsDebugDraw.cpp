// The debug drawing of the physics world: every shape and joint, mapped through the first world
// camera, drawn as a screen pass over the world.

#include "engine/render/PhysicsDebugDraw.hpp"

#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {
namespace {

/// Order of the debug drawing among the screen passes: over the world, under every canvas.
constexpr int kDebugPassOrder = -1000;

// Also the largest vertex count Outline and Fill accept; a shape with more points is skipped, not
// cut short.
constexpr int kCircleSegments = 24;
// One spare entry, so Outline can repeat the first point after 24 others to close the loop.
constexpr int kMaxPoints = kCircleSegments + 1;

// Clamps first, so the cast stays in range, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.5, cut to 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

/// Draws Box2D's primitives with an SDL renderer: shapes filled half see-through, outlined darker.
class SdlDraw final : public b2Draw {
public:
    // Keeps references to both arguments, so the object must not outlive the draw call that made
    // it. The flags tell Box2D which parts of the world to report.
    SdlDraw(SDL_Renderer& r, const Camera& camera) : r_(r), camera_(camera) {
        SetFlags(e_shapeBit | e_jointBit);
    }

    void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Outline(v, n, c); }

    void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
        Fill(v, n, c);
        Outline(v, n, c);
    }

    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) override {
        std::array<b2Vec2, kCircleSegments> pts;
        CirclePoints(centre, radius, pts);
        Outline(pts.data(), kCircleSegments, c);
    }

    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& c) override {
        std::array<b2Vec2, kCircleSegments> pts;
        CirclePoints(centre, radius, pts);
        Fill(pts.data(), kCircleSegments, c);
        Outline(pts.data(), kCircleSegments, c);
        DrawSegment(centre, centre + radius * axis, c);  // shows the turning
    }

    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& c) override {
        SetColour(c, 0.5f, 1.0f);
        const SDL_FPoint a = Screen(p1);
        const SDL_FPoint b = Screen(p2);
        // Two pixels thick, so ground edges read well in screenshots.
        SDL_RenderDrawLineF(&r_, a.x, a.y, b.x, b.y);
        SDL_RenderDrawLineF(&r_, a.x, a.y + 1.0f, b.x, b.y + 1.0f);
    }

    void DrawTransform(const b2Transform& xf) override {
        DrawSegment(xf.p, xf.p + 0.5f * xf.q.GetXAxis(), b2Color(0.9f, 0.2f, 0.2f));
        DrawSegment(xf.p, xf.p + 0.5f * xf.q.GetYAxis(), b2Color(0.2f, 0.8f, 0.2f));
    }

    // The size is in screen pixels and is not scaled by the camera: only the centre goes through
    // Screen, and half the size is taken off each way.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
        SetColour(c, 0.5f, 1.0f);
        const SDL_FPoint s = Screen(p);
        const SDL_FRect rect{s.x - 0.5f * size, s.y - 0.5f * size, size, size};
        SDL_RenderFillRectF(&r_, &rect);
    }

private:
    // Physics is flat, so points are placed on the plane z = 0 before the camera maps them to
    // pixels.
    SDL_FPoint Screen(const b2Vec2& p) const {
        const Vec3 s = camera_.WorldToScreenPoint({p.x, p.y, 0.0f});
        return {s.x, s.y};
    }

    void SetColour(const b2Color& c, float shade, float alpha) {
        SDL_SetRenderDrawColor(&r_, Channel(c.r * shade), Channel(c.g * shade), Channel(c.b * shade),
                               Channel(alpha));
    }

    // Spaces the points 360 / 24 = 15 degrees apart in world units: i = 6 lies straight above the
    // centre. The last point is at 345 degrees; the first is not repeated, as Outline closes the
    // loop itself.
    static void CirclePoints(const b2Vec2& centre, float radius, std::array<b2Vec2, kCircleSegments>& out) {
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a = 2.0f * b2_pi * static_cast<float>(i) / kCircleSegments;
            out[static_cast<std::size_t>(i)] = centre + radius * b2Vec2(std::cos(a), std::sin(a));
        }
    }

    void Outline(const b2Vec2* v, int32 n, const b2Color& c) {
        // The upper bound keeps the closing write at index n inside the array: n = 24 writes entry
        // 24, the last of 25.
        if (n < 2 || n > kCircleSegments) return;
        std::array<SDL_FPoint, kMaxPoints> pts;
        for (int32 i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)] = Screen(v[i]);
        pts[static_cast<std::size_t>(n)] = pts[0];
        SetColour(c, 0.45f, 1.0f);
        SDL_RenderDrawLinesF(&r_, pts.data(), n + 1);
    }

    void Fill(const b2Vec2* v, int32 n, const b2Color& c) {
        // Fewer than three points enclose no area.
        if (n < 3 || n > kCircleSegments) return;
        std::array<SDL_Vertex, kMaxPoints> verts;
        const SDL_Color colour{Channel(c.r), Channel(c.g), Channel(c.b), Channel(0.55f)};
        for (int32 i = 0; i < n; ++i)
            verts[static_cast<std::size_t>(i)] = {Screen(v[i]), colour, {0.0f, 0.0f}};
        std::array<int, 3 * (kMaxPoints - 2)> indices;
        int k = 0;
        // A fan of n - 2 triangles around vertex 0: four points give (0, 1, 2) and (0, 2, 3). This
        // covers the shape exactly only because Box2D's polygons and the circle points are convex.
        for (int32 i = 1; i + 1 < n; ++i) {
            indices[static_cast<std::size_t>(k++)] = 0;
            indices[static_cast<std::size_t>(k++)] = i;
            indices[static_cast<std::size_t>(k++)] = i + 1;
        }
        // Without a texture, SDL blends the triangles by the renderer's draw blend mode, which
        // DrawWorld has to set beforehand for the alpha to show.
        SDL_RenderGeometry(&r_, nullptr, verts.data(), n, indices.data(), k);
    }

    SDL_Renderer& r_;
    const Camera& camera_;
};

/// Draws the current world through the first world camera.
void DrawWorld(SDL_Renderer& renderer) {
    // World and camera are looked up anew on each call, so the registered pass holds no pointer
    // that a scene change could leave dangling.
    PhysicsWorld* world = PhysicsWorld::Current();
    const std::vector<Camera*>& cameras = RenderPipeline::Get().Cameras();
    if (!world || cameras.empty()) return;
    const Camera& camera = *cameras.front();
    const Rect px = camera.PixelRect();
    const SDL_Rect clip{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.w),
                        static_cast<int>(px.h)};
    // The blend mode belongs to the renderer and is shared with the passes that follow, so it is
    // remembered here and put back at the end.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&renderer, &previous);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(&renderer, &clip);
    SdlDraw draw(renderer, camera);
    b2World& b2 = world->World();
    b2.SetDebugDraw(&draw);
    b2.DebugDraw();
    // The world keeps a bare pointer to `draw`, which lives on this stack frame, so it must be
    // taken back before returning.
    b2.SetDebugDraw(nullptr);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, previous);
}

}  // namespace

void PhysicsDebugDraw::OnEnable() {
    pass_ = RenderPipeline::Get().AddScreenPass(kDebugPassOrder, DrawWorld);
}

void PhysicsDebugDraw::OnDisable() {
    // Pass ids start at 1, so a pass_ of 0 matches no pass and removing it does nothing.
    RenderPipeline::Get().RemoveScreenPass(pass_);
    pass_ = 0;
}

}  // namespace engine
