/*
 * Implements the parts of a scene object that touch its hierarchy, its components and the engine,
 * plus free functions that forward to the engine. Activity changes pass the parent's effective
 * state to RefreshActive, attaching fills in a component before it may wake, and messages travel
 * from an object to its components and then up or down the transforms.
 */
#include "engine/SceneObject.hpp"

#include "engine/Engine.hpp"

namespace engine {

SceneObject::SceneObject(std::string name, int sceneId)
    : name_(std::move(name)), sceneId_(sceneId), transform_(*this) {}

SceneObject::~SceneObject() = default;

// The root decides: a child made with scene id 3 and now under a root with id 0 reports 0,
// whatever its own sceneId_ holds.
int SceneObject::SceneId() const {
    const Transform* t = &transform_;
    while (t->Parent()) t = t->Parent();
    return t->Object().sceneId_;
}

void SceneObject::SetLayer(int layer) {
    layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (layer == layer_) return;
    layer_ = layer;
    Engine::Get().onLayerChanged.Raise(*this);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.Parent();
    // A root counts as having an active parent. Under an inactive parent the flag is still stored,
    // and the engine is told the parent state is false.
    Engine::Get().RefreshActive(*this, parent ? parent->Object().ActiveInHierarchy() : true);
}

void SceneObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
    const Transform* parent = transform_.Parent();
    Engine::Get().RefreshActive(*this, parent ? parent->Object().ActiveInHierarchy() : true);
}

Component& SceneObject::Attach(std::unique_ptr<Component> c, std::uint32_t type, std::uint32_t hooks,
                               const MessageTable* messages,
                               std::unique_ptr<Component> (*cloner)(const Component&), ObjectId reserved) {
    // Taken before the move below; moving the unique_ptr hands over ownership but leaves the
    // component at the same address.
    Component& ref = *c;
    ref.owner_ = this;
    ref.hooks_ = hooks;
    componentHooks_ |= hooks;
    if (hooks & (kHookBecameVisible | kHookBecameInvisible)) ++visibilityListeners_;
    ref.messages_ = messages;
    ref.cloner_ = cloner;
    ObjectRegistry::Adopt(ref, reserved);
    components_.push_back(std::move(c));
    Engine& eng = Engine::Get();
    eng.componentTypes_.Add(ref, type);
    // Comes last because waking can run the component's own code, which may use its owner or look
    // itself up in components_.
    if (activeInHierarchy_) eng.WakeOrDefer(ref);
    return ref;
}

void SceneObject::SendMessage(MessageId id, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    // Goes by index because a receiver may attach a component and reallocate the vector; one added
    // that way gets this message too.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->ReceiveMessage(id, arg);
}

void SceneObject::SendMessageUpwards(MessageId id, const MessageArg& arg) {
    // An inactive object is skipped by SendMessage, but the walk goes on, so active ancestors of
    // an inactive start still hear it.
    for (Transform* t = &transform_; t; t = t->Parent()) t->Object().SendMessage(id, arg);
}

void SceneObject::BroadcastMessage(MessageId id, const MessageArg& arg) {
    // Stops the whole branch here, since no descendant of an inactive object is active in the
    // hierarchy.
    if (!activeInHierarchy_) return;
    SendMessage(id, arg);
    // By index with the count read afresh, so a receiver that re-parents a child is safe and a
    // broadcast (every blast sends one) allocates nothing.
    for (std::size_t i = 0; i < transform_.Children().size(); ++i) {
        transform_.Children()[i]->Object().BroadcastMessage(id, arg);
    }
}

SceneObject& CreateObject(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}
void Destroy(SceneObject& obj) {
    Engine::Get().Destroy(obj);
}
void Destroy(Component& c) {
    Engine::Get().Destroy(c);
}
void DontDestroyOnLoad(SceneObject& obj) {
    Engine::Get().DontDestroyOnLoad(obj);
}
SceneObject* Find(std::string_view name) {
    return Engine::Get().Find(name, false);
}
SceneObject* FindIncludingInactive(std::string_view name) {
    return Engine::Get().Find(name, true);
}
SceneObject* FindWithTag(std::string_view tag) {
    // Entries in the object list can be null, hence the test before each use.
    for (const auto& o : Engine::Get().Objects()) {
        if (o && !o->IsDestroying() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

}  // namespace engine
