// Bombs: the fuse and the stepper's passes, the blast's falloff and its layers, the contact rule,
// bombs the pool stops at a restart, fragments and whom they may hurt, and burn and shock ticks.

#include <cmath>
#include <limits>

#include "engine/Random.hpp"
#include "engine/Templates.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/weapons/BombLogic.hpp"
#include "vehicles/weapons/CannonballLogic.hpp"
#include "vehicles/weapons/WeaponsFixture.hpp"

namespace vehicles::test {
namespace {

using Kind = BombLogic::types;

// Each test arms its bombs by passing them to Bombs().bomb; the helpers here only create and show
// them. BombLogic, CannonballLogic and Pool are reached through shared instances, so bombs and
// fragments of one step inside a test can reach into the next unless they are landed or stopped
// first.
class BombTest : public WeaponsTest {
protected:
    static BombLogic& Bombs() { return BombLogic::instance(); }

    /// A shown bomb object at `at` with these settings (none: the built-in defaults).
    static engine::SceneObject& Bomb(engine::Vec2 at, const BombItem::Object* settings = nullptr) {
        // Without settings no BombItem is added at all, and that absence is what makes the logic
        // fall back to its defaults and log that it did.
        engine::SceneObject& b = engine::CreateObject("TestBomb");
        b.GetTransform().SetPosition(at);
        if (settings) b.AddComponent<BombItem>().parameters = *settings;
        return b;
    }
    /// A pooled bomb template, shown at `at`, floating.
    static engine::SceneObject& Pooled(int kind, engine::Vec2 at) {
        // The object comes from the pool, so a later call can return the same one, as the restart
        // test relies on. Gravity is switched off after showing it, so the bomb stays where it is
        // put or moves only by the velocity a test gives it.
        engine::SceneObject* b = Pool::instance().GetObject("Bomb_" + std::to_string(kind));
        b->GetTransform().SetPosition(at);
        b->SetActive(true);
        b->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        return *b;
    }
    // Compares object identity, so it tells whether this very object has an entry in the stepper's
    // list, whatever its name or visibility.
    static bool Armed(const engine::SceneObject& b) {
        for (const BombLogic::Object& o : Bombs().activeObjects) {
            if (o.transform.Get() == &b) return true;
        }
        return false;
    }
    /// Settings that blast nothing around and explode at the arming pass, for fragment tests.
    static BombItem::Object Fragments(Kind type, int count, int damage, bool mainCar) {
        // A fuse of 0 lets the fragments start inside the arming call, which Land() counts on. The
        // effect damage and duration keep their defaults here; burn and shock tests set them
        // afterwards.
        BombItem::Object o;
        o.type = type;
        o.radius = 0.1f;
        o.lifeTime = 0.0f;
        o.fragmentCount = count;
        o.fragmentSprite = static_cast<int>(Pool::Scraps::scrap2);
        o.fragmentSpeed = 40;
        o.fragmentCloudWidth = 0.3f;
        o.fragmentLifeTime = 3;
        o.fragmentDamage = damage;
        o.mainCarCollision = mainCar;
        return o;
    }
    /// Steps until every fragment landed.
    void Land() {
        // Expects the fragments to be in flight already: if none are, the loop ends at once and
        // the check passes. The 200 steps are a cap against a flight that never ends. A failed
        // ASSERT here leaves only this helper, and the calling test runs on.
        for (int i = 0; i < 200 && CannonballLogic::instance().isUpdate; ++i) Steps(1);
        ASSERT_FALSE(CannonballLogic::instance().isUpdate);
    }
};

// The damage is 10 * (1 - distance / 15), measured to the object's position and not to the nearest
// edge of its box: 10 at the centre, 5 at 7.5, and 0 rather than a negative number at 15.5. Rim
// still gets a hit of zero because its box starts at 14.5, inside the circle.
TEST_F(BombTest, ADefaultBombBlastsAfterOneSecondWithDamageFallingOffToNothingAtItsRadius) {
    engine::SceneObject& centre = Target("Centre", {0.0f, 0.0f}, GameLayers::Objects(), {0.5f, 0.5f});
    engine::SceneObject& half = Target("Half", {7.5f, 0.0f}, GameLayers::EnemyCar());
    // Its box reaches into the circle; its object stands 15.5 away.
    engine::SceneObject& rim = Target("Rim", {15.5f, 0.0f}, engine::Layers::kDefault, {2.0f, 1.0f});
    engine::SceneObject& beyond = Target("Beyond", {16.5f, 0.0f}, GameLayers::Objects());
    engine::SceneObject& pushed = Target("Pushed", {-7.5f, 0.0f}, GameLayers::Objects(), {1, 1}, true);
    // The player's car is not on a blast layer, and a collider without a body of its own gets nothing.
    engine::SceneObject& car = Target("Car", {1.0f, 0.0f}, GameLayers::Car());
    engine::SceneObject& bodiless = engine::CreateObject("Bodiless");
    bodiless.SetLayer(GameLayers::Objects());
    bodiless.GetTransform().SetPosition({3.0f, 0.0f});
    bodiless.AddComponent<engine::BoxCollider2D>();
    bodiless.AddComponent<DamageProbe>();

    // A car's outline on a child of its body's object has no body of its own: only the body's own
    // box is hit, once.
    engine::SceneObject& carBody = Target("CarBody", {0.0f, -7.5f}, GameLayers::EnemyCar(), {0.1f, 0.1f});
    engine::SceneObject& outline = engine::CreateObject("Outline", &carBody.GetTransform());
    outline.SetLayer(GameLayers::EnemyCar());
    // This puts the outline at y -4.5, on a blast layer and well inside the circle, so only its
    // lack of a body keeps it from adding a second hit.
    outline.GetTransform().SetLocalPosition({0.0f, 3.0f});
    outline.AddComponent<engine::BoxCollider2D>();

    engine::SceneObject& bomb = Bomb({0.0f, 0.0f});
    EXPECT_EQ(Bombs().bomb(bomb), &bomb);
    EXPECT_EQ(log_.Count("Use default bomb settings, because BombItem component does'n finded!"), 1);
    // The two counts bracket the fuse: no blast by step 45, and the blast done by step 55.
    Steps(45);
    EXPECT_TRUE(Probe(centre).hits.empty()) << "the fuse is 1 second";
    Steps(10);
    EXPECT_FALSE(bomb.ActiveSelf()) << "hidden when it explodes";
    EXPECT_FALSE(Bombs().isUpdate);

    // Every blast reaches a target twice, as a positive hit and as a health change of the same
    // size with a minus sign. The size checks come first because indexing an empty list would be
    // undefined; a failed ASSERT leaves just the lambda.
    const auto expect = [](const engine::SceneObject& o, float onHit) {
        const DamageProbe& p = Probe(o);
        ASSERT_EQ(p.hits.size(), 1u) << o.Name();
        ASSERT_EQ(p.health.size(), 1u) << o.Name();
        EXPECT_NEAR(p.hits[0].amount, onHit, 1e-4f) << o.Name();
        EXPECT_NEAR(p.health[0].amount, -onHit, 1e-4f) << o.Name();
    };
    expect(centre, 10.0f);
    expect(half, 5.0f);
    expect(rim, 0.0f);
    ASSERT_EQ(Probe(carBody).hits.size(), 1u) << "its own box, not the outline as well";
    EXPECT_NEAR(Probe(carBody).hits[0].amount, 5.0f, 1e-4f);
    EXPECT_TRUE(Probe(beyond).hits.empty());
    EXPECT_TRUE(Probe(car).hits.empty());
    EXPECT_TRUE(Probe(bodiless).hits.empty());
    EXPECT_TRUE(Probe(bodiless).health.empty());
    const engine::Vec2 v = pushed.GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_LT(v.x, -10.0f) << "pushed away from the centre";
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
}

// The target stands exactly at the blast's centre, the worst case for the falloff: with a radius
// of 0 the distance ratio would be 0 / 0, which is NaN. NaN as a radius is a case of its own,
// since it compares false with everything and a plain "radius <= 0" does not catch it.
TEST_F(BombTest, ARadiusOfZeroOrLessBlastsNothing) {
    engine::SceneObject& target = Target("Target", {0.0f, 0.0f}, GameLayers::Objects(), {1, 1}, true);
    for (const float radius : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Bombs().Explosion({0.0f, 0.0f, 0.0f}, radius, 20000.0f, 10.0f);
        Steps(1);
        EXPECT_TRUE(Probe(target).hits.empty()) << radius;
        EXPECT_TRUE(Probe(target).health.empty()) << radius;
        // A NaN push would spread from the velocity into the body's position, so both are checked
        // after a step has moved the body.
        const engine::Vec2 p = target.GetComponent<engine::Rigidbody2D>()->Position();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << radius;
        EXPECT_EQ(target.GetComponent<engine::Rigidbody2D>()->Velocity(), (engine::Vec2{0.0f, 0.0f}))
            << radius;
    }
}

// All three targets are on the car layer, so the tag alone decides. Contact is noted by the
// physics and acted on in the stepper's pass, hence a few steps before looking.
TEST_F(BombTest, TouchingThePlayersCarDoesNotDetonateButAnythingElseDoesAtTheNextPass) {
    for (const char* tag : {"CarMain", "CarMainChild", "Object"}) {
        engine::SceneObject& below = Target(std::string("Below") + tag, {0.0f, 0.0f}, GameLayers::Car());
        below.SetTag(tag);
        engine::SceneObject& bomb = Pooled(0, {0.0f, 0.85f});
        bomb.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, -2.0f});
        Bombs().bomb(bomb);
        Steps(4);
        const bool player = std::string(tag) != "Object";
        EXPECT_EQ(bomb.ActiveSelf(), player) << tag;
        EXPECT_EQ(Armed(bomb), player) << tag;
        // The sound is expected for the player's tags too, where the bomb is still whole, so it
        // marks the touch and says nothing about a blast.
        EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), "exp_tnt_05_sn"), Sounds().end()) << tag;
        if (player) {
            Steps(40);
            EXPECT_TRUE(bomb.ActiveSelf()) << "resting on the car, the fuse runs on: " << tag;
        }
        // For the player's tags the bomb is still armed here. Stopping the pool disarms it;
        // otherwise its fuse would run on into the next tag's round and its blast would hit the
        // new target.
        engine::Destroy(below);
        Pool::instance().Stop();
        Steps(1);
    }
}

