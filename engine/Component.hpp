#pragma once
// The base of all behaviour: a component lives on one scene object and gets the hooks it defines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Message.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

/// Bits naming the hooks a component type overrides; the engine only calls what is there.
enum Hook : std::uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookUpdate = 1u << 3,
    kHookLateUpdate = 1u << 4,
    kHookFixedUpdate = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookOnDestroy = 1u << 7,
    kHookAppPause = 1u << 8,
    kHookAppQuit = 1u << 9,
    kHookSceneLoaded = 1u << 10,
    kHookTriggerEnter = 1u << 11,
    kHookTriggerStay = 1u << 12,
    kHookTriggerExit = 1u << 13,
    kHookCollisionEnter = 1u << 14,
    kHookCollisionStay = 1u << 15,
    kHookCollisionExit = 1u << 16,
    kHookBecameVisible = 1u << 17,
    kHookBecameInvisible = 1u << 18,
};

/// Behaviour attached to a scene object. Override the hooks you need (they must stay public so the
/// engine can see which ones a type defines at compile time). Components are made with
/// SceneObject::AddComponent<T>(), never on their own.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    /// Leaves the engine's registry of components by type.
    ~Component() override;

    // Lifecycle hooks, in the order they first run.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application and scene notices.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnSceneLoaded(const std::string& /*scene*/) {}
    // Physics notices, dispatched after the step that produced them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // Drawing notices.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// True once Destroy() was called on it or on its object (or an ancestor of that).
    bool IsDestroying() const;
    std::uint32_t Hooks() const { return hooks_; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; its first step runs before this returns. A routine
    /// cannot start on an inactive object (logged, nothing runs).
    RoutineHandle StartCoroutine(Routine r, std::string name = {});
    void StopCoroutine(const RoutineHandle& h);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    /// Receives a message by name if this type declared a receiver for it; false otherwise.
    bool ReceiveMessage(MessageId id, const MessageArg& arg);

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentRegistry;

    SceneObject* owner_ = nullptr;
    const MessageTable* messages_ = nullptr;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and active: OnEnable ran, OnDisable not yet
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool keepUntilStep_ = false;                // freed after the next physics step, not at once
    std::int32_t listIndex_[3] = {-1, -1, -1};  // places in the update, late and fixed lists
    std::uint32_t typeId_ = 0;                  // number of its exact type in the type registry
    std::int32_t typeSlot_ = -1;                // place in the registry; -1 when not registered
};

namespace detail {
template <class T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t m = 0;
#define BM_HOOK(fn, bit) \
    if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Component::fn)>) m |= bit;
    BM_HOOK(Awake, kHookAwake)
    BM_HOOK(OnEnable, kHookOnEnable)
    BM_HOOK(Start, kHookStart)
    BM_HOOK(Update, kHookUpdate)
    BM_HOOK(LateUpdate, kHookLateUpdate)
    BM_HOOK(FixedUpdate, kHookFixedUpdate)
    BM_HOOK(OnDisable, kHookOnDisable)
    BM_HOOK(OnDestroy, kHookOnDestroy)
    BM_HOOK(OnApplicationPause, kHookAppPause)
    BM_HOOK(OnApplicationQuit, kHookAppQuit)
    BM_HOOK(OnSceneLoaded, kHookSceneLoaded)
    BM_HOOK(OnTriggerEnter2D, kHookTriggerEnter)
    BM_HOOK(OnTriggerStay2D, kHookTriggerStay)
    BM_HOOK(OnTriggerExit2D, kHookTriggerExit)
    BM_HOOK(OnCollisionEnter2D, kHookCollisionEnter)
    BM_HOOK(OnCollisionStay2D, kHookCollisionStay)
    BM_HOOK(OnCollisionExit2D, kHookCollisionExit)
    BM_HOOK(OnBecameVisible, kHookBecameVisible)
    BM_HOOK(OnBecameInvisible, kHookBecameInvisible)
#undef BM_HOOK
    return m;
}

template <class T>
concept DeclaresMessages = requires(MessageTable& t) {
    T::DeclareMessages(t);
};

/// The message table of a component type, built once from its static DeclareMessages.
template <class T>
const MessageTable* MessagesOf() {
    if constexpr (DeclaresMessages<T>) {
        static const MessageTable table = [] {
            MessageTable t;
            T::DeclareMessages(t);
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}

template <class T>
std::unique_ptr<Component> CloneOf(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace engine
