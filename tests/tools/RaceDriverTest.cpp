// The test driver plays one level of each pack to its finish as a careful player would, and the
// same run with the same seed plays out identically.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.hpp"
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
    racedriver::Outcome Drive(const racedriver::RunSpec& spec) {
        const racedriver::Outcome o = racedriver::DriveRun(spec, dir_.string());
        std::printf("%s\n", racedriver::Line(spec, o).c_str());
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
        racedriver::RunSpec spec;
        spec.pack = c.pack;
        spec.level = c.level;
        const racedriver::Outcome o = Drive(spec);
        SCOPED_TRACE(racedriver::Label(spec));
        EXPECT_TRUE(o.finished) << "stopped at x " << o.x << " of " << o.end;
        EXPECT_GE(o.x, o.end);
        EXPECT_GT(o.rubies, 0) << "the driver picks rubies up on its way";
        EXPECT_GT(o.kills, 0) << "enemies met the car and were bitten";
    }
}

TEST_F(RaceDriverTest, TheSameSeedReplaysTheSameRun) {
    racedriver::RunSpec spec;
    spec.arena = true;
    spec.pack = 2;
    spec.car = 1;
    spec.seed = 5;
    spec.limit = 30.0f;
    const racedriver::Outcome a = Drive(spec);
    const racedriver::Outcome b = Drive(spec);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.rubies, b.rubies);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.deaths, b.deaths);
    EXPECT_GT(a.x, 200.0f) << "half a minute of driving gets far";
}

}  // namespace
