#pragma once
// Multicast events. Handlers may be added or removed while the event is being raised.

#include <cstdint>
#include <functional>
#include <initializer_list>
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
        for (auto* list : {&entries_, &added_}) {
            for (auto& e : *list) {
                if (e.id == id) e.removed = true;
            }
        }
        Compact();
    }
    /// Removes every handler owned by `owner`.
    void RemoveOwner(const Object& owner) {
        for (auto* list : {&entries_, &added_}) {
            for (auto& e : *list) {
                if (e.owned && e.owner == owner.Id()) e.removed = true;
            }
        }
        Compact();
    }
    void Clear() {
        for (auto* list : {&entries_, &added_}) {
            for (auto& e : *list) e.removed = true;
        }
        Compact();
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto* list : {&entries_, &added_}) {
            for (const auto& e : *list) n += e.removed ? 0 : 1;
        }
        return n;
    }

    void operator()(Args... args) { Raise(args...); }
    void Raise(Args... args) {
        // The depth goes back down even when a handler throws, so the event still tidies up.
        struct Depth {
            Event& ev;
            explicit Depth(Event& owner) : ev(owner) { ++ev.depth_; }
            ~Depth() {
                --ev.depth_;
                ev.Compact();
            }
        } depth(*this);
        // Handlers added meanwhile wait in added_, so entries_ never moves under a running handler.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.removed) continue;
            if (e.owned && !ObjectRegistry::Find(e.owner)) {
                e.removed = true;
                continue;
            }
            e.handler(args...);
        }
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
        (depth_ > 0 ? added_ : entries_)
            .push_back({id, owner, static_cast<bool>(owner), false, std::move(h)});
        return id;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        if (added_.empty()) return;
        for (auto& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    HandlerId nextId_ = 0;
    int depth_ = 0;
};

/// A call of `fn` on `target` that runs only while `target` exists: a handler a widget, an event
/// or a routine keeps beyond the current call.
template <class T>
std::function<void()> Call(T& target, void (T::*fn)()) {
    const Ref<T> ref(target);
    return [ref, fn] {
        if (T* t = ref.Get()) (t->*fn)();
    };
}

}  // namespace engine
