// The arena and mission configuration: read from the game's asset through its template, the
// mission frontier of the player's progress, the goal and reward it writes, whether a mission is
// won, and the logged errors of bad packs and locations.

#include <gtest/gtest.h>

#include <utility>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/RaceLogicCalls.hpp"

namespace {

using Type = Progress::MissionType;

/// A race controller that only answers mission counts.
class CountingRace : public engine::Component, public RaceLogicCalls {
public:
    int kills = 0;
    void InitAI(Car2DAIController&, int) override {}
    // Any type other than Kills answers 0, so a goal above zero can be reached only through kills.
    int MissionCount(Type type) const override { return type == Type::Kills ? kills : 0; }
};

class EndlessLevelInfoTest : public race::test::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The template must be registered before a test first calls instance(), since the
        // configuration comes from it.
        EndlessLevelInfo::Register(eng_.GetTemplates());
    }
    /// Opens levels 1 to `last` of `pack` (and every level of the packs before it).
    static void OpenUpTo(int pack, int last) {
        // Packs before the chosen one get all nine levels, the chosen one only the first few.
        // OpenUpTo(2, 3) opens 1-1 to 1-9 and 2-1 to 2-3.
        for (int p = 1; p <= pack; ++p) {
            for (int l = 1; l <= (p < pack ? 9 : last); ++l)
                Progress::levels().Pack(p).Level(l).isOpen = true;
        }
    }
    // It records from the start of each test, so a check that it is empty covers everything logged
    // up to that point.
    race::test::LogLines log_;
};

TEST_F(EndlessLevelInfoTest, TheTemplateCarriesTheGamesAsset) {
    EndlessLevelInfo& info = EndlessLevelInfo::instance();
    EXPECT_EQ(&EndlessLevelInfo::instance(), &info);
    for (int pack = 1; pack <= 4; ++pack) {
        ASSERT_NE(info.GetChengDateInterval(pack), nullptr);
        EXPECT_FALSE(info.GetChengDateInterval(pack)->empty());
        // The three lists of a pack run in parallel, so a shorter one would leave an index without
        // its partner.
        EXPECT_EQ(info.GetIntervals(pack)->size(), info.GetChengDateInterval(pack)->size());
        EXPECT_EQ(info.GetCarTypes(pack)->size(), info.GetChengDateInterval(pack)->size());
        EXPECT_GT(info.ArenaDistance(pack), 0);
    }
    EXPECT_TRUE(log_.lines.empty());
}

// Each getter answers null for a pack it does not know and logs one line naming its own list and
// the pack, so callers have to check the pointer.
TEST_F(EndlessLevelInfoTest, APackOutsideOneToFourHasNoSchedule) {
    const EndlessLevelInfo& info = EndlessLevelInfo::instance();
    EXPECT_EQ(info.GetChengDateInterval(5), nullptr);
    EXPECT_EQ(info.GetIntervals(0), nullptr);
    EXPECT_EQ(info.GetCarTypes(-1), nullptr);
    EXPECT_EQ(log_.Count("!!!!!! VYK ERROR!!!!!! chengDateInterval pack = 5"), 1);
    EXPECT_EQ(log_.Count("!!!!!! VYK ERROR!!!!!! intervals pack = 0"), 1);
    EXPECT_EQ(log_.Count("!!!!!! VYK ERROR!!!!!! carTypes pack = -1"), 1);
}

TEST_F(EndlessLevelInfoTest, ALocationOutsideTheListGetsTheLastLocationsTime) {
    // The component is added by hand instead of taken from instance(), because the test replaces
    // the list and then clears it.
    EndlessLevelInfo& info = eng_.CreateObject("Info").AddComponent<EndlessLevelInfo>();
    info.TimeToMisForLocInMinutes = {30, 45};
    // Locations count from 1, so location 1 reads the first entry of the list.
    EXPECT_EQ(info.GetTimeForMis(1), 30);
    EXPECT_EQ(info.GetTimeForMis(2), 45);
    EXPECT_EQ(log_.Count("No special-mission time for location"), 0);
    // Locations 3, 0 and -7 all fall back to the last entry, 45, even those below the range. Each
    // such call logs, which makes three lines.
    EXPECT_EQ(info.GetTimeForMis(3), 45);
    EXPECT_EQ(info.GetTimeForMis(0), 45);
    EXPECT_EQ(info.GetTimeForMis(-7), 45);
    EXPECT_EQ(log_.Count("No special-mission time for location"), 3);
    info.TimeToMisForLocInMinutes.clear();
    EXPECT_EQ(info.GetTimeForMis(1), 0) << "no list, no window";
    EXPECT_EQ(log_.Count("no locations"), 1);
}

