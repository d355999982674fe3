/*
 * Holds the process-wide layer table and answers lookups by name, number and mask from it. Define
 * repairs a table, installs it and then hands its collision rows to the current physics world, if
 * there is one; Reset takes the same path with a default table.
 */
#include "engine/physics/Layers.hpp"

#include <string>

#include "engine/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

constexpr std::string_view kDefaultName = "Default";

LayerTable& Current() {
    static LayerTable table;
    return table;
}

}  // namespace

LayerTable::LayerTable() {
    names[0] = kDefaultName;
    collides.fill(kAllLayers);
}

// Writes both rows so the matrix stays symmetric; an out-of-range layer changes nothing.
void LayerTable::SetCollides(int a, int b, bool collide) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    if (collide) {
        collides[ia] |= Layers::Bit(b);
        collides[ib] |= Layers::Bit(a);
    } else {
        collides[ia] &= ~Layers::Bit(b);
        collides[ib] &= ~Layers::Bit(a);
    }
}

void Layers::Define(LayerTable table) {
    table.names[0] = kDefaultName;
    // A pair collides only when both rows say so.
    for (int a = 0; a < kCount; ++a) {
        for (int b = 0; b < kCount; ++b) {
            const bool ab = table.collides[static_cast<std::size_t>(a)] & Bit(b);
            const bool ba = table.collides[static_cast<std::size_t>(b)] & Bit(a);
            // If row 3 has bit 5 but row 5 lacks bit 3, both bits are cleared, so the later visit
            // to (5, 3) finds the rows equal.
            if (ab != ba) table.SetCollides(a, b, false);
        }
    }
    Current() = std::move(table);
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetMatrix(Current().collides);
}

void Layers::Reset() {
    Define(LayerTable{});
}

const LayerTable& Layers::Table() {
    return Current();
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const LayerTable& t = Current();
    for (int i = 0; i < kCount; ++i) {
        if (t.names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Current().names[static_cast<std::size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("Unknown physics layer '" + std::string(name) + "'");
            // Skipping matters here: a mask built from unknown names alone is 0 and selects no
            // layer.
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

LayerMask Layers::DefaultCastMask() {
    return ~Current().ignoreCasts;
}

}  // namespace engine
