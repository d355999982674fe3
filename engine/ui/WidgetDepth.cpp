/*
 * Shifts the depth of the widgets in a subtree, either for good with AddDepth or reversibly with
 * DepthRaise.
 */
#include "engine/ui/WidgetDepth.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {

template <class F>
void EachWidget(SceneObject& obj, bool includeInactive, const F& f) {
    // An inactive object ends the walk for its whole branch unless hidden ones are included.
    if (!includeInactive && !obj.ActiveInHierarchy()) return;
    if (Graphic* g = obj.GetComponent<Graphic>()) f(*g);
    for (Transform* child : obj.GetTransform().Children()) EachWidget(child->Object(), includeInactive, f);
}

}  // namespace

void AddDepth(SceneObject& root, int by, bool includeInactive) {
    EachWidget(root, includeInactive, [by](Graphic& g) { g.depth += by; });
}

void DepthRaise::Raise(SceneObject& root, int by, bool includeInactive) {
    EachWidget(root, includeInactive, [this, by](Graphic& g) {
        // Only the first raise records a depth: a widget at 3 raised by 10 and then by 5 stands at
        // 18, and Restore puts it back to 3.
        const bool known = std::any_of(saved_.begin(), saved_.end(),
                                       [&g](const auto& s) { return s.first.Get() == &g; });
        if (!known) saved_.emplace_back(Ref<Graphic>(g), g.depth);
        g.depth += by;
    });
}

void DepthRaise::Restore() {
    for (const auto& [widget, depth] : saved_) {
        if (Graphic* g = widget.Get()) g->depth = depth;
    }
    saved_.clear();
}

}  // namespace engine
