// The special missions and the arenas of the gallery: the mission button's three states, the
// cooldown's countdown on the clock, a start and a failed start with the cost put back, the two
// videos, the windows and the Escape key; the arena briefing's parts, a start from it or from a won
// arena, and its closing.

#include <string>

#include "engine/Random.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "meta/GalleryFixture.hpp"
#include "meta/GalleryRules.hpp"
#include "race/FakeDoors.hpp"

namespace gallery::test {
namespace {

using Type = Progress::MissionType;

// Reads the cost of a start from the live energy config. A mission or an arena charges 10, so the
// tests call this afterwards to see that the ordinary 5 is back.
int StartCostNow() {
    return GameEnergyLogic::instance().energyConfig().eachStart;
}

class MissionTest : public GalleryTest {
protected:
    // The base fixture goes first, since the level helpers work on what it has set up. Level 7 is
    // the one missions open with, so each test here begins with missions available, and a test of
    // the locked button has to take that level away again.
    void SetUp() override {
        GalleryTest::SetUp();
        OpenLevels(1, 7);
        Activate(1, 7);
    }
};

TEST_F(MissionTest, MissionsOpenWithTheSeventhLevelAndShowTheProgressBefore) {
    OpenLevels(1, 6);
    // SetUp has already opened 1-7, so it is closed by hand. Six open levels is the most progress
    // that still leaves missions locked.
    Progress::levels().Pack(1).Level(7).isOpen = false;
    Activate(1, 6);
    Open();
    EXPECT_TRUE(Shown("MissionsBtn_inactive"));
    EXPECT_TRUE(Shown("MissionsBtn_inactive/pips_6")) << "the picture at index 4 for six levels";
    EXPECT_FALSE(Shown("MissionsBtn_active"));
    EXPECT_EQ(Progress::shop().ActiveMissionType, Type::None) << "no kind while locked";
    Tap("MissionsBtn_inactive");
    EXPECT_TRUE(Shown("MissionLockWindow"));
    EXPECT_TRUE(Game::OpennedWindVYK);
    // Escape released closes the window; the flag stays 0.2 s of game time.
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown("MissionLockWindow"));
    EXPECT_TRUE(Game::OpennedWindVYK);
    // Fifteen steps are enough to outlast the flag's 0.2 s. Checking it once before and once after
    // them shows that the flag falls late, not together with the window.
    Step(15);
    EXPECT_FALSE(Game::OpennedWindVYK);

    Progress::levels().Pack(1).Level(7).isOpen = true;
    // The gallery is opened again after the record has changed, and this visit draws a kind
    // together with its goal and reward.
    Open();
    EXPECT_TRUE(Shown("MissionsBtn_active")) << "a fresh record has no cooldown";
    EXPECT_NE(Progress::shop().ActiveMissionType, Type::None);
    EXPECT_GT(Progress::shop().MissionNumToAnd, 0) << "the goal of the kind drawn";
    EXPECT_GT(Progress::shop().MissionReward, 0);
}

TEST_F(MissionTest, TheCooldownCountsDownAndThenOffersANewKind) {
    const DateTime now = DateTime::UtcNow();
    // The cooldown is 30 minutes, or 1800 s. With 29 * 60 + 55 = 1795 s gone, 5 s are left, which
    // the label shows as 0:05.
    Progress::shop().SpecialMissionsOpenTime = now.AddSeconds(-(29 * 60 + 55));
    // The kind is set before the gallery opens, so that a redraw during the cooldown would show up
    // as a change from Kills.
    Progress::shop().ActiveMissionType = Type::Kills;
    Open();
    EXPECT_TRUE(Shown("Missions_reloading"));
    EXPECT_TRUE(Shown("MissionsBtn_refresh"));
    EXPECT_FALSE(Shown("MissionsBtn_active"));
    EXPECT_EQ(TextOf("MissionTime"), "0:05");
    EXPECT_EQ(Progress::shop().ActiveMissionType, Type::Kills) << "a kind on offer stays during the cooldown";
    Step(62);
    EXPECT_EQ(TextOf("MissionTime"), "0:04");
    // The 62 steps above took one second off the label. Five more such lots run past the four
    // seconds that remain, so the countdown has to end by itself within them.
    Step(62 * 5);
    EXPECT_TRUE(Shown("MissionsBtn_active"));
    EXPECT_FALSE(Shown("Missions_reloading"));
    EXPECT_NE(Progress::shop().ActiveMissionType, Type::None) << "a new kind is drawn at once";
    EXPECT_FALSE(View()->MissionTimer.IsRunning());
}

TEST_F(MissionTest, AStartTakesTenFuelMarksTheRunAndPutsTheCostBack) {
    Open();
    Tap("MissionsBtn_active");
    EXPECT_TRUE(Shown("MissionBriffingWindow"));
    EXPECT_TRUE(Game::OpennedWindVYK);
    const std::string goal = TextOf("MissionBriffingText");
    // The kind is drawn, so the goal's text is not known in advance. Whatever the kind, no star
    // may be left in the text, and the number from the shop record must stand in it.
    EXPECT_EQ(goal.find('*'), std::string::npos) << goal;
    EXPECT_NE(goal.find(std::to_string(Progress::shop().MissionNumToAnd)), std::string::npos) << goal;
    EXPECT_EQ(TextOf("MissionBriffingRubis"), std::to_string(Progress::shop().MissionReward));

    // Taken before the tap, as a lower bound for the moment at which the start stamps the
    // cooldown.
    const DateTime before = DateTime::UtcNow();
    Tap("MissionBriffingStart");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40);
    EXPECT_TRUE(Progress::shop().MissionLevel);
    EXPECT_GE(Progress::shop().SpecialMissionsOpenTime, before);
    EXPECT_FALSE(Game::OpennedWindVYK);
    // The start is charged at 10 (50 fuel becomes 40), yet both the live config and the price
    // config must read 5 once the tap returns. If either kept the higher cost, a later ordinary
    // start would be priced as a mission.
    EXPECT_EQ(StartCostNow(), 5);
    EXPECT_EQ(PriceConfig::instance().energy.eachStart, 5);
    EXPECT_EQ(Progress::levels().active_level, 7) << "a mission leaves the active level as it is";
    // This tap comes before the race has loaded, like the second half of a double tap. It must
    // neither charge again nor lead to a second load, which the count of exactly one below
    // confirms.
    Tap("MissionBriffingStart");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40) << "the buttons went with the start";
    Step(100);
    EXPECT_EQ(Loads("Race"), 1);
}

