#include "engine/ui/CanvasPicture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

/// The digest of an item that changes every frame.
constexpr std::uint64_t kRestless = 0;

std::uint64_t ItemDigest(const UiItem& item) {
    if (!item.graphic) return 1;  // a tap target draws nothing
    const std::uint64_t look = item.graphic->LookDigest();
    if (look == Graphic::kLookUnknown) return kRestless;
    const Affine2& m = item.node.toScreen;
    const Rect& r = item.node.rect;
    Digest d;
    d.Add(item.graphic).Add(look).Add(UiSystem::FinalColor(item));
    d.Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty);
    d.Add(r.x).Add(r.y).Add(r.w).Add(r.h).Add(item.node.canvasScale);
    d.Add(item.clipped);
    if (item.clipped) d.Add(item.clip.x).Add(item.clip.y).Add(item.clip.w).Add(item.clip.h);
    const std::uint64_t v = d.Value();
    return v == kRestless ? 2 : v;
}

enum class Tile : std::uint8_t { Empty, Opaque, SeeThrough };

/// True when a pixel drawn over black came out as over white: nothing under it shows.
bool Covered(std::uint32_t overBlack, std::uint32_t overWhite) {
    return (overBlack & 0xFFFFFFu) == (overWhite & 0xFFFFFFu);
}

/// A pixel's colour divided by its alpha (the top byte, in both layouts the texture may have), by
/// 256ths as the renderer's blend multiplies.
std::uint32_t Unpremultiplied(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 0 || alpha == 255) return p;
    std::uint32_t plain = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (p >> shift) & 0xFFu;
        plain |= std::min<std::uint32_t>(255u, (c * 256u + alpha / 2u) / alpha) << shift;
    }
    return plain;
}

/// Adds a run of tiles to the rectangles of its kind, lengthening the one just above it if it
/// spans the same columns.
void AddRun(std::vector<SDL_Rect>& rects, const SDL_Rect& run) {
    for (SDL_Rect& r : rects) {
        if (r.x == run.x && r.w == run.w && r.y + r.h == run.y) {
            r.h += run.h;
            return;
        }
    }
    rects.push_back(run);
}

}  // namespace

CanvasPicture::~CanvasPicture() {
    Release();
}

bool CanvasPicture::OwnsLiveTexture() const {
    // The texture goes with its renderer: one made on a renderer since replaced is not ours to free.
    const Display* d = Display::Current();
    return texture_ && d && d->Renderer() == renderer_ && d->RendererId() == rendererId_;
}

void CanvasPicture::Release() {
    if (OwnsLiveTexture()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
    kept_ = 0;
    seen_ = 0;
    pixels_ = {};
    overWhite_ = {};
}

std::uint64_t CanvasPicture::WorldDigest(SDL_Renderer& renderer) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    Digest d;
    const Display* display = Display::Current();
    d.Add(&renderer).Add(w).Add(h).Add(display ? display->RendererId() : 0);
    d.Add(static_cast<std::uint64_t>(SpriteLibrary::Get().RasterCount()));
    return d.Value();
}

int CanvasPicture::Draw(SDL_Renderer& renderer, UiDraw& draw, std::span<const UiItem> items) {
    const std::size_t n = items.size();
    const std::uint64_t world = WorldDigest(renderer);
    const bool sameWorld = world == world_;
    world_ = world;
    if (digests_.size() < n) {
        digests_.resize(n);
        ages_.resize(n);
    }
    // How long each item has looked as it does now.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t d = ItemDigest(items[i]);
        const bool same = sameWorld && i < seen_ && d == digests_[i] && d != kRestless;
        ages_[i] = same ? static_cast<std::uint8_t>(std::min(ages_[i] + 1, 255)) : 0;
        digests_[i] = d;
    }
    seen_ = n;
    // The picture holds while its items look as they did when it was made.
    if (kept_ > 0 &&
        (!texture_ || world != keptWorld_ || kept_ > n ||
         !std::equal(keptDigests_.begin(), keptDigests_.begin() + static_cast<std::ptrdiff_t>(kept_),
                     digests_.begin()))) {
        kept_ = 0;
    }
    // Made anew when more of the front has stood still than it holds, and the first widget that
    // moves has stayed the same for as long: one change makes one new picture, not one per
    // widget as they come to rest.
    std::size_t still = 0;
    while (still < n && ages_[still] >= kStillFrames) ++still;
    steady_ = still == still_ ? std::min(steady_ + 1, 255) : 0;
    still_ = still;
    if (still > kept_ && steady_ >= kStillFrames && !unavailable_ && !Rebuild(renderer, draw, items, still))
        kept_ = 0;
    if (kept_ == 0) return UiSystem::DrawItems(draw, items);

    // Opaque tiles replace what is under them; see-through ones blend over it.
    SDL_RenderSetClipRect(&renderer, nullptr);
    for (const bool opaque : {true, false}) {
        SDL_SetTextureBlendMode(texture_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const SDL_Rect& t : opaque ? opaque_ : seeThrough_) {
            SDL_RenderCopy(&renderer, texture_, &t, &t);
            DrawStats::Rect({static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.w),
                             static_cast<float>(t.h)},
                            !opaque);
        }
    }
    return static_cast<int>(kept_) + UiSystem::DrawItems(draw, items.subspan(kept_));
}

