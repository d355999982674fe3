#pragma once
// Fonts for texts: DejaVu Sans opened per pixel size, glyph metrics, and glyphs rasterised once
// into atlas textures that every size shares.

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ShelfPacker.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle : std::uint8_t { Normal, Bold };

/// A glyph in an atlas: where it is and where it sits relative to the pen at the line's top.
struct GlyphImage {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int offsetX = 0;
    int offsetY = 0;
};

/// The atlas pages every font's glyphs share, made for one renderer.
class GlyphAtlas {
public:
    /// Width and height of a page in pixels: a page takes its memory when made, so they are small.
    static constexpr int kPageSize = 512;

    /// Keeps to `renderer`: another one than before drops every page (the old renderer frees them).
    void Use(SDL_Renderer& renderer);
    /// A free box of `w` by `h` and its page; false when it is bigger than a page or no page can be made.
    bool Pack(int w, int h, SDL_Texture*& page, SDL_Rect& out);
    /// Counts the times the pages were dropped: glyphs placed before are gone.
    int Generation() const { return generation_; }

private:
    ShelfPacker packer_{kPageSize};
    std::vector<SDL_Texture*> pages_;
    SDL_Renderer* renderer_ = nullptr;
    int generation_ = 0;
};

/// One face at one pixel size.
class Font {
public:
    /// Width and height of an atlas page in pixels.
    static constexpr int kPageSize = GlyphAtlas::kPageSize;

    /// Glyphs go onto `atlas`, which outlives the font.
    Font(TTF_Font* font, int pixels, GlyphAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int Pixels() const { return pixels_; }
    /// Distance between two lines' tops.
    int LineSkip() const { return lineSkip_; }
    int Ascent() const { return ascent_; }
    int Height() const { return height_; }
    /// Horizontal advance of a character (0 for characters the face lacks, like controls).
    int Advance(char32_t ch);
    /// Kerning between two characters.
    int Kerning(char32_t previous, char32_t ch) const;
    /// The glyph's image for drawing with `renderer`; rasterised into the atlas at first use. A
    /// glyph with nothing to draw (a space) has no texture.
    const GlyphImage& Glyph(char32_t ch, SDL_Renderer& renderer);
    /// Forgets the textures (the renderer they belong to is gone or changed).
    void DropTextures();
    /// Glyphs rasterised so far (tests check the cache works).
    int RasterisedCount() const { return rasterised_; }

private:
    TTF_Font* font_;
    GlyphAtlas* atlas_;
    int generation_ = 0;
    int pixels_;
    int lineSkip_;
    int ascent_;
    int height_;
    std::unordered_map<char32_t, int> advances_;
    std::unordered_map<char32_t, GlyphImage> glyphs_;
    int rasterised_ = 0;
};

/// Every font in use, by style and pixel size.
class FontCache {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The face at a pixel size (clamped to 1..512), or null (logged once) when it cannot be opened.
    Font* Get(FontStyle style, int pixels);
    /// Glyph textures belong to one renderer; a new one makes them be rasterised again.
    void UseRenderer(SDL_Renderer* renderer);

private:
    GlyphAtlas atlas_;  // before the fonts, which use it to the end
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
    bool failed_ = false;
    bool ownsTtf_ = false;
};

/// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
