#pragma once
// The base of everything a camera draws: sprites, meshes and particle systems.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

struct SDL_Renderer;

namespace engine {

class Camera;

/// What a renderer needs to draw itself through one camera.
struct RenderView {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    /// Camera centre in world units and screen pixels per world unit.
    Vec2 centre;
    float pixelsPerUnit = 1.0f;
    /// The viewport's middle in screen pixels.
    Vec2 screenCentre;

    /// World point to screen pixels.
    Vec2 ToScreen(Vec2 world) const {
        return {screenCentre.x + (world.x - centre.x) * pixelsPerUnit,
                screenCentre.y - (world.y - centre.y) * pixelsPerUnit};
    }
};

/// A drawn component. It registers with the pipeline while enabled, is sorted by sorting layer,
/// then order in layer, then depth (larger z is further back), and tells its object's components
/// when it comes into or leaves every camera's view (OnBecameVisible / OnBecameInvisible).
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);

    void OnEnable() override;
    void OnDisable() override;

    const std::string& SortingLayerName() const { return layerName_; }
    void SetSortingLayerName(std::string_view name);
    /// The sorting layer's place in the draw order.
    int SortingLayerOrder() const;
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// True while some camera sees it (as of the last frame). Visibility is kept up to date every
    /// frame for renderers whose object hears the visibility hooks and for those asked once; the
    /// first question is answered from the cameras of the last frame.
    bool IsVisible() const;

    /// The world rectangle it covers; false when it draws nothing (visibility then reads false).
    virtual bool WorldBounds(Rect& out) const = 0;
    /// Draws itself through one camera.
    virtual void Render(const RenderView& view) = 0;
    /// Gets its pictures ready to be drawn through one camera, drawing nothing (the world is covered
    /// by a loading screen). Nothing by default.
    virtual void Prepare(const RenderView& view) { (void)view; }

private:
    friend class RenderPipeline;
    void SetVisible(bool visible);

    std::string layerName_ = "Default";
    int layerIndex_ = -1;  // into SortingLayers; -1 until first looked up
    int sortingOrder_ = 0;
    bool visible_ = false;
    bool watched_ = false;  // asked for its visibility once: kept up to date from then on
    int slot_ = -1;         // place in the pipeline's renderer list while registered
    int watchSlot_ = -1;    // place in the pipeline's list of renderers whose visibility is kept
    std::uint64_t sequence_ = 0;
    std::uint64_t registeredAt_ = 0;  // the pipeline's visibility passes before it was registered
};

}  // namespace engine
