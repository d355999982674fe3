#pragma once
// Fonts for texts: DejaVu Sans opened per pixel size, glyph metrics, and glyphs rasterised once
// into atlas textures.

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

/// One face at one pixel size.
class Font {
public:
    /// Width and height of an atlas page in pixels.
    static constexpr int kPageSize = 1024;

    Font(TTF_Font* font, int pixels);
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
    bool Pack(int w, int h, SDL_Renderer& renderer, SDL_Rect& out);

    TTF_Font* font_;
    int pixels_;
    int lineSkip_;
    int ascent_;
    int height_;
    std::unordered_map<char32_t, int> advances_;
    std::unordered_map<char32_t, GlyphImage> glyphs_;
    std::vector<SDL_Texture*> pages_;
    SDL_Renderer* renderer_ = nullptr;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfH_ = 0;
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
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
    SDL_Renderer* renderer_ = nullptr;
    bool failed_ = false;
    bool ownsTtf_ = false;
};

/// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
