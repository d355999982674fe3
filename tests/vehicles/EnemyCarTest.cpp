// The enemy car on physics ground: its tuning by kind and pack, the turn-around with its hold-off
// and mirrored wheelbase, bites and explosive bites, damage skins, the health bar, roars, the three
// ways to die, and time standing still.

#include <algorithm>

#include "EnemyFixture.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"

namespace vehicles::test {
namespace {

// Puts enemy cars on physics ground beside a marker, a tagged block or a whole player car, runs
// frames or steps, and reads the outcome from the cars and from race. That recorder keeps bites as
// time and damage, kills as kind and car, and the cars removed without reward. Damage enters as a
// ChangeHealth message sent upwards from the body in view, so it takes the route through the car's
// hierarchy. Tests that count debris or explosions call Pool::Init before the car dies.
bool Frozen(const Car2DAIController& ai) {
    std::vector<engine::Rigidbody2D*> bodies;
    ai.Owner().GetComponentsInChildren(bodies);
    return std::all_of(bodies.begin(), bodies.end(),
                       [](const engine::Rigidbody2D* b) { return b->IsKinematic(); });
}

float Health(Car2DAIController& ai) {
    return ai.HealthModule()._Barrel().Value();
}

void Hurt(Car2DAIController& ai, float amount) {
    // The amount is negated on the way out, so a positive one hurts and a negative one heals.
    ShownBody(ai)->SendMessageUpwards("ChangeHealth", -amount);
}

TEST_F(EnemyTest, KindThreeOfPackTwoTakesSettingsSixAndBurstsIntoDebrisSeven) {
    // The index takes the kind first and the pack second, while Enemy takes the pack first.
    EXPECT_EQ(CarsValues::AISettingsIndex(3, 2), 6);
    engine::SceneObject& player = Marker(-30.0f);
    Car2DAIController& ai = Enemy(2, 3, 0.0f, &player);
    const auto six = *CarsValues::StartData::GetCurrentAISettings(6);
    EXPECT_EQ(ai.EatDamage, six._ai.EatDamage);
    EXPECT_EQ(ai.Explosive, 1.0f);
    EXPECT_EQ(ai.eat_delay, six._ai.eat_delay);
    EXPECT_EQ(ai.InvisibleSpeed, six._ai.InvisibleSpeed);
    EXPECT_EQ(ai.HealthModule()._Barrel().MaxValue, six._health.BaseValue);
    EXPECT_EQ(ai.EngineModule().MaxSpeed, six._engine.MaxSpeed) << "the kind's tuning in play, unscaled";
    EXPECT_TRUE(ai.Enabled());

    Pool::Init();
    ai.Death(true);
    const std::vector<std::string> debris = EnemyDebris();
    EXPECT_EQ(debris.size(), 10u) << "two bursts of five";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& name : debris) EXPECT_EQ(name.rfind("sc_en_7_", 0), 0u) << name;
}

TEST_F(EnemyTest, ACarRightOfThePlayerFacesLeftAtOnceAndTurnsAgainOnlyASecondLater) {
    engine::SceneObject& player = Marker(-10.0f);
    Car2DAIController& ai = Enemy(1, 1, 0.0f, &player);
    EXPECT_FALSE(ai.isAhead) << "set up facing right, like its constructor";
    // isAhead means the player is to the left. The car starts out facing right with the player at
    // -10, so the first frame already turns it.
    ExactFrames(1);
    EXPECT_TRUE(ai.isAhead);
    EXPECT_FALSE(ai.constructor().isAhead);
    EXPECT_EQ(ShownBody(ai)->Name(), "Body5");
    EXPECT_EQ(ai.EngineModule().Dir, -1);
    EXPECT_EQ(ai.TurboModule().Dir, -1);

    // The joints and anchors are noted before the second turn. The copied hubs go on pointing at
    // the same joints, while a1, a2, w1 and w2 keep the old values that the swap is compared with.
    const Car2DAIController::Hub first = ai._firstHub;
    const Car2DAIController::Hub second = ai._secondHub;
    ASSERT_TRUE(first.Spring && second.Spring);
    const engine::Vec2 a1 = first.Spring->ConnectedAnchor();
    const engine::Vec2 a2 = second.Spring->ConnectedAnchor();
    engine::Rigidbody2D* w1 = first.Hinge->ConnectedBody();
    engine::Rigidbody2D* w2 = second.Hinge->ConnectedBody();
    ASSERT_NE(w1, w2);

    // The player gets past at once: the car holds its facing for exactly one second.
    player.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    // After 63 frames the old facing and anchors must still hold, and the 64th turns the car,
    // which pins the hold-off to a single frame.
    ExactFrames(63);
    EXPECT_TRUE(ai.isAhead);
    EXPECT_EQ(first.Spring->ConnectedAnchor(), a1);
    ExactFrames(1);
    EXPECT_FALSE(ai.isAhead);
    EXPECT_EQ(ShownBody(ai)->Name(), "Body1");
    EXPECT_EQ(ai.EngineModule().Dir, 1);
    EXPECT_EQ(ai._firstHub.Spring, first.Spring) << "the hubs are found once";
    // Each hub takes the other's anchor mirrored, spring and slider alike, and the hinges swap wheels.
    EXPECT_EQ(first.Spring->ConnectedAnchor(), (engine::Vec2{-a2.x, a2.y}));
    EXPECT_EQ(first.Slider->ConnectedAnchor(), (engine::Vec2{-a2.x, a2.y}));
    // With anchors at x 1.5 and -1.2 the pair becomes 1.2 and -1.5: the first hub stays on the
    // right, and an uneven wheelbase is mirrored with the body.
    EXPECT_EQ(second.Spring->ConnectedAnchor(), (engine::Vec2{-a1.x, a1.y}));
    EXPECT_EQ(second.Slider->ConnectedAnchor(), (engine::Vec2{-a1.x, a1.y}));
    EXPECT_EQ(first.Hinge->ConnectedBody(), w2);
    EXPECT_EQ(second.Hinge->ConnectedBody(), w1);

    // Driving on: every wheel sits under its hub again and the car heads for the player.
    Seconds(2.0);
    for (const Car2DAIController::Hub& hub : {first, second}) {
        const engine::Vec2 hubAt = hub.Hinge->GetTransform().Position().xy();
        const engine::Vec2 wheelAt = hub.Hinge->ConnectedBody()->Position();
        EXPECT_LT((hubAt - wheelAt).Length(), 0.05f);
    }
    EXPECT_GT(ai.GetComponent<engine::Rigidbody2D>()->Velocity().x, 2.0f);
}

TEST_F(EnemyTest, WithoutATargetTheCarStaysSwitchedOffAndNeverTurns) {
    Car2DAIController& ai = Enemy(1, 2, 0.0f, nullptr);
    EXPECT_FALSE(ai.Enabled());
    EXPECT_TRUE(Frozen(ai));
    Seconds(1.0);
    EXPECT_FALSE(ai.isAhead);
    // An exact comparison with the starting height, since even one step of gravity would change
    // it.
    EXPECT_EQ(ai.GetTransform().Position().y, 1.6f) << "a frozen car does not fall";
    // Switching on by hand works without a target, and it must release the bodies and start all
    // four modules together.
    ai.Enabled(true);
    EXPECT_FALSE(Frozen(ai));
    EXPECT_TRUE(ai.EngineModule().moduleEnabled() && ai.SuspensionModule().moduleEnabled() &&
                ai.TurboModule().moduleEnabled() && ai.HealthModule().moduleEnabled());
}

/// A block tagged like the player's car, standing where the enemy drives into it.
engine::SceneObject& Wall(float x) {
    engine::SceneObject& wall = engine::CreateObject("PlayerWall");
    // The tag is what makes the block edible; the bite test later changes it to stop the biting.
    wall.SetTag("CarMain");
    wall.SetLayer(GameLayers::Car());
    wall.GetTransform().SetPosition({x, 2.0f, 0.0f});
    // Centred at height 2, the box covers heights 0 to 4. Placed at x -6, its face towards an
    // enemy at 0 is at -5.
    wall.AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 4.0f});
    return wall;
}

