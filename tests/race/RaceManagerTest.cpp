// The race tally over real frames: the first check of positions, the finish raised once, the loss
// on the frame after the car is destroyed, the clock and what Reset keeps.

#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "race/RaceFixture.hpp"
#include "race/RaceManager.hpp"

namespace {

/// The tally with its three notices counted.
class CountingTally : public RaceManagerBase {
public:
    int changes = 0;
    int finishes = 0;
    int losses = 0;
    void OnPositionChanged() override { ++changes; }
    void OnFinish() override {
        ++finishes;
        RaceManagerBase::OnFinish();
    }
    void OnLose() override {
        ++losses;
        RaceManagerBase::OnLose();
    }
};

// One tally, a car at x = 0 and a finish at x = 100, with the car placed by hand so that the
// crossing falls on a chosen frame.
class RaceManagerTest : public race::test::RaceTest {
protected:
    engine::SceneObject& At(const char* name, float x) {
        engine::SceneObject& o = eng_.CreateObject(name);
        o.GetTransform().SetPosition({x, 0.0f, 0.0f});
        return o;
    }
    void SetUp() override {
        RaceTest::SetUp();
        tally_ = &eng_.CreateObject("_tally").AddComponent<CountingTally>();
        car_ = &At("Car", 0.0f);
        tally_->Init(*car_, At("Start", 0.0f), At("Finish", 100.0f));
        // The event is counted apart from the OnFinish override, so a test can see that each comes
        // once.
        tally_->onFinish.Add([this] { ++raised_; });
    }
    // Moves the car at once and runs a single frame, so each call is one check by the tally.
    void Drive(float x) {
        car_->GetTransform().SetPosition({x, 0.0f, 0.0f});
        Frames();
    }

    CountingTally* tally_ = nullptr;
    engine::SceneObject* car_ = nullptr;
    int raised_ = 0;
};

TEST_F(RaceManagerTest, TheFirstCheckRecordsPositionOneOnceAndNothingRunsBeforeTheStart) {
    // The finish sits in the list beside the car but is no car itself, hence 1 car and 2
    // transforms.
    EXPECT_EQ(tally_->totalCars, 1);
    EXPECT_EQ(tally_->carTransforms.size(), 2u);
    Frames(3);
    EXPECT_EQ(tally_->changes, 0);
    EXPECT_EQ(tally_->timeElapsed, 0.0f);

    tally_->StartRace();
    Drive(10.0f);
    // The position is the car's index in the list, the one furthest ahead first: the finish at 100
    // takes 0 and the car 1.
    EXPECT_EQ(tally_->position, 1);
    EXPECT_EQ(tally_->changes, 1);
    Drive(50.0f);
    Drive(99.0f);
    EXPECT_EQ(tally_->changes, 1);
    // Three calls to Drive are three frames of 1/60 s, about 0.05 s; the frames before the start
    // add nothing.
    EXPECT_NEAR(tally_->timeElapsed, 3.0f / 60.0f, 1e-5f);
}

TEST_F(RaceManagerTest, PassingTheFinishRaisesItOnceAndStopsTheRace) {
    tally_->StartRace();
    Drive(10.0f);
    Drive(100.5f);
    EXPECT_EQ(tally_->finishes, 1);
    EXPECT_EQ(raised_, 1);
    EXPECT_FALSE(tally_->isStarted);
    const float clock = tally_->timeElapsed;
    // Going back and crossing a second time must change nothing, the clock included, as the race
    // has stopped.
    Drive(50.0f);
    Drive(120.0f);
    EXPECT_EQ(tally_->finishes, 1);
    EXPECT_EQ(raised_, 1);
    EXPECT_EQ(tally_->timeElapsed, clock);
}

TEST_F(RaceManagerTest, ADestroyedCarIsTheLossOnTheNextFrame) {
    tally_->StartRace();
    Drive(10.0f);
    // car_ is no longer valid once the next frame ends, so the test goes on with Frames instead of
    // Drive.
    engine::Destroy(*car_);
    Frames();  // the car goes at the end of this frame
    EXPECT_EQ(tally_->losses, 0);
    Frames();
    EXPECT_EQ(tally_->losses, 1);
    EXPECT_EQ(tally_->finishes, 0);
    EXPECT_FALSE(tally_->isStarted);
    EXPECT_EQ(tally_->carTransforms.size(), 1u);
}

TEST_F(RaceManagerTest, ADestroyedFinishCanNoLongerBeReached) {
    tally_->StartRace();
    Drive(10.0f);
    engine::Destroy(*tally_->finish);
    Frames();
    Drive(200.0f);  // the car is alone in the list: index 0, a change of position, not a finish
    EXPECT_EQ(tally_->finishes, 0);
    EXPECT_EQ(tally_->position, 0);
    // One change to position 1 on the first check and one to 0 after the finish is gone.
    EXPECT_EQ(tally_->changes, 2);
}

TEST_F(RaceManagerTest, ASecondInitAppendsAgainAndFurtherCarsCount) {
    engine::SceneObject& rival = At("Rival", 30.0f);
    engine::SceneObject* const others[] = {&rival};
    tally_->Init(*car_, *tally_->start, *tally_->finish, others);
    // Cars go 1 + 2 = 3. The list held the car and the finish, and the second Init adds both again
    // and the rival: 2 + 3 = 5.
    EXPECT_EQ(tally_->totalCars, 3);
    EXPECT_EQ(tally_->carTransforms.size(), 5u);
}

TEST_F(RaceManagerTest, TheGameTallyIsOneObject) {
    RaceManager& race = RaceManager::instance();
    EXPECT_EQ(race.Owner().Name(), RaceManager::kObjectName);
    EXPECT_EQ(&RaceManager::instance(), &race);
    race.Init(*car_, *tally_->start, *tally_->finish);
    race.StartRace();
    Frames(6);
    EXPECT_GT(race.timeElapsed, 0.0f);
    EXPECT_TRUE(race.isStarted);
    EXPECT_EQ(race.position, 1);

    // The reference does not keep its object alive: it reads false once the object is gone.
    const engine::Ref<RaceManager> old = race;
    engine::Destroy(race.Owner());
    Frames();
    EXPECT_FALSE(old);
    EXPECT_TRUE(engine::Ref<RaceManager>(RaceManager::instance()));  // a new one, made on demand
}

}  // namespace
