#pragma once
// Checked handles to the entries of the level list an activator streams. The level builder owns
// the lists (its `levelNode`) and replaces them between runs; an activator borrows one at a time.
// A handle is the list's generation and the entry's index, like an engine Ref: it reads null once
// the activator has let the list go (the builder tells it in the same call that replaces the
// data) or restarted on another list, so a replaced entry can never be reached.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Object.hpp"

template <class Entry>
class EntryRef;

/// The list an activator streams now (`Entry` may be const).
template <class Entry>
class LevelEntries {
public:
    using List = std::conditional_t<std::is_const_v<Entry>, const std::vector<std::remove_const_t<Entry>>,
                                    std::vector<Entry>>;

    LevelEntries() = default;
    LevelEntries(const LevelEntries&) = delete;
    LevelEntries& operator=(const LevelEntries&) = delete;

    /// Streams `list` from now on; every handle made before reads null.
    void Attach(List& list) {
        list_ = &list;
        ++generation_;
    }
    /// Lets the list go; every handle reads null.
    void Detach() {
        list_ = nullptr;
        ++generation_;
    }
    /// A handle to `entry`, which is an entry of the attached list.
    EntryRef<Entry> RefTo(Entry& entry) const {
        return EntryRef<Entry>(*this, static_cast<std::uint32_t>(&entry - list_->data()));
    }

private:
    friend class EntryRef<Entry>;
    Entry* At(std::uint32_t index, std::uint32_t generation) const {
        if (generation != generation_ || !list_ || index >= list_->size()) return nullptr;
        return &(*list_)[index];
    }

    List* list_ = nullptr;
    std::uint32_t generation_ = 0;
};

/// One entry of an activator's list, or none.
template <class Entry>
class EntryRef {
public:
    EntryRef() = default;

    /// The entry, or null once its list was let go or replaced.
    Entry* Get() const { return entries_ ? entries_->At(index_, generation_) : nullptr; }
    Entry* operator->() const { return Checked(); }
    Entry& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Entry* entry) const { return Get() == entry; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { entries_ = nullptr; }

private:
    friend class LevelEntries<Entry>;
    EntryRef(const LevelEntries<Entry>& entries, std::uint32_t index)
        : entries_(&entries), index_(index), generation_(entries.generation_) {}
    Entry* Checked() const {
        Entry* entry = Get();
#if !defined(NDEBUG) || defined(BM_CHECK_REFS)
        if (!entry) engine::NullRefFault();
#endif
        return entry;
    }

    const LevelEntries<Entry>* entries_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};
