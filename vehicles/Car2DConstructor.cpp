/*
 * Chooses which of an enemy car's bodies and wheels are active and where the wheels sit. SetCar
 * drives the whole choice: it stores the kind, collects the parts on the first call, then switches
 * the bodies and lastly the wheels. Turn and SwapBody work on the slots filled by that first call,
 * with carType and isAhead as the shared state that picks the slot.
 */
#include "vehicles/Car2DConstructor.hpp"

#include <string>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

// Looks for the digits anywhere in the name, so a name holding "12" counts for both 1 and 2.
bool NameHas(const engine::SceneObject& obj, int number) {
    return obj.Name().find(std::to_string(number)) != std::string::npos;
}

void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void Car2DConstructor::SetCar(int kind) {
    if (kind < 1 || kind > kKinds) {
        engine::Debug::LogWarning(Owner().Name() + ": no enemy kind " + std::to_string(kind) +
                                  "; kinds are 1 to 4");
        return;
    }
    // SwapBody reads carType rather than an argument, so it has to be stored before SetBody runs.
    carType = kind;
    FindCar();
    SetBody(kind);
    SetWheel(kind);
}

void Car2DConstructor::SwapBody() {
    const std::size_t right = static_cast<std::size_t>(carType);
    // With four kinds, kind 2 uses slot 2 facing right and slot 6 mirrored.
    const std::size_t mirrored = right + kKinds;
    Show(bodiesForLocation[isAhead ? right : mirrored], true);
    Show(bodiesForLocation[isAhead ? mirrored : right], false);
}

void Car2DConstructor::Turn(bool forward) {
    if (forward == isAhead) return;
    isAhead = forward;
    SwapBody();
}

void Car2DConstructor::FindCar() {
    if (Inited) return;
    FindWheels();
    FindBodies();
    Inited = true;
}

void Car2DConstructor::FindWheels() {
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies, true);
    const float facing = isAhead ? 1.0f : -1.0f;
    for (const engine::Rigidbody2D* body : bodies) {
        engine::SceneObject& obj = body->Owner();
        if (!obj.GetComponent<engine::CircleCollider2D>()) continue;
        const engine::Vec3 at = obj.GetTransform().LocalPosition();
        for (int k = 1; k <= kKinds; ++k) {
            if (!NameHas(obj, k)) continue;
            wheelsForLocations[static_cast<std::size_t>(k)].emplace_back(obj);
            wheelsPosForLocations[static_cast<std::size_t>(k)].push_back({at.x, at.y, facing});
        }
    }
}

void Car2DConstructor::FindBodies() {
    // Each child, then its own children: two levels, the last match of each number winning.
    std::vector<engine::SceneObject*> scanned;
    for (const engine::Transform* child : GetTransform().Children()) {
        scanned.push_back(&child->Object());
        for (const engine::Transform* grandchild : child->Children())
            scanned.push_back(&grandchild->Object());
    }
    for (int k = 1; k <= 2 * kKinds; ++k) {
        engine::Ref<engine::SceneObject>& slot = bodiesForLocation[static_cast<std::size_t>(k)];
        for (engine::SceneObject* obj : scanned) {
            if (NameHas(*obj, k)) slot = obj;
        }
        // A number that no child carries gets an empty object, so slots 1 to 8 are all filled.
        if (slot) continue;
        engine::SceneObject& empty = engine::CreateObject(std::to_string(k), &GetTransform());
        empty.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        slot = empty;
    }
}

void Car2DConstructor::SetBody(int kind) {
    for (const auto& body : bodiesForLocation) Show(body, false);
    if (!bodiesForLocation[static_cast<std::size_t>(kind)]) return;
    Show(bodiesForLocation[static_cast<std::size_t>(kind)], true);
    SwapBody();
}

void Car2DConstructor::SetWheel(int kind) {
    // All sets are put away before one is shown. A wheel whose name matches two kinds is in both
    // lists, and the reverse order could hide it again.
    for (int k = 1; k <= kKinds; ++k) {
        for (const auto& ref : wheelsForLocations[static_cast<std::size_t>(k)]) {
            engine::SceneObject* wheel = ref.Get();
            if (!wheel) continue;
            if (auto* body = wheel->GetComponent<engine::Rigidbody2D>()) body->SetKinematic(true);
            wheel->SetActive(false);
        }
    }
    const float facing = isAhead ? 1.0f : -1.0f;
    const auto& wheels = wheelsForLocations[static_cast<std::size_t>(kind)];
    const auto& places = wheelsPosForLocations[static_cast<std::size_t>(kind)];
    for (std::size_t i = 0; i < wheels.size() && i < places.size(); ++i) {
        engine::SceneObject* wheel = wheels[i].Get();
        if (!wheel) continue;
        wheel->SetActive(true);
        if (auto* body = wheel->GetComponent<engine::Rigidbody2D>()) body->SetKinematic(false);
        // A wheel found at x 0.6 while facing right goes to -0.6 when the car now faces left; if
        // both facings agree, x is kept.
        const float s = places[i].z == facing ? 1.0f : -1.0f;
        wheel->GetTransform().SetLocalPosition({s * places[i].x, places[i].y, 0.0f});
    }
}
