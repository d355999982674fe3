#pragma once
// The base of every engine object (scene objects and components) and the weak handle `Ref<T>`.

#include <cstdint>
#include <type_traits>

namespace engine {

/// Index and generation of a live engine object; a destroyed object's id never comes back.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 means "no object"
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

/// Anything a `Ref` can point at. Ids are handed out by the registry when the object is adopted by
/// the engine and revoked when it is destroyed at the end of a frame.
class Object {
public:
    Object() = default;
    /// Copies (used when cloning) get an id of their own later, never the source's.
    Object(const Object&) : id_{} {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

/// The table from ids to live objects. One per process: the game runs on one thread.
class ObjectRegistry {
public:
    /// Gives `obj` a fresh id, or the id reserved earlier with Reserve().
    static ObjectId Adopt(Object& obj, ObjectId reserved = {});
    /// Reserves an id for an object that is about to be made (cloning maps ids before copying).
    static ObjectId Reserve();
    /// Revokes the id: every Ref to it reads null from now on.
    static void Revoke(Object& obj);
    static Object* Find(ObjectId id);
    static std::uint32_t LiveCount();
};

/// Stops the program: a null Ref was dereferenced, which is a programming fault.
[[noreturn]] void NullRefFault();

/// A weak handle to an engine object. It reads as null once its target has been destroyed.
/// Dereferencing a null one (`*` or `->`) is a fault: debug and sanitizer builds stop on it.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT: Ref r = nullptr reads naturally
    Ref(T* obj) : id_(obj ? static_cast<const Object*>(obj)->Id() : ObjectId{}) {}  // NOLINT
    Ref(T& obj) : id_(static_cast<const Object&>(obj).Id()) {}                      // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& o) : id_(o.RawId()) {}  // NOLINT: upcast like pointers do
    Ref(const Ref& o) : id_(Remap(o.id_)) {}
    Ref& operator=(const Ref& o) {
        id_ = o.id_;
        return *this;
    }

    /// The target, or null when it is gone.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    ObjectId RawId() const { return id_; }
    void Reset() { id_ = {}; }

private:
    static ObjectId Remap(ObjectId id);
    T* Checked() const {
        T* obj = Get();
#if !defined(NDEBUG) || defined(BM_CHECK_REFS)
        if (!obj) NullRefFault();
#endif
        return obj;
    }
    ObjectId id_;
};

/// While a clone is being copied, Refs copied inside it that point into the cloned subtree are
/// redirected to the copies. The cloner installs the map; everything else sees no map.
class CloneRemap {
public:
    using Lookup = ObjectId (*)(void* ctx, ObjectId from);
    static void Install(Lookup fn, void* ctx) {
        fn_ = fn;
        ctx_ = ctx;
    }
    static void Clear() {
        fn_ = nullptr;
        ctx_ = nullptr;
    }
    static ObjectId Map(ObjectId id) { return fn_ ? fn_(ctx_, id) : id; }

private:
    static inline Lookup fn_ = nullptr;
    static inline void* ctx_ = nullptr;
};

template <class T>
ObjectId Ref<T>::Remap(ObjectId id) {
    return CloneRemap::Map(id);
}

}  // namespace engine
