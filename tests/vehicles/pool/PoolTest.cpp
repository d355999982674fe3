// The race object pool: the 798 copies of a pool made at run time and a pool placed in the scene,
// the name tables, placing at a point, following a transform, sorting layers, and effects going
// back to the pool by themselves.

#include <set>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/PoolFixture.hpp"

namespace vehicles::test {
namespace {

using E = Pool::Explosion;

/// The folder names under the pool's root, in order.
std::vector<std::string> Folders() {
    // Fills the race pool by Init() or restores it from a scene, takes effects out with Animate()
    // and follows them until they switch themselves off, which is what makes a copy free again.
    // The pool is reached through one shared instance, and most checks need Pool::Init() first
    // because it registers the templates; the name tables work without it. Numbers of copies are
    // checked both in the whole pool and by name, so a change in what Init() loads shows up here.
    std::vector<std::string> names;
    // Children come in the order their folders were made, so an index in the result is a place in
    // the loading order.
    for (const engine::Transform* f : Pool::instance().poolObject->GetTransform().Children()) {
        names.push_back(f->Object().Name());
    }
    return names;
}

TEST_F(PoolTest, InitLoadsTheGroupsInOrderOnceAndASecondInitLoadsNothing) {
    Pool::Init();
    EXPECT_EQ(Copies(), 798);
    EXPECT_EQ(log_.Count("VYK !!!! This NOT WORK!!!!!!!!!!!!!!!"), 1);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0) << "every template the pool names exists";
    const std::vector<std::string> folders = Folders();
    // An ASSERT, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(folders.size(), 73u);
    // Effects, pickup effects, bombs, sky trash, debris, projectiles, then the two picture groups.
    EXPECT_EQ(folders[0], "_FX_ElectricBall");
    EXPECT_EQ(folders[5], "_FX_GroundBlast");
    EXPECT_EQ(folders[11], "_FlipEffect");
    EXPECT_EQ(folders[15], "_Bomb_0");
    EXPECT_EQ(folders[21], "_UFO");
    EXPECT_EQ(folders[25], "_Astronaut");
    EXPECT_EQ(folders[26], "_Obj_1");
    EXPECT_EQ(folders[49], "_Smoke");
    EXPECT_EQ(folders[51], "_phys_scr_car1");
    EXPECT_EQ(folders[63], "_Bullet");
    EXPECT_EQ(folders[71], "_Scrap_Enemy_Deco");
    EXPECT_EQ(folders[72], "_Scrap_Dynamic_Deco");
    for (const auto& [name, copies] : {std::pair{"FX_GroundBlast", 30},
                                       {"IceScrap", 50},
                                       {"Smoke", 25},
                                       {"Ice", 25},
                                       {"AIBullet", 25},
                                       {"phys_scr_car3", 1},
                                       {"Scrap_Dynamic_Deco", 100}}) {
        EXPECT_EQ(Pool::instance().allObjectsWithName(name).size(), static_cast<std::size_t>(copies)) << name;
    }
    EXPECT_EQ(Pool::instance().poolList.size(), 73u) << "the table is stored";
    EXPECT_TRUE(Pool::instance().init);
    // False here because the pool was made at run time; a pool found in the scene sets it.
    EXPECT_FALSE(Pool::instance().isCached);