TEST_F(EnemyTest, BitesComeAtMostEveryEatDelayWhileTheJawsOverlap) {
    engine::SceneObject& wall = Wall(-6.0f);
    Car2DAIController& ai = Enemy(1, 1, 0.0f, &wall);
    Seconds(5.0);
    ASSERT_GE(race->bites.size(), 4u) << "the car drove into the player and kept biting";
    for (std::size_t i = 0; i < race->bites.size(); ++i) {
        EXPECT_EQ(race->bites[i].second, ai.EatDamage);
        if (i == 0) continue;
        const double gap = race->bites[i].first - race->bites[i - 1].first;
        // The lower bound allows only for rounding. The upper one leaves a few frames for the next
        // bite to follow the end of the cool-down.
        EXPECT_GE(gap, ai.eat_delay - 1e-4);
        EXPECT_LT(gap, ai.eat_delay + 0.05);
    }
    EXPECT_TRUE(ai.Owner().ActiveSelf());

    // Only the player's tags are bitten.
    const std::size_t before = race->bites.size();
    // The block stays where it is, so the tag alone decides that no more bites are recorded.
    wall.SetTag("Object");
    Seconds(2.0);
    EXPECT_EQ(race->bites.size(), before);
}

TEST_F(EnemyTest, HalfExplosiveIsNotExplosive) {
    engine::SceneObject& wall = Wall(-6.0f);
    Car2DAIController& ai = Enemy(1, 1, 0.0f, &wall);
    ai.Explosive = 0.5f;
    Seconds(3.0);
    // An explosive car bites once and pays the kill, so repeated bites without a kill show that
    // 0.5 left it an ordinary biter.
    EXPECT_GE(race->bites.size(), 2u);
    EXPECT_TRUE(race->kills.empty());
}

