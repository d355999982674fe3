#include "engine/render/Sprites.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/Log.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {
namespace {

constexpr int kPadding = 2;
/// Sprites are rasterised for a screen of this many lines at scale 1.
constexpr float kReferenceHeight = 720.0f;

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

/// Reads up to `n` numbers from an attribute ("0 0 64 32", "64px", "1, 2").
int ParseNumbers(const char* text, float* out, int n) {
    int count = 0;
    const char* p = text;
    while (*p && count < n) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        out[count++] = v;
        p = end;
        while (*p && (std::isalpha(static_cast<unsigned char>(*p)) || *p == '%')) ++p;
    }
    return count;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ApplyTint(SDL_Texture* tex, Color tint) {
    SDL_SetTextureColorMod(tex, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(tex, Channel(tint.a));
}

}  // namespace

Sprite* SpriteCollection::Find(std::string_view spriteName) const {
    for (const auto& s : sprites) {
        if (s->name == spriteName) return s.get();
    }
    return nullptr;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        Debug::LogWarning("No sprite folder at " + root_.string());
        return;
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& f : folders) LoadCollection(f);
}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Get() {
    return RenderPipeline::Get().Sprites();
}

void SpriteLibrary::LoadCollection(const std::filesystem::path& folder) {
    SpriteCollection col;
    col.name = folder.filename().string();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto s = LoadSprite(file, col.name)) col.sprites.push_back(std::move(s));
    }
    collections_.emplace(col.name, std::move(col));
}

std::unique_ptr<Sprite> SpriteLibrary::LoadSprite(const std::filesystem::path& file,
                                                  const std::string& collection) {
    auto text = ReadFile(file);
    pugi::xml_document doc;
    if (!text || !doc.load_string(text->c_str())) {
        Debug::LogError("Error loading sprite " + file.string());
        return nullptr;
    }
    const pugi::xml_node svg = doc.child("svg");
    float box[4] = {0, 0, 0, 0};
    float size[2] = {0, 0};
    if (ParseNumbers(svg.attribute("viewBox").value(), box, 4) == 4) {
        size[0] = box[2];
        size[1] = box[3];
    } else {
        ParseNumbers(svg.attribute("width").value(), &size[0], 1);
        ParseNumbers(svg.attribute("height").value(), &size[1], 1);
    }
    if (!svg || size[0] <= 0.0f || size[1] <= 0.0f) {
        Debug::LogError("Error loading sprite " + file.string() + ": no size");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->collection = collection;
    s->name = file.stem().string();
    s->svgSize = {size[0], size[1]};
    float ppu = 100.0f;
    if (ParseNumbers(svg.attribute("data-ppu").value(), &ppu, 1) == 1 && ppu > 0.0f) s->pixelsPerUnit = ppu;
    float pivot[2];
    if (ParseNumbers(svg.attribute("data-pivot").value(), pivot, 2) == 2) s->pivot = {pivot[0], pivot[1]};
    float border[4];
    if (ParseNumbers(svg.attribute("data-border").value(), border, 4) == 4) {
        s->border = {border[0], border[1], border[2], border[3]};
    }
    svgText_[s.get()] = std::move(*text);
    return s;
}

Sprite* SpriteLibrary::Find(std::string_view collection, std::string_view name) {
    if (const auto it = collections_.find(collection); it != collections_.end()) {
        if (Sprite* s = it->second.Find(name)) return s;
    }
    std::string key = std::string(collection) + "/" + std::string(name);
    if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) {
        Debug::LogError("Sprite " + key + " not found");
        missing_.push_back(std::move(key));
    }
    return nullptr;
}

const SpriteCollection* SpriteLibrary::Collection(std::string_view name) const {
    const auto it = collections_.find(name);
    return it == collections_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::CollectionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, col] : collections_) names.push_back(name);
    return names;
}

void SpriteLibrary::SetQuality(float quality) {
    if (quality > 0.0f) quality_ = quality;
}