TEST_F(BombTest, ABombOnATimedFuseIgnoresContacts) {
    engine::SceneObject& below = Target("Crate", {0.0f, 0.0f}, GameLayers::Objects());
    below.SetTag("Object");
    engine::SceneObject& bomb = Pooled(5, {0.0f, 0.85f});
    bomb.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, -2.0f});
    // The test means nothing if the template detonates on contact, so this setting is checked
    // before arming.
    ASSERT_FALSE(bomb.GetComponent<BombItem>()->parameters.onCollisionEnter);
    Bombs().bomb(bomb);
    // Long enough for the bomb to reach the crate and rest on it with the fuse still running; the
    // 35 steps after that take it past 1.2 seconds.
    Steps(30);
    EXPECT_TRUE(bomb.ActiveSelf());
    Steps(35);
    EXPECT_FALSE(bomb.ActiveSelf()) << "its fuse is 1.2 seconds";
    EXPECT_FALSE(Probe(below).hits.empty());
}

TEST_F(BombTest, BombsWhoseFusesEndTogetherExplodeInArmingOrderAndTheStepperIdlesAfter) {
    // The probe sits at the first bomb's centre and 5 from the second, so the amounts tell who
    // exploded first: 10, then 10 * (1 - 5 / 15), about 6.67. The bomb at 100 is out of reach and
    // adds no hit.
    engine::SceneObject& probe = Target("Probe", {0.0f, 0.0f}, GameLayers::Objects(), {0.2f, 0.2f});
    // A bomb far away starts the stepper, so the next two are armed between the same passes.
    Bombs().bomb(Bomb({100.0f, 0.0f}));
    Bombs().bomb(Bomb({0.0f, 0.0f}));
    Bombs().bomb(Bomb({5.0f, 0.0f}));
    Steps(60);
    const DamageProbe& p = Probe(probe);
    ASSERT_EQ(p.hits.size(), 2u);
    EXPECT_NEAR(p.hits[0].amount, 10.0f, 1e-4f) << "the bomb armed first explodes first";
    EXPECT_NEAR(p.hits[1].amount, 10.0f * (1.0f - 5.0f / 15.0f), 1e-4f);
    EXPECT_EQ(p.hits[0].time, p.hits[1].time) << "in the same pass";
    EXPECT_FALSE(Bombs().isUpdate);
    EXPECT_TRUE(Bombs().activeObjects.empty());
    Bombs().bomb(Bomb({0.0f, 0.0f}));
    EXPECT_TRUE(Bombs().isUpdate) << "the next arming starts the stepper again";
}

