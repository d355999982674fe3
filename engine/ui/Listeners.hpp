#pragma once
// Ordered callback lists for widgets, players and tweens, in two groups: listeners bound by the
// scene that builds the object, and listeners added by code at run time.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Token of one listener, used to remove it again.
using ListenerId = std::uint64_t;

/// Scene-bound listeners run first, then code listeners, each group in the order added. Code
/// listeners can be removed one by one or all at once without touching the bound ones. A copy (a
/// cloned widget) keeps the bound listeners, whose captured Refs the clone redirects, and starts
/// with no code listeners. Adding or removing while the list runs is safe: new listeners run from
/// the next call on, removed ones do not run later in this one.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners& o) : nextId_(o.nextId_) {
        for (const Entry& e : o.entries_) {
            if (e.bound && !e.removed) entries_.push_back(e);
        }
    }
    Listeners& operator=(const Listeners&) = delete;

    /// Adds a listener bound by the scene: copied into clones, untouched by RemoveAll().
    ListenerId Bind(Fn fn) { return Push(std::move(fn), true, false); }
    /// Adds a code listener.
    ListenerId Add(Fn fn) { return Push(std::move(fn), false, false); }
    /// Adds a code listener that is removed after it ran once.
    ListenerId AddOnce(Fn fn) { return Push(std::move(fn), false, true); }
    /// Removes one listener of either group; unknown ids are ignored.
    void Remove(ListenerId id) {
        for (Entry& e : entries_) {
            if (e.id == id) e.removed = true;
        }
        Compact();
    }
    /// Removes every code listener; the scene-bound ones stay.
    void RemoveAll() {
        Drop([](const Entry& e) { return !e.bound; });
    }
    /// Removes the scene-bound listeners too.
    void Clear() {
        Drop([](const Entry&) { return true; });
    }

    /// Listeners of both groups that are still in the list.
    std::size_t Count() const {
        return CountIf([](const Entry&) { return true; });
    }
    std::size_t BoundCount() const {
        return CountIf([](const Entry& e) { return e.bound; });
    }

    /// Runs the bound listeners, then the code listeners.
    void Invoke(Args... args) {
        // The count goes back down even when a listener throws, so the list still tidies up.
        struct Depth {
            Listeners& l;
            explicit Depth(Listeners& owner) : l(owner) { ++l.depth_; }
            ~Depth() {
                --l.depth_;
                l.Compact();
            }
        } depth(*this);
        const std::size_t n = entries_.size();
        for (int pass = 0; pass < 2; ++pass) {
            const bool bound = pass == 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (entries_[i].removed || entries_[i].bound != bound) continue;
                if (entries_[i].once) entries_[i].removed = true;
                Fn fn = entries_[i].fn;  // the listener may change the list
                fn(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool bound;
        bool once;
        bool removed;
    };

    ListenerId Push(Fn fn, bool bound, bool once) {
        const ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(fn), bound, once, false});
        return id;
    }
    template <class P>
    void Drop(P pred) {
        for (Entry& e : entries_) {
            if (pred(e)) e.removed = true;
        }
        Compact();
    }
    template <class P>
    std::size_t CountIf(P pred) const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += (!e.removed && pred(e)) ? 1 : 0;
        return n;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
