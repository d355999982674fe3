#pragma once
// Run-time textured triangle meshes (the terrain). SDL's geometry drawing clamps texture
// coordinates, so a texture that repeats is drawn by cutting triangles at every whole-number
// texture coordinate into pieces whose coordinates lie in 0..1.

#include <string>
#include <string_view>
#include <vector>

#include <SDL_render.h>

#include "engine/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

struct Sprite;

/// Triangles in the owner's local space. `uvs` match `vertices` one to one; (0, 0) is the texture's
/// lower left and every whole number is a repeat. `colors`, when given, tint each vertex.
struct MeshData {
    std::vector<Vec2> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void Clear();
    /// Area of all triangles (for checks).
    float Area() const;
};

/// Cuts every triangle of `in` at whole-number texture coordinates so that each piece's coordinates
/// lie in 0..1, writing the pieces to `out` (which is cleared). Bad indices are skipped.
void SplitAtTextureSeams(const MeshData& in, MeshData& out);

/// Draws a MeshData with a sprite as its repeating texture.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    /// The sprite used as texture; an unknown one is logged and the mesh draws untextured.
    void SetTexture(std::string_view collection, std::string_view name);
    /// Replaces the mesh; it is split at its texture seams once here, not per frame. The copying
    /// form reuses the buffers of the mesh it replaces, so a mesh rebuilt in place allocates nothing
    /// once its buffers have grown.
    void SetMesh(const MeshData& mesh);
    void SetMesh(MeshData&& mesh);
    /// Size of the texture sprite in its SVG units (width, height); zero when it has none.
    Vec2 TextureSize() const;
    const MeshData& Mesh() const { return mesh_; }
    /// The pieces actually drawn.
    const MeshData& SplitMesh() const { return split_; }

    /// Tint multiplied into every vertex.
    Color color{};

    bool WorldBounds(Rect& out) const override;
    void Render(const RenderView& view) override;
    void Prepare(const RenderView& view) override;

private:
    Sprite* Texture() const;
    /// Makes its texture ready for drawing through `view`; false when it cannot be had.
    bool RequireTexture(Sprite& tex, const RenderView& view) const;
    void MeshChanged();

    MeshData mesh_;
    MeshData split_;
    Rect localBounds_{};
    /// One whole texture repeat at its largest over the triangles: the local length it spans across
    /// and up, and the local area it covers. They give the texture's drawn scale.
    struct Repeat {
        float across = 0.0f;
        float up = 0.0f;
        float area = 0.0f;
    };
    Repeat repeat_;
    bool opaqueColours_ = true;       // every vertex colour is opaque
    std::vector<SDL_Vertex> screen_;  // reused each frame
    std::string collection_;
    std::string name_;
    mutable Sprite* sprite_ = nullptr;
    mutable bool resolved_ = false;
};

}  // namespace engine