// The bomb is shown but never armed, so the sorting layer must come from the showing itself and
// not from BombLogic.
TEST_F(BombTest, ABombsFuseSparksGoOnTheParticlesLayerWhenTheBombFirstShows) {
    engine::SceneObject& bomb = Pooled(1, {1.0f, 0.0f});
    Steps(1);
    const engine::Transform* fuse = bomb.GetTransform().Find("Fuse");
    ASSERT_NE(fuse, nullptr);
    EXPECT_NE(fuse->Object().GetComponent<ParticlesLayer>(), nullptr);
    EXPECT_EQ(fuse->Object().GetComponent<engine::ParticleSystem>()->SortingLayerName(), "Particles");
}

TEST_F(BombTest, ABombThePoolStopsIsDisarmedAndOneThrownAgainExplodesOnce) {
    engine::SceneObject& probe = Target("Probe", {0.0f, 0.0f}, GameLayers::Objects());
    engine::SceneObject& bomb = Pooled(0, {1.0f, 0.0f});
    Bombs().bomb(bomb);
    Pool::instance().Stop();
    // Far more steps than the fuse needs, so a bomb that was only hidden and not disarmed would
    // show up as a hit.
    Steps(200);
    EXPECT_TRUE(Probe(probe).hits.empty());
    EXPECT_TRUE(Bombs().activeObjects.empty());
    EXPECT_FALSE(Bombs().isUpdate);

    // Stopped and handed out again before the stepper's next pass: only the new fuse counts.
    Bombs().bomb(Pooled(0, {1.0f, 0.0f}));
    Pool::instance().Stop();
    engine::SceneObject& again = Pooled(0, {1.0f, 0.0f});
    // The case depends on the pool handing back the same object: an entry left from the first
    // arming would then point at a bomb that is shown and armed again, and could set it off a
    // second time. One hit in total proves the old entry is dropped.
    ASSERT_EQ(&again, &bomb);
    Bombs().bomb(again);
    Steps(200);
    EXPECT_EQ(Probe(probe).hits.size(), 1u);
}

