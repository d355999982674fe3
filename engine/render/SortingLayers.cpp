/*
 * Keeps the sorting layers in one process-wide table that the functions read or extend. Entries
 * are appended and never removed or reordered, so an index from IndexOf stays good while Define
 * changes the order stored behind it.
 */
#include "engine/render/SortingLayers.hpp"

#include <algorithm>
#include <utility>

#include "engine/Log.hpp"

namespace engine {
namespace {

struct Layer {
    std::string name;
    int order;
};

/// Back to front. "Default" sits at 0 so renderers made before any lookup sort right.
std::vector<Layer>& Table() {
    static std::vector<Layer> table{{"Background", -20}, {"Ground", -10}, {"Default", 0}, {"Particles", 10},
                                    {"Effects", 20},     {"GUI", 30},     {"UI", 40}};
    return table;
}

// The pointer goes stale once the table grows, so use it before any push_back.
Layer* Lookup(std::string_view name) {
    for (Layer& l : Table()) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return static_cast<int>(i);
    }
    // An unknown name goes ten above the highest order: with the starting table that is 50, and
    // the next one gets 60.
    int top = 0;
    for (const Layer& l : table) top = std::max(top, l.order);
    Debug::LogWarning("Sorting layer '" + std::string(name) + "' was not defined; it draws in front");
    table.push_back({std::string(name), top + 10});
    return static_cast<int>(table.size() - 1);
}

int SortingLayers::OrderAt(int index) {
    const auto& table = Table();
    // A bad index gives 0, the order "Default" starts with.
    if (index < 0 || index >= static_cast<int>(table.size())) return 0;
    return table[static_cast<std::size_t>(index)].order;
}

int SortingLayers::Order(std::string_view name) {
    return OrderAt(IndexOf(name));
}

void SortingLayers::Define(std::string_view name, int order) {
    if (Layer* l = Lookup(name)) {
        l->order = order;
    } else {
        Table().push_back({std::string(name), order});
    }
}

bool SortingLayers::Exists(std::string_view name) {
    return Lookup(name) != nullptr;
}

std::vector<std::string> SortingLayers::Names() {
    // Sorts a copy, because reordering the table itself would break indices already handed out.
    // Layers of equal order keep their table order.
    std::vector<Layer> sorted = Table();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<std::string> names;
    names.reserve(sorted.size());
    for (Layer& l : sorted) names.push_back(std::move(l.name));
    return names;
}

}  // namespace engine
