/*
 * Turns an impact into two events: damage, raised only after Init and with a collider present
 * (speed 50 gives -0.5), then the collision, needing neither.
 */
#include "vehicles/CarComponentDamage.hpp"

#include "engine/physics/Collider2D.hpp"

namespace {
/// Damage per unit of relative speed.
constexpr float kDamagePerSpeed = -0.01f;
}  // namespace

void CarComponentDamage::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_isInit && !ElementDamageEvent.Empty() && collision.collider) {
        ElementDamageEvent.Raise(_index, kDamagePerSpeed * collision.relativeVelocity.Length());
    }
    if (!CollisEvent.Empty()) CollisEvent.Raise(collision, false);
}
