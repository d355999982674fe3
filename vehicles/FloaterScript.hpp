#pragma once
// Lifts a part's sprite one level up the hierarchy and turns it on its own: to fixed angles when
// enabled, then every frame to the local rotation of another object (a reel that spins with a
// wheel but stays on the chassis while the wheel rides its spring).

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class FloaterScript : public engine::Component {
public:
    /// World rotation angles given when enabled; only z is used in 2D.
    engine::Vec3 Angle{};
    /// The object whose local rotation the sprite copies every frame.
    engine::Ref<engine::SceneObject> GO;

    /// The transform of the first sprite renderer among the component's children, found once.
    engine::Transform* _Sprite();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Puts the sprite under the parent of this object's parent and shows it.
    engine::Transform* Lift();

    engine::Ref<engine::SceneObject> _sprite;
};
