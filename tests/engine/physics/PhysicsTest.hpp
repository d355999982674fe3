#pragma once
// A headless engine with a physics world, and builders for the bodies the tests drop and push.

#include <string>

#include "../TestEngine.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::test {

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& world_ = PhysicsWorld::Get();

    /// Runs 60 fps frames until `n` physics steps have passed (at 60 fps no frame runs two).
    void Steps(int n) {
        const std::int64_t target = world_.StepCount() + n;
        while (world_.StepCount() < target) eng_.Frame(1.0 / 60.0);
    }

    /// A static box whose top face lies at y = top, 40 units wide, on the given layer.
    BoxCollider2D& Ground(float top = 0.0f, int layer = 0, std::string name = "ground") {
        SceneObject& g = eng_.CreateObject(std::move(name));
        g.SetLayer(layer);
        g.GetTransform().SetPosition({0.0f, top - 0.5f});
        auto& box = g.AddComponent<BoxCollider2D>();
        box.SetSize({40.0f, 1.0f});
        return box;
    }

    /// A dynamic body with a collider of type C at `p`, under `parent` if given.
    template <class C = BoxCollider2D>
    Rigidbody2D& Body(Vec2 p, std::string name = "body", Transform* parent = nullptr) {
        SceneObject& o = eng_.CreateObject(std::move(name), parent);
        o.GetTransform().SetPosition(p);
        o.AddComponent<C>();
        return o.AddComponent<Rigidbody2D>();
    }
};

}  // namespace engine::test
