#pragma once
// Physics layers by name and the masks that select them.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

/// A set of physics layers, one bit per layer.
using LayerMask = std::uint32_t;

/// Every layer at once.
inline constexpr LayerMask kAllLayers = 0xffffffffu;

/// The game's physics layers. A scene object's layer (SceneObject::Layer) is one of 32; the ones the
/// game uses have fixed names so code and data can refer to them by name.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kGround = 1;
    static constexpr int kCar = 2;
    static constexpr int kEnemyCar = 3;
    static constexpr int kObjects = 4;
    static constexpr int kBoost = 5;
    static constexpr int kCarRespawn = 6;

    /// The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range one.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers. An unknown name is logged and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// The mask of one layer number; 0 when it is out of range.
    static constexpr LayerMask Bit(int layer) {
        return layer >= 0 && layer < kCount ? LayerMask{1} << layer : LayerMask{0};
    }
};

}  // namespace engine
