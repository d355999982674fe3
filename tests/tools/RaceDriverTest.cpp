// The test driver plays one level of each pack to its finish as a careful player would, and the
// same run with the same seed plays out identically; its career plays the first pack from a first
// start through the game's own scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.hpp"
#include "tools/racedriver/Career.hpp"
#include "tools/racedriver/RaceDriver.hpp"

namespace {

namespace fs = std::filesystem;

class RaceDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("bm-racedriver-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::Debug::SetEcho(true);
    }
    racedriver::Outcome Drive(const racedriver::RunPlan& plan) {
        const racedriver::Outcome o = racedriver::DriveRun(plan, dir_.string());
        std::printf("%s\n", racedriver::Line(plan, o).c_str());
        return o;
    }
    fs::path dir_;
};

struct Case {
    int pack;
    int level;
};

TEST_F(RaceDriverTest, FinishesOneLevelOfEachPack) {
    // The first level of pack 1 and the hardest of each later one: the boss levels and the densest.
    for (const Case c : {Case{1, 1}, Case{2, 9}, Case{3, 5}, Case{4, 9}}) {
        racedriver::RunPlan plan;
        plan.pack = c.pack;
        plan.level = c.level;
        const racedriver::Outcome o = Drive(plan);
        SCOPED_TRACE(racedriver::Label(plan));
        EXPECT_TRUE(o.finished) << "stopped at x " << o.x << " of " << o.end;
        EXPECT_GE(o.x, o.end);
        EXPECT_GT(o.rubies, 0) << "the driver picks rubies up on its way";
        EXPECT_GT(o.kills, 0) << "enemies met the car and were bitten";
    }
}

TEST_F(RaceDriverTest, TheSameSeedReplaysTheSameRun) {
    racedriver::RunPlan plan;
    plan.arena = true;
    plan.pack = 2;
    plan.car = 1;
    plan.seed = 5;
    plan.limit = 30.0f;
    const racedriver::Outcome a = Drive(plan);
    const racedriver::Outcome b = Drive(plan);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.rubies, b.rubies);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.deaths, b.deaths);
    EXPECT_GT(a.x, 200.0f) << "half a minute of driving gets far";
}

TEST_F(RaceDriverTest, FinishesThroughTheRealRace) {
    // The game's own race scene decides the finish: 1-1 starts straight into its countdown, 1-2
    // only once the booster offer is left with its Play button; the tally's clock runs and the
    // run's rubies come on top of the first-completion bonus.
    for (const Case c : {Case{1, 1}, Case{1, 2}}) {
        racedriver::RunPlan plan;
        plan.pack = c.pack;
        plan.level = c.level;
        plan.race = true;
        const racedriver::Outcome o = Drive(plan);
        SCOPED_TRACE(racedriver::Label(plan));
        EXPECT_TRUE(o.finished) << "stopped at x " << o.x << " of " << o.end << " after " << o.deaths
                                << " deaths";
        EXPECT_GE(o.furthest, o.end - 5.0f);
        EXPECT_GT(o.time, 10.0f);
        EXPECT_GT(o.rubies, c.pack * 200 + c.level * 20);
        EXPECT_LE(o.deaths, 1) << "a second death ends the run in a game over";
    }
}

TEST_F(RaceDriverTest, CareerPlaysTheFirstPackFromAFirstStart) {
    // The first start through the age gate, the comics and the hand tutorial, then the nine levels
    // and the arena as it opens: every start pays its fuel (ten starts drain a tank once), every
    // ticket is spun, and the garage's policy leaves nothing affordable unbought.
    racedriver::CareerPlan plan;
    plan.packs = 1;
    const racedriver::CareerOutcome outcome = racedriver::DriveCareer(plan, dir_.string());
    std::printf("%s", racedriver::CareerTable(plan, outcome).c_str());
    ASSERT_TRUE(outcome.finished) << "stopped at " << outcome.stoppedAt;
    const racedriver::PackLedger& p = outcome.packs[1];
    EXPECT_GE(p.starts, 10) << "nine levels and the arena";
    EXPECT_TRUE(p.arenaWon);
    EXPECT_GE(p.fuelWaits, 1);
    EXPECT_GT(p.waitSeconds, 0.0);
    EXPECT_GE(p.dailyTaken, 1) << "the new player's first bonus";
    EXPECT_GT(p.tickets, 0);
    EXPECT_EQ(p.spins, p.tickets) << "each ticket picked up is one spin";
    EXPECT_GT(p.videos, 0) << "the gallery's free-ruby videos and the doubled daily bonus";
    const int earned = p.pickups + p.kills + p.bonuses + p.daily + p.wheel + p.videos;
    const int spent = p.upgrades + p.gadgets;
    EXPECT_EQ(p.held, earned - spent) << "every ruby is accounted for by its source or purchase";
    EXPECT_GT(p.upgrades, 0);
    EXPECT_TRUE(p.cheapestLeft == 0 || p.cheapestLeft > p.held)
        << "the cheapest item left costs " << p.cheapestLeft << " of " << p.held;
}

}  // namespace
