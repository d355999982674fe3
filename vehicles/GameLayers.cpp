/*
 * Turns the PhysicsLayers settings into one table of named layers, defines it for the engine and
 * answers layer numbers by name. Load lets Read fill a local table and replaces it with BuiltIn
 * when Read returns false, so one complete table reaches Layers::Define either way. The settings
 * may place a layer at another index or add more layers, but must still name every built-in one.
 * The accessors at the end ask the engine's current table, so they need a Load before them.
 */
#include "vehicles/GameLayers.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Layers.hpp"

namespace GameLayers {
namespace {

constexpr const char* kSettings = "PhysicsLayers";

struct Named {
    int index;
    std::string_view name;
    bool ignoreCasts;
};
/// Used when the settings file cannot be read: the layers the cars, the ground and the pickups need.
constexpr std::array<Named, 6> kBuiltIn = {{{1, "Ground", false},
                                            {2, "Car", false},
                                            {3, "EnemyCar", false},
                                            {4, "Objects", false},
                                            {5, "Boost", false},
                                            {6, "CarRespawn", true}}};
// Both names of a pair must also stand in kBuiltIn: BuiltIn hands the looked-up indices straight
// to SetCollides, and an unknown name would give -1.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kBuiltInIgnores = {
    {{"CarRespawn", "EnemyCar"}, {"CarRespawn", "Objects"}}};

engine::LayerTable BuiltIn() {
    engine::LayerTable table;
    for (const Named& n : kBuiltIn) {
        table.names[static_cast<std::size_t>(n.index)] = n.name;
        // ignoreCasts gathers one bit per layer; in the built-in table CarRespawn alone adds one.
        if (n.ignoreCasts) table.ignoreCasts |= engine::Layers::Bit(n.index);
    }
    const auto indexOf = [](std::string_view name) {
        for (const Named& n : kBuiltIn) {
            if (n.name == name) return n.index;
        }
        return -1;
    };
    for (const auto& [a, b] : kBuiltInIgnores) table.SetCollides(indexOf(a), indexOf(b), false);
    return table;
}

int IndexOf(const engine::LayerTable& table, std::string_view name) {
    for (int i = 0; i < engine::LayerTable::kCount; ++i) {
        if (table.names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

/// The table from the settings file; false (with the reason logged) when it cannot be used.
bool Read(engine::LayerTable& table) {
    const pugi::xml_node root = engine::Engine::Get().GetAssets().Settings(kSettings).child("PhysicsLayers");
    if (!root) {
        engine::Debug::LogError("PhysicsLayers: no layer table in settings; using the built-in layers");
        return false;
    }
    for (const pugi::xml_node layer : root.children("Layer")) {
        // An absent attribute gives -1 and text that is no number gives 0; the range test below
        // rejects both.
        const int index = layer.attribute("index").as_int(-1);
        const std::string name = layer.attribute("name").as_string();
        if (index < 1 || index >= engine::LayerTable::kCount || name.empty()) {
            engine::Debug::LogError("PhysicsLayers: layer '" + name + "' at index " + std::to_string(index) +
                                    " is not a named layer in 1..31; using the built-in layers");
            return false;
        }
        // The slot and the name must both be new. With "Car" at 2, a second "Car" at 9 fails on
        // its name and another layer at 2 fails on its index. Lookups stop at the first match, so
        // a repeated name would hide the later layer.
        if (!table.names[static_cast<std::size_t>(index)].empty() || IndexOf(table, name) >= 0) {
            engine::Debug::LogError("PhysicsLayers: layer '" + name + "' or index " + std::to_string(index) +
                                    " appears twice; using the built-in layers");
            return false;
        }
        table.names[static_cast<std::size_t>(index)] = name;
        if (layer.attribute("ignoreCasts").as_bool(false)) table.ignoreCasts |= engine::Layers::Bit(index);
    }
    // Runs after all Layer elements are read, so an Ignore may stand before the layers it names.
    // An unknown name costs only this one rule, while a bad layer rejects the whole table.
    for (const pugi::xml_node ignore : root.children("Ignore")) {
        const int a = IndexOf(table, ignore.attribute("a").as_string());
        const int b = IndexOf(table, ignore.attribute("b").as_string());
        if (a < 0 || b < 0) {
            engine::Debug::LogWarning(std::string("PhysicsLayers: Ignore names an unknown layer ('") +
                                      ignore.attribute("a").as_string() + "', '" +
                                      ignore.attribute("b").as_string() + "'); skipped");
            continue;
        }
        table.SetCollides(a, b, false);
    }
    for (const Named& n : kBuiltIn) {
        if (IndexOf(table, n.name) < 0) {
            engine::Debug::LogError("PhysicsLayers: the table has no layer '" + std::string(n.name) +
                                    "'; using the built-in layers");
            return false;
        }
    }
    return true;
}

// Nothing is cached here, so after another Load the next call already gives the new number.
int Lookup(std::string_view name) {
    return engine::Layers::NameToLayer(name);
}

}  // namespace

void Load() {
    engine::LayerTable table;
    // Read may have filled part of the table before it failed; assigning the whole built-in table
    // leaves none of that behind.
    if (!Read(table)) table = BuiltIn();
    engine::Layers::Define(std::move(table));
}

void LoadForApp(engine::SceneManager&) {
    Load();
}

int Ground() {
    return Lookup("Ground");
}
int Car() {
    return Lookup("Car");
}
int EnemyCar() {
    return Lookup("EnemyCar");
}
int Objects() {
    return Lookup("Objects");
}
int Boost() {
    return Lookup("Boost");
}
int CarRespawn() {
    return Lookup("CarRespawn");
}

}  // namespace GameLayers