TEST_F(BombTest, FragmentsHurtWhatTheyStrikeAndThePlayersCarOnlyWhileTheSharedFlagAllows) {
    // Fragment directions are random, so a fixed seed keeps the throws the same from run to run.
    engine::Random::Seed(3);
    // A ceiling over the bomb catches every fragment.
    engine::SceneObject& ceiling = Target("Ceiling", {0.0f, 2.5f}, GameLayers::Car(), {60.0f, 1.0f});
    const auto throwAt = [&](const char* tag, Kind type, bool mainCar) {
        ceiling.SetTag(tag);
        const BombItem::Object settings = Fragments(type, 4, 7, mainCar);
        Bombs().bomb(Bomb({0.0f, 0.0f}, &settings));
        Land();
        const float total = Probe(ceiling).HealthTotal();
        // Clearing after the sum makes each return value the damage of one throw: 4 fragments of 7
        // give -28.
        Probe(ceiling).health.clear();
        return total;
    };
    // The order of these throws matters, because the permission to hurt the player's car is shared
    // and outlives the bomb. CLUSTER sets it to true, so GRAVITY with false still hurts; FRAGMENT
    // then sets it to false, so GRAVITY with true does not. An enemy is hurt whatever the flag
    // says.
    EXPECT_FLOAT_EQ(throwAt("CarEnemy", Kind::FRAGMENT, false), -28.0f) << "four whole-number hits of 7";
    EXPECT_FLOAT_EQ(throwAt("CarMainChild", Kind::FRAGMENT, false), 0.0f);
    EXPECT_FLOAT_EQ(throwAt("CarMain", Kind::CLUSTER, true), -28.0f);
    // A gravity bomb leaves the flag as the last bomb of another kind set it.
    EXPECT_FLOAT_EQ(throwAt("CarMain", Kind::GRAVITY, false), -28.0f);
    EXPECT_FLOAT_EQ(throwAt("CarMain", Kind::FRAGMENT, false), 0.0f);
    EXPECT_FLOAT_EQ(throwAt("CarMain", Kind::GRAVITY, true), 0.0f);
}

