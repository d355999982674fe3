// The shared utilities: the global level number, real-time waits that pass while paused, delayed
// actions in game time, their end with the scene, and interface animations with a callback.

#include <gtest/gtest.h>

#include <memory>

#include "core/Utilities.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"

namespace game::test {
namespace {

class UtilitiesTest : public GameTest {
protected:
    // The utility object belongs to the scene it was created in, so a scene is in place before any
    // test asks for it.
    UtilitiesTest() {
        eng_.Scenes().Load("Levels");
        Frames();
    }
};

// Each earlier pack adds nine: level 9 of pack 2 is 9 + 9 = 18, level 1 of pack 3 is 1 + 18 = 19.
// The level is not capped, so 10 in pack 1 stays 10.
TEST(LevelNumberGlobal, CountsLevelsOverAllPacks) {
    struct Case {
        int level, pack, global;
    };
    for (const Case c : {Case{1, 1, 1}, Case{9, 2, 18}, Case{1, 3, 19}, Case{9, 4, 36}, Case{10, 1, 10}}) {
        EXPECT_EQ(Utilities::LevelNumberGlobal(c.level, c.pack), c.global)
            << c.level << " of pack " << c.pack;
    }
}

/// Waits on a real-time wait started on the utility object and notes when it ends.
class Waiter : public engine::Component {
public:
    explicit Waiter(float seconds) : seconds_(seconds) {}
    void Start() override { StartCoroutine(Wait()); }
    bool done = false;

private:
    engine::Routine Wait() {
        // Suspends until the real-time wait is over, whatever the time scale; `done` is set only
        // afterwards.
        co_await Utilities::WaitForRealSeconds(seconds_);
        done = true;
    }
    float seconds_;
};

TEST_F(UtilitiesTest, RealTimeWaitsPassWhilePausedAndGameTimeActionsDoNot) {
    engine::Time::SetTimeScale(0.0f);
    Waiter& waiter = engine::CreateObject("Waiter").AddComponent<Waiter>(2.0f);
    int actions = 0;
    Utilities::instance().RunAfterTime(2.0f, [&] { ++actions; });
    // The checks at 1.9 and 2.1 seconds bracket the 2-second wait without depending on the exact
    // frame.
    Seconds(1.9);
    EXPECT_FALSE(waiter.done);
    Seconds(0.2);
    EXPECT_TRUE(waiter.done);
    Seconds(5.0);
    EXPECT_EQ(actions, 0) << "game time stands still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // The paused seconds didn't count, so the action still needs its full 2 seconds from here.
    Seconds(1.9);
    EXPECT_EQ(actions, 0);
    Seconds(0.2);
    EXPECT_EQ(actions, 1);
    Seconds(3.0);
    EXPECT_EQ(actions, 1);
}

TEST_F(UtilitiesTest, AWaitOfNoTimeEndsAtOnce) {
    for (const float seconds : {0.0f, -1.0f}) {
        // The handle is finished on return, with no frame run, for zero and negative times alike.
        EXPECT_FALSE(Utilities::WaitForRealSeconds(seconds).IsRunning()) << seconds;
    }
}

TEST_F(UtilitiesTest, WaitsAndActionsEndWithTheirScene) {
    Utilities& first = Utilities::instance();
    EXPECT_EQ(first.Owner().Name(), "_utilities");
    // Kept as a value because the object behind `first` goes away with its scene; the reference
    // must not be used after the load.
    const engine::ObjectId firstId = first.Id();
    int actions = 0;
    first.RunAfterTime(0.5f, [&] { ++actions; });
    const engine::RoutineHandle wait = Utilities::WaitForRealSeconds(0.5f);
    eng_.Scenes().Load("Race");
    // Far longer than the half second both were set to, so they were ended and not merely late.
    Seconds(2.0);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_NE(Utilities::instance().Id(), firstId) << "the new scene gets a utility object of its own";
    EXPECT_EQ(engine::Find("_utilities")->SceneId(), eng_.Scenes().Loaded().front().id);
}

TEST_F(UtilitiesTest, RunActorPlaysEachAnimationAndCallsBackAtItsEnd) {
    auto clip = std::make_shared<engine::AnimationClip>("show");
    // Moves x from 0 to 100 in half a second, so the 1-second waits below cover a whole playback.
    clip->AddCurve("", engine::AnimProperty::PositionX, engine::AnimationCurve::Linear(0, 0, 0.5f, 100));
    engine::SceneObject& panel = engine::CreateObject("Panel");
    engine::AnimationPlayer& player = panel.AddComponent<engine::AnimationPlayer>();
    player.AddClip(clip);
    int calls = 0;
    // The null entry is passed over and doesn't add a callback: one real animation, one call.
    const std::vector<engine::Ref<engine::AnimationPlayer>> animations = {
        engine::Ref<engine::AnimationPlayer>(player), nullptr};
    Utilities::RunActor(animations, true, [&] { ++calls; });
    Seconds(1.0);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 100.0f);
    EXPECT_EQ(calls, 1);
    // With false the clip runs backwards, taking x from 100 back to 0.
    Utilities::RunActor(&player, false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(calls, 1) << "the callback was for the first playback only";
    Utilities::RunActor(nullptr, true, [&] { ++calls; });
    Seconds(1.0);
    EXPECT_EQ(calls, 1) << "a missing animation never calls back";
}

}  // namespace
}  // namespace game::test