    // Calling Init again must be harmless: same copies, no second log line, and no doubled table.
    Pool::Init();
    EXPECT_EQ(Copies(), 798);
    EXPECT_EQ(log_.Count("VYK !!!! This NOT WORK!!!!!!!!!!!!!!!"), 1);
    EXPECT_EQ(Pool::instance().poolList.size(), 73u);
}

TEST_F(PoolTest, APoolPlacedInTheSceneIsRestoredFromItsListWithTenMoreDrillBullets) {
    eng_.Scenes().Register("Placed", [] {
        engine::SceneObject& root = engine::CreateObject("PlacedPool");
        Pool& pool = root.AddComponent<Pool>();
        pool.CreatePool(root);
        pool.Add("FX_ElectricBall", 2);
        pool.Add("Drill_Bullet", 3);
        // Init restores the pool from this stored list, so it has to be written after the last
        // Add.
        pool.CopyToSerializedList();
    });
    eng_.Scenes().Load("Placed");
    Frames();
    // Drops whatever loading the scene logged, so that the next check covers Init alone.
    log_.Clear();

    Pool::Init();
    Pool& pool = Pool::instance();
    EXPECT_TRUE(pool.isCached);
    EXPECT_TRUE(pool.init);
    // front() would be wrong on an empty list, but the streamed message is evaluated only when the
    // check fails, and then there is at least one line.
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
    EXPECT_EQ(pool.allObjectsWithName("FX_ElectricBall").size(), 2u);
    // The 3 stored copies and 10 more. The second Init below must leave 13 and not make it 23.
    EXPECT_EQ(pool.allObjectsWithName("Drill_Bullet").size(), 13u);
    EXPECT_EQ(pool.GetObject("FX_GroundBlast"), nullptr) << "nothing else is registered";
    Pool::Init();
    EXPECT_EQ(pool.allObjectsWithName("Drill_Bullet").size(), 13u);
}

TEST_F(PoolTest, NameTablesAnswerMembersAndLogNoneAndStrangers) {
    struct Case {
        std::string_view name;
        std::string_view expected;
        const char* logged;
    };
    // The names are looked up while this array is being built, so all the log lines exist before
    // the loop starts. Scraps::none and an unknown ScrapDynamic give an empty name without
    // logging, unlike the other tables.
    const Case cases[] = {
        {Pool::Name(E::exp2), "FX_ElectricBall", nullptr},
        {Pool::Name(E::exp19), Pool::Name(E::exp22), nullptr},
        {Pool::Name(E::none), "", "none!"},
        {Pool::Name(static_cast<E>(32)), "", "invalid name!"},
        {Pool::Name(Pool::Bonus::bomb), "BombEffect", nullptr},
        {Pool::Name(static_cast<Pool::Bonus>(5)), "", "invalid name!"},
        {Pool::Name(Pool::Bonus::none), "", "none!"},
        {Pool::Name(Pool::Bombs::bomb0), "Bomb_0", nullptr},
        {Pool::Name(Pool::Bombs::aibullet), "AIBullet", nullptr},
        {Pool::Name(Pool::Trash::Astroaut), "Astronaut", nullptr},
        {Pool::Name(Pool::Trash::none), "", "none!"},
        {Pool::Name(Pool::Scraps::none), "", nullptr},
        {Pool::Name(Pool::Scraps::scr_cluster_bomb), "cluster_bomb_scrap", nullptr},
        {Pool::Name(Pool::Scraps::enemyScrap), "Scrap_Enemy_Deco", nullptr},
        {Pool::Name(static_cast<Pool::Scraps>(26)), "", "invalid name!"},
        {Pool::SpriteName(Pool::ScrapDynamic::sc_boxes18), "sc_boxes18", nullptr},
        {Pool::SpriteName(Pool::ScrapDynamic::sc_skull2), "sc_skull2", nullptr},
        {Pool::SpriteName(Pool::ScrapDynamic::duct01), "duct01", nullptr},
        {Pool::SpriteName(static_cast<Pool::ScrapDynamic>(313)), "", nullptr},
    };
    int expectedLines = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, c.expected);
        // The logged text serves here only as yes or no; the two counts after the loop check the
        // wording. Three times "none!" and three times "invalid name!" make the six lines
        // expected.
        expectedLines += c.logged ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(log_.lines.size()), expectedLines);
    EXPECT_EQ(log_.Count("none!"), 3);
    EXPECT_EQ(log_.Count("invalid name!"), 3);
}

