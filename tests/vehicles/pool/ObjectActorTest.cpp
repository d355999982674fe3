// Destructible obstacles: hits and the whole-number health, contacts with the player's car and
// their sounds, breakage into debris only while the race runs, and the frame flags.

#include <limits>

#include "core/Progress.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/PoolFixture.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"

namespace vehicles::test {
namespace {

// Builds static obstacles, hurts them by calls, messages, contacts or frame flags, and reads the
// outcome from their health, whether their object is still on, the recorded race hits, the
// sounding clips, the flying scraps and the count of destroyed obstacles. Obstacle() and Ram() set
// up the two sides of a contact, and Steps() runs the physics in which they meet. The scraps, the
// count and the race recorder outlive a single obstacle, so what one leaves there is still seen
// when the next is checked.
class ObjectActorTest : public PoolTest {
protected:
    ObjectActorTest() { Pool::Init(); }

    /// An obstacle: a static box at the origin with the component, made with `templateHealth` and
    /// then given the level's health, as the level streamer does.
    ObjectActor& Obstacle(int templateHealth, int levelHealth) {
        engine::SceneObject& o = engine::CreateObject("Barrel");
        o.SetTag("Object");
        o.SetLayer(GameLayers::Objects());
        o.AddComponent<engine::SpriteRenderer>("obstacles", "barrel_oil");
        o.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
        // The health held at this moment decides whether the obstacle can be broken at all, which
        // is why it comes from a prototype. Setting it only after AddComponent would be too late:
        // made with 0 and then given 500, it still shrugs off a hit of 600.
        ObjectActor& actor = o.AddComponent<ObjectActor>(MadeWith(templateHealth));
        actor.Health = levelHealth;
        actor.Damage = 7;
        // Contact and breakage get different clips so that a test can tell which of the two was
        // heard.
        actor.CollisionSound = ObjectActor::enCollSound::crash_metal_01_sn;
        actor.CrashSound = ObjectActor::enCrashSound::crash_wood_02_sn;
        return actor;
    }
    static ObjectActor MadeWith(int health) {
        ObjectActor a;
        a.Health = health;
        return a;
    }
    /// A body tagged `tag` at x = -3 sliding into the obstacle at `speed`, without gravity.
    engine::Rigidbody2D& Ram(float speed, const char* tag = "CarMain") {
        engine::SceneObject& car = engine::CreateObject("Car");
        car.SetTag(tag);
        car.SetLayer(std::string_view(tag) == "CarEnemy" ? GameLayers::EnemyCar() : GameLayers::Car());
        // The car's front is at x = -2.5 and the obstacle's near side at -0.5, a gap of 2 units.
        // At speed 15 a step of 0.02 s covers 0.3, so contact comes at about the seventh step,
        // well inside the 12 that the tests run.
        car.GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
        car.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.8f});
        auto& body = car.AddComponent<engine::Rigidbody2D>();
        // Without gravity the car keeps its height and arrives with the speed it was given, which
        // the damage checks rely on.
        body.SetGravityScale(0.0f);
        body.SetVelocity({speed, 0.0f});
        // Handing back the body lets a test move the car to another row before the first step.
        return body;
    }
    static int Flying() { return static_cast<int>(ScrapCommonLogic::instance().activeScraps.size()); }
    static int Destroyed() { return Progress::achievements().obstaclesDestroyed; }
};

