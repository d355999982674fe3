#pragma once
// A headless engine with a physics world, and builders for the bodies the tests drop and push.

#include <functional>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::test {

// The layers of the tests' own table, shaped like the game's.
inline constexpr int kGround = 1;
inline constexpr int kCar = 2;
inline constexpr int kEnemyCar = 3;
inline constexpr int kObjects = 4;
inline constexpr int kBoost = 5;
inline constexpr int kCarRespawn = 6;

/// Names the layers above and lets "CarRespawn" meet neither "EnemyCar" nor "Objects".
inline LayerTable TestLayers() {
    LayerTable t;
    const char* names[] = {"Ground", "Car", "EnemyCar", "Objects", "Boost", "CarRespawn"};
    for (int i = 0; i < 6; ++i) t.names[static_cast<std::size_t>(i + 1)] = names[i];
    t.SetCollides(kCarRespawn, kEnemyCar, false);
    t.SetCollides(kCarRespawn, kObjects, false);
    return t;
}

/// Defines the tests' layer table for its lifetime (made before the world, so the world takes it).
struct TestLayerTable {
    TestLayerTable() { Layers::Define(TestLayers()); }
    ~TestLayerTable() { Layers::Reset(); }
};

/// Records every physics notice its object receives, with the step it came in.
class Listener : public Component {
public:
    struct Entry {
        std::string what;
        std::string other;
        std::int64_t step;
        Collision2D collision;
    };

    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", *c.collider, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", *c.collider, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider, c); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : log) n += e.what == what ? 1 : 0;
        return n;
    }
    const Entry* First(const std::string& what) const {
        for (const auto& e : log) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }

    std::vector<Entry> log;
    std::function<void(const std::string&, Collider2D&)> onNotice;

private:
    void Note(const std::string& what, Collider2D& other, const Collision2D& c = {}) {
        log.push_back({what, other.Owner().Name(), Time::FixedStepCount(), c});
        if (onNotice) onNotice(what, other);
    }
};

class PhysicsTest : public EngineTest {
protected:
    TestLayerTable layers_;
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
