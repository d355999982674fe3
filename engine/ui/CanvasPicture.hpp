#pragma once
// A canvas's picture kept from frame to frame. The widgets at the front of its draw order that have
// looked the same for a few frames (the same widget, placement, colour, clip and look) are drawn
// once into a texture the size of the screen, sorted into tiles: opaque, see-through and empty.
// Each frame copies the opaque tiles without blending and blends the see-through ones over what
// lies under the canvas (which may change every frame), then draws the widgets after those as
// usual. A change among the kept widgets drops the picture in the same frame; it is made again once
// they stand still. Opaque tiles come out exactly as drawn afresh; see-through ones within a few
// levels of each channel, as blending once stands for blending each widget in turn.

#include <SDL_rect.h>

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class UiDraw;
struct UiItem;

class CanvasPicture {
public:
    /// Frames a widget must look the same before it goes into the picture: what changes every
    /// frame or two (a turning cog, a sliding panel) is drawn afresh instead.
    static constexpr int kStillFrames = 3;
    /// Side in pixels of the tiles the picture is sorted into: opaque, see-through or empty.
    static constexpr int kTile = 16;

    CanvasPicture() = default;
    ~CanvasPicture();
    CanvasPicture(const CanvasPicture&) = delete;
    CanvasPicture& operator=(const CanvasPicture&) = delete;

    /// Draws a canvas's widgets, `items` in draw order, as UiSystem::DrawItems draws them; returns
    /// the widgets drawn (those of the picture included).
    int Draw(SDL_Renderer& renderer, UiDraw& draw, std::span<const UiItem> items);
    /// Lets go of the texture and of what the picture holds (its canvas was switched off).
    void Release();

    /// Times the picture was drawn anew.
    int Rebuilds() const { return rebuilds_; }
    /// Widgets the picture holds now (0: none, every widget is drawn afresh).
    int KeptItems() const { return static_cast<int>(kept_); }

private:
    /// Draws the first `count` items into the texture and sorts its tiles; false when it cannot.
    bool Rebuild(SDL_Renderer& renderer, UiDraw& draw, std::span<const UiItem> items, std::size_t count);
    /// A texture of the screen's size on `renderer`, kept while it fits.
    bool MakeTexture(SDL_Renderer& renderer, int width, int height);
    /// Sorts the tiles of the picture (read into `pixels_` and `overWhite_`) into the rectangles
    /// drawn, and readies the see-through tiles' pixels for one blend over the screen.
    void SortTiles(int width, int height);
    /// True when the texture was made on a renderer that still exists.
    bool OwnsLiveTexture() const;
    /// What, outside the widgets, decides how they draw: the screen, its renderer, the sprites.
    static std::uint64_t WorldDigest(SDL_Renderer& renderer);

    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t rendererId_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool unavailable_ = false;

    // Each item's digest as of the last frame and the frames it has looked so.
    std::vector<std::uint64_t> digests_;
    std::vector<std::uint8_t> ages_;
    std::size_t seen_ = 0;
    std::uint64_t world_ = 0;
    // How many items at the front have stood still, and for how many frames that count held.
    std::size_t still_ = 0;
    int steady_ = 0;

    // The picture: its items' digests and its tiles.
    std::size_t kept_ = 0;
    std::vector<std::uint64_t> keptDigests_;
    std::uint64_t keptWorld_ = 0;
    std::vector<SDL_Rect> opaque_;
    std::vector<SDL_Rect> seeThrough_;
    // Its pixels drawn over black and over white, while it is made.
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> overWhite_;
    int rebuilds_ = 0;
};

}  // namespace engine