// A damage of 10 over 10 seconds makes ten ticks of 1, at 1, 2 and so on up to 10 seconds after
// landing. Unlike a shock, a burn takes nothing at the moment of landing beyond the fragment's own
// 3.
TEST_F(BombTest, ABurnDealsTenTenthsOfItsDamageATenthOfItsDurationApart) {
    engine::SceneObject& ceiling = Target("Crate", {0.0f, 2.5f}, GameLayers::Objects(), {60.0f, 1.0f});
    ceiling.SetTag("Object");
    BombItem::Object settings = Fragments(Kind::FRAGMENT_FIRE, 1, 3, false);
    settings.efectDamage = 10.0f;
    settings.efectDuration = 10.0f;
    Bombs().bomb(Bomb({0.0f, 0.0f}, &settings));
    Land();
    const DamageProbe& p = Probe(ceiling);
    ASSERT_EQ(p.health.size(), 1u);
    EXPECT_FLOAT_EQ(p.health[0].amount, -3.0f) << "the fragment's own hit";
    ASSERT_EQ(Bombs().lis.size(), 1u);
    const double landed = p.health[0].time;
    // Waits just past the tenth tick. The reference p sees the new entries, so index 0 is the
    // fragment's hit and index i is tick i.
    Seconds(10.2);
    ASSERT_EQ(p.health.size(), 11u);
    for (std::size_t i = 1; i < p.health.size(); ++i) {
        EXPECT_FLOAT_EQ(p.health[i].amount, -1.0f);
        EXPECT_NEAR(p.health[i].time - landed, static_cast<double>(i), 0.03) << "tick " << i;
    }
    EXPECT_TRUE(Bombs().lis.empty());
}

