/*
 * Moves entries through two waiting lists into pooled cars, while those cars circulate between
 * stack and activeList as raw pointers to objects that cars_ owns. CreateStack comes first, as it
 * fills the pool and sets the object to follow; Restart loads the entries, and Update does the
 * streaming from the followed x. An inactive scene object marks a car as out of play, whether
 * killed or evicted by Spawn, and the last loop of Update returns it to stack. A parked car stays
 * in activeList with its object active.
 */
#include "race/level/AIActivator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Renderer.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/RaceLogicCalls.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace {

/// The shadow every enemy car carries.
constexpr float kShadowSize = 1.1f;

}  // namespace

// ---- AIObject ----

engine::Vec2 AIObject::position() const {
    const engine::SceneObject* obj = gameObject.Get();
    return obj ? obj->GetTransform().Position().xy() : engine::Vec2{};
}

void AIObject::position(engine::Vec2 p) {
    if (engine::SceneObject* obj = gameObject.Get()) obj->GetTransform().SetPosition({p.x, p.y, 0.0f});
}

void AIObject::enabled(bool on) {
    _enabled = on;
    if (Car2DAIController* c = aiController.Get()) c->isKinematic(!on);
}

// ---- AIActivator ----

float AIActivator::distanceToActivate() const {
    return LevelBuilder::aiAD();
}

int AIActivator::Driving() const {
    return static_cast<int>(std::count_if(activeList.begin(), activeList.end(),
                                          [](const AIObject* car) { return car->enabled(); }));
}

void AIActivator::CreateStack(engine::Transform& follower, int pack, int count) {
    followTransform = &follower.Object();
    const std::string name = EnemyTemplateName(pack);
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    if (!templates.Exists(name)) {
        engine::Debug::LogError("Error loading " + name);
        return;
    }
    const engine::LayerMask cast = engine::Layers::GetMask({"Objects", "EnemyCar", "Default", "Ground"});
    cars_.reserve(static_cast<std::size_t>(count));
    stack.reserve(static_cast<std::size_t>(count));
    activeList.reserve(static_cast<std::size_t>(count));
    std::vector<engine::Renderer*> renderers;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = templates.Instantiate(name, &GetTransform(), true);
        if (!copy) continue;
        renderers.clear();
        copy->GetComponentsInChildren(renderers, true);
        // Each copy gets its own band of orders on top of the template's: a renderer of order 2
        // becomes 32 on copy 3. The bands stay apart while the template's own orders span less
        // than kOrderStep.
        for (engine::Renderer* r : renderers) r->SetSortingOrder(r->SortingOrder() + i * kOrderStep);
        auto car = std::make_unique<AIObject>();
        car->gameObject = copy;
        car->aiController = copy->GetComponent<Car2DAIController>();
        auto& shadow = copy->AddComponent<Shadow>();
        shadow.Set(kShadowSize, ShadowType::FixedSize);
        car->shadow = shadow;
        car->layerCast = cast;
        copy->SetActive(false);
        if (!car->aiController) engine::Debug::LogError(name + " has no Car2DAIController");
        stack.push_back(car.get());
        cars_.push_back(std::move(car));
    }
}

void AIActivator::Restart(std::vector<Entry>& entries) {
    isStarted = false;
    rStack.clear();
    needToActivateList.clear();
    while (!activeList.empty()) {
        AIObject& car = *activeList.front();
        // Leave has to run before SetActive(false), because it reports only a car whose object is
        // still active. Parked cars are reported too.
        Leave(car);
        if (Car2DAIController* c = car.aiController.Get()) c->Enabled(false);
        if (engine::SceneObject* obj = car.gameObject.Get()) obj->SetActive(false);
        activeList.erase(activeList.begin());
        Free(car);
    }
    entries_.Attach(entries);
    rStack.reserve(entries.size());
    needToActivateList.reserve(entries.size());
    // Pushed from last to first, so the first entry ends at the back, where Update pops: A, B, C
    // is stacked as C, B, A.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) rStack.push_back(entries_.RefTo(*it));
    isStarted = true;
}

void AIActivator::Detach() {
    // Cars in play are untouched and isStarted stays as it is, so Update goes on parking and
    // switching them while no entry is left to release.
    entries_.Detach();
    rStack.clear();
    needToActivateList.clear();
}

void AIActivator::Leave(AIObject& car) {
    Car2DAIController* c = car.aiController.Get();
    const engine::SceneObject* obj = car.gameObject.Get();
    // A car already switched off (killed) was dropped by its death.
    if (!c || !obj || !obj->ActiveSelf()) return;
    if (RaceLogicCalls* race = RaceLogicCalls::Get()) race->AILeft(*c);
}

void AIActivator::Free(AIObject& car) {
    car.node.Reset();
    stack.push_back(&car);
}

