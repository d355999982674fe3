#pragma once
// Sprites: SVG files under data/sprites/<collection>/<name>.svg, rasterised at the size the screen
// needs and packed into atlas textures the first time something is drawn.
//
// The root <svg> element may carry:
//   data-ppu="100"          SVG units per world unit (default 100)
//   data-pivot="0.5 0.5"    pivot, normalised from the lower left (default the centre)
//   data-border="l b r t"   9-slice borders in SVG units (default none)
// SVG units double as reference pixels of a 720-pixel-high screen, which is how widgets size them.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_rect.h>

#include "engine/Math.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// 9-slice borders: the parts of the edges that keep their size when the sprite is stretched.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

/// One sprite: a region of an atlas texture, its pivot and its size in the world.
struct Sprite {
    std::string collection;
    std::string name;
    /// Size in SVG units (reference pixels).
    Vec2 svgSize;
    /// SVG units per world unit.
    float pixelsPerUnit = 100.0f;
    /// Normalised pivot from the lower left.
    Vec2 pivot{0.5f, 0.5f};
    /// 9-slice borders in SVG units.
    SpriteBorder border;
    /// The atlas page and the region in it; null until rasterised for the current renderer.
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    /// Size of the atlas page in pixels.
    SDL_Point textureSize{};
    /// Atlas pixels per SVG unit.
    float rasterScale = 1.0f;

    /// Size in world units.
    Vec2 WorldSize() const { return svgSize / pixelsPerUnit; }
};

/// The sprites of one folder under data/sprites.
struct SpriteCollection {
    std::string name;
    std::vector<std::unique_ptr<Sprite>> sprites;
    /// The sprite of that name, or null.
    Sprite* Find(std::string_view name) const;
};

class SpriteLibrary {
public:
    /// How much finer than the reference size sprites are rasterised (1 = one atlas pixel per
    /// reference pixel at 720 lines).
    static constexpr float kDefaultQuality = 1.5f;
    static constexpr int kAtlasSize = 2048;

    /// Reads every collection under `root` (normally data/sprites); nothing is rasterised yet.
    explicit SpriteLibrary(std::filesystem::path root);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// The library of the current engine.
    static SpriteLibrary& Get();

    /// The sprite, or null (logged once per missing name) when the collection or sprite is unknown.
    Sprite* Find(std::string_view collection, std::string_view name);
    const SpriteCollection* Collection(std::string_view name) const;
    std::vector<std::string> CollectionNames() const;

    /// Rasterises and packs every sprite for this renderer and screen height, unless that was done
    /// already. Called by the pipeline before each frame is drawn; widgets may call it too.
    void Prepare(SDL_Renderer& renderer, int screenHeight);
    /// Forgets the atlases without freeing them, for when their renderer is gone (it freed them).
    void ForgetTextures();
    /// Changes the quality scale; sprites are rasterised again at the next Prepare.
    void SetQuality(float quality);
    /// Atlas textures made by the last Prepare.
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }

private:
    void LoadCollection(const std::filesystem::path& folder);
    std::unique_ptr<Sprite> LoadSprite(const std::filesystem::path& file, const std::string& collection);
    void Rasterise(SDL_Renderer& renderer, float scale);

    std::filesystem::path root_;
    std::map<std::string, SpriteCollection, std::less<>> collections_;
    std::vector<SDL_Texture*> atlases_;
    SDL_Renderer* preparedFor_ = nullptr;
    float preparedScale_ = 0.0f;
    float quality_ = kDefaultQuality;
    std::map<const Sprite*, std::string> svgText_;
    std::vector<std::string> missing_;
};

/// The sprite `name` of `collection` in the current engine's library, or null (logged once).
Sprite* FindSprite(std::string_view collection, std::string_view name);

/// Draws a sprite stretched over `dst` (screen pixels) tinted by `tint`. `angle` turns it clockwise
/// on screen, in degrees, about `center` (relative to dst; null means its middle).
void DrawSprite(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& dst, Color tint, bool flipX = false,
                bool flipY = false, double angle = 0.0, const SDL_FPoint* center = nullptr);
/// Draws the part `uv` (normalised, from the top left) of a sprite over `dst`.
void DrawSpritePart(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& uv, const SDL_FRect& dst,
                    Color tint);
/// Draws a sprite 9-sliced over `dst`: its borders keep `borderScale` screen pixels per SVG unit
/// (shrunk evenly when dst is too small for them) and the middle stretches.
void DrawSpriteSliced(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& dst, Color tint,
                      float borderScale);
/// The texture coordinate (0..1 over the atlas page) of a normalised point of the sprite, measured
/// from its top left: for SDL_RenderGeometry.
SDL_FPoint SpriteTexCoord(const Sprite& sprite, float u, float v);

}  // namespace engine
