/*
 * Finds components by type without walking the scene. Each exact type has a bucket of slots in
 * order of adding, and each query keeps the list of types that pass its test. Add and Matching
 * both call Decide to bring a bucket up to date with the queries asked so far; First and All then
 * visit only the matching buckets. Remove leaves a hole, which the searches skip until Compact
 * closes it.
 */
#include "engine/ComponentRegistry.hpp"

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
namespace detail {
namespace {

std::vector<TypeTest>& Tests() {
    static std::vector<TypeTest> tests;
    return tests;
}

}  // namespace

std::uint32_t NewComponentTypeId() {
    static std::uint32_t next = 0;
    return next++;
}

std::uint32_t NewTypeQueryId(TypeTest test) {
    Tests().push_back(test);
    return static_cast<std::uint32_t>(Tests().size() - 1);
}

}  // namespace detail

namespace {

bool Eligible(const Component& c, bool includeInactive) {
    const SceneObject& o = c.Owner();
    return !o.IsDestroying() && (includeInactive || o.ActiveInHierarchy());
}

const Component* FirstRegistered(const std::vector<ComponentRegistry::Slot>& slots) {
    for (const auto& s : slots) {
        if (s.component) return s.component;
    }
    return nullptr;
}

}  // namespace

void ComponentRegistry::Add(Component& c, std::uint32_t type) {
    if (type >= buckets_.size()) buckets_.resize(type + 1);
    Bucket& bucket = buckets_[type];
    // Uses the new component itself as the sample, so a type's first component settles the queries
    // asked while its bucket was empty.
    Decide(bucket, type, c);
    c.typeId_ = type;
    c.typeSlot_ = static_cast<std::int32_t>(bucket.slots.size());
    bucket.slots.push_back({&c, nextOrder_++});
}

void ComponentRegistry::Remove(Component& c) {
    if (c.typeSlot_ < 0) return;
    Bucket& bucket = buckets_[c.typeId_];
    bucket.slots[static_cast<std::size_t>(c.typeSlot_)].component = nullptr;
    c.typeSlot_ = -1;
    // Compacts once more than half the slots are holes: with 4 slots, the second hole gives 4 > 4
    // and waits, the third gives 6 > 4.
    if (++bucket.holes * 2 > bucket.slots.size()) Compact(bucket);
}

void ComponentRegistry::Compact(Bucket& bucket) {
    std::size_t w = 0;
    for (const Slot& s : bucket.slots) {
        if (!s.component) continue;
        // The component must learn its new place, or its later Remove would clear another's slot.
        // Sliding down in sequence keeps the slots sorted by order.
        s.component->typeSlot_ = static_cast<std::int32_t>(w);
        bucket.slots[w++] = s;
    }
    bucket.slots.resize(w);
    bucket.holes = 0;
}

void ComponentRegistry::Decide(Bucket& bucket, std::uint32_t type, const Component& sample) {
    const auto& tests = detail::Tests();
    // The decided count only moves forward, so a type joins a query's list at most once. With
    // decided at 2 and four queries asked, entries 2 and 3 are tested.
    for (; bucket.decided < order_.size(); ++bucket.decided) {
        const std::uint32_t query = order_[bucket.decided];
        if (tests[query](sample)) queries_[query].types.push_back(type);
    }
}

const std::vector<std::uint32_t>& ComponentRegistry::Matching(std::uint32_t query) {
    if (query >= queries_.size()) queries_.resize(query + 1);
    if (!queries_[query].known) {
        queries_[query].known = true;
        order_.push_back(query);
        // Types with no component now are tested when their next one is added.
        for (std::uint32_t type = 0; type < buckets_.size(); ++type) {
            if (const Component* sample = FirstRegistered(buckets_[type].slots)) {
                Decide(buckets_[type], type, *sample);
            }
        }
    }
    return queries_[query].types;
}

Component* ComponentRegistry::First(std::uint32_t query, bool includeInactive) {
    Component* best = nullptr;
    std::uint64_t bestOrder = std::numeric_limits<std::uint64_t>::max();
    for (const std::uint32_t type : Matching(query)) {
        for (const Slot& s : buckets_[type].slots) {
            // Slots rise in order, so nothing further in this bucket can win. If one type gave
            // order 7, a bucket starting at 9 is left at once.
            if (s.order >= bestOrder) break;
            if (!s.component || !Eligible(*s.component, includeInactive)) continue;
            best = s.component;
            bestOrder = s.order;
            break;
        }
    }
    return best;
}

std::span<const ComponentRegistry::Slot> ComponentRegistry::All(std::uint32_t query, bool includeInactive) {
    // The result is a view of this shared buffer, so the next call to All overwrites it.
    found_.clear();
    std::size_t typesFound = 0;
    for (const std::uint32_t type : Matching(query)) {
        const std::size_t before = found_.size();
        for (const Slot& s : buckets_[type].slots) {
            if (s.component && Eligible(*s.component, includeInactive)) found_.push_back(s);
        }
        if (found_.size() > before) ++typesFound;
    }
    // One type's slots are already in order of adding; only a mix of types needs sorting.
    if (typesFound > 1) {
        std::sort(found_.begin(), found_.end(),
                  [](const Slot& a, const Slot& b) { return a.order < b.order; });
    }
    return found_;
}

}  // namespace engine
