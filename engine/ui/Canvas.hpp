#pragma once
// A screen-space canvas: the root of a tree of widgets, drawn as one screen pass in sort order and
// scaled from a reference resolution to the screen.

#include <cstdint>
#include <memory>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

/// How canvas units map to screen pixels.
enum class CanvasScaleMode : std::uint8_t {
    /// One canvas unit is `scaleFactor` pixels.
    ConstantPixelSize,
    /// Scales the reference resolution to the screen, matching its width, its height or between.
    ScaleWithScreenSize,
};

/// How ScaleWithScreenSize fits the reference resolution to the screen.
enum class ScreenMatchMode : std::uint8_t {
    /// By the width, the height or a blend of the two (`matchWidthOrHeight`).
    MatchWidthOrHeight,
    /// The whole reference resolution fits: the canvas is at least as wide and as high as it, and
    /// grows along the axis where the screen has more room.
    Expand,
};

class CanvasPicture;

/// The root of a widget tree. A canvas nested in another is part of it unless it overrides the
/// sorting, in which case it draws in a pass of its own.
class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas& o);
    ~Canvas() override;

    int SortOrder() const { return sortOrder_; }
    /// Canvases with a higher order draw later (on top) and are hit first.
    void SetSortOrder(int order);
    /// A nested canvas with this set draws in its own pass at its own sort order.
    bool overrideSorting = false;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the reference width, 1 its height, values between blend the two.
    float matchWidthOrHeight = 0.5f;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1.0f;
    /// Its hit areas take pointer input (a canvas without a raycaster when false).
    bool raycasts = true;
    /// It covers the whole screen with something opaque (a loading screen): while it is on, the
    /// world's cameras draw nothing and only get their pictures ready. Set before it is enabled.
    bool coversWorld = false;
    /// It keeps its picture from frame to frame: the widgets that stand still are drawn once into
    /// a texture that each frame copies, and only what changes is drawn afresh (CanvasPicture).
    /// For canvases that are mostly still, as a shop is between taps.
    bool keepsPicture = false;

    /// Screen pixels per canvas unit now.
    float ScaleFactor() const;
    /// The canvas's size in canvas units.
    Vec2 Size() const;
    /// True when it draws in a pass of its own (no enclosing canvas, or it overrides sorting).
    bool IsRootCanvas() const;
    /// The whole canvas as a placement, its local origin at the centre.
    UiNode RootNode() const;

    /// The picture it keeps (made when first asked for).
    CanvasPicture& Picture();
    /// The picture it keeps, or null when it has drawn none.
    const CanvasPicture* KeptPicture() const { return picture_.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<CanvasPicture> picture_;
    int sortOrder_ = 0;
    std::uint64_t pass_ = 0;
    bool covering_ = false;
};

}  // namespace engine