TEST_F(EnemyTest, AnExplosiveBiteBitesOnceBlowsUpThrowsThePlayerAwayAndPaysTheKill) {
    Pool::Init();
    const ModuleCar player = Player(-7.0f);
    Car2DAIController& ai = Enemy(1, 3, 0.0f, player.root.Get());
    ASSERT_EQ(ai.Explosive, 1.0f);
    int died = 0;
    ai.OnDie.Add([&died] { ++died; });
    // Single steps let the loop stop on the very step of the bite, so the checks below see the
    // state that step left behind. The limit of 300 ends the loop if no bite comes.
    for (int i = 0; i < 300 && race->bites.empty(); ++i) Steps(1);
    ASSERT_EQ(race->bites.size(), 1u);
    EXPECT_EQ(race->bites[0].second, ai.EatDamage);
    // The bite came inside the contact notices of a step; the bodies were switched after it.
    EXPECT_FALSE(ai.Owner().ActiveSelf());
    EXPECT_TRUE(Frozen(ai));
    EXPECT_EQ(Active("FX_AirExplosion"), 1) << "exp28";
    ASSERT_EQ(race->kills.size(), 1u);
    EXPECT_EQ(race->kills[0].first, 3);
    EXPECT_EQ(race->kills[0].second, &ai);
    EXPECT_EQ(died, 0) << "no OnDie after an explosion";
    EXPECT_EQ(EnemyDebris().size(), 10u);

    Steps(1);
    float fastest = 0.0f;
    std::vector<engine::Rigidbody2D*> bodies;
    player.root->GetComponentsInChildren(bodies);
    // The player is pushed towards negative x, so the minimum picks the body thrown hardest;
    // starting from 0 ignores any that move right.
    for (const engine::Rigidbody2D* b : bodies) fastest = std::min(fastest, b->Velocity().x);
    EXPECT_LT(fastest, -20.0f) << "thrown away from the enemy, which was to its right";
    Steps(5);
    EXPECT_EQ(race->bites.size(), 1u);
}

