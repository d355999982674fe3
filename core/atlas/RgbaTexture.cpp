/*
 * Keeps the pixels in one tightly packed array and copies them row by row to and from SDL
 * surfaces, whose rows may be padded. All access from outside passes through one readable flag,
 * which Apply can clear and nothing here sets again. Saving builds a temporary surface from the
 * array and hands that to SDL_image.
 */
#include "core/atlas/RgbaTexture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.hpp"

using engine::Debug;

// Whole rows are copied with memcpy, which works because RGBA32 names the byte order in memory,
// the same r, g, b, a order as the struct.
static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA32 bytes");

// Defined here because the header only forward-declares the surface type.
void RgbaTexture::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// Sizes are clamped before they are multiplied, and multiplied as size_t so that large pictures do
// not overflow an int. A size of 3 by -1 becomes 3 by 0 with no pixels.
RgbaTexture::RgbaTexture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

std::shared_ptr<RgbaTexture> RgbaTexture::FromSurface(std::string name, SDL_Surface& surface) {
    // The conversion makes a new surface, so the caller's one is left unchanged and still belongs
    // to the caller.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Debug::LogError("Error loading texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<RgbaTexture>(std::move(name), rgba->w, rgba->h);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    // Only the pixel bytes of a row are copied, while the source advances by its pitch. At width 3
    // and a pitch of 16, each row copies 12 bytes, and row 2 is read from byte 32 and written at
    // pixel 6.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * sizeof(Color32);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(texture->pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w),
                    bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return texture;
}

Color32 RgbaTexture::GetPixel(int x, int y) const {
    // Checking each coordinate matters: x equal to the width would otherwise read the first pixel
    // of the next row.
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void RgbaTexture::SetPixel(int x, int y, Color32 colour) {
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        colour;
}

// Returns a reference without copying, so it must not outlive the texture. The shared empty vector
// gives the unreadable case something valid to refer to.
const std::vector<Color32>& RgbaTexture::GetPixels() const {
    static const std::vector<Color32> none;
    if (readable_) return pixels_;
    Debug::LogError("Texture " + name_ + " is not readable");
    return none;
}

// The pixels are not freed, and a later call with false does not make the picture readable again.
void RgbaTexture::Apply(bool makeNoLongerReadable) {
    ++applyCount_;
    if (makeNoLongerReadable) readable_ = false;
}

RgbaTexture::SurfacePtr RgbaTexture::ToSurface() const {
    if (!readable_) {
        Debug::LogError("Texture " + name_ + " is not readable");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Debug::LogError("Cannot make a surface for texture " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t row = static_cast<std::size_t>(width_) * sizeof(Color32);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_), row);
    }
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    return surface;
}

bool RgbaTexture::SavePng(const std::filesystem::path& file) const {
    const SurfacePtr surface = ToSurface();
    if (!surface) return false;
    // SDL_image reports its errors through SDL, so SDL_GetError holds the reason.
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Debug::LogError("Cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}