TEST_F(EndlessLevelInfoTest, TheFrontierIsTheLastOpenLevel) {
    struct Case {
        int pack;
        int last;
        std::pair<int, int> frontier;
    };
    for (const Case& c : {Case{1, 4, {1, 4}}, Case{1, 9, {1, 9}}, Case{3, 1, {3, 1}}, Case{4, 8, {4, 8}}}) {
        Progress::Reset();
        // The first level is closed by hand after the reset, so that OpenUpTo alone decides which
        // levels are open.
        Progress::levels().Pack(1).Level(1).isOpen = false;
        OpenUpTo(c.pack, c.last);
        EXPECT_EQ(EndlessLevelInfo::MissionFrontier(), c.frontier) << c.pack << "-" << c.last;
    }
    // Level 9 of pack 4 decides on its own, whatever else is open.
    Progress::Reset();
    Progress::levels().Pack(1).Level(1).isOpen = false;
    Progress::levels().Pack(4).Level(9).isOpen = true;
    EXPECT_EQ(EndlessLevelInfo::MissionFrontier(), std::pair(4, 9));
}

TEST_F(EndlessLevelInfoTest, GetMissionInfoWritesTheGoalOfTheFrontiersMission) {
    const EndlessLevelInfo& info = EndlessLevelInfo::instance();
    OpenUpTo(2, 3);
    Progress::shop().ActiveMissionType = Type::FlipBack;
    info.GetMissionInfo();
    const endless::mis* expected = nullptr;
    for (const auto& entry : info.MissionsConfig) {
        if (entry.Pack != 2 || entry.Level != 3) continue;
        for (const auto& m : entry.Missions) {
            // Only the first FlipBack mission of entry 2-3 is kept, should the entry list more
            // than one. The pointer refers into info.MissionsConfig, which does not change during
            // the test.
            if (m.Type == Type::FlipBack && !expected) expected = &m;
        }
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Progress::shop().MissionNumToAnd, expected->Num);
    EXPECT_EQ(Progress::shop().MissionReward, expected->Revard);
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(EndlessLevelInfoTest, AFreshProgressHasNoEntryAndKeepsTheGoal) {
    const EndlessLevelInfo& info = EndlessLevelInfo::instance();
    Progress::levels().Pack(1).Level(1).isOpen = false;  // only the first level closed
    Progress::shop().ActiveMissionType = Type::Kills;
    // The goal and reward are given recognisable values, so that the checks at the end can tell
    // "left alone" from "overwritten with zero".
    Progress::shop().MissionNumToAnd = 7;
    Progress::shop().MissionReward = 70;
    info.GetMissionInfo();
    // With no level open the search runs past pack 1 and ends at pack 0, level 9. No entry matches
    // that pair, so GetMissionInfo logs it and returns without touching the goal.
    EXPECT_EQ(EndlessLevelInfo::MissionFrontier(), std::pair(0, 9));
    EXPECT_EQ(log_.Count("VYK!  ERROR!!! NOT CORRECT CONFIG endlessLevel! Pack 0 | level 9"), 1);
    EXPECT_EQ(Progress::shop().MissionNumToAnd, 7);
    EXPECT_EQ(Progress::shop().MissionReward, 70);
}

TEST_F(EndlessLevelInfoTest, AMissionIsWonWhenItsCounterReachesTheGoal) {
    const EndlessLevelInfo& info = EndlessLevelInfo::instance();
    Progress::shop().MissionNumToAnd = 10;
    Progress::shop().ActiveMissionType = Type::Kills;
    EXPECT_FALSE(info.WinCurrentMission());  // no race controller
    CountingRace& race = eng_.CreateObject("_raceLogic").AddComponent<CountingRace>();
    RaceLogicCalls::Install(race);
    race.kills = 9;
    EXPECT_FALSE(info.WinCurrentMission());
    // Reaching the goal exactly is enough: 9 of 10 is not a win, 10 of 10 is.
    race.kills = 10;
    EXPECT_TRUE(info.WinCurrentMission());
    Progress::shop().ActiveMissionType = Type::None;
    EXPECT_FALSE(info.WinCurrentMission());
    // A goal of 0 against a counter of 0 would pass a plain "counter >= goal" test, so without a
    // mission the answer must be false before the numbers are compared.
    Progress::shop().MissionNumToAnd = 0;
    EXPECT_FALSE(info.WinCurrentMission());
    // The controller belongs to an object of this test's engine and must not stay installed after
    // it. A failed EXPECT does not leave the test, so this line is still reached.
    RaceLogicCalls::Uninstall();
}

}  // namespace