TEST_F(EnemyTest, DeathByHealthPaysTheKillAndRaisesOnDieWhileTheFinishOnlyRemovesTheCar) {
    engine::SceneObject& player = Marker(-30.0f);
    Car2DAIController& biter = Enemy(3, 1, 0.0f, &player);
    Car2DAIController& boss = Enemy(3, 4, 20.0f, &player);
    int died = 0;
    biter.OnDie.Add([&died] { ++died; });
    boss.OnDie.Add([&died] { ++died; });
    std::vector<float> reported;
    biter.OnHeathChanged.Add([&reported](float f) { reported.push_back(f); });
    Frames(2);

    Hurt(biter, 10000.0f);
    // Damage far beyond the health left is reported as exactly 0, not as a negative share.
    EXPECT_EQ(reported.back(), 0.0f);
    ASSERT_EQ(race->kills.size(), 1u);
    EXPECT_EQ(race->kills[0], (std::pair{1, &biter}));
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(biter.Owner().ActiveSelf());
    EXPECT_FALSE(biter.Enabled());
    const std::vector<std::string> sounds = Sounds();
    // A car of this kind may crash with any of three sounds, so whichever was played is accepted.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
        return s == "crash_car_03_sn" || s == "crash_car_04_sn" || s == "crash_car_05_sn";
    }));

    // Death(false) is the finish: the car goes to removed instead of kills, and its OnDie handler
    // stays silent, so died remains 1.
    boss.Death(false);
    EXPECT_EQ(race->kills.size(), 1u) << "no reward at the finish";
    EXPECT_EQ(race->removed, std::vector<Car2DAIController*>{&boss});
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(boss.Owner().ActiveSelf());
    const std::vector<std::string> after = Sounds();
    EXPECT_NE(std::find(after.begin(), after.end(), "crash_car_02_sn"), after.end()) << "the boss's crash";
}

TEST_F(EnemyTest, KindTwoOfTheLastPacksAlsoExplodes) {
    Pool::Init();
    engine::SceneObject& player = Marker(-30.0f);
    // The expected counts are running totals: pack 2 adds none, packs 3 and 4 add one each. No
    // frames run in between, so an earlier explosion is still active when the next is counted.
    for (const auto& [pack, blasts] : {std::pair{2, 0}, {3, 1}, {4, 2}}) {
        Enemy(pack, 2, 0.0f, &player).Death(true);
        EXPECT_EQ(Active("FX_GroundExplosion"), blasts) << "exp25, pack " << pack;
    }
}

TEST_F(EnemyTest, DamageSkinsFollowTheHealthOnTheBodyInView) {
    engine::SceneObject& player = Marker(-30.0f);
    Car2DAIController& ai = Enemy(1, 2, 0.0f, &player);
    Frames(1);
    ASSERT_EQ(ShownBody(ai)->Name(), "Body6") << "turned to face the player";
    const auto sprite = [&ai] { return ShownBody(ai)->GetComponent<engine::SpriteRenderer>()->SpriteName(); };
    EXPECT_EQ(sprite(), "enemy_2_0");
    const float max = ai.HealthModule()._Barrel().MaxValue;
    Hurt(ai, max * 0.6f);  // 40 percent left
    EXPECT_EQ(sprite(), "enemy_2_1");
    // The second hit is also a share of the maximum, not of what is left: 100 - 60 - 20 leaves 20
    // percent.
    Hurt(ai, max * 0.2f);  // 20 percent
    EXPECT_EQ(sprite(), "enemy_2_2");
    // Turning shows the other body in the same skin.
    player.GetTransform().SetPosition({30.0f, 1.0f, 0.0f});
    Seconds(1.1);
    EXPECT_EQ(ShownBody(ai)->Name(), "Body2");
    EXPECT_EQ(sprite(), "enemy_2_2");

    // A sprite without skins of its name stays; so does an unnamed one.
    auto* look = ShownBody(ai)->GetComponent<engine::SpriteRenderer>();
    look->SetSprite("enemies", "enemy_bar_back");
    // Healing takes the health from 20 to 50 percent and the later hit takes it back to 20, so the
    // car lives through both checks of a sprite the skins must leave alone.
    Hurt(ai, -max * 0.3f);
    EXPECT_EQ(look->SpriteName(), "enemy_bar_back");
    look->SetSprite("enemies", "");
    Hurt(ai, max * 0.3f);
    EXPECT_EQ(look->SpriteName(), "");
    EXPECT_GT(Health(ai), 0.0f);
}

