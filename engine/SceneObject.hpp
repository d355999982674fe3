#pragma once
// A named object in a scene: a transform, an active flag, a tag, a layer and its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ComponentRegistry.hpp"
#include "engine/Message.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace engine {

class Engine;

/// A scene object. Made with CreateObject() or by instantiating a template; owned by the engine and
/// destroyed with Destroy() at the end of the frame. Hold one beyond a call only as a Ref.
class SceneObject : public Object {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The physics layer, 0 to 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    /// The object's own flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Its own flag and every ancestor's.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Id of the scene the object belongs to: that of its root (0 is the persistent set).
    int SceneId() const;
    /// True once Destroy() was called on it or an ancestor; it goes away at the end of the frame.
    bool IsDestroying() const { return destroyPending_; }

    /// Adds a component of type T made from `args`. On an active object its Awake and OnEnable run
    /// before this returns (unless a scene or template is being built: then when building ends).
    template <class T, class... A>
    T& AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// The hooks (Hook bits) defined by the components ever attached to it.
    std::uint32_t ComponentHooks() const { return componentHooks_; }
    /// Counts components attached anywhere that hear the visibility hooks; the draw pipeline
    /// compares it to know when an object's renderers gained a listener.
    static unsigned long long VisibilityListenersAttached() { return visibilityListeners_; }

    /// Calls the receivers named `id` on this object's components (disabled ones too). Nothing
    /// happens on an inactive object or where nothing receives it.
    void SendMessage(MessageId id, const MessageArg& arg = {});
    /// The same on this object, then on each ancestor.
    void SendMessageUpwards(MessageId id, const MessageArg& arg = {});
    /// The same on this object and every active descendant.
    void BroadcastMessage(MessageId id, const MessageArg& arg = {});
    void SendMessage(std::string_view name, const MessageArg& arg = {}) { SendMessage(Msg(name), arg); }
    void SendMessageUpwards(std::string_view name, const MessageArg& arg = {}) {
        SendMessageUpwards(Msg(name), arg);
    }
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {}) {
        BroadcastMessage(Msg(name), arg);
    }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    SceneObject(std::string name, int sceneId);
    void OnParentChanged(bool wasActiveInHierarchy);
    /// Takes a new component of the exact type numbered `type` (detail::ComponentTypeId).
    Component& Attach(std::unique_ptr<Component> c, std::uint32_t type, std::uint32_t hooks,
                      const MessageTable* messages, std::unique_ptr<Component> (*cloner)(const Component&),
                      ObjectId reserved = {});

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int sceneId_ = 0;
    std::size_t index_ = 0;  // place in the engine's object list
    std::uint32_t componentHooks_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    static inline unsigned long long visibilityListeners_ = 0;
};

/// Makes an object in the scene being built, or else the active scene; under `parent` if given.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
/// Destroys an object (with its descendants) or a component at the end of the frame.
void Destroy(SceneObject& obj);
void Destroy(Component& c);
/// Moves a root object (and so its subtree) into the set that survives scene loads.
void DontDestroyOnLoad(SceneObject& obj);
/// The first active object with this name in any loaded scene; a path "a/b" walks children.
SceneObject* Find(std::string_view name);
/// The same, including inactive objects.
SceneObject* FindIncludingInactive(std::string_view name);
SceneObject* FindWithTag(std::string_view tag);

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    return static_cast<T&>(Attach(std::move(c), detail::ComponentTypeId<T>(), detail::HooksOf<T>(),
                                  detail::MessagesOf<T>(), &detail::CloneOf<T>));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.Children()) {
        if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const Transform* child : transform_.Children()) {
        child->Object().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (T* c = t->Object().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
