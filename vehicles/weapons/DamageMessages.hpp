#pragma once
// What the weapons hit and the two damage messages they send it by name, interned once:
// "ChangeHealth" with a signed amount (negative is damage) up the parent chain of what was hit,
// reaching the car health modules, and "OnHit" with a positive magnitude, reaching destructible
// obstacles.

#include "engine/Message.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace damage {

/// The object a cast hit: the one whose body the collider belongs to, else the collider's own. A car
/// body's outline on a child of the car's root is the root's; a wheel with a body of its own is the
/// wheel.
inline engine::SceneObject* Struck(const engine::RaycastHit2D& hit) {
    if (engine::Rigidbody2D* body = hit.Rigidbody()) return &body->Owner();
    return hit.Object();
}

inline engine::MessageId ChangeHealth() {
    static const engine::MessageId id = engine::Msg("ChangeHealth");
    return id;
}

inline engine::MessageId OnHit() {
    static const engine::MessageId id = engine::Msg("OnHit");
    return id;
}

}  // namespace damage
