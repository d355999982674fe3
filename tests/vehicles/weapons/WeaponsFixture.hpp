#pragma once
// A race scene with the pool filled, and the pieces the weapon tests shoot at: bodies that record
// the damage messages they receive, ground, and module cars.

#include <string>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/pool/PoolFixture.hpp"

namespace vehicles::test {

/// Records "OnHit" and "ChangeHealth" (floats; an int is widened) with the game time they came.
class DamageProbe : public engine::Component {
public:
    struct Received {
        float amount;
        double time;
    };
    std::vector<Received> hits;
    std::vector<Received> health;

    void OnHit(float amount) { hits.push_back({amount, engine::Time::Now()}); }
    void ChangeHealth(float amount) { health.push_back({amount, engine::Time::Now()}); }
    static void DeclareMessages(engine::MessageTable& t) {
        t.On<&DamageProbe::OnHit>("OnHit");
        t.On<&DamageProbe::ChangeHealth>("ChangeHealth");
    }

    float HealthTotal() const {
        float sum = 0.0f;
        for (const Received& r : health) sum += r.amount;
        return sum;
    }
};

class WeaponsTest : public PoolTest {
protected:
    WeaponsTest() { Pool::Init(); }

    /// A box of `size` at `at` on `layer` with a probe, held still (kinematic) unless `dynamic`.
    engine::SceneObject& Target(const std::string& name, engine::Vec2 at, int layer,
                                engine::Vec2 size = {1, 1}, bool dynamic = false) {
        engine::SceneObject& o = engine::CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(dynamic ? engine::BodyType2D::Dynamic : engine::BodyType2D::Kinematic);
        body.SetGravityScale(0.0f);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        o.AddComponent<DamageProbe>();
        return o;
    }
    static DamageProbe& Probe(const engine::SceneObject& o) { return *o.GetComponent<DamageProbe>(); }

    engine::SceneObject& Ground(float y = 0.0f) {
        engine::SceneObject& g = engine::CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints({{-200.0f, y}, {400.0f, y}});
        return g;
    }

    static ModuleCar PlayerCar(engine::Vec2 at) {
        const CarsValues::StartData t = *CarsValues::StartData::GetCarSettings(false, 0);
        return BuildModuleCar({&t, 1}, at, ModuleCarRole::Player, ModuleCarShape::Player());
    }
    static ModuleCar EnemyCar(engine::Vec2 at) {
        const CarsValues::StartData records[] = {*CarsValues::StartData::GetCarSettings(true, 0),
                                                 *CarsValues::StartData::GetCurrentAISettings(0)};
        return BuildModuleCar(records, at, ModuleCarRole::Enemy, ModuleCarShape::Enemy(), -1);
    }
    /// Lets a car float where it is: no gravity on any of its bodies.
    static void Float(const ModuleCar& car) {
        std::vector<engine::Rigidbody2D*> bodies;
        car.root->GetComponentsInChildren(bodies);
        for (engine::Rigidbody2D* b : bodies) b->SetGravityScale(0.0f);
    }
};

}  // namespace vehicles::test