// A loss is a tenth of the effect damage made a whole number: 5 gives 0.5, which counts as 1, and
// 25 gives 2.5, which counts as 2. The totals are therefore 10 and 20, not 5 and 25.
TEST_F(BombTest, AShockStallsAnEnemyForItsDurationWithTenWholeNumberLossesAndAWheelHitStartsNone) {
    RegisterEnemyTemplates(eng_.GetTemplates());
    Ground(0.0f);
    engine::SceneObject& player = engine::CreateObject("Player");
    player.GetTransform().SetPosition({300.0f, 1.0f, 0.0f});
    const auto enemyAt = [&](float x) -> Car2DAIController& {
        engine::SceneObject* car =
            eng_.GetTemplates().Instantiate(EnemyTemplateName(1), {x, 1.6f, 0.0f}, 0.0f);
        auto* ai = car->GetComponent<Car2DAIController>();
        ai->constructor().location = 1;
        ai->constructor().SetCar(1);
        ai->Init(&player.GetTransform());
        return *ai;
    };
    const auto shock = [&](engine::Vec2 at, float damage, int fragmentDamage) {
        BombItem::Object settings = Fragments(Kind::FRAGMENT_ELECTRO, 1, fragmentDamage, false);
        // No spread, so the single fragment goes straight up and strikes the part chosen by the
        // start position.
        settings.fragmentCloudWidth = 0.0f;
        settings.efectDamage = damage;
        settings.efectDuration = 2.0f;
        Bombs().bomb(Bomb(at, &settings));
        Land();
    };
    for (const auto& [damage, loss] : {std::pair{5.0f, 1.0f}, {25.0f, 2.0f}}) {
        Car2DAIController& enemy = enemyAt(0.0f);
        // The car gets time to settle on the ground before its health and position are read, since
        // the bomb is placed under where it stands now. A fragment damage of 0 leaves the shock as
        // the sole source of loss.
        Steps(25);
        Car2DHealthModuleBase& health = enemy.HealthModule();
        Car2DEngineModuleBase& engineModule = enemy.EngineModule();
        const float before = health._Barrel().Value();
        shock({enemy.GetTransform().Position().x, 0.3f}, damage, 0);
        EXPECT_FALSE(engineModule.moduleEnabled()) << damage;
        EXPECT_TRUE(engineModule.Wheels().front()->FreezeRotation()) << "wheels locked";
        EXPECT_FLOAT_EQ(health._Barrel().Value(), before - loss) << "the first loss at once";
        // Ten losses 0.2 seconds apart, the first at 0, put the last at 1.8. At 1.9 all are taken
        // while the engine is still off, as the stall lasts the full 2 seconds.
        Seconds(1.9);
        EXPECT_FLOAT_EQ(health._Barrel().Value(), before - 10.0f * loss) << damage;
        EXPECT_FALSE(engineModule.moduleEnabled());
        Seconds(0.25);
        EXPECT_TRUE(engineModule.moduleEnabled()) << "back after the full duration";
        EXPECT_FALSE(engineModule.Wheels().front()->FreezeRotation());
        engine::Destroy(enemy.Owner());
        Steps(1);
    }

    // Under a wheel: the fragment's whole-number damage reaches the car's health, but a part starts
    // no shock.
    Car2DAIController& enemy = enemyAt(0.0f);
    Steps(25);
    const float before = enemy.HealthModule()._Barrel().Value();
    const auto wheels = enemy.WheelsRigitbodies();
    ASSERT_FALSE(wheels.empty());
    // Straight up from just above the ground, through the side of the tyre.
    const engine::SceneObject& wheel = wheels.front()->Owner();
    // The collider's radius is local, so the scale turns it into world units. Under the wheel's
    // centre the tyre meets the ground and a start at 0.05 would lie inside it; 0.7 of the radius
    // to the side, its edge is about 0.29 of the radius up, leaving room to start below it.
    const float radius =
        wheel.GetComponent<engine::CircleCollider2D>()->Radius() * wheel.GetTransform().LossyScale().x;
    shock({wheel.GetTransform().Position().x + 0.7f * radius, 0.05f}, 25.0f, 4);
    // A shock takes its first loss at once, so a difference of exactly 4 right after landing
    // already shows that none began.
    EXPECT_FLOAT_EQ(enemy.HealthModule()._Barrel().Value(), before - 4.0f);
    EXPECT_TRUE(enemy.EngineModule().moduleEnabled());
}

// With the flag off, the car loses neither the fragment's 3 nor the shock's share. With it on, it
// loses 3 and then ten losses of 2, which are over within the 1.2 seconds waited, and the engine
// is running again in both cases.
TEST_F(BombTest, AShockReachesThePlayersCarOnlyWhenTheBombMayHurtIt) {
    for (const bool mainCar : {false, true}) {
        ModuleCar car = PlayerCar({0.0f, 3.0f});
        Float(car);
        Steps(1);
        const float before = car.health->_Barrel().Value();
        BombItem::Object settings = Fragments(Kind::FRAGMENT_ELECTRO, 1, 3, mainCar);
        settings.fragmentCloudWidth = 0.0f;
        settings.efectDamage = 20.0f;
        settings.efectDuration = 1.0f;
        Bombs().bomb(Bomb({0.0f, 0.0f}, &settings));
        Land();
        EXPECT_EQ(car.engine->moduleEnabled(), !mainCar);
        Seconds(1.2);
        EXPECT_FLOAT_EQ(car.health->_Barrel().Value(), mainCar ? before - 3.0f - 20.0f : before) << mainCar;
        EXPECT_TRUE(car.engine->moduleEnabled());
        engine::Destroy(*car.root);
        Steps(1);
    }
}

}  // namespace
}  // namespace vehicles::test