TEST_F(MissionTest, AStartWithTooLittleFuelLeavesTheBriefingOpen) {
    // Seven fuel would pay for an ordinary start at 5 but not for a mission at 10, so a refusal
    // here proves that the mission's own price was asked.
    SetFuel(7);
    int asked = 0;
    race::test::FakeShop garage;
    // The hook counts requests for the purchase window. It holds the counter by reference, which
    // works because the counter is declared before the fake and so outlives it.
    garage.buyCanvas = [&asked](bool, std::function<void()>) { ++asked; };
    Open();
    Tap("MissionsBtn_active");
    Tap("MissionBriffingStart");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 7);
    EXPECT_FALSE(Progress::shop().MissionLevel);
    // The date stays at its minimum, so a refused start begins no cooldown and the mission can be
    // tried again.
    EXPECT_EQ(Progress::shop().SpecialMissionsOpenTime, DateTime::MinValue());
    EXPECT_TRUE(Shown("MissionBriffingWindow"));
    EXPECT_FALSE(Game::OpennedWindVYK);
    EXPECT_EQ(StartCostNow(), 5);
    EXPECT_EQ(PriceConfig::instance().energy.eachStart, 5);
    // A good start loads the race within 100 steps in the test above. Waiting 120 makes a count of
    // zero mean that no load is still on its way.
    Step(120);
    EXPECT_EQ(Loads("Race"), 0);
}

TEST_F(MissionTest, TheVideosRerollTheKindAndSkipTheCooldown) {
    // A reroll stops after ten draws and may then keep the old kind, so a fixed seed makes the
    // check for a different kind repeatable.
    engine::Random::Seed(7);
    Open();
    Tap("MissionsBtn_active");
    const Type first = Progress::shop().ActiveMissionType;
    Tap("MissionBriffingRefresh");
    const Type second = Progress::shop().ActiveMissionType;
    EXPECT_NE(second, first);
    EXPECT_NE(second, Type::None);
    EXPECT_EQ(TextOf("MissionBriffingRubis"), std::to_string(Progress::shop().MissionReward));
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown("MissionBriffingWindow"));

    // A stamp of this very moment gives a full cooldown, so the gallery opens with the refresh
    // button.
    Progress::shop().SpecialMissionsOpenTime = DateTime::UtcNow();
    Open();
    ASSERT_TRUE(Shown("MissionsBtn_refresh"));
    Tap("MissionsBtn_refresh");
    EXPECT_TRUE(Shown("MissionsBtn_active"));
    EXPECT_FALSE(Shown("Missions_reloading"));
    // The cooldown is skipped by writing the minimum date back, for which the time left is far
    // below zero.
    EXPECT_EQ(Progress::shop().SpecialMissionsOpenTime, DateTime::MinValue());
    EXPECT_FALSE(View()->MissionTimer.IsRunning());
}

// --- arenas --------------------------------------------------------------------------------------

class ArenaTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        // An arena is open when level 9 of its pack is, so this opens all four. The test of a
        // closed arena shuts 4-9 again.
        for (int p = 1; p <= 4; ++p) OpenLevels(p, 9);
        Activate(1, 1);
    }
    // Names the clip that a part of the briefing is playing, trying the three in turn. The word
    // returned when none plays makes a failed comparison readable.
    static const char* Playing(const engine::AnimationPlayer& part) {
        for (const char* clip :
             {CellContainerArena::kPartWon, CellContainerArena::kPartThis, CellContainerArena::kPartAhead}) {
            if (part.IsPlaying(clip)) return clip;
        }
        return "none";
    }
};