void AIActivator::Update() {
    const engine::SceneObject* follow = followTransform.Get();
    if (!isStarted || !follow) return;
    const float camX = follow->GetTransform().Position().x;
    const float ad = distanceToActivate();
    // Only the top is tested, so an entry waits for those listed before it, even if its own x is
    // already reached. With ad 40, an entry at x 200 is released once the camera reaches 160.
    while (!rStack.empty() && rStack.back()->position.x <= camX + ad) {
        needToActivateList.push_back(rStack.back());
        rStack.pop_back();
    }
    for (std::size_t i = needToActivateList.size(); i-- > 0;) {
        Entry& e = *needToActivateList[i];
        // For an entry at x 200 and ad 40, an ordinary one is due as soon as the camera is past
        // 160, one with isAhead only when it is past 240.
        const bool due = e.isAhead ? e.position.x < camX - ad : e.position.x < camX + ad;
        if (!due) continue;
        needToActivateList.erase(needToActivateList.begin() + static_cast<std::ptrdiff_t>(i));
        Spawn(e);
    }
    const float drift = engine::Time::DeltaTime();
    for (std::size_t i = activeList.size(); i-- > 0;) {
        AIObject& car = *activeList[i];
        const engine::SceneObject* obj = car.gameObject.Get();
        if (!obj || !obj->ActiveSelf()) {
            // Killed, or taken out for a newer entry: back in the stack; its entry is gone.
            activeList.erase(activeList.begin() + static_cast<std::ptrdiff_t>(i));
            if (obj) Free(car);
            continue;
        }
        const float x = car.position().x;
        if (car.enabled()) {
            // The limit for switching off is wider than the range for switching on, so a car at
            // the edge does not flip every frame. With the camera at 100 and ad 40, a driving car
            // is parked below 20 or above 180, and a parked one tries SwitchOn from 60 to 160.
            if (x < camX - 2.0f * ad || x > camX + 2.0f * ad) SwitchOff(car);
            continue;
        }
        const Car2DAIController* c = car.aiController.Get();
        const float step = (c ? c->InvisibleSpeed : 0.0f) * drift;
        if (x < camX - ad) {
            car.position({x + step, car.position().y});
        } else if (x > camX + 1.5f * ad) {
            car.position({x - step, car.position().y});
        } else if (!SwitchOn(car)) {
            // No ground under it: it stays parked and drifts on towards the camera.
            car.position({x < camX ? x + step : x - step, car.position().y});
        }
    }
}

void AIActivator::Spawn(Entry& entry) {
    if (stack.empty()) {
        // No car for this entry: the leftmost car in play makes room for the next one.
        const auto leftmost = std::min_element(activeList.begin(), activeList.end(), [](auto* a, auto* b) {
            return a->position().x < b->position().x;
        });
        if (leftmost != activeList.end()) {
            Leave(**leftmost);
            // The car is only made inactive here; Update's last loop takes it out of activeList
            // and frees it in the same frame.
            if (engine::SceneObject* obj = (*leftmost)->gameObject.Get()) obj->SetActive(false);
            ++evicted_;
        }
        return;
    }
    AIObject& car = *stack.back();
    stack.pop_back();
    engine::SceneObject* obj = car.gameObject.Get();
    Car2DAIController* controller = car.aiController.Get();
    if (!obj || !controller) return;
    // The z of an entry's position is its angle in degrees, not a depth: (120, 4, 15) puts the car
    // at (120, 4, 0), turned by 15.
    obj->GetTransform().SetPositionAndRotation({entry.position.x, entry.position.y, 0.0f}, entry.position.z);
    car.node = entries_.RefTo(entry);
    // A car that was parked when its last turn ended is still kinematic, as neither Restart nor an
    // eviction resets that.
    car.enabled(true);
    if (RaceLogicCalls* race = RaceLogicCalls::Get()) {
        race->InitAI(*controller, entry.type);
    } else if (!warnedNoRace_) {
        warnedNoRace_ = true;
        engine::Debug::LogWarning("No race controller: streamed enemy cars are not handed over");
    }
    activeList.push_back(&car);
    ++placed_;
}

void AIActivator::SwitchOff(AIObject& car) {
    if (Car2DAIController* c = car.aiController.Get()) c->Enabled(false);
    car.enabled(false);
    const engine::Vec2 p = car.position();
    car.position({p.x, p.y + kParkLift});
    ++switchedOff_;
}

bool AIActivator::SwitchOn(AIObject& car) {
    Car2DAIController* c = car.aiController.Get();
    engine::SceneObject* obj = car.gameObject.Get();
    if (!c || !obj) return false;
    const Car2DSuspensionModuleBase& suspension = c->SuspensionModule();
    const engine::Rigidbody2D* rear = suspension.rearwheel.Get();
    const engine::Rigidbody2D* front = suspension.frontwheel.Get();
    if (!rear || !front) return false;
    const engine::QueryFilter filter(car.layerCast);
    const engine::Vec2 down{0.0f, -1.0f};
    // A parked car hangs high above its lane, so the rays start in the air: wheels at y 104 give a
    // start at 94, looking down without limit.
    const engine::RaycastHit2D a = engine::Physics2D::Raycast(rear->Position() - engine::Vec2{0.0f, kRayDrop},
                                                              down, engine::Physics2D::kInfinity, filter);
    const engine::RaycastHit2D b = engine::Physics2D::Raycast(
        front->Position() - engine::Vec2{0.0f, kRayDrop}, down, engine::Physics2D::kInfinity, filter);
    // Both hits are needed for the angle. Nothing of the car has changed yet, so Update can simply
    // try again next frame.
    if (!a || !b) {
        ++misses_;
        return false;
    }
    c->Enabled(true);
    car.enabled(true);
    // The vector runs from the front hit to the rear hit, and 180 turns it round to the car's
    // heading: rear (0, 0) and front (3, 3) give -135 + 180 = 45 degrees.
    const float angle = std::atan2(a.point.y - b.point.y, a.point.x - b.point.x) * engine::kRad2Deg + 180.0f;
    car.rotationOnEnable.z = angle;
    const engine::Vec3 at{car.position().x, std::max(a.point.y, b.point.y) + kGroundLift,
                          car.positionOnEnable.z};
    car.positionOnEnable = at;
    obj->GetTransform().SetPositionAndRotation(at, angle);
    ++switchedOn_;
    return true;
}