TEST_F(ObjectActorTest, HitsCutToWholeNumbersAndBreakTheObstacleAtZero) {
    struct Case {
        int templateHealth;
        int levelHealth;
        std::vector<float> hits;
        int healthLeft;
        bool broken;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kHuge = 1e30f;
    // The hit is cut before it is subtracted: 30 less 29.9 leaves 30 - 29 = 1, where cutting the
    // difference of 0.1 would leave 0. The huge heal adds at most 2^30, so 30 + 1073741824 - 5 =
    // 1073741849 still fits an int.
    const Case cases[] = {
        {0, 0, {50.0f, 1e6f, kHuge}, 0, false},                 // made with health 0: immortal for good
        {0, 500, {600.0f}, 500, false},                         // a later health does not change that
        {1000, 30, {29.9f}, 1, false},                          // cut toward zero
        {1000, 30, {29.9f, 1.0f}, 0, true},                     // hits that add up to 30
        {1000, 30, {kNaN, kNaN}, 30, false},                    // a NaN hit is no hit
        {1000, 30, {kHuge}, 0, true},                           // a huge one breaks it
        {1000, 30, {-kHuge, 5.0f}, 30 + (1 << 30) - 5, false},  // a huge heal is held, not wrapped
    };
    for (const Case& c : cases) {
        ObjectActor& actor = Obstacle(c.templateHealth, c.levelHealth);
        for (const float hit : c.hits) actor.OnHit(hit);
        EXPECT_EQ(actor.Health, c.healthLeft) << c.templateHealth << "/" << c.levelHealth;
        EXPECT_EQ(actor.Owner().ActiveSelf(), !c.broken) << c.templateHealth << "/" << c.levelHealth;
    }
}

TEST_F(ObjectActorTest, OnHitMessagesReachADisabledObstacleAsIntOrFloat) {
    ObjectActor& actor = Obstacle(1000, 100);
    actor.SetEnabled(false);
    actor.Owner().SendMessage("OnHit", 50);
    EXPECT_EQ(actor.Health, 50);
    // 49.5 is cut to 49, leaving 1; rounding it up to 50 would have broken the obstacle.
    actor.Owner().BroadcastMessage("OnHit", 49.5f);
    EXPECT_EQ(actor.Health, 1);
}

TEST_F(ObjectActorTest, AContactHurtsThePlayersCarAndSoundsOnlyAboveFifteen) {
    struct Case {
        float speed;
        const char* tag;
        bool hurts;
        bool sounds;
    };
    // Each case gets its own row, 5 units above the last, because the obstacles and cars of
    // earlier cases stay in the scene.
    float y = 0.0f;
    for (const Case c : {Case{15.0f, "CarMain", true, false}, Case{15.5f, "CarMainChild", true, true},
                         Case{20.0f, "CarEnemy", false, true}}) {
        race_->hits.clear();
        const auto metal = [] {
            const std::vector<std::string> sounds = Sounds();
            return std::count(sounds.begin(), sounds.end(), "crash_metal_01_sn");
        };
        // Clips from earlier cases may still be sounding, so the check looks for one more than
        // before and not for a fixed number.
        const auto before = metal();
        ObjectActor& actor = Obstacle(1000, 1000);
        actor.GetTransform().SetPosition({0.0f, y, 0.0f});
        Ram(c.speed, c.tag).GetTransform().SetPosition({-3.0f, y, 0.0f});
        y += 5.0f;
        Steps(12);
        // Both 15 and 15.5 take 15 from the health, so these two cases differ only in the sound.
        // The enemy's car damages the obstacle by its speed as well, though the race hears of no
        // hit on the player.
        EXPECT_EQ(actor.Health, 1000 - static_cast<int>(c.speed)) << c.speed;
        EXPECT_EQ(race_->hits, c.hurts ? std::vector<float>{7.0f} : std::vector<float>{}) << c.speed;
        EXPECT_EQ(metal(), before + (c.sounds ? 1 : 0)) << c.speed;
    }
}

TEST_F(ObjectActorTest, AContactAtThirtyBreaksALevelHealthOfThirtyAndADisabledObstacleFeelsItToo) {
    ObjectActor& actor = Obstacle(1000, 30);
    actor.SetEnabled(false);
    // The speed of the contact is the damage: 30 takes a health of 30 to exactly 0 and breaks it,
    // while the 29 used further down leaves 1.
    Ram(30.0f);
    Steps(12);
    EXPECT_FALSE(actor.Owner().ActiveSelf());
    EXPECT_EQ(actor.Health, 0);
    EXPECT_EQ(Destroyed(), 1);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "crash_wood_02_sn"), 1) << "the breakage";

    ObjectActor& tougher = Obstacle(1000, 30);
    // Moved to another row, away from the first car, which is still in the scene.
    tougher.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Ram(29.0f).GetTransform().SetPosition({-3.0f, 5.0f, 0.0f});
    Steps(12);
    EXPECT_TRUE(tougher.Owner().ActiveSelf());
    EXPECT_EQ(tougher.Health, 1);
}

TEST_F(ObjectActorTest, BreakageThrowsDebrisOnlyWhileTheRaceRuns) {
    // The stopped race has to come first: the six pieces thrown by the running one would still be
    // flying and spoil the expected 0.
    for (const bool started : {false, true}) {
        race_->started = started;
        ObjectActor& actor = Obstacle(1000, 10);
        actor.scraps = {{Pool::Scraps::scrap3, 2}, {Pool::Scraps::trash_5, 1}};
        actor.scrapsDynamicObject = {{Pool::ScrapDynamic::sc_barrel2, 3}};
        const int before = Destroyed();
        actor.OnHit(10.0f);
        EXPECT_FALSE(actor.Owner().ActiveSelf()) << started;
        // The breakage is counted even when the race is not running; only the debris depends on
        // it.
        EXPECT_EQ(Destroyed(), before + 1) << started;
        EXPECT_EQ(Flying(), started ? 6 : 0) << "2 + 1 pooled pieces and 3 pictures";
    }
    // No frame or step has run since the throw, so the pieces are still where they were let go,
    // and their distance from the origin is their distance from the obstacle.
    for (const auto& s : ScrapCommonLogic::instance().activeScraps) {
        EXPECT_LT(s.transform->GetTransform().Position().xy().Length(), 0.5f) << "from the obstacle";
    }
}

TEST_F(ObjectActorTest, TheFrameFlagsBreakOrShowTheObstacleOnceAndClear) {
    ObjectActor& actor = Obstacle(1000, 1000);
    // Health stays at 1000, so the flag alone breaks the obstacle, on the next frame and not at
    // the assignment.
    actor.DestroyObj = true;
    Frames();
    EXPECT_FALSE(actor.DestroyObj);
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(actor.Owner().ActiveSelf()) << "it broke: nothing runs on it any more";

    ObjectActor& shown = Obstacle(1000, 1000);
    shown.Active = true;
    Frames();
    EXPECT_FALSE(shown.Active);
    EXPECT_TRUE(shown.Owner().ActiveSelf());
    // The count is still the 1 from the first obstacle: showing one is not counted as a breakage.
    EXPECT_EQ(Destroyed(), 1);
}

}  // namespace
}  // namespace vehicles::test
