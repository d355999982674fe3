#include "engine/render/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {
namespace {

/// Most pieces one triangle may be cut into; more means its texture coordinates are broken.
constexpr int kMaxCells = 4096;

struct PolyVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

PolyVertex Mix(const PolyVertex& a, const PolyVertex& b, float t) {
    return {{Lerp(a.pos.x, b.pos.x, t), Lerp(a.pos.y, b.pos.y, t)},
            {Lerp(a.uv.x, b.uv.x, t), Lerp(a.uv.y, b.uv.y, t)},
            {Lerp(a.color.r, b.color.r, t), Lerp(a.color.g, b.color.g, t), Lerp(a.color.b, b.color.b, t),
             Lerp(a.color.a, b.color.a, t)}};
}

/// Keeps the part of a convex polygon where coordinate `axis` of the uv is >= limit (or <= when
/// `keepBelow`), one Sutherland-Hodgman step.
void Clip(const std::vector<PolyVertex>& in, std::vector<PolyVertex>& out, int axis, float limit,
          bool keepBelow) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PolyVertex& a = in[i];
        const PolyVertex& b = in[(i + 1) % n];
        const float da = (axis == 0 ? a.uv.x : a.uv.y) - limit;
        const float db = (axis == 0 ? b.uv.x : b.uv.y) - limit;
        const bool ina = keepBelow ? da <= 0.0f : da >= 0.0f;
        const bool inb = keepBelow ? db <= 0.0f : db >= 0.0f;
        if (ina) out.push_back(a);
        if (ina != inb) out.push_back(Mix(a, b, da / (da - db)));
    }
}

float PolyArea(const std::vector<PolyVertex>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i].pos;
        const Vec2 v = p[(i + 1) % p.size()].pos;
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

void EmitPiece(const std::vector<PolyVertex>& poly, float du, float dv, MeshData& out) {
    if (poly.size() < 3 || std::fabs(PolyArea(poly)) < 1e-9f) return;
    const int base = static_cast<int>(out.vertices.size());
    for (const PolyVertex& v : poly) {
        out.vertices.push_back(v.pos);
        out.uvs.push_back({Clamp01(v.uv.x - du), Clamp01(v.uv.y - dv)});
        out.colors.push_back(v.color);
    }
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        out.triangles.push_back(base);
        out.triangles.push_back(base + i);
        out.triangles.push_back(base + i + 1);
    }
}

/// Texture coordinates beyond this many repeats cannot be cut into cells: an int no longer holds
/// them, and a float no longer tells one repeat from the next.
constexpr float kMaxRepeat = 1.0e6f;

/// The whole-number cells [k, k+1] a coordinate range touches; false for a range that is not a
/// number or reaches past kMaxRepeat.
bool CellRange(float lo, float hi, int& first, int& last) {
    if (!(std::fabs(lo) <= kMaxRepeat && std::fabs(hi) <= kMaxRepeat)) return false;
    first = static_cast<int>(std::floor(lo));
    last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
    return true;
}

}  // namespace

void MeshData::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

float MeshData::Area() const {
    float area = 0.0f;
    const int n = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vec2 u = vertices[b] - vertices[a];
        const Vec2 v = vertices[c] - vertices[a];
        area += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
    }
    return area;
}