void SpriteLibrary::Prepare(SDL_Renderer& renderer, int screenHeight) {
    const float scale = quality_ * static_cast<float>(std::max(screenHeight, 1)) / kReferenceHeight;
    if (preparedFor_ == &renderer && preparedScale_ == scale) return;
    if (preparedFor_ == &renderer) {
        for (SDL_Texture* t : atlases_) SDL_DestroyTexture(t);
    }
    ForgetTextures();
    Rasterise(renderer, scale);
    preparedFor_ = &renderer;
    preparedScale_ = scale;
}

void SpriteLibrary::ForgetTextures() {
    atlases_.clear();
    preparedFor_ = nullptr;
    for (auto& [name, col] : collections_) {
        for (auto& s : col.sprites) s->texture = nullptr;
    }
}

void SpriteLibrary::Rasterise(SDL_Renderer& renderer, float scale) {
    struct Item {
        Sprite* sprite;
        SDL_Surface* surface;
    };
    std::vector<Item> items;
    for (auto& [name, col] : collections_) {
        for (auto& s : col.sprites) {
            int w = std::max(1, static_cast<int>(std::ceil(s->svgSize.x * scale)));
            int h = std::max(1, static_cast<int>(std::ceil(s->svgSize.y * scale)));
            const int limit = kAtlasSize - 2 * kPadding;
            if (w > limit || h > limit) {
                const float shrink = static_cast<float>(limit) / static_cast<float>(std::max(w, h));
                w = std::max(1, static_cast<int>(static_cast<float>(w) * shrink));
                h = std::max(1, static_cast<int>(static_cast<float>(h) * shrink));
                Debug::LogWarning("Sprite " + col.name + "/" + s->name + " is too big for an atlas; shrunk");
            }
            const std::string& text = svgText_[s.get()];
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw) SDL_RWclose(rw);
            SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            if (!surf) {
                Debug::LogError("Error loading sprite " + col.name + "/" + s->name + ": " + SDL_GetError());
                continue;
            }
            s->rasterScale = static_cast<float>(surf->w) / s->svgSize.x;
            items.push_back({s.get(), surf});
        }
    }
    // Shelf packing, tallest first: each shelf is as high as its first sprite.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.surface->h > b.surface->h; });
    std::size_t begin = 0;
    while (begin < items.size()) {
        int x = kPadding;
        int y = kPadding;
        int shelf = 0;
        std::size_t end = begin;
        std::vector<SDL_Rect> places;
        for (; end < items.size(); ++end) {
            const SDL_Surface* s = items[end].surface;
            if (x + s->w + kPadding > kAtlasSize) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            if (y + s->h + kPadding > kAtlasSize) break;
            places.push_back({x, y, s->w, s->h});
            x += s->w + kPadding;
            shelf = std::max(shelf, s->h);
        }
        const int pageHeight = y + shelf + kPadding;
        SDL_Surface* page =
            SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, pageHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (page) {
            SDL_FillRect(page, nullptr, 0);
            for (std::size_t i = begin; i < end; ++i) {
                SDL_SetSurfaceBlendMode(items[i].surface, SDL_BLENDMODE_NONE);
                SDL_Rect dst = places[i - begin];
                SDL_BlitSurface(items[i].surface, nullptr, page, &dst);
            }
        }
        SDL_Texture* tex = page ? SDL_CreateTextureFromSurface(&renderer, page) : nullptr;
        if (page) SDL_FreeSurface(page);
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            atlases_.push_back(tex);
            for (std::size_t i = begin; i < end; ++i) {
                items[i].sprite->texture = tex;
                items[i].sprite->rect = places[i - begin];
                items[i].sprite->textureSize = {kAtlasSize, pageHeight};
            }
        } else {
            Debug::LogError(std::string("Cannot make a sprite atlas: ") + SDL_GetError());
        }
        begin = end;
    }
    for (const Item& it : items) SDL_FreeSurface(it.surface);
}

