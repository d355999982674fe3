#pragma once
// Sprites: SVG files under data/sprites/<collection>/<name>.svg. A collection's files are read the
// first time one of its sprites is asked for; a sprite is rasterised the first time it is drawn, or
// ahead of that when a scene lists it, at the size the screen shows it, and packed into an atlas page.
// Its picture is made again, finer, when it is later drawn larger than it was rasterised for.
//
// The root <svg> element may carry:
//   data-ppu="100"          SVG units per world unit (default 100)
//   data-pivot="0.5 0.5"    pivot, normalised from the lower left (default the centre)
//   data-border="l b r t"   9-slice borders in SVG units (default none)
// SVG units double as reference pixels of a 720-pixel-high screen, which is how widgets size them.
// A file of nothing but plain filled rectangles (a sky of colour bands) is drawn as fills, unturned,
// with no picture at all.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_rect.h>

#include "engine/Math.hpp"
#include "engine/render/ShelfPacker.hpp"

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

/// A plain rectangle of a sprite that is drawn as a fill: SVG units from the top left, opaque colour.
struct SpriteFill {
    SDL_FRect rect{};
    Color color;
};

/// Rows of one opaque colour at an edge of a sprite, drawn as a fill instead of from its picture:
/// from `top` to `bottom`, normalised from the sprite's top. Empty when bottom <= top.
struct SpriteBand {
    float top = 0.0f;
    float bottom = 0.0f;
    Color color;
    bool Empty() const { return bottom <= top; }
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
    /// The rectangles of a file that holds nothing else, in document order; empty for a picture.
    std::vector<SpriteFill> fills;
    /// The atlas page and the region in it; null until rasterised for the current renderer.
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    /// The part of the sprite the region shows, normalised from its top left. A picture may be cut
    /// down (only for DrawSprite) to what is not transparent, less big bands of one colour at its top
    /// and bottom, which are drawn as fills; else it is whole.
    SDL_FRect picture{0.0f, 0.0f, 1.0f, 1.0f};
    SpriteBand topBand;
    SpriteBand bottomBand;
    bool whole = true;
    /// True when every pixel of the picture is opaque: drawn inside its edges (a mesh's texture),
    /// it needs no blending.
    bool opaque = false;
    /// True when the middle of a bordered picture (inside its borders) is opaque: a sliced image
    /// copies that part, the largest, without blending.
    bool centreOpaque = false;
    /// Size of the atlas page in pixels.
    SDL_Point textureSize{};
    /// Picture pixels per SVG unit; 0 until rasterised.
    float rasterScale = 0.0f;
    /// The largest drawn scale (screen pixels per SVG unit) the picture serves without enlarging it.
    float servesScale = 0.0f;
    /// The file it was read from.
    std::filesystem::path file;
    /// Set when the file could not be rasterised; it is not tried again.
    bool broken = false;

    /// Size in world units.
    Vec2 WorldSize() const { return svgSize / pixelsPerUnit; }
    /// True when it is drawn as fills.
    bool Flat() const { return !fills.empty(); }
};

/// The sprites of one folder under data/sprites.
struct SpriteCollection {
    std::string name;
    std::vector<std::unique_ptr<Sprite>> sprites;
    /// False until its folder was read.
    bool loaded = false;
    /// The sprite of that name, or null.
    Sprite* Find(std::string_view name) const;
};

/// A sprite a scene is going to draw, or a whole collection of them.
struct SpriteNeed {
    /// "collection" for all of it, "collection/name", or "collection/start*" for the sprites whose
    /// names start so.
    std::string path;
    /// For sprites drawn in the world: screen pixels per world unit on a 720-line screen at the
    /// camera's closest zoom. 0 for sprites drawn on a canvas at their own size.
    float worldPixelsPerUnit = 0.0f;
};

class SpriteLibrary {
public:
    /// How much finer than the screen shows them sprites are rasterised.
    static constexpr float kDefaultQuality = 1.0f;
    /// Atlas pages are this many pixels square; a bigger sprite gets a page of its own size. Small
    /// pages waste little at the end of the last one (a page's memory is all taken when it is made).
    static constexpr int kPageSize = 512;
    /// No side of a sprite's picture is longer than this; bigger ones are shrunk to fit.
    static constexpr int kLargestSide = 2048;
    /// Sprites rasterised for a scene's list per drawn frame, in pixels: the loading screen keeps moving.
    static constexpr std::int64_t kPixelsPerFrame = 1 << 20;

    /// Finds the collections under `root` (normally data/sprites); nothing is read or rasterised yet.
    explicit SpriteLibrary(std::filesystem::path root);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// The library of the current engine.
    static SpriteLibrary& Get();

    /// The sprite, or null (logged once per missing name) when the collection or sprite is unknown.
    Sprite* Find(std::string_view collection, std::string_view name);
    /// The collection, its folder read; null when there is none.
    const SpriteCollection* Collection(std::string_view name);
    std::vector<std::string> CollectionNames() const;

