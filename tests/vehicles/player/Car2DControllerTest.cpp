// The player's car from its templates: set-up, the race's inputs, the bite with its cool-down,
// death into debris and the two revives, the garage's record applied, and bombs thrown from the pool.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/CarRespawner.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"
#include "vehicles/weapons/BombLogic.hpp"
#include "vehicles/weapons/TurelLogic.hpp"

namespace vehicles::test {
namespace {

using Car = Car2DController;

// Drives whole player cars on flat ground and reads the outcome from gauges, log lines and the
// list of playing sounds. Tests that must act before set-up take a car from Place and call Init
// themselves, while the others get a running one from Started.
class Car2DControllerTest : public PlayerCarTest {
protected:
    Car2DControllerTest() { FlatGround(); }

    static float Health(Car& car) { return car.HealthModule()._Barrel().Value(); }
    static float Bombs(Car& car) { return car.BombModule()._Barrel().Value(); }
    static float Turbo(Car& car) { return car.TurboModule()._Barrel().Value(); }
    static long Playing(const char* clip) {
        // Kept in a local so that begin and end belong to the same list. The count tells a clip
        // playing once from one started again on top of itself.
        const std::vector<std::string> sounds = Sounds();
        return std::count(sounds.begin(), sounds.end(), clip);
    }
};

TEST_F(Car2DControllerTest, EachTemplateIsACarOfTheGameLayersWithItsPartsAndDrivesForward) {
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        Car& car = Started(Record(id), 100.0f * static_cast<float>(id));
        engine::SceneObject& root = car.Owner();
        EXPECT_EQ(root.Tag(), "CarMain");
        EXPECT_EQ(root.Layer(), GameLayers::Car());
        EXPECT_TRUE(root.GetComponent<engine::Rigidbody2D>()->Interpolated());
        const BodyList& wheels = car.WheelsRigitbodies();
        EXPECT_EQ(wheels.size(), PlayerCarShape::Of(id).wheels.size());
        for (const auto& w : wheels) {
            EXPECT_EQ(w->Owner().Tag(), "CarMainChild");
            EXPECT_TRUE(w->Interpolated());
        }
        for (const char* part : {"Mouth", "BombSpawner", "Turel", "turel_2", "Visual/Hull"})
            EXPECT_NE(root.GetTransform().Find(part), nullptr) << part;
        EXPECT_NE(root.GetComponent<CarRespawner>(), nullptr);
        EXPECT_NE(root.GetComponentInChildren<EatSensor>(), nullptr);
        // The turret mounts start hidden.
        EXPECT_FALSE(root.GetTransform().Find("Turel")->Object().ActiveSelf());
        const float x = root.GetTransform().Position().x;
        Seconds(2.0);
        EXPECT_GT(root.GetTransform().Position().x - x, 5.0f);
        // The angle is reduced to its distance from the nearest whole turn, so 350 degrees counts
        // as -10 and passes. Without this an upright car whose angle reads near 360 would fail.
        EXPECT_LT(std::fabs(root.GetTransform().Rotation() -
                            360.0f * std::round(root.GetTransform().Rotation() / 360.0f)),
                  20.0f);
        // The cars of earlier rounds stay in the scene, so this one is switched off before the
        // next is built.
        car.Enabled(false);
    }
}

TEST_F(Car2DControllerTest, DeathWithThreeBombsThenRespawnGivesThemBackWithFullGaugesAndNoShield) {
    Progress::Shop::CarInfo record = Record(0);
    record.boughtGadgets = {false, true, true, true, false};  // ram, turbo regenerator, shield
    Car& car = Started(record);
    EXPECT_EQ(Bombs(car), 3.0f);  // the start value of car 0
    car.HealthModule().LerpFloat(20.0f);
    car.TurboModule().LerpFloat(30.0f);
    Seconds(0.5);
    // Two throws and a refill of two bring the count back to 3, the number that the death below
    // must remember.
    car.Fire();
    car.Fire();
    car.BombModule().Increase(2);
    ASSERT_EQ(Bombs(car), 3.0f);
    int died = 0;
    car.OnDie.Add([&] { ++died; });
    car.TurboModule()._Barrel().Value(10.0f);
    car.HealthModule().HealthBoost(0.0f);
    // The loss is far larger than the gauge, so the car dies inside this call: OnDie has run, the
    // bomb count is saved in preDieBombNum and the object is inactive before the next line.
    car.HealthModule().ChangeHealth(-1000.0f);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(car.preDieBombNum, 3.0f);
    EXPECT_FALSE(car.Owner().ActiveSelf());
    EXPECT_FALSE(car.Enabled());
    Frames();
    EXPECT_EQ(static_cast<int>(ScrapCommonLogic::instance().activeScraps.size()), 5);  // the thrown parts

    // Spun as it died: a revived car stands still, turning too.
    car.GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(300.0f);
    // Respawn continues the same run: the bombs come back from preDieBombNum and the health and
    // turbo gauges are filled, but a shield once owned is not given again. Restart, further down,
    // begins a new run and takes its bombs and gadgets from the start values and the record.
    car.Respawn(record);
    EXPECT_TRUE(car.Owner().ActiveSelf());
    EXPECT_TRUE(car.Enabled());
    EXPECT_EQ(Bombs(car), 3.0f);
    EXPECT_EQ(Health(car), car.HealthModule()._Barrel().MaxValue);
    EXPECT_EQ(Turbo(car), car.TurboModule()._Barrel().MaxValue);
    EXPECT_EQ(car.HealthModule().HealthBoost(), 0.0f);
    EXPECT_EQ(car.TurboModule().TurboBoost(), 0.0f);
    EXPECT_EQ(car.GetComponent<engine::Rigidbody2D>()->AngularVelocity(), 0.0f);
    Car2DGadgetsModule& gadgets = car.GadgetModule();
    EXPECT_TRUE(gadgets.Ram->ActiveSelf());
    EXPECT_TRUE(gadgets.Turbo->ActiveSelf());
    EXPECT_FALSE(gadgets.Shield->ActiveSelf());
    // The gadget module has flags of its own, indexed like the record's, with 1 the ram, 2 the
    // turbo regenerator and 3 the shield. Clearing the shield here must not reach the caller's
    // record, or the later Restart could not give it back.
    EXPECT_FALSE(gadgets.BoughtGadgets[3]);
    EXPECT_TRUE(record.boughtGadgets[3]);  // the record keeps its flags
    EXPECT_TRUE(log_.Count("BombModule._Barrel.Value = preDieBombNum; 3.000000 = 3.000000") == 1);

    // One bomb is spent first, so that the count at this death is 2 and differs from the start
    // count of 3. Otherwise the two sources could not be told apart.
    car.Fire();
    car.HealthModule().ChangeHealth(-1000.0f);
    car.Restart(record);
    EXPECT_EQ(Bombs(car), 3.0f);                // the start count, not the two left
    EXPECT_TRUE(gadgets.Shield->ActiveSelf());  // a new run gives the shield back
    EXPECT_EQ(car.GetTransform().Rotation(), 0.0f);
}

TEST_F(Car2DControllerTest, AnDeathKeepsTheCarAliveAndSilentUntilTheNextSetUp) {
    Car& car = Started(Record(0));
    std::vector<float> reported;
    int died = 0;
    car.OnHeathChanged.Add([&](float f) { reported.push_back(f); });
    car.OnDie.Add([&] { ++died; });
    // With the flag set, even a deadly loss reaches neither callback. Restart clears the flag, and
    // the callbacks added before it must still be in place for the second loss.
    car.AnDeath = true;
    car.HealthModule().ChangeHealth(-1000.0f);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(died, 0);
    EXPECT_TRUE(car.Owner().ActiveSelf());
    car.Restart(Record(0));
    EXPECT_FALSE(car.AnDeath);
    car.HealthModule().ChangeHealth(-10.0f);
    ASSERT_FALSE(reported.empty());
    // The callback reports the share of health left, not points: a loss of 10 from a full gauge of
    // 100 gives 0.9.
    EXPECT_FLOAT_EQ(reported.back(), 0.9f);
}

// The inputs 0.4 and -0.6 lie on either side of the dead zone's edge. Past it the direction is a
// full 1 or -1 with the sign turned round, not a value in proportion: both -0.6 and -1 give 1.
TEST_F(Car2DControllerTest, TiltInputIsMirroredAndABarelyPressedTiltDoesNothing) {
    Car& car = Started(Record(0));
    for (const auto& [input, direction] :
         {std::pair{0.4f, 0.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-0.6f, 1.0f}}) {
        car.rotationUse = input;
        // The input is a plain field that the car reads in its update, so a frame has to pass
        // before the suspension shows it.
        Frames();
        EXPECT_EQ(car.SuspensionModule().Direction(), direction) << input;
    }
}

TEST_F(Car2DControllerTest, TurboBurnsWithItsFlagAndSoundAndIsOfferedWhileItRegenerates) {
    Car& car = Started(Record(0));
    std::vector<bool> offered;
    car.SetCallbackControll([&](bool on) { offered.push_back(on); }, {});
    auto* animator = car.AnimationSkiner().CarAnimator.Get();
    ASSERT_NE(animator, nullptr);
    car.turboUse = true;
    Frames(3);
    EXPECT_TRUE(animator->GetBool("UseTurbo"));
    EXPECT_EQ(Playing("gfx_turbo_01_sn"), 1);
    // The input stays held here. The flag and the sound must end because the gauge is empty, not
    // because the player let go.
    Seconds(4.0);  // the gauge runs dry
    EXPECT_EQ(Turbo(car), 0.0f);
    Frames(2);
    EXPECT_FALSE(animator->GetBool("UseTurbo"));
    EXPECT_EQ(Playing("gfx_turbo_01_sn"), 0);
    EXPECT_FALSE(offered.back());
    // Released before the regenerator is switched on, so that what it adds is not burned at once.
    // The first gain then makes the car offer turbo again through the callback.
    car.turboUse = false;
    car.GadgetModule().ActivateGadget(2, true);  // the turbo regenerator
    Frames();
    EXPECT_TRUE(offered.back());
}

TEST_F(Car2DControllerTest, TheBiteHitsAnEnemyOrAnObstacleOncePerCoolDownWhileTheSensorReportsEveryStep) {
    Car& car = Started(Record(0));
    car.Enabled(false);  // parked with its mouth on the prey
    car.isKinematic(true);
    const engine::Vec3 mouth = car.GetTransform().Find("Mouth")->Position();
    const ModuleCar enemy = EnemyCarAt({mouth.x + 2.5f, 1.8f});
    // The maximum is raised before the value so that 500 fits the gauge. That much health lets the
    // enemy survive both bites of 50.
    enemy.health->_Barrel().MaxValue = 500.0f;
    enemy.health->_Barrel().Value(500.0f);
    // With its engine off the enemy does not drive out of the mouth's reach, so contact lasts
    // through all the steps.
    enemy.engine->moduleEnabled(false);
    Steps(5);  // 0.1 s of reports, every step: one bite
    EXPECT_EQ(enemy.health->_Barrel().Value(), 450.0f);
    EXPECT_FALSE(car.CanEat());
    // Now 15 steps of 0.02 s have run, 0.3 s in all. The first bite fell within them, so its
    // cool-down has not quite passed and the health stays at 450. Ten more steps reach 0.5 s,
    // enough for a second bite but not for a third.
    Steps(10);
    EXPECT_EQ(enemy.health->_Barrel().Value(), 450.0f);
    Steps(10);  // past 0.3 s after the first
    EXPECT_EQ(enemy.health->_Barrel().Value(), 400.0f);
    EXPECT_GE(Playing("actor_bite_01"), 1);
}

TEST_F(Car2DControllerTest, ABiteHitsAnObstacleThroughOnHitAndIgnoresOtherTags) {
    Car& car = Started(Record(0));
    struct Target {
        const char* tag;
        int hits;
    };
    for (const Target& t : {Target{"Object", 1}, Target{"Untagged", 0}}) {
        SCOPED_TRACE(t.tag);
        engine::SceneObject& target = engine::CreateObject("Target");
        target.SetTag(t.tag);
        auto& actor = target.AddComponent<ObjectActor>();
        actor.Health = 500;
        // Called directly, without the sensor, so the tag alone decides. An "Object" loses 50 and
        // starts the cool-down, while an untagged target keeps its 500 and leaves the car ready to
        // bite.
        car.Eating(target);
        EXPECT_EQ(actor.Health, 500 - 50 * t.hits);
        EXPECT_EQ(car.CanEat(), t.hits == 0);
        // Longer than the 0.3 s cool-down. Without the wait the untagged target could be spared
        // merely because the car had just bitten.
        Seconds(0.4);
    }
}

TEST_F(Car2DControllerTest, InTheGarageTheCarIsSetUpWithoutItsBite) {
    // The game state is read during Init, so it has to be set first. In the shop the sensor's
    // Eating event gets no listener, and in a race it does.
    Game::currentState(Game::gameState::Shop);
    Car& car = Place(0);
    car.Init(Record(0));
    EXPECT_TRUE(car.Owner().GetComponentInChildren<EatSensor>()->Eating.Empty());
    Game::currentState(Game::gameState::Race);
    Car& raced = Place(0, 50.0f);
    raced.Init(Record(0));
    EXPECT_FALSE(raced.Owner().GetComponentInChildren<EatSensor>()->Eating.Empty());
}

TEST_F(Car2DControllerTest, KinematicBeforeTheSuspensionIsSetUpIsRefused) {
    Car& car = Place(0);
    // Before Init there is no suspension to freeze along with the body, so the call logs a message
    // and leaves the body dynamic.
    car.isKinematic(false);
    EXPECT_EQ(log_.Count("You need to init SuspansionModule"), 1);
    EXPECT_TRUE(car.GetComponent<engine::Rigidbody2D>()->BodyType() == engine::BodyType2D::Dynamic);
    car.Init(Record(0));
    car.isKinematic(true);
    Frames(10);  // frozen with its springs: it stays where it is
    std::vector<engine::Rigidbody2D*> bodies;
    // Gathers the bodies of the whole car, wheels included, since one left dynamic would be pulled
    // about by its spring while the rest stand still. The coordinates are tested for being finite
    // because NaN would otherwise go unnoticed.
    car.Owner().GetComponentsInChildren(bodies, true);
    for (const engine::Rigidbody2D* b : bodies) {
        EXPECT_TRUE(b->IsKinematic());
        EXPECT_TRUE(std::isfinite(b->Position().x) && std::isfinite(b->Position().y)) << b->Owner().Name();
    }
}

TEST_F(Car2DControllerTest, TheTanksPremiumWheelsAddTorquePerWheelBeyondThreeButNeverTakeAny) {
    Progress::Shop::CarInfo record = Record(1);
    record.premiumEquipped[1] = true;
    const float base = CarsValues::StartData::GetCarSettings(false, 1)->_engine.Torque;
    // Place is used rather than Started because Init counts the wheels: the second car needs its
    // fifth wheel attached before that.
    Car& four = Place(1);
    four.Init(record);
    EXPECT_FLOAT_EQ(four.EngineModule().Torque, base);  // four wheels: factor 1
    Car& five = Place(1, 50.0f);
    engine::SceneObject& extra = engine::CreateObject("Wheel_4", &five.GetTransform());
    extra.GetTransform().SetLocalPosition({0.0f, -0.75f});
    extra.AddComponent<engine::CircleCollider2D>().SetRadius(0.6f);
    extra.AddComponent<engine::Rigidbody2D>();
    five.Init(record);
    // The factor is the number of wheels beyond three: 4 - 3 = 1 leaves the torque as it was, and
    // 5 - 3 = 2 doubles it.
    EXPECT_FLOAT_EQ(five.EngineModule().Torque, 2.0f * base);
    EXPECT_EQ(log_.Count("Wheels equiped True"), 2);
}

TEST_F(Car2DControllerTest, TheGarageRecordSetsValuesSkinsBombKindAndTurret) {
    // The weapon level is taken from the shop's own car and not from the record handed to Init.
    // Level 9 ends up as bomb kind 5.
    Progress::shop().Car().weaponActLev = 9;  // out of range: clamped
    Progress::Shop::CarInfo record = Record(0);
    record.healthActLev = 5;
    record.engineActLev = 2;
    record.premiumEquipped[2] = true;  // premium turbo
    record.premiumEquipped[3] = true;  // premium turret
    Car& car = Started(record);
    const auto table = *CarsValues::Data::GetCarSettings(0);
    // Levels count from 1 and the table from 0, so health level 5 reads entry 4 and engine level 2
    // reads entry 1.
    EXPECT_EQ(car.HealthModule()._Barrel().MaxValue, table.Health[4]);
    EXPECT_EQ(car.EngineModule().MaxSpeed, table.Engine[1]);
    const float turbo = CarsValues::StartData::GetCarSettings(false, 0)->_turbo.MaxValue * 100.0f;
    // The tuning holds turbo as a fraction, turned into gauge units by 100, and the premium turbo
    // adds a quarter to that.
    EXPECT_FLOAT_EQ(car.TurboModule()._Barrel().MaxValue, turbo * 1.25f);
    EXPECT_EQ(car.bombType, 5);
    EXPECT_TRUE(car.GetTransform().Find("Turel")->Object().ActiveSelf());
    EXPECT_FALSE(car.GetTransform().Find("turel_2")->Object().ActiveSelf());
    // Set-up queues the skin changes and the queue runs one a frame, so the sprites are still the
    // old ones right after Started.
    Frames(8);  // the queued skins, one a frame
    const auto* hull =
        car.GetTransform().Find("Visual/Hull")->Object().GetComponent<engine::SpriteRenderer>();
    const auto* exhaust =
        car.GetTransform().Find("Visual/Exhaust")->Object().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(hull->SpriteName(), "car0_hull_5");
    EXPECT_EQ(exhaust->SpriteName(), "car0_turbo_6");

    // The drill gun shows instead where the premium turret is not equipped.
    Progress::shop().BuyedDrill = true;
    record.premiumEquipped[3] = false;
    // The mounts are chosen again at each set-up, so the changed record takes effect through
    // Restart. A premium turret comes before the drill, which is why its flag was cleared first.
    car.Restart(record);
    EXPECT_FALSE(car.GetTransform().Find("Turel")->Object().ActiveSelf());
    engine::SceneObject& drill = car.GetTransform().Find("turel_2")->Object();
    EXPECT_TRUE(drill.ActiveSelf());
    // The drill's own turning barrel shares the name "Turel" but is no mount: it stays shown.
    const TurelScript* gun = drill.GetComponent<TurelScript>();
    ASSERT_NE(gun, nullptr);
    // Tested in the hierarchy, so both the barrel and the mount above it must be active. Hiding
    // children by the name "Turel" at any depth would fail here.
    EXPECT_TRUE(gun->Turel->ActiveInHierarchy());
}

TEST_F(Car2DControllerTest, EachCarsMountsCarryTheirOwnGuns) {
    const struct {
        int car;
        Pool::Bombs super;
    } cases[] = {{0, Pool::Bombs::bullet}, {1, Pool::Bombs::tankrocket}, {2, Pool::Bombs::bullet}};
    for (const auto& c : cases) {
        // Placed without Init: the guns must already come with the template, whatever the garage
        // has bought.
        Car& car = Place(c.car, 20.0f * static_cast<float>(c.car));
        const auto* super = car.GetTransform().Find("Turel")->Object().GetComponent<TurelScript>();
        const auto* drill = car.GetTransform().Find("turel_2")->Object().GetComponent<TurelScript>();
        ASSERT_TRUE(super && drill) << "car " << c.car;
        EXPECT_EQ(super->Wheezbang, c.super) << "car " << c.car;
        EXPECT_EQ(drill->Wheezbang, Pool::Bombs::drill) << "car " << c.car;
        EXPECT_EQ(super->Turel->GetTransform().LocalPosition().xy(), PlayerCarShape::Of(c.car).gun);
    }
}

TEST_F(Car2DControllerTest, FireThrowsAPooledBombFromTheSpawnerAndCountsItOff) {
    Car& car = Started(Record(0));
    car.bombType = 2;
    // A second of driving gives the car forward speed, so the bomb's inherited velocity can be
    // told from the push against it.
    Seconds(1.0);
    const float vx = car.GetComponent<engine::Rigidbody2D>()->Velocity().x;
    car.Fire();
    EXPECT_EQ(Bombs(car), 2.0f);
    engine::SceneObject* bomb = nullptr;
    // The pool can hold several bombs under one name, and the thrown one is recognised by being
    // active.
    for (const auto& ref : Pool::instance().allObjectsWithName("Bomb_2")) {
        if (ref->ActiveSelf()) bomb = ref.Get();
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetTransform().LocalScale().x, 2.0f);
    const engine::Vec3 spawner = car.GetTransform().Find("BombSpawner")->Position();
    EXPECT_NEAR(bomb->GetTransform().Position().x, spawner.x, 1e-4f);
    Steps(1);
    // The car's speed, pushed backwards and up.
    EXPECT_LT(bomb->GetComponent<engine::Rigidbody2D>()->Velocity().x, vx);
    EXPECT_GT(bomb->GetComponent<engine::Rigidbody2D>()->Velocity().y, 0.0f);
    EXPECT_EQ(Playing("gfx_bomb_02_sn"), 1);
    // Armed by the bomb logic: its fuse and blast.
    const auto& armed = BombLogic::instance().activeObjects;
    EXPECT_TRUE(
        std::any_of(armed.begin(), armed.end(), [bomb](const auto& o) { return o.transform.Get() == bomb; }));
    Seconds(3.5);
    EXPECT_FALSE(bomb->ActiveSelf()) << "exploded";

    car.BombModule()._Barrel().Value(0.0f);
    // With nothing on the gauge Fire must leave it at 0 and not count down to -1.
    car.Fire();
    EXPECT_EQ(Bombs(car), 0.0f);
}

TEST_F(Car2DControllerTest, AMissingBombSpawnerIsMadeWhereTheCarKindWantsIt) {
    for (const auto& [active, at] :
         {std::pair{0, engine::Vec2{-0.58f, 0.58f}}, {2, engine::Vec2{-0.8f, 0.8f}}}) {
        Progress::shop().activeCar = active;
        Car& car = Started(Record(0), 60.0f * static_cast<float>(active));
        // Renaming hides the spawner from a search by name, so Fire has to make a new one. Its
        // place follows the shop's activeCar and not the record, which is for car 0 in both
        // rounds: 0.58 back and up for car 0, 0.8 for car 2.
        car.GetTransform().Find("BombSpawner")->Object().SetName("Old");
        car.Fire();
        engine::Transform* made = car.GetTransform().Find("BombSpawner");
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->LocalPosition().x, at.x, 1e-5f);
        EXPECT_NEAR(made->LocalPosition().y, at.y, 1e-5f);
    }
    // The shop is shared state reached through a static call, so the choice of car is put back for
    // whatever runs next.
    Progress::shop().activeCar = 0;
}

}  // namespace
}  // namespace vehicles::test