TEST_F(PoolTest, AnimateAtAPointHandsOutFreeCopiesOnTheDefaultLayerAndGrowsByOne) {
    Pool::Init();
    const engine::Vec3 at{4.0f, 2.0f, 0.0f};
    // Callers must be ready for null: an effect the pool holds no copies of gives nothing back.
    EXPECT_EQ(Pool::Animate(E::exp1, at), nullptr) << "an effect without copies is never registered";
    EXPECT_EQ(Pool::Animate(E::none, at), nullptr);

    // A set, so that a copy handed out twice would leave fewer than 30 entries.
    std::set<engine::SceneObject*> handed;
    // No frame runs in the loop, so none of the 30 copies can finish and become free; the next
    // request has to make a new one.
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject* fx = Pool::Animate(E::exp26, at);
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->ActiveSelf());
        EXPECT_EQ(fx->GetTransform().Position(), at);
        EXPECT_EQ(fx->GetComponent<engine::ParticleSystem>()->SortingLayerName(), "Particles");
        handed.insert(fx);
    }
    EXPECT_EQ(handed.size(), 30u);
    EXPECT_EQ(Pool::instance().allObjectsWithName("FX_GroundBlast").size(), 30u);
    EXPECT_NE(Pool::Animate(E::exp26, at), nullptr);
    EXPECT_EQ(Pool::instance().allObjectsWithName("FX_GroundBlast").size(), 31u) << "one more copy, no more";
    // 798 + 1: the new copy goes under the pool's root like the others and is kept.
    EXPECT_EQ(Copies(), 799);

    engine::SceneObject* ufo = Pool::Animate(Pool::Trash::UFO, at);
    ASSERT_NE(ufo, nullptr);
    EXPECT_EQ(ufo->Name(), "UFO");
    engine::SceneObject* bomb = Pool::Animate(Pool::Bombs::bomb3, at, "GUI");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetComponent<engine::SpriteRenderer>()->SortingLayerName(), "GUI");
}

TEST_F(PoolTest, ALayerAlreadyOnTheObjectsOwnRendererLeavesItsChildrenAlone) {
    Pool::Init();
    engine::SceneObject* fx = Pool::Animate(E::exp25, {0.0f, 0.0f, 0.0f}, "GUI");
    ASSERT_NE(fx, nullptr);
    std::vector<engine::ParticleSystem*> systems;
    fx->GetComponentsInChildren(systems);
    ASSERT_GT(systems.size(), 1u);
    for (const auto* s : systems) EXPECT_EQ(s->SortingLayerName(), "GUI") << "the root and its children";

    // Counts on the root's own system coming first in the list, so index 1 is a child. Giving that
    // child another layer by hand shows whether the next call visits it.
    systems[1]->SetSortingLayerName("Effects");
    Pool::SetParticleSystemSortingLayer(fx, "GUI");
    EXPECT_EQ(systems[1]->SortingLayerName(), "Effects") << "the root matched: children are not visited";
    Pool::SetParticleSystemSortingLayer(fx, "");
    // The default layer differs from the root's "GUI", so this time the children are visited and
    // the one changed by hand is set as well.
    for (const auto* s : systems)
        EXPECT_EQ(s->SortingLayerName(), "Particles") << "no name: the default layer";

    engine::SceneObject& bare = engine::CreateObject("NoRenderer");
    // Only the child has a renderer. The root is looked at first, and without a renderer there the
    // call stops before it reaches the child.
    engine::CreateObject("Child", &bare.GetTransform()).AddComponent<engine::SpriteRenderer>();
    Pool::SetParticleSystemSortingLayer(&bare, "GUI");
    EXPECT_EQ(
        bare.GetTransform().Child(0).Object().GetComponent<engine::SpriteRenderer>()->SortingLayerName(),
        "Default")
        << "an object without a renderer of its own is left as it is";
}