    /// Called by the pipeline before each frame it draws, with the renderer and the screen's height.
    /// Another renderer or height drops every picture (they are made again as they are drawn); then
    /// a share of the sprites queued by Want is rasterised.
    void Prepare(SDL_Renderer& renderer, int screenHeight);
    /// Makes `sprite` drawable at `pixelsPerSvgUnit` screen pixels per SVG unit: rasterises it now
    /// when it has no picture yet or only a coarser one. `mayCut` lets its picture be cut down (see
    /// Sprite::picture); without it a cut picture is made whole again. A picture made now is at least
    /// as fine as `usualScale`, the size it is mostly drawn at (a widget's that pops in from nothing).
    /// False when it cannot be drawn (no renderer prepared, or a file that does not rasterise).
    bool Require(Sprite& sprite, float pixelsPerSvgUnit, bool mayCut = false, float usualScale = 0.0f);
    /// Queues sprites to be rasterised over the coming drawn frames, at the scale each will be drawn.
    void Want(std::span<const SpriteNeed> needs);
    /// True while sprites queued by Want wait for drawn frames, and this frame is drawn: a headless
    /// run draws only the frames it takes pictures of, and nothing waits for sprites in the others.
    bool Busy() const;
    /// Lists the sprites scene `scene` draws: they are queued when it loads, and a loading screen
    /// that comes before it waits for them.
    void SetSceneSprites(std::string scene, std::vector<SpriteNeed> needs);
    /// The list of a scene, or null when it has none.
    const std::vector<SpriteNeed>* SceneSprites(std::string_view scene) const;

    /// Forgets the atlases without freeing them, for when their renderer is gone (it freed them).
    void ForgetTextures();
    /// Changes the quality scale; every picture is made again as it is next drawn.
    void SetQuality(float quality);
    /// Atlas pages made for the current renderer.
    int AtlasCount() const { return static_cast<int>(shared_.size() + own_.size()); }
    /// Bytes of pixels of those pages.
    std::size_t AtlasBytes() const;
    /// Pictures made since the library was made (one sprite made finer counts again).
    std::int64_t RasterCount() const { return rasterCount_; }

private:
    struct Page {
        SDL_Texture* texture;
        int width;
        int height;
    };
    struct Queued {
        Sprite* sprite;
        float scaleAt720;  // drawn scale on a 720-line screen
        bool mayCut;
    };

    SpriteCollection& Load(SpriteCollection& collection);
    std::unique_ptr<Sprite> LoadSprite(const std::filesystem::path& file, const std::string& collection);
    bool Rasterise(Sprite& sprite, float scale, bool mayCut);
    /// A free box of the atlas of that size: its page and top-left corner.
    const Page* Place(int width, int height, SDL_Point& at);
    void DropPictures();

    std::filesystem::path root_;
    std::map<std::string, SpriteCollection, std::less<>> collections_;
    ShelfPacker packer_{kPageSize};
    std::vector<Page> shared_;  // the packer's pages
    std::vector<Page> own_;     // pages of sprites too big to share one
    std::vector<Queued> queue_;
    std::map<std::string, std::vector<SpriteNeed>, std::less<>> sceneSprites_;
    SDL_Renderer* renderer_ = nullptr;
    int screenHeight_ = 0;
    float quality_ = kDefaultQuality;
    bool qualityChanged_ = false;
    std::int64_t rasterCount_ = 0;
    std::vector<std::string> missing_;
};

/// The sprite `name` of `collection` in the current engine's library, or null (logged once).
Sprite* FindSprite(std::string_view collection, std::string_view name);
/// Makes `sprite` drawable, whole, at `pixelsPerSvgUnit` in the current engine's library (see Require).
bool RequireSprite(Sprite& sprite, float pixelsPerSvgUnit, float usualScale = 0.0f);

/// Draws a sprite stretched over `dst` (screen pixels) tinted by `tint`. `angle` turns it clockwise
/// on screen, in degrees, about `center` (relative to dst; null means its middle).
void DrawSprite(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& dst, Color tint, bool flipX = false,
                bool flipY = false, double angle = 0.0, const SDL_FPoint* center = nullptr);
/// Gets a sprite ready for DrawSprite over `width` by `height` screen pixels, drawing nothing.
void PrepareSprite(Sprite& sprite, float width, float height);
/// Draws the part `uv` (normalised, from the top left) of a sprite over `dst`.
void DrawSpritePart(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& uv, const SDL_FRect& dst, Color tint);
/// Draws a sprite 9-sliced over `dst`: its borders keep `borderScale` screen pixels per SVG unit
/// (shrunk evenly when dst is too small for them) and the middle stretches.
void DrawSpriteSliced(SDL_Renderer& r, Sprite& sprite, const SDL_FRect& dst, Color tint, float borderScale);
/// Fills the screen rectangle `rect` with `color`, an opaque one without blending. As two triangles:
/// the renderer draws fills and pictures of the same state that come one after another in one call.
void FillRect(SDL_Renderer& r, const SDL_FRect& rect, Color color);

/// The texture coordinate (0..1 over the atlas page) of a normalised point of the sprite, measured
/// from its top left: for SDL_RenderGeometry.
SDL_FPoint SpriteTexCoord(const Sprite& sprite, float u, float v);

}  // namespace engine
