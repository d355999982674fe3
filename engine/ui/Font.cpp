/*
 * Rasterises characters through SDL_ttf into shared atlas pages, caches their boxes and advances,
 * and decodes UTF-8 into code points. FontCache::Get opens a face once per style and clamped size,
 * and hands each Font the cache's one atlas. Font::Glyph first passes its renderer to that atlas;
 * if the pages were dropped since the font last looked, the generations differ and the font
 * forgets its images before the lookup. Measuring (Advance, Kerning) needs no renderer.
 */
#include "engine/ui/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Log.hpp"

namespace engine {
namespace {

constexpr int kPadding = 1;

/// The ink bounds of a glyph surface (ARGB8888): columns and rows with any alpha.
bool InkBounds(SDL_Surface* s, SDL_Rect& out) {
    // The bounds start inverted, so x1 stays -1 when no pixel has ink, as for a space. Ink in
    // columns 2 to 5 gives x 2 and width 5 - 2 + 1 = 4.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(base + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return false;
    out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

// Takes over the open face, which the destructor closes. Starting at the atlas's present
// generation keeps the first Glyph call from seeing a change that is not there.
Font::Font(TTF_Font* font, int pixels, GlyphAtlas& atlas)
    : font_(font),
      atlas_(&atlas),
      generation_(atlas.Generation()),
      pixels_(pixels),
      lineSkip_(TTF_FontLineSkip(font)),
      ascent_(TTF_FontAscent(font)),
      height_(TTF_FontHeight(font)) {}

Font::~Font() {
    // Atlas pages belong to their renderer, which frees them; only the face is ours to close.
    TTF_CloseFont(font_);
}

int Font::Advance(char32_t ch) {
    const auto it = advances_.find(ch);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Control characters never reach SDL_ttf. Their zero advance is cached like any other, as is
    // that of a character whose metrics fail, so neither is asked for twice.
    if (ch < 0x20 ||
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        advance = 0;
    }
    advances_.emplace(ch, advance);
    return advance;
}

int Font::Kerning(char32_t previous, char32_t ch) const {
    // A previous character of 0 stands for none, as at the start of a line.
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(ch));
}

void Font::DropTextures() {
    // Ends every GlyphImage reference that Glyph has returned. The advances stay, since they
    // depend on the face and not on a renderer.
    glyphs_.clear();
}

void GlyphAtlas::Use(SDL_Renderer& renderer) {
    if (renderer_ == &renderer) return;
    renderer_ = &renderer;
    // Packer and pages are emptied together because the packer's page numbers index pages_. The
    // textures are not destroyed here: SDL frees them with their renderer. Each font learns of the
    // change from the generation at its next Glyph call.
    packer_.Clear();
    pages_.clear();
    ++generation_;
}

bool GlyphAtlas::Pack(int w, int h, SDL_Texture*& page, SDL_Rect& out) {
    if (!renderer_) return false;
    // The packer is asked for the padded size while the caller gets the inner box: 10 by 12 takes
    // 12 by 14, and if that lands at (0, 0) the result is {1, 1, 10, 12}.
    const auto place = packer_.Add(w + 2 * kPadding, h + 2 * kPadding);
    if (!place) return false;
    // A page number equal to the count of pages means that the packer has begun a page with no
    // texture yet.
    if (place->page == static_cast<int>(pages_.size())) {
        // Its pixels are written box by box, each with a transparent border, so none is cleared.
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             kPageSize, kPageSize);
        if (!tex) {
            Debug::LogError(std::string("Error creating a glyph atlas: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        pages_.push_back(tex);
    }
    page = pages_[static_cast<std::size_t>(place->page)];
    out = {place->x + kPadding, place->y + kPadding, w, h};
    return true;
}

const GlyphImage& Font::Glyph(char32_t ch, SDL_Renderer& renderer) {
    atlas_->Use(renderer);
    if (generation_ != atlas_->Generation()) {
        DropTextures();
        generation_ = atlas_->Generation();
    }
    const auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) return it->second;
    // The empty entry goes in before anything can fail, so a space or a failed glyph is remembered
    // without a texture and is not tried again until DropTextures. Growth of the map does not move
    // its elements, so g stays valid.
    GlyphImage& g = glyphs_[ch];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (ch < 0x20 ||
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return g;
    }
    // Rendered in white, so that a colour multiplied in at drawing time gives the text its colour.
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    // InkBounds reads alpha from the top byte of 32-bit pixels, and the copy below takes four
    // bytes a pixel, so both need this format.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return g;
    SDL_Rect ink;
    SDL_Rect slot;
    SDL_Texture* page = nullptr;
    if (InkBounds(s, ink) && atlas_->Pack(ink.w, ink.h, page, slot)) {
        // The ink with a transparent frame, so sampling at its edges takes in no neighbour.
        const int pw = ink.w + 2 * kPadding;
        std::vector<Uint32> framed(
            static_cast<std::size_t>(pw) * static_cast<std::size_t>(ink.h + 2 * kPadding), 0u);
        for (int y = 0; y < ink.h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + (ink.y + y) * s->pitch + ink.x * 4;
            std::memcpy(&framed[static_cast<std::size_t>((y + kPadding) * pw + kPadding)], row,
                        static_cast<std::size_t>(ink.w) * 4);
        }
        // The upload covers the border too, which Pack left outside the slot. Ink of 10 by 12 in a
        // slot at (1, 1) writes the box {0, 0, 12, 14}.
        const SDL_Rect box{slot.x - kPadding, slot.y - kPadding, pw, ink.h + 2 * kPadding};
        SDL_UpdateTexture(page, &box, framed.data(), pw * 4);
        g.texture = page;
        g.rect = slot;
        // The surface starts at the pen, or left of it when the glyph overhangs; its top is the line's.
        g.offsetX = std::min(0, minx) + ink.x;
        // Empty rows above the ink were cropped away, so their count is given back as the offset
        // from the line's top.
        g.offsetY = ink.y;
        ++rasterised_;
    }
    SDL_FreeSurface(s);
    return g;
}

FontCache::FontCache() : ownsTtf_(TTF_Init() == 0) {
    if (!ownsTtf_) Debug::LogError(std::string("Error starting the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // The faces must be closed before TTF_Quit, and the members would otherwise be destroyed only
    // after this body.
    fonts_.clear();
    if (ownsTtf_) TTF_Quit();
}

void FontCache::UseRenderer(SDL_Renderer* renderer) {
    if (renderer) atlas_.Use(*renderer);
}

Font* FontCache::Get(FontStyle style, int pixels) {
    // Clamped before the key is made, so requests for 600 and 512 pixels share one font.
    pixels = std::clamp(pixels, 1, 512);
    const auto key = std::make_pair(static_cast<int>(style), pixels);
    const auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // One failed open stops further opens for both styles, while fonts already cached are still
    // returned above.
    if (failed_ || !ownsTtf_) return nullptr;
    const char* path = style == FontStyle::Bold ? kBold : kRegular;
    TTF_Font* f = TTF_OpenFont(path, pixels);
    if (!f) {
        Debug::LogError(std::string("Error loading ") + path + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    auto font = std::make_unique<Font>(f, pixels, atlas_);
    // The cache keeps ownership; the pointer stays good as long as the cache lives, because
    // entries are not removed before then.
    Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    constexpr char32_t kBad = 0xFFFD;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(kBad);
            ++i;
            continue;
        }
        // i + extra is the last byte the sequence needs. When it lies past the end, the remaining
        // tail yields a single U+FFFD.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
            out.push_back(kBad);  // cut off at the end
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kBad);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
            // own: C3 41 42 gives U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
