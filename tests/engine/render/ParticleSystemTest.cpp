// Particle systems: emission by rate and burst, lifetimes, the pool limit, stop with children,
// simulate, and game time against real time.

#include <gtest/gtest.h>

#include "../TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine::test {
namespace {

// Drives particle systems by known amounts of time and compares the number of live particles with
// what rate, bursts and lifetime add up to. System builds a quiet emitter, and a test then sets
// just the values it is about. Time moves in two ways: Simulate advances one system by the given
// seconds and leaves it paused, while Play followed by Frames lets the engine advance it, 1/60
// second per frame. Checks on rates allow one particle either way, since a fraction may fall on
// either side of a step.
class ParticleTest : public EngineTest {
protected:
    // The lifetime has equal ends, so particles live exactly one second and the counts do not
    // depend on chance. A parent makes the system part of a larger effect.
    ParticleSystem& System(const char* name, Transform* parent = nullptr) {
        SceneObject& o = eng_.CreateObject(name, parent);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.settings.playOnAwake = false;
        ps.settings.rate = 0.0f;
        ps.settings.lifetime = {1.0f, 1.0f};
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstEmitTheExpectedCounts) {
    auto& ps = System("Fx");
    ps.settings.rate = 30.0f;
    ps.settings.bursts = {{0.0f, 10}, {0.5f, 5}};
    ps.settings.lifetime = {5.0f, 5.0f};
    ps.Simulate(0.25f);
    EXPECT_NEAR(ps.ParticleCount(), 10 + 7, 1);  // the first burst and a quarter second of rate
    // The last argument, false, continues from the current state instead of starting over. At 0.75
    // s in total both bursts are out (15) and the rate has given 22.5, about 37; a restart would
    // reach only about 30.
    ps.Simulate(0.5f, true, false);
    EXPECT_NEAR(ps.ParticleCount(), 10 + 5 + 22, 1);
}

TEST_F(ParticleTest, SimulatePausesUntilPlayAndCanBeDrivenEachFrame) {
    auto& ps = System("Fx");
    ps.settings.rate = 60.0f;
    ps.settings.lifetime = {10.0f, 10.0f};
    ps.Simulate(0.5f);
    EXPECT_TRUE(ps.IsPaused());
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    Frames(30);
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);  // paused: frames do not move it
    // Driven by hand once per frame (what keeps effects going during a pause) it advances once.
    for (int i = 0; i < 30; ++i) {
        // If the frame also advanced the paused system, these 30 rounds would add 60 particles
        // rather than 30.
        ps.Simulate(1.0f / 60.0f, true, false);
        Frames(1);
    }
    EXPECT_NEAR(ps.ParticleCount(), 60, 1);
    // Play carries on from the simulated state, so the 60 particles stay and half a second adds
    // 30.
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    Frames(30);
    EXPECT_NEAR(ps.ParticleCount(), 90, 1);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLivesAndTheSystemEndsWhenNotLooping) {
    auto& ps = System("Fx");
    ps.settings.loop = false;
    ps.settings.duration = 0.5f;
    ps.settings.bursts = {{0.0f, 8}};
    ps.settings.lifetime = {1.0f, 1.0f};
    ps.Play();
    Frames(6);
    EXPECT_EQ(ps.ParticleCount(), 8);
    // At 36 frames, 0.6 s, the 0.5 s duration is over but the particles are not yet one second
    // old: the system has stopped playing and is still alive. After 66 frames, 1.1 s, they are
    // gone too.
    Frames(30);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycleAndThePoolCapsTheCount) {
    auto& ps = System("Fx");
    ps.settings.duration = 0.2f;
    ps.settings.bursts = {{0.0f, 30}};
    ps.settings.lifetime = {10.0f, 10.0f};
    ps.settings.maxParticles = 100;
    ps.Simulate(0.5f);  // cycles start at 0, 0.2 and 0.4
    EXPECT_EQ(ps.ParticleCount(), 90);
    // Particles live 10 s, so no room comes free: the next burst, at 0.6 s, can add only 10 of its
    // 30.
    ps.Simulate(1.0f, true, false);
    EXPECT_EQ(ps.ParticleCount(), 100);
}

TEST_F(ParticleTest, StopWithChildrenStopsTheWholeEffect) {
    auto& root = System("Root");
    auto& child = System("Child", &root.GetTransform());
    auto& grandchild = System("Grandchild", &child.GetTransform());
    for (ParticleSystem* p : {&root, &child, &grandchild}) p->settings.rate = 20.0f;
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    Frames(30);
    EXPECT_GT(grandchild.ParticleCount(), 0);
    root.Stop(false);
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    // The root has already stopped, yet the call must still reach its children and their children.
    root.Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying());
    EXPECT_TRUE(root.IsAlive());  // live particles finish their lives
    const int before = grandchild.ParticleCount();
    Frames(10);
    EXPECT_LE(grandchild.ParticleCount(), before);
    // That makes 70 frames since the stop, about 1.17 s, longer than the last particle's one
    // second.
    Frames(60);
    EXPECT_FALSE(root.IsAlive());
    root.Play();
    root.Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleTest, GameTimeSystemsPauseAtTimeScaleZeroAndRealTimeOnesDoNot) {
    auto& game = System("Game");
    auto& real = System("Real");
    real.settings.useRealTime = true;
    for (ParticleSystem* p : {&game, &real}) {
        p->settings.rate = 60.0f;
        p->Play();
    }
    Time::SetTimeScale(0.0f);
    Frames(30);
    // The time scale is set through a static call, not on this test's systems, so it is put back
    // before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(game.ParticleCount(), 0);
    EXPECT_NEAR(real.ParticleCount(), 30, 1);
}

TEST_F(ParticleTest, PlayOnAwakeMovesParticlesWithGravityInWorldSpace) {
    // System is not used here because it turns playOnAwake off.
    SceneObject& o = eng_.CreateObject("Fountain");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.settings.rate = 0.0f;
    ps.settings.bursts = {{0.0f, 1}};
    ps.settings.startSpeed = {0.0f, 0.0f};
    ps.settings.gravity = 1.0f;
    ps.settings.space = SimulationSpace::World;
    EXPECT_TRUE(ps.IsPlaying());
    Frames(1);
    ASSERT_EQ(ps.ParticleCount(), 1);
    // The single particle was emitted at the origin in the frame before. Had it followed its
    // object, its x would now be 100.
    o.GetTransform().SetPosition({100, 0, 0});  // world-space particles stay behind
    Frames(30);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    // Free fall for 30 frames, 0.5 s, gives about -1.23; the 0.1 leaves room for gravity being
    // added up frame by frame.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
}

}  // namespace
}  // namespace engine::test
