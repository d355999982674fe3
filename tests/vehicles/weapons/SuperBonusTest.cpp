// The super bonuses: the enigma's draw, the freezing storm's health and blow (a second storm keeps
// the health from before the first), the player shattering the ice, the meteors' cadence and
// blast, the thundercloud's strikes and its rise away, a second activation and Stop.

#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/weapons/BonusFixture.hpp"

namespace vehicles::test {
namespace {

using B = SuperBonusesManager::enBonus;

// ActiveBonus takes a plain int, so the enumerators are cast once here.
constexpr int kCloud = static_cast<int>(B::Cloud);
constexpr int kMeteors = static_cast<int>(B::Metor);
constexpr int kFreeze = static_cast<int>(B::Freeze);
constexpr int kEnigma = static_cast<int>(B::Enigma);

// The pool's list holds hidden objects as well as shown ones, so only those with ActiveSelf count
// as ice in use.
int ActiveIce() {
    int n = 0;
    for (const auto& ref : Pool::instance().allObjectsWithName("Ice")) n += ref->ActiveSelf() ? 1 : 0;
    return n;
}

// A falling meteor may carry one of three pool names, so the count is summed over all three.
int ActiveMeteors() {
    int n = 0;
    for (const char* name : {"Meteor_0", "Meteor_1", "Meteor_2"}) {
        for (const auto& ref : Pool::instance().allObjectsWithName(name)) n += ref->ActiveSelf() ? 1 : 0;
    }
    return n;
}

// The manager is reached through instance() instead of the fixture's Bonuses(). The call must log
// once and return before it asks the race for a timer.
TEST_F(BonusTest, BeforeInitABonusOnlyWarns) {
    SuperBonusesManager::instance().ActiveBonus(kCloud);
    EXPECT_EQ(log_.Count(SuperBonusesManager::kNotInited), 1);
    EXPECT_TRUE(bonusRace->timers.empty());
}

TEST_F(BonusTest, TheEnigmaDrawsOneToThreeForTheCloudTheStormAndTheShower) {
    SuperBonusesManager& bonuses = Bonuses();
    struct Expected {
        const char* timer;
        engine::SceneObject* object;
    };
    // Indexed by draw - 1: a draw of 1 is the cloud, 2 the storm, 3 the shower. The order here
    // must follow the manager's own mapping.
    const Expected byDraw[] = {{"Cloud", &bonuses.Cloud->Owner()},
                               {"Frozen", &bonuses.Freeze->Owner()},
                               {"Meteors", &bonuses.Meteor->Owner()}};
    bool seen[3] = {false, false, false};
    // Ends as soon as each outcome has been seen. The cap on seeds keeps a draw that never comes
    // up from looping forever, and the check after the loop then fails.
    for (std::uint64_t seed = 1; seed < 200 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        // The first draw after seeding is read here, then the same seed is set again so that the
        // enigma repeats it. This holds only while nothing in Stop or the steps below draws a
        // number.
        engine::Random::Seed(seed);
        const int draw = engine::Random::Range(1, 4);
        engine::Random::Seed(seed);
        bonuses.Stop();
        // 260 steps of 0.02 s are 5.2 s, longer than the cloud's 3 s rise, so no object is still
        // shown from the previous round when the next one is checked.
        Steps(260);  // every bonus has ended (the cloud after its rise)
        ASSERT_FALSE(bonuses.Cloud->Owner().ActiveSelf());
        // The fixture's list keeps growing, so it is emptied to let the size check below see this
        // activation alone.
        bonusRace->timers.clear();
        bonuses.ActiveBonus(kEnigma);
        const Expected& e = byDraw[draw - 1];
        ASSERT_EQ(bonusRace->timers.size(), 1u);
        EXPECT_EQ(bonusRace->timers[0], std::make_pair(5.0f, std::string(e.timer))) << draw;
        EXPECT_TRUE(e.object->ActiveSelf()) << draw;
        seen[draw - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// The blow is 400 and lands after the thaw has given the health back: 200 - 400 kills, 1000 - 400
// leaves 600. Had it landed on the frozen health of 1, both cars would die.
TEST_F(BonusTest, AFrozenCarWith200DiesWithItsRewardAndOneWith1000EndsAt600) {
    Car2DAIController& weak = ListedEnemy(-10.0f, 200.0f);
    Car2DAIController& strong = ListedEnemy(10.0f, 1000.0f);
    // Read before the storm, which sets EatDamage to 0, so that the value given back at the thaw
    // can be compared with it.
    const float bite = strong.EatDamage;
    Bonuses().ActiveBonus(kFreeze);
    EXPECT_EQ(ActiveIce(), 2);
    for (Car2DAIController* ai : {&weak, &strong}) {
        EXPECT_EQ(Health(*ai), 1.0f);
        EXPECT_EQ(ai->EatDamage, 0.0f);
        for (const auto& wheel : ai->EngineModule().Wheels()) EXPECT_TRUE(wheel->FreezeRotation());
    }
    // The storm lasts 5 s; the extra 0.2 s leaves room for the thaw and the blow.
    Seconds(5.2);
    EXPECT_EQ(ActiveIce(), 0);
    EXPECT_FALSE(weak.Owner().ActiveSelf()) << "thawed at 200, struck for 400";
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(bonusRace->kills.size(), 1u);
    EXPECT_EQ(bonusRace->kills[0].second, &weak) << "a kill with its reward";
    EXPECT_EQ(Health(strong), 600.0f);
    EXPECT_EQ(strong.EatDamage, bite);
    for (const auto& wheel : strong.EngineModule().Wheels()) EXPECT_FALSE(wheel->FreezeRotation());
    EXPECT_FALSE(Bonuses().Freeze->Owner().ActiveSelf());
    EXPECT_EQ(bonusRace->enemies->size(), 1u);
}

// The second storm starts at 2 s and so ends at 7 s. If it recorded the health it finds, it would
// store the frozen 1, and the blow would kill the car.
TEST_F(BonusTest, ASecondStormKeepsTheHealthFromBeforeTheFirstAndOneIcePerCar) {
    Car2DAIController& car = ListedEnemy(10.0f, 1000.0f);
    Bonuses().ActiveBonus(kFreeze);
    Seconds(2.0);
    Bonuses().ActiveBonus(kFreeze);
    Steps(2);
    EXPECT_EQ(ActiveIce(), 1) << "the car stays in the ice it has";
    // About 6.5 s after the first storm began: past its own end at 5 s, before the second one's at
    // 7 s.
    Seconds(4.5);
    EXPECT_EQ(Health(car), 1.0f) << "the second storm still holds it";
    // Now about 7.3 s, so the second storm has ended as well.
    Seconds(0.8);
    EXPECT_EQ(Health(car), 600.0f) << "its own 1000, not the frozen 1, less the blow";
    EXPECT_TRUE(car.Owner().ActiveSelf());
}

// The car joins at 3 s and is checked about 5.2 s after the storm's start. Given a full 5 s of its
// own it would stay frozen until 8 s.
TEST_F(BonusTest, ACarThatJoinsDuringTheStormFreezesForWhatIsLeft) {
    Bonuses().ActiveBonus(kFreeze);
    Seconds(3.0);
    Car2DAIController& late = ListedEnemy(0.0f, 1000.0f);
    Steps(1);
    EXPECT_EQ(Health(late), 1.0f);
    Seconds(2.2);
    EXPECT_EQ(Health(late), 600.0f);
}

TEST_F(BonusTest, ThePlayersCarShattersTheIceAndTheFrozenEnemyDies) {
    Car2DAIController& car = ListedEnemy(10.0f, 1000.0f);
    Bonuses().ActiveBonus(kFreeze);
    // The ice must be in place before the player's car appears, or there would be nothing to
    // shatter.
    Steps(2);
    const ModuleCar player = Player(7.0f);  // its body reaches into the ice
    Steps(3);
    // Only five steps, 0.1 s, have run since the storm began, so the ice and the enemy went
    // through the contact and not because the time ran out.
    EXPECT_FALSE(car.Owner().ActiveSelf());
    ASSERT_EQ(bonusRace->kills.size(), 1u);
    EXPECT_EQ(ActiveIce(), 0);
    int shards = 0;
    for (const auto& ref : Pool::instance().allObjectsWithName("IceScrap"))
        shards += ref->ActiveSelf() ? 1 : 0;
    // One block of ice was broken, so the shown scraps are exactly one set.
    EXPECT_EQ(shards, GlacierScript::kPieces);
}

// 16 steps make 0.32 s, short of a third of a second, and 17 make 0.34 s. Each wait starts afresh
// at a drop, which puts the third at 51; carrying the surplus over would make it due at 1 s, about
// step 50.
TEST_F(BonusTest, MeteorsFallEverySeventeenStepsFromSeventeenStepsOn) {
    SuperBonusesManager& bonuses = Bonuses();
    bonuses.Meteor->DeltaPos.y = 300.0f;  // far up: none lands while they are counted
    bonuses.ActiveBonus(kMeteors);
    std::vector<int> drops;
    int before = 0;
    for (int step = 1; step <= 60; ++step) {
        Steps(1);
        const int now = ActiveMeteors();
        // A rise in the count marks a drop. A meteor landing in the same step would hide it, which
        // is why they start so high.
        if (now > before) drops.push_back(step);
        before = now;
    }
    // A third of a second is passed first after 17 steps of 0.02 s.
    EXPECT_EQ(drops, (std::vector<int>{17, 34, 51}));
    for (const char* name : {"Meteor_0", "Meteor_1", "Meteor_2"}) {
        for (const auto& ref : Pool::instance().allObjectsWithName(name)) {
            if (!ref->ActiveSelf()) continue;
            EXPECT_LE(std::abs(ref->GetTransform().Position().x), 20.0f) << "over the camera's drop zone";
        }
    }
}

// The crate and the bystander stand 1.5 to either side of the meteor's path, so distance cannot
// explain why only one of them is affected.
TEST_F(BonusTest, AMeteorBlastsObstaclesAndEnemiesButNotThePlayersCarAndGoesBack) {
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.SetLayer(GameLayers::Objects());
    crate.GetTransform().SetPosition({1.5f, 0.5f});
    crate.AddComponent<engine::Rigidbody2D>();
    crate.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
    auto& actor = crate.AddComponent<ObjectActor>();
    actor.Health = 1000;
    engine::SceneObject& bystander = engine::CreateObject("Bystander");
    bystander.SetLayer(GameLayers::Car());
    bystander.GetTransform().SetPosition({-1.5f, 0.5f});
    auto& body = bystander.AddComponent<engine::Rigidbody2D>();
    bystander.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
    Steps(20);  // both at rest on the ground
    // Read after settling, so that health lost while coming to rest is not taken for the blast's
    // work.
    const int health = actor.Health;
    engine::SceneObject* meteor = Pool::Animate(Pool::Bombs::meteor2, {0.0f, 3.0f, 0.0f});
    ASSERT_NE(meteor, nullptr);
    // Stops at the first contact, with 60 steps (1.2 s) as the limit for a fall from a height of
    // 3.
    for (int i = 0; i < 60 && meteor->ActiveSelf(); ++i) Steps(1);
    EXPECT_FALSE(meteor->ActiveSelf()) << "spent on its first contact";
    EXPECT_LT(actor.Health, health) << "the obstacle took its share";
    // One more step, so that a push given at the contact would have reached the body's velocity.
    Steps(1);
    EXPECT_LT(std::abs(body.Velocity().x), 0.5f) << "the player's layer is not blasted";
    int blasts = 0;
    for (const auto& ref : Pool::instance().allObjectsWithName(Pool::Name(Pool::Explosion::exp26))) {
        blasts += ref->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(blasts, 1);
}

TEST_F(BonusTest, TheCloudStrikesTheEnemyInReachAndHoversOverTheCameraWithout) {
    SuperBonusesManager& bonuses = Bonuses();
    // Listed before the nearer car, so taking the first entry without checking the distance would
    // pick the wrong target.
    Car2DAIController& far = ListedEnemy(40.0f, 1000.0f);
    Car2DAIController& near = ListedEnemy(6.0f, 2000.0f);
    bonuses.ActiveBonus(kCloud);
    CloudScript& cloud = *bonuses.Cloud;
    EXPECT_EQ(cloud.Target(), &near.Owner()) << "the first car within 20 of the camera";
    Seconds(1.0);
    EXPECT_LT(Health(near), 2000.0f) << "struck";
    EXPECT_EQ(Health(far), 1000.0f);
    // Seven strikes of 300 are needed for 2000 health, as six leave 200. By 2.5 s there has been
    // ample time for them and for the flight there.
    Seconds(1.5);
    EXPECT_FALSE(near.Owner().ActiveSelf()) << "300 every tenth of a second";
    EXPECT_EQ(cloud.Target(), camera) << "nothing left in reach";
    // At 4 s the cloud is still within its 5 s and has had time to drift back from the dead car.
    Seconds(1.5);
    const engine::Vec3 at = cloud.GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
    EXPECT_NEAR(at.y, 4.0f + 13.0f, 0.5f) << "13 above the camera";
    EXPECT_EQ(Health(far), 1000.0f);
    // Its time is up at 5 s; then it rises away for 3 s and hides.
    Seconds(1.5);
    EXPECT_GT(cloud.GetTransform().Position().y, at.y + 1.0f);
    EXPECT_TRUE(cloud.Owner().ActiveSelf());
    // 8.5 s in all, past the 5 s of hovering and the 3 s of rising.
    Seconds(3.0);
    EXPECT_FALSE(cloud.Owner().ActiveSelf());
}

// The second call at 3 s moves the end to 8 s and the hiding to 11 s. The checks fall at 7.8 s and
// 11.3 s, one on each side of that span.
TEST_F(BonusTest, ASecondCloudWhileOneRunsStartsItsTimeAgainWithOneSetOfRoutines) {
    SuperBonusesManager& bonuses = Bonuses();
    bonuses.ActiveBonus(kCloud);
    Seconds(3.0);
    bonuses.ActiveBonus(kCloud);
    EXPECT_EQ(bonusRace->timers.size(), 2u);
    // Two routines over one time would count it down twice as fast and end it before 5.5 s.
    Seconds(4.8);
    EXPECT_NEAR(bonuses.Cloud->GetTransform().Position().y, 17.0f, 0.5f) << "still hovering";
    Seconds(3.5);
    EXPECT_FALSE(bonuses.Cloud->Owner().ActiveSelf());
}

TEST_F(BonusTest, StopEndsEveryRunningBonusAtItsNextStepAndTheTimer) {
    SuperBonusesManager& bonuses = Bonuses();
    // At 30 the car is also outside the meteors' drop zone of 20 to either side, so only the storm
    // changes its health.
    Car2DAIController& car = ListedEnemy(30.0f, 1000.0f);  // out of the cloud's reach
    for (const int bonus : {kCloud, kMeteors, kFreeze}) bonuses.ActiveBonus(bonus);
    Seconds(1.0);
    bonuses.Stop();
    EXPECT_EQ(bonusRace->timerStops, 1);
    // Stop leaves the objects as they are; the running routines notice it when they next step.
    Steps(1);
    EXPECT_FALSE(bonuses.Meteor->Owner().ActiveSelf());
    EXPECT_FALSE(bonuses.Freeze->Owner().ActiveSelf());
    EXPECT_TRUE(bonuses.Cloud->Owner().ActiveSelf()) << "the cloud rises away";
    // About 4.1 s after the start: the cloud's 3 s rise is over, but the ice's 5 s are not.
    Seconds(3.1);
    EXPECT_FALSE(bonuses.Cloud->Owner().ActiveSelf());
    // The ice of a stopped storm still runs its own time out.
    EXPECT_EQ(Health(car), 1.0f);
    // Now about 5.1 s, so the ice thaws and deals its 400 as usual.
    Seconds(1.0);
    EXPECT_EQ(Health(car), 600.0f);
}

}  // namespace
}  // namespace vehicles::test
