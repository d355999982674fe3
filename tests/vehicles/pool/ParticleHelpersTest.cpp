// The particle and animation helpers, and the pool's developer scenes driven by taps.

#include <memory>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/pool/PoolFixture.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"

namespace vehicles::test {
namespace {

using HelpersTest = PoolTest;

// Runs small helper components on hand-made objects and the developer scenes on simulated taps,
// counting frames of 1/60 s to know how much real time has passed. The helper tests stop game time
// where a component should follow real time, so any progress they see cannot come from the scaled
// clock. The scene tests load a scene, give it a few frames to set itself up, then press a button
// and count the pool copies or flying scraps that result.
TEST_F(HelpersTest, ParticlesIgnoringTheTimeScaleAdvanceByRealTimeButNotByTheTimeTheyWereOff) {
    engine::SceneObject& o = engine::CreateObject("Snow");
    auto& system = o.AddComponent<engine::ParticleSystem>();
    // Duration and lifetime are far longer than the time played here, so neither the system nor
    // its particles can end during the test.
    system.settings.duration = 100.0f;
    system.settings.lifetime = {50.0f, 50.0f};
    system.Play();
    o.AddComponent<ParticleIgnoreTimeScale>();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    // Thirty frames at 60 a second make 0.5 s, while game time has moved by nothing.
    EXPECT_NEAR(system.PlaybackTime(), 30.0f / 60.0f, 1e-3f) << "real time, paused or not";
    EXPECT_GT(system.ParticleCount(), 0);

    o.SetActive(false);
    Seconds(10.0);
    // Read after the ten seconds off and before switching on, so the difference below is the work
    // of a single frame.
    const float before = system.PlaybackTime();
    o.SetActive(true);
    Frames();
    EXPECT_NEAR(system.PlaybackTime() - before, 1.0f / 60.0f, 1e-3f) << "not the 10 s it was off";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HelpersTest, AnUntimedAnimationReplaysEveryFourteenRealSecondsWhilePaused) {
    engine::SceneObject& o = engine::CreateObject("Sign");
    auto& player = o.AddComponent<engine::AnimationPlayer>();
    // The player itself must also run on real time, or the clip would never reach its end while
    // the game is paused.
    player.unscaledTime = true;
    auto clip = std::make_shared<engine::AnimationClip>("wave");
    clip->AddCurve("", engine::AnimProperty::PositionX,
                   engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    player.AddClip(clip);
    engine::Time::SetTimeScale(0.0f);
    // Added last because it starts the clip at once: IsPlaying is checked before any frame has
    // run, so the clip has to be there already.
    o.AddComponent<UnTimedAnimation>();
    EXPECT_TRUE(player.IsPlaying());
    // The clip lasts 1 s, so after 2 s it has stopped. The next checks fall at 14.1 s, just after
    // the replay at 14, then at 16.1 s, when that replay is over, and at 28.2 s, just after the
    // one at 28.
    Seconds(2.0);
    EXPECT_FALSE(player.IsPlaying());
    Seconds(12.1);
    EXPECT_TRUE(player.IsPlaying()) << "14 s after the first play";
    Seconds(2.0);
    EXPECT_FALSE(player.IsPlaying());
    Seconds(12.1);
    EXPECT_TRUE(player.IsPlaying()) << "and again";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HelpersTest, RotateTurnsByItsSpeedEachFrameAndParticlesLayerSortsOnFirstRun) {
    engine::SceneObject& prop = engine::CreateObject("Windmill");
    prop.AddComponent<Rotate>();
    Frames(10);
    // Ten frames of 1.01 each. The turn is a fixed amount per frame and is not scaled by the
    // frame's length.
    EXPECT_NEAR(prop.GetTransform().Rotation(), 10.1f, 1e-4f);

    engine::SceneObject& fx = engine::CreateObject("Sparks");
    fx.AddComponent<engine::ParticleSystem>();
    auto& child = engine::CreateObject("More", &fx.GetTransform()).AddComponent<engine::SpriteRenderer>();
    fx.AddComponent<ParticlesLayer>();
    // The layer is not changed when the component is added, only when its first frame runs, and
    // then on the object's children too.
    EXPECT_EQ(child.SortingLayerName(), "Default");
    Frames();
    EXPECT_EQ(fx.GetComponent<engine::ParticleSystem>()->SortingLayerName(), "Particles");
    EXPECT_EQ(child.SortingLayerName(), "Particles");
}

TEST_F(HelpersTest, RadianTestKeepsTheTargetCirclingTheTurningCentre) {
    eng_.Scenes().Load("RadianTest");
    Frames();
    const engine::SceneObject* centre = engine::Find("Center");
    const engine::SceneObject* target = engine::Find("Target");
    ASSERT_TRUE(centre && target);
    const engine::Vec2 c = centre->GetTransform().Position().xy();
    const engine::Vec2 start{2.0f, 1.0f};
    Frames(89);
    const float turned = centre->GetTransform().Rotation();
    // Ninety frames have run in all, but only 89 of them turned the centre: 89 x 1.01 = 89.89.
    EXPECT_NEAR(turned, 89.0f * 1.01f, 1e-3f) << "its first frame hook ran after the load";
    // The target keeps its distance from the centre and turns by the same angle, so the expected
    // place is its starting offset rotated about the centre. This Rotate is the engine's vector
    // function, not the component of the same name.
    const engine::Vec2 expected = c + engine::Rotate(start - c, turned);
    EXPECT_NEAR(target->GetTransform().Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(target->GetTransform().Position().y, expected.y, 1e-3f);
}

class TestPoolScene : public PoolTest {
protected:
    TestPoolScene() {
        eng_.Scenes().Load("test_pool");
        // The scene fills the pool when it starts, so the tests need these frames before they look
        // for copies.
        Frames(3);
    }
    void Tap(int column, int row) {
        // ButtonAt gives a corner; half the button's size is added to press its middle.
        const engine::Vec2 at = test_pool::ButtonAt(column, row) +
                                engine::Vec2{test_pool::kButtonWidth / 2, test_pool::kButtonHeight / 2};
        engine::Input::FingerDown(0, at);
        // A frame must run between press and release, so that the scene sees the finger go down
        // and then up.
        Frames();
        engine::Input::FingerUp(0, at);
        Frames();
    }
    static int Active(std::string_view name) {
        int n = 0;
        // The pool keeps hidden copies in the same list, so only those switched on are counted.
        for (const auto& ref : Pool::instance().allObjectsWithName(name)) n += ref->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(TestPoolScene, ButtonsPlaceEffectsAtTheDynamicPointAndThrowFansOfScrap) {
    EXPECT_EQ(Copies(), 798) << "the scene fills the pool when it starts";
    Tap(1, 2);  // "exp2 "
    ASSERT_EQ(Active("FX_ElectricBall"), 1);
    const engine::SceneObject* point = engine::Find("dynamicPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(Pool::instance().allObjectsWithName("FX_ElectricBall").front()->GetTransform().Position(),
              point->GetTransform().Position());
    Tap(1, 1);  // "exp1 ": no copies, nothing shows
    Tap(2, 9);  // "exp20": neither
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0);

    Tap(4, 0);  // "scrap1"
    EXPECT_EQ(Active("Obj_1"), 8);
    Tap(4, 9);  // "scrap10"
    EXPECT_EQ(Active("Obj_10"), 8);
    // The eight pieces of the first button are still flying when the second throws its eight.
    EXPECT_EQ(ScrapCommonLogic::instance().activeScraps.size(), 16u);
}

TEST_F(PoolTest, TheObstacleYardsTestButtonThrowsEveryObstaclesPictures) {
    // This test uses the plain fixture because TestPoolScene would load its own scene first.
    eng_.Scenes().Load("TestSrcapObjects");
    Frames(3);
    const engine::Vec2 at = TestSrcapObjects::kButton + TestSrcapObjects::kButtonSize * 0.5f;
    engine::Input::FingerDown(0, at);
    Frames();
    engine::Input::FingerUp(0, at);
    Frames();
    EXPECT_EQ(ScrapCommonLogic::instance().activeScraps.size(), 70u) << "one of each obstacle picture";
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0);
}

TEST_F(PoolTest, TheScrapGalleryShowsEveryPictureItNames) {
    eng_.Scenes().Load("ScrapGallery");
    Frames(2);
    EXPECT_EQ(log_.Count(engine::LogType::Warning) + log_.Count(engine::LogType::Error), 0);
    int shown = 0;
    for (const auto* s : eng_.FindObjectsOfType<engine::SpriteRenderer>()) shown += s->GetSprite() ? 1 : 0;
    // 16 enemies and their 80 pieces, 16 obstacles and their 70, and the debris page.
    EXPECT_GE(shown, 16 + 80 + 16 + 70 + 40);
}

}  // namespace
}  // namespace vehicles::test
