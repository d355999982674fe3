/*
 * Works out how canvas units land on screen pixels and ties a canvas to its screen pass.
 * ScaleFactor feeds Size, and RootNode builds on both to place the tree's root, so a change to the
 * scale moves everything beneath it. OnEnable obtains the pass id that SetSortOrder and OnDisable
 * use; an id of 0 means there is no pass.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/CanvasPicture.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

// The pass, the covering flag and the kept picture are left at their defaults, so a copy shares
// none of them with its source.
Canvas::Canvas(const Canvas& o)
    : Component(o),
      overrideSorting(o.overrideSorting),
      scaleMode(o.scaleMode),
      referenceResolution(o.referenceResolution),
      screenMatchMode(o.screenMatchMode),
      matchWidthOrHeight(o.matchWidthOrHeight),
      scaleFactor(o.scaleFactor),
      raycasts(o.raycasts),
      coversWorld(o.coversWorld),
      keepsPicture(o.keepsPicture),
      sortOrder_(o.sortOrder_) {}

void Canvas::SetSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    if (pass_ != 0) RenderPipeline::Get().SetScreenPassOrder(pass_, order);
}

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float w = static_cast<float>(RenderPipeline::ScreenWidth());
    const float h = static_cast<float>(RenderPipeline::ScreenHeight());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
    // With a 1280x720 reference, a 2560x720 screen gives lw = 1 and lh = 0: Expand yields 1, an
    // even blend 2^0.5, about 1.41.
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(lw, lh));
    // Blend in log space so that matching half way treats a wider and a taller screen alike.
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(RenderPipeline::ScreenWidth()) / s,
            static_cast<float>(RenderPipeline::ScreenHeight()) / s};
}

bool Canvas::IsRootCanvas() const {
    if (overrideSorting) return true;
    const Transform* p = GetTransform().Parent();
    return !p || !p->Object().GetComponentInParent<Canvas>();
}

// A nested canvas takes its RectTransform's placement, even when it overrides sorting; without one
// it fills the screen.
UiNode Canvas::RootNode() const {
    const Transform* p = GetTransform().Parent();
    const bool nested = p && p->Object().GetComponentInParent<Canvas>();
    if (nested) {
        if (const RectTransform* rt = GetComponent<RectTransform>()) {
            if (std::optional<UiNode> n = rt->Node()) return *n;
        }
    }
    const float s = ScaleFactor();
    const Vec2 size = Size();
    // Canvas space is y up from the lower left; the screen is y down from the top left.
    const Affine2 toScreen{s, 0.0f, 0.0f, -s, 0.0f, static_cast<float>(RenderPipeline::ScreenHeight())};
    // At scale 1 on a 1280x720 screen, local (0, 0) moves to (640, 360), and the rectangle's lower
    // left (-640, -360) lands on pixel (0, 720).
    return {toScreen * Affine2::Translate(size * 0.5f), {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, s};
}

CanvasPicture& Canvas::Picture() {
    if (!picture_) picture_ = std::make_unique<CanvasPicture>();
    return *picture_;
}

void Canvas::OnEnable() {
    pass_ = UiSystem::Get().AddCanvas(*this);
    // Remembered so that OnDisable undoes exactly what was done here, even if coversWorld changes
    // in between.
    covering_ = coversWorld;
    if (covering_) RenderPipeline::Get().CoverWorld(true);
}

void Canvas::OnDisable() {
    UiSystem::Get().RemoveCanvas(pass_);
    pass_ = 0;
    if (covering_) RenderPipeline::Get().CoverWorld(false);
    covering_ = false;
    // A switched-off canvas holds no screen-sized texture.
    if (picture_) picture_->Release();
}

}  // namespace engine
