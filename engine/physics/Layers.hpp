#pragma once
// Physics layers by name, the collision matrix between them, and the masks that select them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of physics layers, one bit per layer.
using LayerMask = std::uint32_t;

/// Every layer at once.
inline constexpr LayerMask kAllLayers = 0xffffffffu;

/// The names of the 32 layers, which layers collide, and which layers queries skip by default. The
/// engine itself names only layer 0, "Default"; the game supplies the rest (a settings file it loads
/// at start). The table belongs to the process, like the game's project settings: worlds made later
/// start from it, and defining it again refilters the current world at once.
struct LayerTable {
    static constexpr int kCount = 32;
    /// "" for an unnamed layer; names[0] is always "Default".
    std::array<std::string, kCount> names;
    /// Row i: the layers layer i collides with. Kept symmetric by Layers::Define.
    std::array<LayerMask, kCount> collides;
    /// Layers that ray, line and circle casts and overlap tests leave out unless a mask names them.
    LayerMask ignoreCasts = 0;

    /// Only "Default" named; every layer collides with every layer; nothing skipped by queries.
    LayerTable();
    /// Makes layers a and b collide or not, both ways.
    void SetCollides(int a, int b, bool collide);
};

/// The layer table of the process, by name and number.
class Layers {
public:
    static constexpr int kCount = LayerTable::kCount;
    static constexpr int kDefault = 0;

    /// Takes the game's table (made symmetric, layer 0 named "Default") and refilters the world.
    static void Define(LayerTable table);
    /// Back to the engine's own table (only "Default"); tests that defined one call it when done.
    static void Reset();
    static const LayerTable& Table();

    /// The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range one.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers. An unknown name is logged and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// The mask queries use when given none: every layer but the ones marked as ignoring casts.
    static LayerMask DefaultCastMask();
    /// The mask of one layer number; 0 when it is out of range.
    static constexpr LayerMask Bit(int layer) {
        return layer >= 0 && layer < kCount ? LayerMask{1} << layer : LayerMask{0};
    }
};

}  // namespace engine
