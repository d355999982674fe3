#pragma once
// A named picture held in memory as 8-bit RGBA pixels, row by row from the top left: what the atlas
// packer reads, cuts and writes. No mipmaps. It converts to and from SDL surfaces for loading and
// saving.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

/// One pixel, 8 bits per channel; the default is transparent black.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class RgbaTexture {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    /// A transparent black picture; a negative size counts as 0.
    RgbaTexture(std::string name, int width, int height);

    /// A copy of any SDL surface, converted to RGBA; null (logged) when SDL cannot convert it.
    static std::shared_ptr<RgbaTexture> FromSurface(std::string name, SDL_Surface& surface);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// False once the pixels were handed over for good by Apply(true): reads and writes then fail.
    bool IsReadable() const { return readable_; }
    /// The pixel at x, y from the top left; transparent black outside the picture or when unreadable.
    Color32 GetPixel(int x, int y) const;
    /// Ignored outside the picture or when unreadable.
    void SetPixel(int x, int y, Color32 colour);
    /// Every pixel, row by row from the top; empty (logged) when unreadable.
    const std::vector<Color32>& GetPixels() const;

    /// Marks the pixel changes as final, as a renderer upload would; with `makeNoLongerReadable` the
    /// picture keeps its pixels for drawing but refuses any further reads and writes.
    void Apply(bool makeNoLongerReadable = false);
    /// How many times Apply ran.
    int ApplyCount() const { return applyCount_; }

    /// An RGBA surface holding a copy of the pixels; null (logged) when unreadable.
    SurfacePtr ToSurface() const;
    /// Encodes the picture as PNG into `file`; false (logged) when that fails.
    bool SavePng(const std::filesystem::path& file) const;

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    bool readable_ = true;
    int applyCount_ = 0;
};
