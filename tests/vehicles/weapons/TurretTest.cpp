// Turrets: the level turret's reach and cadence, the car gun's aim, targets and layers, the shared
// bullet stepper's reports, bullets the pool stops, and a gun that goes away while the stepper lives.

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/weapons/TurelLogic.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"
#include "vehicles/weapons/WeaponsFixture.hpp"

namespace vehicles::test {
namespace {

// Builds on the weapon fixture, whose Target boxes are kinematic, free of gravity and record
// damage, so the car stays exactly where a test puts it.
class TurretTest : public WeaponsTest {
protected:
    /// A level turret at the origin with the defaults, its barrel pointing toward -x.
    static TurelAIScript& LevelTurret() {
        engine::SceneObject& root = engine::CreateObject("Turret");
        engine::SceneObject& pivot = engine::CreateObject("Turel", &root.GetTransform());
        // Half a turn carries the muzzle's local (1, 0) to (-1, 0) in the world, so shots leave
        // toward -x.
        pivot.GetTransform().SetLocalRotation(180.0f);
        engine::SceneObject& muzzle = engine::CreateObject("Target", &pivot.GetTransform());
        muzzle.GetTransform().SetLocalPosition({1.0f, 0.0f});
        auto& turret = root.AddComponent<TurelAIScript>();
        // The pivot and the muzzle are handed over before a frame runs, as the turret needs both
        // to fire.
        turret.Turel = pivot;
        turret.Target = muzzle;
        return turret;
    }
    /// The player's car as a turret sees it: a box on the layer "Car".
    engine::SceneObject& Car(engine::Vec2 at) {
        engine::SceneObject& car = Target("Car", at, GameLayers::Car(), {1.0f, 2.0f});
        car.SetTag("CarMain");
        race_->car = car;
        return car;
    }
};

// At 60 frames a second 0.25 s is 15 frames, and the shot comes on the 16th. About 2.27 s hold
// eight such intervals; seven hits are asked for because the last bullet may still be flying.
TEST_F(TurretTest, ALevelTurretFiresEveryQuarterSecondAndAFrameAndEachHitTakes100) {
    TurelAIScript& turret = LevelTurret();
    const engine::SceneObject& car = Car({-10.0f, 0.0f});
    Frames(16);
    ASSERT_EQ(TurelLogic::instance().activeObjects.size(), 1u) << "the first shot after 0.25 s and a frame";
    EXPECT_FLOAT_EQ(TurelLogic::instance().activeObjects[0].force.x, -100.0f);
    Seconds(2.0);
    const DamageProbe& p = Probe(car);
    ASSERT_GE(p.health.size(), 7u);
    for (std::size_t i = 0; i < p.health.size(); ++i) {
        EXPECT_FLOAT_EQ(p.health[i].amount, -100.0f);
        if (i > 0) {
            // Shots are 16 frames apart, but hits are noticed in physics steps of 0.02 s, so a gap
            // may be off by one step.
            EXPECT_NEAR(p.health[i].time - p.health[i - 1].time, 16.0 / 60.0, 0.021);
        }
    }
    EXPECT_LE(turret.Shots.size(), 1u) << "bullets that hit leave the list";
}

// Five frames bring the clock to about 0.08 s, enough to see it run but short of the 0.25 s for a
// shot.
TEST_F(TurretTest, TheCarIsInReachAtExactly15AndBeyondItTheReloadClockStops) {
    TurelAIScript& turret = LevelTurret();
    engine::SceneObject& car = Car({-15.0f, 0.0f});
    Frames(5);
    EXPECT_GT(turret.timeToShoot, 0.05f);
    car.GetTransform().SetPosition({-15.01f, 0.0f, 0.0f});
    // Read after the move but before another frame, so a clock that still ran at 15.01 would show
    // up as a difference.
    const float held = turret.timeToShoot;
    Frames(30);
    EXPECT_FLOAT_EQ(turret.timeToShoot, held);
    EXPECT_TRUE(turret.Shots.empty());
    car.GetTransform().SetPosition({-14.0f, 0.0f, 0.0f});
    // About 0.17 s of the reload is left, so the shot leaves about halfway through these 20 frames
    // and has the rest to reach the car.
    Frames(20);
    EXPECT_FALSE(Probe(car).health.empty()) << "back in reach, the clock goes on from where it stood";
}

// The car stands well in reach and 60 frames would be enough for several shots, so only the
// scene's name can hold the turret back.
TEST_F(TurretTest, ATurretInTheLevelGalleryDoesNothing) {
    eng_.Scenes().Register("Levels", [] {});
    eng_.Scenes().Load("Levels");
    // Lets the load take effect first, so that the turret and the car are created in the new
    // scene.
    Frames(1);
    TurelAIScript& turret = LevelTurret();
    Car({-5.0f, 0.0f});
    Frames(60);
    EXPECT_FLOAT_EQ(turret.timeToShoot, 0.0f);
    EXPECT_TRUE(turret.Shots.empty());
}

// Each range is a full opening, half of it to either side. With 180 forward and 90 back, angles up
// to 90 and from 135 on are allowed; 120 lies between and goes to the nearer limit, 135. With 60
// forward and 180 back the gap runs from 30 to 90, so 45 becomes 30. The sign is kept.
TEST_F(TurretTest, TheAimIsHeldWithinTheForwardAndBackRanges) {
    struct Case {
        float angle;
        float forvard;
        float back;
        float aimed;
    };
    for (const Case& c : {Case{170.0f, 180.0f, 90.0f, 170.0f}, Case{120.0f, 180.0f, 90.0f, 135.0f},
                          Case{-120.0f, 180.0f, 90.0f, -135.0f}, Case{-175.0f, 180.0f, 90.0f, -175.0f},
                          Case{45.0f, 60.0f, 180.0f, 30.0f}, Case{-45.0f, 60.0f, 180.0f, -30.0f},
                          Case{20.0f, 60.0f, 180.0f, 20.0f}, Case{90.0f, 180.0f, 180.0f, 90.0f}}) {
        EXPECT_FLOAT_EQ(TurelScript::ClampAngle(c.angle, c.forvard, c.back), c.aimed) << c.angle;
    }
}

class CarGunTest : public TurretTest {
protected:
    CarGunTest() {
        car_ = PlayerCar({0.0f, 0.0f});
        // There is no ground in this fixture; without this the car would fall and take the gun off
        // its line of fire.
        Float(car_);
        engine::SceneObject& mount = engine::CreateObject("Turel", &car_.root->GetTransform());
        mount.GetTransform().SetLocalPosition({0.0f, 1.5f});
        gun_ = &BuildCarGun(mount, CarGunKind::Gun);
        // Set before the first step, so each shot of the gun carries it.
        gun_->Damage = 5.0f;
        Steps(1);
    }

