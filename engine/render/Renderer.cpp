#include "engine/render/Renderer.hpp"

#include <exception>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SortingLayers.hpp"

namespace engine {

Renderer::Renderer(const Renderer& o)
    : Component(o), layerName_(o.layerName_), layerIndex_(o.layerIndex_), sortingOrder_(o.sortingOrder_) {}

void Renderer::OnEnable() {
    RenderPipeline::Get().AddRenderer(*this);
}

void Renderer::OnDisable() {
    RenderPipeline::Get().RemoveRenderer(*this);
    SetVisible(false);
}

bool Renderer::IsVisible() const {
    if (!watched_) {
        // Components are never made const, so the pipeline may keep this one up to date.
        auto& self = const_cast<Renderer&>(*this);
        self.watched_ = true;
        if (slot_ >= 0) RenderPipeline::Get().Watch(self);
    }
    return visible_;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    layerName_ = std::string(name);
    layerIndex_ = SortingLayers::IndexOf(name);
}

int Renderer::SortingLayerOrder() const {
    if (layerIndex_ < 0) return SortingLayers::Order(layerName_);
    return SortingLayers::OrderAt(layerIndex_);
}

void Renderer::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // An object being switched off or destroyed hears nothing, even from components that are
    // not yet switched off.
    if (!Owner().ActiveInHierarchy() || Owner().IsDestroying()) return;
    const std::uint32_t bit = visible ? kHookBecameVisible : kHookBecameInvisible;
    // The hooks may add or remove components: walk by index and re-check the bound each time.
    const auto& comps = Owner().Components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!(c.Hooks() & bit) || !c.IsActiveAndEnabled()) continue;
        try {
            if (visible) {
                c.OnBecameVisible();
            } else {
                c.OnBecameInvisible();
            }
        } catch (const std::exception& e) {
            Debug::LogError("Visibility hook on '" + Owner().Name() + "' failed: " + e.what());
        }
    }
}

}  // namespace engine
