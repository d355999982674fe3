#pragma once
// An image widget: a sprite (or a plain colour) drawn whole, 9-sliced, or partly filled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace engine {

struct Sprite;

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a fill starts, by method (the numbers are the `fillOrigin` values).
enum FillOrigin : int {
    kOriginLeft = 0,  // Horizontal
    kOriginRight = 1,
    kOriginBottom = 0,      // Vertical, Radial180, Radial360
    kOriginTop = 1,         // Vertical
    kOriginBottomLeft = 0,  // Radial90
    kOriginTopLeft = 1,
    kOriginTopRight = 2,
    kOriginBottomRight = 3,
    kOrigin180Left = 1,  // Radial180: Bottom 0, Left 1, Top 2, Right 3
    kOrigin180Top = 2,
    kOrigin180Right = 3,
    kOrigin360Right = 1,  // Radial360: Bottom 0, Right 1, Top 2, Left 3
    kOrigin360Top = 2,
    kOrigin360Left = 3,
};

class Image : public Graphic {
public:
    Image() = default;
    /// An image of a sprite "collection/name"; an empty name draws a plain colour.
    explicit Image(std::string_view sprite) { SetSprite(sprite); }

    /// Shows a sprite of a collection; an unknown one is logged once and nothing is drawn.
    void SetSprite(std::string_view collection, std::string_view name);
    /// The same from "collection/name"; a bare name keeps the current collection; empty clears it.
    void SetSprite(std::string_view path);
    const std::string& SpriteCollection() const { return collection_; }
    const std::string& SpriteName() const { return name_; }
    /// The sprite shown, or null.
    Sprite* GetSprite() const;
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// Part shown, 0 to 1.
    float fillAmount = 1.0f;
    /// Radial fills turn clockwise on screen from their origin (counter-clockwise when false).
    bool fillClockwise = true;
    /// A simple image keeps the sprite's aspect inside its rectangle.
    bool preserveAspect = false;
    /// Canvas units per sprite unit for the borders of a sliced image.
    float borderScale = 1.0f;

    /// The filled part of the unit square (0..1, y up) as a convex polygon, empty when nothing is
    /// filled. Vertices go round the outline, so a fan from the first covers it.
    static void FillShape(FillMethod method, int origin, bool clockwise, float amount,
                          std::vector<Vec2>& out);

    void Draw(UiDraw& draw, const UiNode& node, Color finalColor) override;
    std::uint64_t LookDigest() const override;

private:
    void DrawSimple(UiDraw& draw, const UiNode& node, Color c, const Sprite* s) const;
    void DrawSliced(UiDraw& draw, const UiNode& node, Color c, const Sprite& s) const;
    void DrawFilled(UiDraw& draw, const UiNode& node, Color c, const Sprite* s);

    std::string collection_;
    std::string name_;
    mutable Sprite* sprite_ = nullptr;
    mutable bool resolved_ = true;
    std::vector<Vec2> shape_;
};

}  // namespace engine