bool CanvasPicture::MakeTexture(SDL_Renderer& renderer, int width, int height) {
    if (texture_ && OwnsLiveTexture() && &renderer == renderer_ && width == width_ && height == height_)
        return true;
    if (OwnsLiveTexture()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // The screen's own byte order where it has one of the two with alpha in the top byte (a copy is
    // then a plain copy of rows); alpha is the top byte either way.
    const Display* d = Display::Current();
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (d && d->Headless()) {
        format = SDL_PIXELFORMAT_RGBA32;
    } else if (d && d->Window()) {
        const Uint32 window = SDL_GetWindowPixelFormat(d->Window());
        if (window == SDL_PIXELFORMAT_ABGR8888 || window == SDL_PIXELFORMAT_BGR888)
            format = SDL_PIXELFORMAT_ABGR8888;
    }
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)
        format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_RenderTargetSupported(&renderer)) {
        texture_ = SDL_CreateTexture(&renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    if (!texture_) {
        // Drawn afresh every frame from now on, as without a kept picture.
        Debug::LogWarning(std::string("A canvas cannot keep its picture: ") + SDL_GetError());
        unavailable_ = true;
        return false;
    }
    renderer_ = &renderer;
    rendererId_ = d ? d->RendererId() : 0;
    width_ = width;
    height_ = height;
    return true;
}

bool CanvasPicture::Rebuild(SDL_Renderer& renderer, UiDraw& draw, std::span<const UiItem> items,
                            std::size_t count) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    if (w <= 0 || h <= 0 || !MakeTexture(renderer, w, h)) return false;
    SDL_Texture* screen = SDL_GetRenderTarget(&renderer);
    if (SDL_SetRenderTarget(&renderer, texture_) != 0) {
        Debug::LogWarning(std::string("A canvas cannot keep its picture: ") + SDL_GetError());
        unavailable_ = true;
        return false;
    }
    // Drawn over white, then over black: a pixel the same in both hides whatever lies under it.
    // (Its alpha may say otherwise: blending rounds a covered pixel's alpha down a little.)
    Uint32 format = 0;
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    bool read = true;
    for (const Uint8 under : {Uint8{255}, Uint8{0}}) {
        std::vector<std::uint32_t>& into = under == 255 ? overWhite_ : pixels_;
        into.resize(size);
        SDL_SetRenderDrawColor(&renderer, under, under, under, 0);
        SDL_RenderClear(&renderer);
        UiSystem::DrawItems(draw, items.first(count));
        read = read && SDL_RenderReadPixels(&renderer, nullptr, format, into.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(&renderer, screen);
    if (read) SortTiles(w, h);
    if (!read || SDL_UpdateTexture(texture_, nullptr, pixels_.data(), w * 4) != 0) {
        Debug::LogWarning(std::string("A canvas cannot keep its picture: ") + SDL_GetError());
        unavailable_ = true;
        return false;
    }
    keptDigests_.assign(digests_.begin(), digests_.begin() + static_cast<std::ptrdiff_t>(count));
    // Screens of memory, wanted again only at the next rebuild.
    pixels_ = {};
    overWhite_ = {};
    kept_ = count;
    // Drawing it may have rasterised sprites: that is in the picture already.
    keptWorld_ = world_ = WorldDigest(renderer);
    ++rebuilds_;
    return true;
}

void CanvasPicture::SortTiles(int width, int height) {
    opaque_.clear();
    seeThrough_.clear();
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int y0 = 0; y0 < height; y0 += kTile) {
        const int th = std::min(kTile, height - y0);
        Tile runKind = Tile::Empty;
        int runStart = 0;
        const auto endRun = [&](int x) {
            const SDL_Rect run{runStart, y0, x - runStart, th};
            if (runKind == Tile::Opaque) AddRun(opaque_, run);
            if (runKind == Tile::SeeThrough) AddRun(seeThrough_, run);
        };
        for (int x0 = 0; x0 < width; x0 += kTile) {
            const int tw = std::min(kTile, width - x0);
            bool anyClear = false;
            bool anyCovered = false;
            bool anyPartial = false;
            for (int y = y0; y < y0 + th; ++y) {
                for (int x = x0; x < x0 + tw; ++x) {
                    const std::uint32_t p = pixels_[at(x, y)];
                    if (Covered(p, overWhite_[at(x, y)])) {
                        anyCovered = true;
                    } else if ((p >> 24) == 0) {
                        anyClear = true;
                    } else {
                        anyPartial = true;
                    }
                }
            }
            const Tile kind = anyPartial || (anyClear && anyCovered) ? Tile::SeeThrough
                              : anyCovered                           ? Tile::Opaque
                                                                     : Tile::Empty;
            // A see-through tile is blended over the screen once: its covered pixels must copy,
            // and the others' colours, left times their alpha by blending into the clear
            // texture, become the colours themselves.
            if (kind == Tile::SeeThrough) {
                for (int y = y0; y < y0 + th; ++y) {
                    for (int x = x0; x < x0 + tw; ++x) {
                        std::uint32_t& p = pixels_[at(x, y)];
                        p = Covered(p, overWhite_[at(x, y)]) ? p | 0xFF000000u : Unpremultiplied(p);
                    }
                }
            }
            if (kind != runKind) {
                endRun(x0);
                runKind = kind;
                runStart = x0;
            }
        }
        endRun(width);
    }
}

}  // namespace engine
