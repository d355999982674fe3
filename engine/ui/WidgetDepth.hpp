#pragma once
// Raising a widget subtree over its neighbours: the depth of every widget under an object changes
// by a step, and a raise remembers what it changed so the widgets go back exactly where they were,
// however their siblings moved meanwhile.

#include <utility>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

class Graphic;
class SceneObject;

/// Adds `by` to the depth of every widget on `root` and below it: active ones only, or hidden ones
/// too with `includeInactive`.
void AddDepth(SceneObject& root, int by, bool includeInactive);

/// The depths a raise changed, to put back.
class DepthRaise {
public:
    /// Adds `by` to the depth of every widget on `root` and below it (as AddDepth), remembering
    /// each widget's depth before its first raise.
    void Raise(SceneObject& root, int by, bool includeInactive);
    /// Puts every raised widget that still exists back to its remembered depth and forgets them.
    void Restore();
    bool Empty() const { return saved_.empty(); }

private:
    std::vector<std::pair<Ref<Graphic>, int>> saved_;
};

}  // namespace engine
