#pragma once
// The live components of each exact type, so that finding components by type in the loaded scenes
// costs what matches rather than what the scenes hold. Which registered types derive from a
// queried type is worked out once per pair and kept.

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

/// A number for each component type, counted from 0 in the order the types are first added.
std::uint32_t NewComponentTypeId();
template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NewComponentTypeId();
    return id;
}

/// Whether a component is of a queried type (the type's dynamic_cast).
using TypeTest = bool (*)(const Component&);
template <class T>
bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
}
/// A number for each type that components are looked up by, with its test.
std::uint32_t NewTypeQueryId(TypeTest test);
template <class T>
std::uint32_t TypeQueryId() {
    static const std::uint32_t id = NewTypeQueryId(&IsA<T>);
    return id;
}

/// A found component as the queried type: a plain cast for component types, a cross-cast for
/// interfaces a component may also implement.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace detail

/// Owned by the engine. A component joins when it is added to an object and leaves when it is
/// deleted at the end of the frame it was destroyed in, so lookups see what a walk over every
/// object's components would see. Objects being destroyed are skipped by the lookups.
class ComponentRegistry {
public:
    /// A registered component and the order it was added in.
    struct Slot {
        Component* component = nullptr;
        std::uint64_t order = 0;
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// Registers a component whose exact type has the number `type`.
    void Add(Component& c, std::uint32_t type);
    void Remove(Component& c);

    /// The earliest added component of the queried type (see detail::TypeQueryId) whose object is
    /// not being destroyed and, unless `includeInactive`, is active in the hierarchy; or null.
    Component* First(std::uint32_t query, bool includeInactive);
    /// All such components in the order they were added. Valid until the next call.
    std::span<const Slot> All(std::uint32_t query, bool includeInactive);

private:
    struct Bucket {
        std::vector<Slot> slots;  // in the order added; null where one left since the last compaction
        std::size_t holes = 0;
        std::size_t decided = 0;  // leading entries of order_ this type was tested against
    };
    struct Query {
        bool known = false;
        std::vector<std::uint32_t> types;  // types found to be of the queried type
    };

    const std::vector<std::uint32_t>& Matching(std::uint32_t query);
    void Decide(Bucket& bucket, std::uint32_t type, const Component& sample);
    static void Compact(Bucket& bucket);

    std::vector<Bucket> buckets_;       // by type number
    std::vector<Query> queries_;        // by query number
    std::vector<std::uint32_t> order_;  // query numbers in the order this registry first saw them
    std::vector<Slot> found_;           // the answer of All()
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
