#include "engine/physics/Layers.hpp"

#include <array>
#include <string>

#include "engine/Log.hpp"

namespace engine {
namespace {

constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "Ground", "Car", "EnemyCar", "Objects", "Boost", "CarRespawn",
};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return kNames[static_cast<std::size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("Unknown physics layer '" + std::string(name) + "'");
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

}  // namespace engine