TEST_F(ArenaTest, TheBriefingShowsWhichPartsAreWonThisOneAndThoseAhead) {
    struct Case {
        int pack;
        std::array<bool, 4> won;
        std::array<const char*, 4> parts;
    };
    const char* norm = CellContainerArena::kPartWon;
    const char* here = CellContainerArena::kPartThis;
    const char* blink = CellContainerArena::kPartAhead;
    // A part looks won only if it is won and also lies before the tapped arena. In the second row
    // parts 1 and 2 lie before arena 4 but are not won, so they blink. In the third, parts 2 and 3
    // are won but lie after arena 1, so they blink too.
    for (const Case& c : {Case{3, {true, true, false, false}, {norm, norm, here, blink}},
                          Case{4, {false, false, true, false}, {blink, blink, norm, here}},
                          Case{1, {false, true, true, false}, {here, blink, blink, blink}}}) {
        SCOPED_TRACE(testing::Message() << "arena " << c.pack);
        Progress::Levels& l = Progress::levels();
        // The rows share one progress record, so each writes all four flags and inherits nothing
        // from the row before.
        l.winArena1 = c.won[0];
        l.winArena2 = c.won[1];
        l.winArena3 = c.won[2];
        l.winArena4 = c.won[3];
        Open();
        Tap("arena_" + std::to_string(c.pack));
        ASSERT_TRUE(Shown("ArenaBriefing"));
        EXPECT_EQ(Game::p_currentState, State::OpenWindow);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_STREQ(Playing(*Arena(c.pack).fills[i].Get()), c.parts[i]) << "part " << i + 1;
        // The tap alone has written the arena, its level and the endless flag. Go is not needed
        // for that.
        EXPECT_EQ(l.arena_pack, c.pack);
        EXPECT_EQ(l.active_level, gallery_rules::kArenaLevel);
        EXPECT_TRUE(Progress::shop().endlessLevel);
        EXPECT_TRUE(Shown("btnBrifingGo"));
        const std::string part = std::to_string(c.pack);
        EXPECT_EQ(TextOf("ArenaBriefing/panel/arenanamer1"), "PART " + part + "/4");
        // The distance is read from the arena's data, so retuning it leaves this test valid while
        // the wording is still compared exactly.
        const int distance = EndlessLevelInfo::instance().ArenaDistance(c.pack);
        const std::string goal = TextOf("ForLocal");
        EXPECT_EQ(goal,
                  "Reach " + std::to_string(distance) + " m to win part " + part + "/4 of the Vazivuvizurr!")
            << "the distance that wins the part, and its number";
    }
}

TEST_F(ArenaTest, GoTakesTheArenasFuelOnceAndTheBriefingStaysTillTheRace) {
    Open();
    Tap("arena_2");
    Tap("btnBrifingGo");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40);
    EXPECT_EQ(StartCostNow(), 5) << "the arena's cost is put back";
    Tap("btnBrifingGo");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40);
    // The closing test below shows that two steps are enough for a briefing to vanish, so one
    // still standing here has refused the key.
    PressKey(engine::Key::Escape);
    Step(2);
    EXPECT_TRUE(Shown("ArenaBriefing")) << "a start under way is not closed";
    Step(100);
    EXPECT_EQ(Loads("Race"), 1);
}

TEST_F(ArenaTest, AWonArenaStartsAtOnceAndAClosedOneShowsNoGo) {
    Progress::levels().winArena3 = true;
    Open();
    Tap("arena_3");
    EXPECT_FALSE(Shown("ArenaBriefing"));
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40);
    EXPECT_EQ(Progress::levels().active_pack, 3);
    EXPECT_EQ(Progress::levels().active_level, gallery_rules::kArenaLevel);
    Step(100);
    EXPECT_EQ(Loads("Race"), 1);

    // The run above left the arena number at 3. Entering arena 4 would change it, so an unchanged
    // 3 shows that the tap on a closed arena wrote nothing there.
    Progress::levels().Pack(4).Level(9).isOpen = false;
    Open();
    Tap("arena_4");
    EXPECT_TRUE(Shown("ArenaBriefing"));
    EXPECT_FALSE(Shown("btnBrifingGo"));
    EXPECT_EQ(Progress::levels().arena_pack, 3) << "a closed arena is not entered";
}

TEST_F(ArenaTest, TheBriefingClosesToTheGalleryStateButNotOverTheNoVideoPanel) {
    Open();
    Tap("arena_1");
    // The state is set by hand to stand for the no-video panel lying over the briefing. While it
    // holds, Escape must not reach the briefing below.
    Game::OnStateChange(State::NoVideo);
    PressKey(engine::Key::Escape);
    Step(2);
    EXPECT_TRUE(Shown("ArenaBriefing"));
    Game::OnStateChange(State::OpenWindow);
    Tap("btnCloseBrifing");
    Step(2);
    EXPECT_FALSE(Shown("ArenaBriefing"));
    EXPECT_EQ(Game::p_currentState, State::Levels);
    // Only Go charges fuel, so a briefing opened and closed leaves the full 50.
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
}

}  // namespace
}  // namespace gallery::test
