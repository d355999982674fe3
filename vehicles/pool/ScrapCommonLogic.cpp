#include "vehicles/pool/ScrapCommonLogic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

/// Pieces a busy race has in the air at once: the pool's debris copies.
constexpr std::size_t kReserved = 512;

/// The z part of the unit quaternion of a turn about the screen axis (w kept at or above 0).
float QuaternionZ(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return std::sin(wrapped * engine::kDeg2Rad * 0.5f);
}

}  // namespace

ScrapCommonLogic::ScrapCommonLogic() {
    activeScraps.reserve(kReserved);
    activePhysicsScraps.reserve(kReserved);
}

engine::SceneObject* ScrapCommonLogic::animateScrap(engine::SceneObject* piece, engine::Vec2 start,
                                                    float angle, float force, float lifeTime, bool rotate,
                                                    float gravity) {
    if (!piece) return nullptr;
    engine::Transform& t = piece->GetTransform();
    engine::Vec3 at = t.Position();
    at.z = 0.0f;
    t.SetPosition(at);
    if (!piece->ActiveSelf()) {
        Forget(*piece);
        ScrapObject s;
        s.transform = engine::Ref<engine::SceneObject>(*piece);
        s.gravity = gravity;
        s.lifeTime = lifeTime;
        s.rotate = rotate;
        // (force, force) turned by the angle: 0 throws up and to the right at 45 degrees.
        const float a = angle * engine::kDeg2Rad;
        s.force = {force * (std::cos(a) - std::sin(a)), force * (std::sin(a) + std::cos(a)), 0.0f};
        s.force.x *= engine::Random::Range(1.0f, 3.0f);
        s.force.y *= engine::Random::Range(1.0f, 3.0f);
        s.force.z = t.Position().z;
        s.iter = gravity * 0.1f;
        // The pool and its folders sit at the world origin, so the folder's space is the world's.
        t.SetLocalPosition({start.x, start.y, 0.0f});
        piece->SetActive(true);
        activeScraps.push_back(s);
    }
    if (!isUpdate) {
        isUpdate = true;
        StartCoroutine(UpdateScraps());
    }
    return piece;
}

engine::SceneObject* ScrapCommonLogic::animateScrap(engine::SceneObject* piece, engine::Vec2 start,
                                                    engine::Vec2 force, float lifeTime) {
    if (!piece) return nullptr;
    Forget(*piece);
    piece->GetTransform().SetLocalPosition({start.x, start.y, 0.0f});
    piece->SetActive(true);
    if (engine::Rigidbody2D* body = piece->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(force, engine::ForceMode2D::Impulse);
    }
    ScrapObject s;
    s.transform = engine::Ref<engine::SceneObject>(*piece);
    s.lifeTime = lifeTime;
    activePhysicsScraps.push_back(s);
    if (!isUpdatePhys) {
        isUpdatePhys = true;
        StartCoroutine(UpdatePhysicsScraps());
    }
    return piece;
}

engine::Routine ScrapCommonLogic::UpdateScraps() {
    // The first pass runs at once, when the first piece is thrown, with that moment's time step;
    // the others follow each physics step, with the step's game time.
    float dt = engine::Time::DeltaTime();
    for (;;) {
        for (std::size_t i = 0; i < activeScraps.size();) {
            ScrapObject& s = activeScraps[i];
            engine::SceneObject* piece = s.transform.Get();
            if (!piece) {
                activeScraps.erase(activeScraps.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            engine::Transform& t = piece->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + s.force * dt);
            if (s.rotate) t.SetLocalRotation(t.LocalRotation() + QuaternionZ(t.Rotation()) + s.force.x);
            // The fall speeds up by a growing amount each step.
            s.force.y -= s.iter;
            s.iter += s.gravity * 0.1f;
            s.time += dt;
            if (s.time >= s.lifeTime) {
                piece->SetActive(false);
                activeScraps.erase(activeScraps.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        if (activeScraps.empty()) {
            isUpdate = false;
            co_return;
        }
        co_await engine::WaitFixedStep{};
        dt = engine::Time::FixedDeltaTime();
    }
}

engine::Routine ScrapCommonLogic::UpdatePhysicsScraps() {
    // Aged by real time once a frame: no physics step runs while the game is paused, and the pieces
    // must still go after their lifetime then.
    for (;;) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::UnscaledDeltaTime();
        for (std::size_t i = 0; i < activePhysicsScraps.size();) {
            ScrapObject& s = activePhysicsScraps[i];
            engine::SceneObject* piece = s.transform.Get();
            s.time += dt;
            if (!piece || s.time >= s.lifeTime) {
                if (piece) piece->SetActive(false);
                activePhysicsScraps.erase(activePhysicsScraps.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        if (activePhysicsScraps.empty()) {
            isUpdatePhys = false;
            co_return;
        }
    }
}

void ScrapCommonLogic::Forget(const engine::SceneObject& piece) {
    const auto same = [&piece](const ScrapObject& s) { return s.transform.Get() == &piece; };
    std::erase_if(activeScraps, same);
    std::erase_if(activePhysicsScraps, same);
}