    ModuleCar car_;
    // Points into the car's object tree, so it must not be used once the car has been destroyed.
    TurelScript* gun_ = nullptr;
};

TEST_F(CarGunTest, TheGunTurnsToItsNearestTargetInReachAndHitsOnlyEnemyCars) {
    Car2DWeaponModuleBase& module = gun_->TurelModule();
    EXPECT_EQ(module.Body.Get(), car_.root.Get()) << "the car is the module's muzzle";
    EXPECT_FLOAT_EQ(module._Barrel().Value(), 15.0f);
    EXPECT_FLOAT_EQ(module.Distance, 25.0f);

    ModuleCar enemy = EnemyCar({12.0f, 1.5f});
    Float(enemy);
    ModuleCar beyond = EnemyCar({-30.0f, 1.5f});
    Float(beyond);
    // The car out of reach is added first, so the order of adding cannot be what makes the gun
    // choose the other one.
    module.AddTarget(*beyond.root);
    module.AddTarget(*enemy.root);
    // An obstacle and the player's own car body lie in the line of fire; bullets pass both.
    engine::SceneObject& crate = Target("Crate", {6.0f, 1.5f}, GameLayers::Objects());
    const float health = enemy.health->_Barrel().Value();
    Seconds(1.5);
    EXPECT_NEAR(gun_->Turel->GetTransform().Rotation(), 0.0f, 2.0f);
    // A loss of more than 5 needs at least two hits, which shows that the gun keeps firing.
    EXPECT_LT(enemy.health->_Barrel().Value(), health - 5.0f) << "several hits of 5";
    EXPECT_FLOAT_EQ(beyond.health->_Barrel().Value(), beyond.health->_Barrel().MaxValue) << "beyond 25 units";
    EXPECT_TRUE(Probe(crate).health.empty());
    EXPECT_FLOAT_EQ(module._Barrel().Value(), 15.0f) << "the gun never spends its shots";
}

// The gun sits at (0, 1.5), so the first target at (10, 11.5) lies 45 degrees up. An opening of 60
// allows 30, and the aim stops there.
TEST_F(CarGunTest, AimingUpAheadStopsAtHalfTheForwardAngleAndATargetBehindMirrorsTheBarrel) {
    gun_->ForvardAngle = 60.0f;
    engine::SceneObject& ahead = Target("Ahead", {10.0f, 11.5f}, GameLayers::EnemyCar());
    gun_->TurelModule().AddTarget(ahead);
    Seconds(2.0);
    // The wanted angle is exact, while the pivot turns toward it over time and gets a wider
    // tolerance on the next line.
    EXPECT_NEAR(gun_->angle, 30.0f, 1e-3f);
    EXPECT_NEAR(gun_->Turel->GetTransform().Rotation(), 30.0f, 0.5f);
    EXPECT_GT(gun_->Turel->GetTransform().LocalScale().y, 0.0f);

    // The first target has to go, or the gun could stay on it instead of turning round.
    engine::Destroy(ahead);
    engine::SceneObject& behind = Target("Behind", {-10.0f, 1.5f}, GameLayers::EnemyCar());
    gun_->TurelModule().AddTarget(behind);
    Seconds(2.0);
    // 180 and -180 are the same direction, so the sign is left open.
    EXPECT_NEAR(std::abs(gun_->angle), 180.0f, 1e-3f);
    EXPECT_LT(gun_->Turel->GetTransform().LocalScale().y, 0.0f) << "mirrored while it points left";
}

TEST_F(CarGunTest, AGunThatGoesAwayLeavesNoHandlerOnTheStepper) {
    gun_->TurelModule();
    TurelLogic& stepper = TurelLogic::instance();
    // The count before the car goes, so that the 0 below shows a handler removed and not one that
    // was never added.
    EXPECT_EQ(stepper.onHit.Count(), 1u);
    engine::Destroy(*car_.root);
    Frames(1);
    EXPECT_EQ(stepper.onHit.Count(), 0u);
    // A report after the gun went reaches no one.
    engine::SceneObject* bullet = Pool::instance().GetObject("Bullet");
    ASSERT_NE(bullet, nullptr);
    stepper.fireBullets(*bullet, {0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, 0.0f, 0.0f, false);
    // No step runs after the launch, so the call itself has to end the bullet and hide it with no
    // handler listening.
    EXPECT_FALSE(bullet->ActiveSelf());
}

// The second launch points the other way; a force.x still at 10 and a single entry show that the
// first flight goes on untouched.
TEST_F(TurretTest, BulletsThePoolStopsEndWithoutAReportAndAShownBulletIsNotFiredAgain) {
    TurelLogic& stepper = TurelLogic::instance();
    int reports = 0;
    stepper.onHit.Add([&reports](engine::SceneObject*, engine::SceneObject*, engine::Vec2) { ++reports; });
    engine::SceneObject* bullet = Pool::instance().GetObject("AIBullet");
    ASSERT_NE(bullet, nullptr);
    stepper.fireBullets(*bullet, {0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, 10.0f, 0.0f, true);
    stepper.fireBullets(*bullet, {5.0f, 5.0f}, {-1.0f, 0.0f}, 10.0f, 10.0f, 0.0f, true);
    ASSERT_EQ(stepper.activeObjects.size(), 1u);
    EXPECT_FLOAT_EQ(stepper.activeObjects[0].force.x, 10.0f)
        << "the second launch of a shown bullet is ignored";
    Pool::instance().Stop();
    // The stepper finds the stopped bullets while stepping, drops them and, with its list empty,
    // clears isUpdate.
    Steps(3);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(stepper.activeObjects.empty());
    EXPECT_FALSE(stepper.isUpdate);
}

}  // namespace
}  // namespace vehicles::test
