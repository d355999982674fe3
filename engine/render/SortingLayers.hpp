#pragma once
// Sorting layers: named bands drawn back to front, each holding renderers ordered by their order.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The registry of sorting layers, from the back: "Background", "Ground", "Default", "Particles",
/// "Effects", "GUI", "UI". A name not defined yet is added in front of all others when first used.
class SortingLayers {
public:
    /// The layer's place in the draw order (higher draws later); defines it when it is unknown.
    static int Order(std::string_view name);
    /// A stable index for the layer (defining it when unknown), for OrderAt.
    static int IndexOf(std::string_view name);
    /// The order of the layer at `index` (as it is now: Define may move a layer later).
    static int OrderAt(int index);
    /// Defines a layer (or moves one) at `order`.
    static void Define(std::string_view name, int order);
    /// True when the name is a defined layer.
    static bool Exists(std::string_view name);
    /// Every layer name, back to front.
    static std::vector<std::string> Names();
};

}  // namespace engine