TEST_F(PoolTest, ABonusEffectFollowsTheCarEveryFrameAndGoesWhenTheCarIsSwitchedOff) {
    Pool::Init();
    engine::SceneObject& car = engine::CreateObject("Car");
    car.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    engine::SceneObject* fx = Pool::Animate(Pool::Bonus::health, car.GetTransform());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Position(), car.GetTransform().Position());
    for (int i = 1; i <= 5; ++i) {
        // The car moves before the frame and the effect must have caught up by its end; following
        // one frame late would fail here.
        car.GetTransform().SetPosition({1.0f + static_cast<float>(i), 1.0f, 0.0f});
        Frames();
        EXPECT_EQ(fx->GetTransform().Position(), car.GetTransform().Position()) << "frame " << i;
    }
    // Only five frames have passed, far less than the effect's own running time, so it goes
    // because of the car.
    car.SetActive(false);
    Frames();
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(PoolTest, AnEffectHandsItselfBackWhenItsParticlesDieAndPlaysAgainWhenTakenOut) {
    Pool::Init();
    engine::SceneObject* fx = Pool::Animate(E::exp27, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(fx, nullptr);
    Frames();
    EXPECT_GT(fx->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    Seconds(1.5);
    EXPECT_FALSE(fx->ActiveSelf()) << "its particles have died out";

    // GetObject shows which copy is free without taking it, so the Animate call after it receives
    // the same one.
    EXPECT_EQ(Pool::instance().GetObject("FX_GroundHit"), fx) << "free in the pool again";
    EXPECT_EQ(Pool::Animate(E::exp27, {1.0f, 0.0f, 0.0f}), fx);
    Frames();
    // The particles of the first run had died out, so a count above zero means that taking the
    // copy out started it again.
    EXPECT_GT(fx->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0) << "it plays afresh";
}

TEST_F(PoolTest, TheFinishFireworksBurstAndGoWhileTheGameIsPaused) {
    Pool::Init();
    engine::Time::SetTimeScale(0.0f);
    engine::SceneObject* fx = Pool::Animate(E::exp30, {0.0f, 0.0f, 0.0f}, "GUI");
    ASSERT_NE(fx, nullptr);
    Frames(10);
    EXPECT_GT(fx->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    // Game time is still stopped, so only real time can have brought the burst to its end.
    Seconds(2.0);
    EXPECT_FALSE(fx->ActiveSelf()) << "burnt out in real time";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PoolTest, AnEffectInViewPlaysToItsEndAndGoesWhenItsLastParticlesDo) {
    Pool::Init();
    engine::SceneObject& cam = engine::CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // With a camera looking at the origin the effect stays in view, so it can go only by
    // finishing, not by leaving the picture.
    cam.AddComponent<engine::Camera>();
    engine::SceneObject* fx = Pool::Animate(E::exp26, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(fx, nullptr);
    // The root's own burst is over by now but its children still have particles, so the copy must
    // not go back yet; 1.5 s later these are gone too.
    Seconds(0.7);
    EXPECT_TRUE(fx->ActiveSelf()) << "the fireball is out, the smoke and the word still fly";
    Seconds(1.5);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(PoolTest, AnEffectThatLeavesTheCamerasViewIsStoppedAndHiddenAtOnce) {
    Pool::Init();
    engine::SceneObject& cam = engine::CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>();
    engine::SceneObject* fx = Pool::Animate(E::exp2, {0.0f, 0.0f, 0.0f});  // a loop: it never ends itself
    ASSERT_NE(fx, nullptr);
    // The effect has to be seen before it can leave the view, so it gets a few frames in front of
    // the camera first.
    Frames(5);
    auto* system = fx->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(system->IsVisible());
    cam.GetTransform().SetPosition({100.0f, 0.0f, -10.0f});
    Frames();
    EXPECT_FALSE(fx->ActiveSelf());
    // It is stopped as well as hidden: a looping system would otherwise count as playing while its
    // copy lies in the pool.
    EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
}  // namespace vehicles::test