void SplitAtTextureSeams(const MeshData& in, MeshData& out) {
    out.Clear();
    const int n = static_cast<int>(in.vertices.size());
    // Scratch polygons kept between calls: meshes are split on the main thread only, and a terrain
    // segment re-split while streaming then allocates nothing.
    static std::vector<PolyVertex> tri, column, tmp, cell;
    bool badIndex = false;
    bool outOfRange = false;
    for (std::size_t i = 0; i + 2 < in.triangles.size(); i += 3) {
        tri.clear();
        for (std::size_t j = 0; j < 3; ++j) {
            const int idx = in.triangles[i + j];
            if (idx < 0 || idx >= n) break;
            const std::size_t k = static_cast<std::size_t>(idx);
            tri.push_back({in.vertices[k], k < in.uvs.size() ? in.uvs[k] : Vec2{},
                           k < in.colors.size() ? in.colors[k] : Color{}});
        }
        if (tri.size() != 3) {
            badIndex = true;
            continue;
        }
        const auto finite = [](const PolyVertex& p) {
            return std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && std::isfinite(p.uv.x) &&
                   std::isfinite(p.uv.y);
        };
        if (!std::all_of(tri.begin(), tri.end(), finite)) {
            outOfRange = true;
            continue;
        }
        const auto [uLo, uHi] = std::minmax({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        int u0 = 0, u1 = 0;
        if (!CellRange(uLo, uHi, u0, u1) || u1 - u0 >= kMaxCells) {
            outOfRange = true;
            continue;
        }
        for (int u = u0; u <= u1; ++u) {
            Clip(tri, tmp, 0, static_cast<float>(u), false);
            Clip(tmp, column, 0, static_cast<float>(u + 1), true);
            if (column.size() < 3) continue;
            float vLo = column[0].uv.y, vHi = column[0].uv.y;
            for (const PolyVertex& p : column) {
                vLo = std::min(vLo, p.uv.y);
                vHi = std::max(vHi, p.uv.y);
            }
            int v0 = 0, v1 = 0;
            if (!CellRange(vLo, vHi, v0, v1) ||
                static_cast<long long>(u1 - u0 + 1) * (v1 - v0 + 1) > kMaxCells) {
                outOfRange = true;
                break;
            }
            for (int v = v0; v <= v1; ++v) {
                Clip(column, tmp, 1, static_cast<float>(v), false);
                Clip(tmp, cell, 1, static_cast<float>(v + 1), true);
                EmitPiece(cell, static_cast<float>(u), static_cast<float>(v), out);
            }
        }
    }
    if (badIndex) Debug::LogWarning("Mesh has triangle indices outside its vertices; they were skipped");
    if (outOfRange) {
        Debug::LogWarning(
            "Mesh triangles span too many texture repeats or coordinates that are not numbers; "
            "they were skipped");
    }
}

void MeshRenderer::SetTexture(std::string_view collection, std::string_view name) {
    collection_ = std::string(collection);
    name_ = std::string(name);
    sprite_ = nullptr;
    resolved_ = false;
}

Sprite* MeshRenderer::Texture() const {
    if (!resolved_) {
        resolved_ = true;
        sprite_ = FindSprite(collection_, name_);
    }
    return sprite_;
}

void MeshRenderer::SetMesh(const MeshData& mesh) {
    mesh_.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    mesh_.uvs.assign(mesh.uvs.begin(), mesh.uvs.end());
    mesh_.colors.assign(mesh.colors.begin(), mesh.colors.end());
    mesh_.triangles.assign(mesh.triangles.begin(), mesh.triangles.end());
    MeshChanged();
}

void MeshRenderer::SetMesh(MeshData&& mesh) {
    mesh_ = std::move(mesh);
    MeshChanged();
}

Vec2 MeshRenderer::TextureSize() const {
    const Sprite* tex = collection_.empty() ? nullptr : Texture();
    return tex ? tex->svgSize : Vec2{};
}

void MeshRenderer::MeshChanged() {
    SplitAtTextureSeams(mesh_, split_);
    if (mesh_.vertices.empty()) {
        localBounds_ = {};
        return;
    }
    Vec2 lo = mesh_.vertices[0], hi = mesh_.vertices[0];
    for (const Vec2& v : mesh_.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    localBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    screen_.reserve(split_.vertices.size());
    // Per triangle as given (the pieces cut at the seams include slivers too thin to measure), the
    // map from texture coordinates to local space: its columns are the local lengths of one repeat
    // across and up, its determinant the area a repeat covers.
    opaqueColours_ =
        std::all_of(split_.colors.begin(), split_.colors.end(), [](const Color& c) { return c.a >= 1.0f; });
    repeat_ = {};
    const auto& v = mesh_.vertices;
    const auto& uv = mesh_.uvs;
    const auto n = static_cast<int>(std::min(v.size(), uv.size()));
    for (std::size_t i = 0; i + 2 < mesh_.triangles.size(); i += 3) {
        const int a = mesh_.triangles[i];
        const int b = mesh_.triangles[i + 1];
        const int c = mesh_.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vec2 du1 = uv[b] - uv[a];
        const Vec2 du2 = uv[c] - uv[a];
        const float det = du1.x * du2.y - du2.x * du1.y;
        if (std::fabs(det) < 1e-4f) continue;
        const Vec2 dp1 = v[b] - v[a];
        const Vec2 dp2 = v[c] - v[a];
        repeat_.across = std::max(repeat_.across, ((dp1 * du2.y - dp2 * du1.y) / det).Length());
        repeat_.up = std::max(repeat_.up, ((dp2 * du1.x - dp1 * du2.x) / det).Length());
        repeat_.area = std::max(repeat_.area, std::fabs(dp1.x * dp2.y - dp2.x * dp1.y) / std::fabs(det));
    }
}

bool MeshRenderer::WorldBounds(Rect& out) const {
    if (split_.triangles.empty()) return false;
    const Transform& t = GetTransform();
    const Rect& b = localBounds_;
    const Vec3 corners[4] = {t.TransformPoint({b.x, b.y}), t.TransformPoint({b.x + b.w, b.y}),
                             t.TransformPoint({b.x, b.y + b.h}), t.TransformPoint({b.x + b.w, b.y + b.h})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool MeshRenderer::RequireTexture(Sprite& tex, const RenderView& view) const {
    // Screen pixels per texture SVG unit along its more stretched side; a strip sheared down a
    // steep slope or a texture stretched far one way is allowed to be twice as coarse as that
    // along it as it is on average, or its picture would be vast.
    const Vec3 scale = GetTransform().LossyScale();
    const float k = view.pixelsPerUnit * std::sqrt(std::fabs(scale.x * scale.y));
    const float stretched = std::max(repeat_.across / tex.svgSize.x, repeat_.up / tex.svgSize.y);
    const float average = std::sqrt(repeat_.area / (tex.svgSize.x * tex.svgSize.y));
    return RequireSprite(tex, k * std::min(stretched, 2.0f * average));
}

void MeshRenderer::Prepare(const RenderView& view) {
    if (Sprite* tex = collection_.empty() ? nullptr : Texture()) RequireTexture(*tex, view);
}

void MeshRenderer::Render(const RenderView& view) {
    Sprite* tex = collection_.empty() ? nullptr : Texture();
    const Transform& t = GetTransform();
    // A texture that cannot be had draws nothing, as an unknown one draws plain.
    if (tex && !RequireTexture(*tex, view)) return;
    screen_.clear();
    // Half a texel in from the region's edges, so no neighbour in the atlas bleeds in.
    const float insetU = tex && tex->rect.w > 1 ? 0.5f / static_cast<float>(tex->rect.w) : 0.0f;
    const float insetV = tex && tex->rect.h > 1 ? 0.5f / static_cast<float>(tex->rect.h) : 0.0f;
    for (std::size_t i = 0; i < split_.vertices.size(); ++i) {
        const Vec2 p = view.ToScreen(t.TransformPoint(split_.vertices[i]).xy());
        const Color& vc = split_.colors[i];
        const Vec2 uv = split_.uvs[i];
        SDL_FPoint tc{0.0f, 0.0f};
        // Mesh coordinates have v up; the texture's rows run down.
        if (tex)
            tc = SpriteTexCoord(*tex, Lerp(insetU, 1.0f - insetU, uv.x),
                                Lerp(insetV, 1.0f - insetV, 1.0f - uv.y));
        screen_.push_back({{p.x, p.y},
                           {static_cast<Uint8>(Clamp01(vc.r * color.r) * 255.0f + 0.5f),
                            static_cast<Uint8>(Clamp01(vc.g * color.g) * 255.0f + 0.5f),
                            static_cast<Uint8>(Clamp01(vc.b * color.b) * 255.0f + 0.5f),
                            static_cast<Uint8>(Clamp01(vc.a * color.a) * 255.0f + 0.5f)},
                           tc});
    }
    SDL_Texture* sdlTex = tex ? tex->texture : nullptr;
    // An opaque texture sampled inside its edges under opaque colours covers what is behind: no
    // blending, which costs most of a big mesh's drawing.
    const bool opaque = sdlTex && tex->opaque && color.a >= 1.0f && opaqueColours_;
    if (sdlTex) {
        SDL_SetTextureColorMod(sdlTex, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTex, 255);
        if (opaque) SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(view.renderer, sdlTex, screen_.data(), static_cast<int>(screen_.size()),
                       split_.triangles.data(), static_cast<int>(split_.triangles.size()));
    // The page is shared; the call took its blend mode with it.
    if (opaque) SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_BLEND);
    DrawStats::Triangles(screen_.data(), static_cast<int>(screen_.size()), split_.triangles.data(),
                         static_cast<int>(split_.triangles.size()), !opaque);
}

}  // namespace engine