TEST_F(EnemyTest, TheHealthBarRidesAboveTheCarAndShowsTheHealthLeft) {
    engine::SceneObject& player = Marker(-30.0f);
    Car2DAIController& ai = Enemy(1, 1, 0.0f, &player);
    Frames(2);
    engine::SceneObject* bar = nullptr;
    for (const engine::Transform* child : ai.GetTransform().Children()) {
        // Matched by prefix, so a bar whose name carries a suffix is found too.
        if (child->Object().Name().rfind(Car2DAIController::kHealthBar, 0) == 0) bar = &child->Object();
    }
    ASSERT_NE(bar, nullptr);
    engine::Rect body;
    ASSERT_TRUE(ShownBody(ai)->GetComponent<engine::SpriteRenderer>()->WorldBounds(body));
    const engine::Vec3 at = ai.GetTransform().Position();
    EXPECT_NEAR(bar->GetTransform().Position().x, at.x, 1e-4f);
    // The bar sits one unit plus the height of the body's sprite above the car's position.
    EXPECT_NEAR(bar->GetTransform().Position().y, at.y + body.h + 1.0f, 0.05f);
    EXPECT_EQ(bar->GetTransform().Rotation(), 0.0f);

    const float max = ai.HealthModule()._Barrel().MaxValue;
    Hurt(ai, max * 0.25f);
    // The first child is the fill, scaled along x by the share of health left: 1 - 0.25 gives
    // 0.75.
    EXPECT_FLOAT_EQ(bar->GetTransform().Child(0).LocalScale().x, 0.75f);
}

TEST_F(EnemyTest, EnemiesInViewRoarOnceEveryFifteenToThirtyNineRealSeconds) {
    engine::SceneObject& cam = engine::CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>().orthographicSize = 10.0f;
    engine::SceneObject& player = Marker(-5.0f);
    Car2DAIController& ai = Enemy(1, 2, 0.0f, &player);
    Car2DAIController& boss = Enemy(4, 4, 60.0f, &player);  // out of view until moved
    // Switched off, the cars are frozen and stay where they were put, yet they still roar.
    ai.Enabled(false);
    boss.Enabled(false);
    const auto roars = [] {
        int n = 0;
        for (const std::string& s : Sounds()) n += s.rfind("actor_roar", 0) == 0 ? 1 : 0;
        return n;
    };
    // The first roar falls due at about 20 seconds, so the checks stand just before and just after
    // it.
    Seconds(19.9);
    EXPECT_EQ(roars(), 0);
    Seconds(0.2);
    EXPECT_EQ(roars(), 1) << "one roar though its body and wheels are all in view";
    EXPECT_GE(ai.timespace, 15.0f);
    EXPECT_LE(ai.timespace, 39.0f);
    // The wait drawn for the next roar is a whole number of seconds.
    EXPECT_EQ(ai.timespace, std::floor(ai.timespace));
    EXPECT_NEAR(ai.lastTimeRoared, engine::Time::RealtimeSinceStartup(), 0.2);

    // The boss's first wait ran out while it was out of view, so it roars within a few frames of
    // being seen.
    boss.GetTransform().SetPosition({6.0f, 1.6f, 0.0f});
    Frames(3);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "actor_roar_last_boss"), sounds.end());
}

TEST_F(EnemyTest, WithTimeStoppedTheBarTheTurnTheCoolDownAndTheRoarsStandStill) {
    engine::SceneObject& cam = engine::CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>();
    engine::SceneObject& wall = Wall(-6.0f);
    Car2DAIController& ai = Enemy(1, 1, 0.0f, &wall);
    // Runs until the first bite, so that time is stopped in the middle of a cool-down with can_eat
    // false.
    for (int i = 0; i < 600 && race->bites.empty(); ++i) Frames();
    ASSERT_FALSE(ai.can_eat);
    const float cooling = ai.eatTime;
    engine::Time::SetTimeScale(0.0f);
    // Now on the other side, the block would make the car turn if time were running.
    wall.GetTransform().SetPosition({30.0f, 2.0f, 0.0f});
    Seconds(25.0);
    EXPECT_TRUE(ai.isAhead) << "no turn";
    EXPECT_FALSE(ai.can_eat);
    EXPECT_EQ(ai.eatTime, cooling);
    EXPECT_EQ(ai.lastTimeRoared, 0.0f) << "no roar though 25 real seconds went by";
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0);
    EXPECT_FALSE(ai.isAhead);
    EXPECT_TRUE(ai.can_eat);
    // The roar is stamped in real time, which went on during the stop, so its time lies beyond 20
    // although little game time has passed.
    EXPECT_GT(ai.lastTimeRoared, 20.0f);
}

}  // namespace
}  // namespace vehicles::test
