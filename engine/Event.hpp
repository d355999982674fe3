#pragma once
// Multicast events. Handlers may be added or removed while the event is being raised.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

/// Token returned by Event::Add, used to remove that one handler again.
using HandlerId = std::uint64_t;

/// A multicast event. The same handler may be added twice and then runs twice. A handler added with
/// an owner is dropped once that owner has been destroyed. Handlers added during a raise run from the
/// next raise on; handlers removed during a raise do not run later in it. Copying an event copies no
/// handlers (a cloned component starts with no listeners, like a fresh one).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    HandlerId Add(Handler h) { return AddOwned(ObjectId{}, std::move(h)); }
    /// Adds a handler that lives only as long as `owner` does.
    HandlerId Add(const Object& owner, Handler h) { return AddOwned(owner.Id(), std::move(h)); }
    void Remove(HandlerId id) {
        for (auto& e : entries_) {
            if (e.id == id) e.removed = true;
        }
        Compact();
    }
    /// Removes every handler owned by `owner`.
    void RemoveOwner(const Object& owner) {
        for (auto& e : entries_) {
            if (e.owned && e.owner == owner.Id()) e.removed = true;
        }
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    bool Empty() const {
        for (const auto& e : entries_) {
            if (!e.removed) return false;
        }
        return true;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    void operator()(Args... args) { Raise(args...); }
    void Raise(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].owned && !ObjectRegistry::Find(entries_[i].owner)) {
                entries_[i].removed = true;
                continue;
            }
            // Copy the callable: the handler may remove itself and a later Add may grow the vector.
            Handler h = entries_[i].handler;
            h(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        HandlerId id;
        ObjectId owner;
        bool owned;
        bool removed;
        Handler handler;
    };

    HandlerId AddOwned(ObjectId owner, Handler h) {
        const HandlerId id = ++nextId_;
        entries_.push_back({id, owner, static_cast<bool>(owner), false, std::move(h)});
        return id;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    HandlerId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
