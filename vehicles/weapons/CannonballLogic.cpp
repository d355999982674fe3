#include "vehicles/weapons/CannonballLogic.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/weapons/DamageMessages.hpp"
#include "vehicles/weapons/PassStepper.hpp"

namespace {

/// Fragments of a few bombs in the air at once.
constexpr std::size_t kReserved = 128;

}  // namespace

CannonballLogic::CannonballLogic() {
    activeObjects.reserve(kReserved);
}

engine::SceneObject* CannonballLogic::fireBullets(Action action, engine::SceneObject* projectile,
                                                  engine::Vec2 start, engine::Vec2 direction, float force,
                                                  float lifeTime, float gravity) {
    Object o;
    o.action = std::move(action);
    o.force = direction * force;
    o.gravity = gravity;
    o.lifeTime = lifeTime;
    o.iter = gravity * 0.1f;
    o.position = o.positionInPreviusFrame = o.positionInPreviusPreviusFrame = start;
    if (projectile) {
        // A picture relaunched while an earlier flight still lists it (hidden by the pool and handed
        // out again) must not land twice: the earlier flight ends without its callback.
        for (Object& earlier : activeObjects) {
            if (earlier.transform.Get() == projectile) earlier.transform.Reset();
        }
        o.transform = projectile;
        o.hasObject = true;
        projectile->GetTransform().SetPosition({start.x, start.y, 0.0f});
        projectile->SetActive(true);
    }
    activeObjects.push_back(std::move(o));
    if (!isUpdate) {
        isUpdate = true;
        StartCoroutine(Stepper());
    }
    return projectile;
}

engine::Routine CannonballLogic::Stepper() {
    return RunPasses(*this, &CannonballLogic::Pass);
}

void CannonballLogic::Pass(float dt) {
    // By index, with the size read afresh: a landing callback may launch more fragments.
    for (std::size_t i = 0; i < activeObjects.size();) {
        Object& o = activeObjects[i];
        engine::SceneObject* picture = o.transform.Get();
        if (o.hasObject && (!picture || !picture->ActiveInHierarchy())) {
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        o.position += o.force * dt;
        // The fall speeds up per pass, not per second: gravity x 0.1 at the first pass and one more
        // gravity at each pass after it.
        o.force.y -= o.iter;
        o.iter += o.gravity;
        o.time += dt;
        const engine::RaycastHit2D hit = engine::Physics2D::Linecast(o.positionInPreviusFrame, o.position);
        if (hit || o.time >= o.lifeTime) {
            o.time = o.lifeTime;
            engine::SceneObject* struck = hit ? damage::Struck(hit) : nullptr;
            // A flight that ran out ends where it got to.
            if (hit) o.position = hit.point;
            o.hitTransform = struck;
            const engine::Vec2 at = o.position;
            if (picture) {
                picture->GetTransform().SetPosition({at.x, at.y, 0.0f});
                picture->SetActive(false);
            }
            Action action = std::move(o.action);
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            if (action) action(struck, at);
            continue;
        }
        o.positionInPreviusPreviusFrame = o.positionInPreviusFrame;
        o.positionInPreviusFrame = o.position;
        if (picture) picture->GetTransform().SetPosition({o.position.x, o.position.y, 0.0f});
        ++i;
    }
}
