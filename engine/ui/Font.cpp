#include "engine/ui/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.hpp"

namespace engine {
namespace {

constexpr int kPageSize = Font::kPageSize;
constexpr int kPadding = 1;

/// The ink bounds of a glyph surface (ARGB8888): columns and rows with any alpha.
bool InkBounds(SDL_Surface* s, SDL_Rect& out) {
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

Font::Font(TTF_Font* font, int pixels)
    : font_(font),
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
    if (ch < 0x20 ||
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        advance = 0;
    }
    advances_.emplace(ch, advance);
    return advance;
}

int Font::Kerning(char32_t previous, char32_t ch) const {
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(ch));
}

void Font::DropTextures() {
    glyphs_.clear();
    pages_.clear();
    renderer_ = nullptr;
    shelfX_ = shelfY_ = shelfH_ = 0;
}

bool Font::Pack(int w, int h, SDL_Renderer& renderer, SDL_Rect& out) {
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + kPadding > kPageSize) {
        shelfX_ = kPadding;
        shelfY_ += shelfH_ + kPadding;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
        SDL_Texture* page = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              kPageSize, kPageSize);
        if (!page) {
            Debug::LogError(std::string("Error creating a glyph atlas: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        // Start transparent so that sampling near a glyph never shows garbage.
        std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0u);
        SDL_UpdateTexture(page, nullptr, clear.data(), kPageSize * 4);
        pages_.push_back(page);
        shelfX_ = kPadding;
        shelfY_ = kPadding;
        shelfH_ = 0;
    }
    out = {shelfX_, shelfY_, w, h};
    shelfX_ += w + kPadding;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphImage& Font::Glyph(char32_t ch, SDL_Renderer& renderer) {
    if (renderer_ != &renderer) {
        DropTextures();
        renderer_ = &renderer;
    }
    const auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) return it->second;
    GlyphImage& g = glyphs_[ch];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (ch < 0x20 ||
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return g;
    }
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return g;
    SDL_Rect ink;
    SDL_Rect slot;
    if (InkBounds(s, ink) && Pack(ink.w, ink.h, renderer, slot)) {
        const auto* pixels = static_cast<const Uint8*>(s->pixels) + ink.y * s->pitch + ink.x * 4;
        SDL_UpdateTexture(pages_.back(), &slot, pixels, s->pitch);
        g.texture = pages_.back();
        g.rect = slot;
        // The surface starts at the pen, or left of it when the glyph overhangs; its top is the line's.
        g.offsetX = std::min(0, minx) + ink.x;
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
    fonts_.clear();
    if (ownsTtf_) TTF_Quit();
}

void FontCache::UseRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    renderer_ = renderer;
    for (auto& [key, font] : fonts_) font->DropTextures();
}

Font* FontCache::Get(FontStyle style, int pixels) {
    pixels = std::clamp(pixels, 1, 512);
    const auto key = std::make_pair(static_cast<int>(style), pixels);
    const auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    if (failed_ || !ownsTtf_) return nullptr;
    const char* path = style == FontStyle::Bold ? kBold : kRegular;
    TTF_Font* f = TTF_OpenFont(path, pixels);
    if (!f) {
        Debug::LogError(std::string("Error loading ") + path + ": " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    auto font = std::make_unique<Font>(f, pixels);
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
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kBad);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
