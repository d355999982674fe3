/*
 * Keeps a sprite under its grandparent while the component is enabled, lifting it again before
 * each turn, so a sprite reparented or hidden elsewhere is put back by the next frame.
 */
#include "vehicles/FloaterScript.hpp"

#include "engine/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

engine::Transform* FloaterScript::_Sprite() {
    if (!_sprite) {
        // Searched before the sprite is lifted out of this object's subtree, so found once.
        if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true))
            _sprite = engine::Ref<engine::SceneObject>(renderer->Owner());
    }
    engine::SceneObject* sprite = _sprite.Get();
    return sprite ? &sprite->GetTransform() : nullptr;
}

engine::Transform* FloaterScript::Lift() {
    engine::Transform* sprite = _Sprite();
    engine::Transform* parent = GetTransform().Parent();
    engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    // Without a grandparent nothing is moved or shown, and the callers skip their turn.
    if (!sprite || !grandparent) return nullptr;
    if (sprite->Parent() != grandparent) sprite->SetParent(grandparent);
    if (!sprite->Object().ActiveSelf()) sprite->Object().SetActive(true);
    return sprite;
}

void FloaterScript::OnEnable() {
    // This world angle lasts only until the first Update that finds GO set.
    if (engine::Transform* sprite = Lift()) sprite->SetRotation(Angle.z);
}

void FloaterScript::Update() {
    engine::Transform* sprite = Lift();
    const engine::SceneObject* go = GO.Get();
    if (sprite && go) sprite->SetLocalRotation(go->GetTransform().LocalRotation());
}

void FloaterScript::OnDisable() {
    // The lifted sprite does not follow this object's active state, so it is hidden here
    // explicitly.
    if (engine::Transform* sprite = _Sprite()) sprite->Object().SetActive(false);
}