Sprite* FindSprite(std::string_view collection, std::string_view name) {
    return SpriteLibrary::Get().Find(collection, name);
}

void DrawSprite(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& dst, Color tint, bool flipX,
                bool flipY, double angle, const SDL_FPoint* center) {
    if (!sprite.texture) return;
    ApplyTint(sprite.texture, tint);
    if (angle == 0.0 && !flipX && !flipY) {
        SDL_RenderCopyF(&r, sprite.texture, &sprite.rect, &dst);
        return;
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(&r, sprite.texture, &sprite.rect, &dst, angle, center,
                      static_cast<SDL_RendererFlip>(flip));
}

void DrawSpritePart(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& uv, const SDL_FRect& dst,
                    Color tint) {
    if (!sprite.texture || dst.w <= 0.0f || dst.h <= 0.0f) return;
    const float rw = static_cast<float>(sprite.rect.w);
    const float rh = static_cast<float>(sprite.rect.h);
    const int x0 = sprite.rect.x + static_cast<int>(std::lround(Clamp01(uv.x) * rw));
    const int y0 = sprite.rect.y + static_cast<int>(std::lround(Clamp01(uv.y) * rh));
    const int x1 = sprite.rect.x + static_cast<int>(std::lround(Clamp01(uv.x + uv.w) * rw));
    const int y1 = sprite.rect.y + static_cast<int>(std::lround(Clamp01(uv.y + uv.h) * rh));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    ApplyTint(sprite.texture, tint);
    SDL_RenderCopyF(&r, sprite.texture, &src, &dst);
}

void DrawSpriteSliced(SDL_Renderer& r, const Sprite& sprite, const SDL_FRect& dst, Color tint,
                      float borderScale) {
    if (!sprite.texture) return;
    if (!sprite.border.Any()) {
        DrawSprite(r, sprite, dst, tint);
        return;
    }
    const SpriteBorder& b = sprite.border;
    // Source columns and rows in atlas pixels.
    const float k = sprite.rasterScale;
    const int sx[4] = {sprite.rect.x, sprite.rect.x + static_cast<int>(std::lround(b.left * k)),
                       sprite.rect.x + sprite.rect.w - static_cast<int>(std::lround(b.right * k)),
                       sprite.rect.x + sprite.rect.w};
    const int sy[4] = {sprite.rect.y, sprite.rect.y + static_cast<int>(std::lround(b.top * k)),
                       sprite.rect.y + sprite.rect.h - static_cast<int>(std::lround(b.bottom * k)),
                       sprite.rect.y + sprite.rect.h};
    // Destination borders, shrunk evenly when the rectangle is smaller than both borders.
    float l = b.left * borderScale;
    float rr = b.right * borderScale;
    float t = b.top * borderScale;
    float bo = b.bottom * borderScale;
    const float fitX = (l + rr) > dst.w && (l + rr) > 0.0f ? dst.w / (l + rr) : 1.0f;
    const float fitY = (t + bo) > dst.h && (t + bo) > 0.0f ? dst.h / (t + bo) : 1.0f;
    const float fit = std::min(fitX, fitY);
    l *= fit;
    rr *= fit;
    t *= fit;
    bo *= fit;
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - rr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    ApplyTint(sprite.texture, tint);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || d.w <= 0.0f || d.h <= 0.0f) continue;
            SDL_RenderCopyF(&r, sprite.texture, &src, &d);
        }
    }
}

SDL_FPoint SpriteTexCoord(const Sprite& sprite, float u, float v) {
    if (sprite.textureSize.x <= 0 || sprite.textureSize.y <= 0) return {0.0f, 0.0f};
    return {(static_cast<float>(sprite.rect.x) + u * static_cast<float>(sprite.rect.w)) /
                static_cast<float>(sprite.textureSize.x),
            (static_cast<float>(sprite.rect.y) + v * static_cast<float>(sprite.rect.h)) /
                static_cast<float>(sprite.textureSize.y)};
}

}  // namespace engine
