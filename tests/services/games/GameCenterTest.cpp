// Achievements and the leaderboard against a recording games service: every achievement is
// reported exactly when its counter reaches the threshold, the boss entry's bounds, the order of
// the full check, and the identifiers coming from the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/TestEngine.hpp"
#include "services/ServiceFakes.hpp"
#include "services/games/FakeGamesService.hpp"
#include "services/games/GameCenter.hpp"

namespace {

using Ach = GameCenter::Ach;

// Drives GameCenter through its public event calls and compares the identifiers the recording
// service collected, in order. A typical test sets a counter straight in Progress, clears
// games_->reports, fires one event and reads ReportedIds(). The fake notes a request at the moment
// it is made, so no test here has to answer the pending queue. Entries() describes the events as
// data for the test that walks through all the achievements. GameCenter and the installed service
// are shared static state, so the fixture resets GameCenter before and after each test and removes
// the fake at the end.
class GameCenterTest : public engine::test::EngineTest {
protected:
    void SetUp() override { GameCenter::ResetForTests(); }
    // Removing the service drops the fake, but the record stays valid until the fixture is
    // destroyed, because games_ shares its ownership.
    void TearDown() override {
        engine::platform::SetGamesService(nullptr);
        GameCenter::ResetForTests();
    }

    // The enum value is the index into the table, so the table must stay in the order of Ach.
    // Inserting a row without a matching enum member shifts every later lookup.
    static const GameCenter::Achievement& Entry(Ach a) {
        return GameCenter::achievements().at(static_cast<std::size_t>(a));
    }
    static std::string Id(Ach a) { return Entry(a).Id(); }

    // The initialiser runs while the fixture is constructed, so the fake is already installed when
    // SetUp resets GameCenter.
    std::shared_ptr<services::test::FakeGamesService::Record> games_ =
        services::test::FakeGamesService::Install();
};

// Builds a ticket text with `count` entries: 3 gives "0|1|2". For 0 or a negative count the loop
// does not run and the text is empty.
std::string Tickets(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i == 0 ? "" : "|") + std::to_string(i);
    return text;
}

/// A day text of the days-in-game list, `daysAgo` before now.
std::string DayText(int daysAgo) {
    // 0 means today. The clock is read on each call, so the texts follow the real date and no test
    // depends on a fixed day.
    return WriteDayText(DateTime::Now().AddDays(-daysAgo));
}

/// One event entry: how to put its counter at a value, how to raise it by one event, and the
/// achievements it checks.
struct EventEntry {
    const char* name;
    // Receives the threshold minus one and minus two, so a threshold of 1 passes 0 and then -1.
    std::function<void(int)> set;
    // Must raise the counter by exactly one, or the values chosen around the threshold miss it.
    std::function<void()> fire;
    // Listed in the order GameCenter reports them, because the expected list is built from this
    // one and compared element by element.
    std::vector<Ach> checks;
};

std::vector<EventEntry> Entries() {
    // Being static, `a` can be used in the lambdas below without a capture. It asks Progress for
    // the record on every call, so the lambdas keep no reference from before a Progress::Reset().
    static constexpr auto a = []() -> Progress::Achievements& { return Progress::achievements(); };
    std::vector<EventEntry> list{
        {"obstacles",
         [](int n) { a().obstaclesDestroyed = n; },
         GameCenter::OnObstacleDestroy,
         {Ach::CRUSHER, Ach::DESTROYER, Ach::TORNADO}},
        {"enemies",
         [](int n) { a().enemiesDestroyed = n; },
         GameCenter::OnDestroyEnemy,
         {Ach::ROADROLLER, Ach::BULLDOZER, Ach::EXTERMINATOR}},
        {"rubies",
         [](int n) { a().earnedRubies = n; },
         [] { GameCenter::OnRubiesEarned(1); },
         {Ach::MAGNAT, Ach::TYCOON, Ach::RICHMAN}},
        {"boxes",
         [](int n) { Progress::levels().Pack(2).Level(4).tickets = Tickets(n); },
         [] {
             // Adds one more entry to the ticket text: "0|1" becomes "0|1|777", and an empty text
             // becomes "777" without a leading separator.
             auto& t = Progress::levels().Pack(2).Level(4).tickets;
             t = *t + (t->empty() ? "" : "|") + "777";
             GameCenter::OnBoxCollect();
         },
         {Ach::EXPLORER}},
        {"boosters", [](int n) { a().usedBoosters = n; }, GameCenter::OnUseBooster, {Ach::PRUDENT}},
        {"upgrades",
         [](int n) { Progress::shop().Cars.front().healthActLev = n; },
         [] {
             // The upgrade count is taken from the state of the shop, not from a counter of its
             // own: with the health level at n, one bought gadget makes n + 1.
             Progress::shop().Cars.front().boughtGadgets[2] = true;
             GameCenter::OnPurchaseUpgrade();
         },
         {Ach::MECHANIC1, Ach::MECHANIC2, Ach::MECHANIC3}},
        {"flips",
         [](int n) { a().flipsDone = n; },
         GameCenter::OnFlip,
         {Ach::NIMBLE, Ach::FLIPPER, Ach::ACE}},
        {"fuel",
         [](int n) { a().fuelSpend = n; },
         [] { GameCenter::OnSpendFuel(1); },
         {Ach::SPRINTER, Ach::DRIVER, Ach::MARATHONER}},
        {"starts", [](int n) { a().levelStarts = n; }, GameCenter::OnStartLevel, {Ach::IMPREGNABLE}},
        {"days",
         [](int n) {
             a().daysInGame.clear();
             // Fills in the n days before today and leaves today out. CheckTimeKiller adds today
             // itself, and that addition is the one event of this entry.
             for (int i = 1; i <= n; ++i) a().daysInGame.emplace_back(DayText(i));
         },
         GameCenter::CheckTimeKiller,
         {Ach::TIMEKILLER}},
    };
    for (int boss = 0; boss < 4; ++boss) {
        // The four boss achievements follow each other in the enum from STRONGMAN on. For boss = 2
        // this gives STRONGMAN + 2, list position 2 and the call OnBossDestroy(3), because the
        // event counts bosses from 1.
        const auto achievement = static_cast<Ach>(static_cast<int>(Ach::STRONGMAN) + boss);
        list.push_back({"boss",
                        [boss](int n) { a().bossesDestroyed[static_cast<std::size_t>(boss)] = n; },
                        [boss] { GameCenter::OnBossDestroy(boss + 1); },
                        {achievement}});
    }
    return list;
}

TEST_F(GameCenterTest, EachAchievementIsReportedWhenOneEventReachesItsThreshold) {
    int covered = 0;
    for (const EventEntry& entry : Entries()) {
        for (Ach target : entry.checks) {
            SCOPED_TRACE(std::string(entry.name) + " " + GameCenter::MemberName(target));
            // Starts every target from a fresh record. Without it the gadget bought by an earlier
            // upgrades event would still count, and the next event would raise nothing.
            Progress::Reset();
            const int threshold = Entry(target).Value;
            entry.set(threshold - 1);
            // Cleared after the counter is set, so the list holds only what this one event causes.
            games_->reports.clear();
            entry.fire();
            // The counter is at the threshold now: the achievement and those of the same entry
            // below it are reported, complete, and nothing else.
            std::vector<std::string> expected;
            // Lower steps of the same entry are expected again. With the middle threshold as
            // target, the first and the middle achievement are reported and the highest is not.
            for (Ach a : entry.checks) {
                if (Entry(a).Value <= threshold) expected.push_back(Id(a));
            }
            EXPECT_EQ(games_->ReportedIds(), expected);
            for (const auto& r : games_->reports) EXPECT_EQ(r.percent, 100.0);

            // One below the threshold the same event does not report it.
            Progress::Reset();
            // The event now ends at threshold - 1. Only the target is looked for, since lower
            // steps of the entry may rightly be reported here.
            entry.set(threshold - 2);
            games_->reports.clear();
            entry.fire();
            const auto ids = games_->ReportedIds();
            EXPECT_EQ(std::count(ids.begin(), ids.end(), Id(target)), 0);
            ++covered;
        }
    }
    // The entries check 3+3+3+1+1+3+3+3+1+1 achievements and the four bosses, 26 together. An
    // achievement added to the table without an entry above makes the counts differ.
    EXPECT_EQ(covered, GameCenter::kAchievementCount);
}

TEST_F(GameCenterTest, ACompletedAchievementIsReportedAgainAtEveryLaterEvent) {
    // The first flip brings the counter to 5 and the second to 6, and NIMBLE is reported both
    // times: nothing remembers that it was reported before.
    Progress::achievements().flipsDone = 4;
    GameCenter::OnFlip();
    GameCenter::OnFlip();
    EXPECT_EQ(games_->ReportedIds(), (std::vector<std::string>{Id(Ach::NIMBLE), Id(Ach::NIMBLE)}));
    EXPECT_EQ(Progress::achievements().flipsDone, 6);
}

TEST_F(GameCenterTest, BossNumbersOutsideThePacksCountNothingButStillCheckAllFour) {
    // The third boss is already beaten, so a check that runs shows up as a report of UNSTOPPABLE
    // even when the call itself counts nothing.
    Progress::achievements().bossesDestroyed = {0, 0, 1, 0};
    // Valid numbers are 1 to 4; these are the neighbours on both sides and a negative one.
    for (int outside : {0, 5, -1}) {
        SCOPED_TRACE(outside);
        games_->reports.clear();
        GameCenter::OnBossDestroy(outside);
        EXPECT_EQ(Progress::achievements().bossesDestroyed, (std::vector<int>{0, 0, 1, 0}));
        EXPECT_EQ(games_->ReportedIds(), std::vector<std::string>{Id(Ach::UNSTOPPABLE)});
    }
    games_->reports.clear();
    GameCenter::OnBossDestroy(1);
    EXPECT_EQ(Progress::achievements().bossesDestroyed, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(Progress::achievements().enemiesDestroyed, 0) << "a boss kill is no enemy kill";
    EXPECT_EQ(games_->ReportedIds(), (std::vector<std::string>{Id(Ach::STRONGMAN), Id(Ach::UNSTOPPABLE)}));

    // A stored record with a short boss list reads the missing bosses as 0.
    Progress::achievements().bossesDestroyed = {1};
    games_->reports.clear();
    // Boss 4 has no place in a list of one element, so only STRONGMAN, whose count is stored, is
    // reported.
    GameCenter::OnBossDestroy(4);
    EXPECT_EQ(games_->ReportedIds(), std::vector<std::string>{Id(Ach::STRONGMAN)});
}

TEST_F(GameCenterTest, TheFullCheckGoesThroughTheTableWithTheUpgradesLast) {
    Progress::Achievements& a = Progress::achievements();
    // Large enough to pass every threshold of these counters, so a missing report can only come
    // from the check and not from the data.
    a.obstaclesDestroyed = a.enemiesDestroyed = a.earnedRubies = a.fuelSpend = a.flipsDone = 100000;
    a.usedBoosters = a.levelStarts = 100;
    a.bossesDestroyed = {1, 1, 1, 1};
    // Two earlier days; the check itself adds today as the third.
    a.daysInGame = {DayText(2), DayText(1)};
    Progress::levels().Pack(1).Level(1).tickets = Tickets(100);
    Progress::shop().Cars.front().healthActLev = 30;
    GameCenter::CheckAllAchievements();
    std::vector<std::string> expected;
    // Positions in the achievement table. All 26 appear once, with 15 to 17, the upgrades, moved
    // behind 25.
    for (int i :
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22, 23, 24, 25, 15, 16, 17}) {
        expected.push_back(Id(static_cast<Ach>(i)));
    }
    EXPECT_EQ(games_->ReportedIds(), expected);
    EXPECT_EQ(a.daysInGame.size(), 3u) << "today was added";
}

TEST_F(GameCenterTest, OnAFreshRecordTheFullCheckReportsNothingAndCountsToday) {
    GameCenter::CheckAllAchievements();
    EXPECT_TRUE(games_->reports.empty());
    EXPECT_EQ(Progress::achievements().daysInGame, std::vector<Progress::Text>{DayText(0)});
    // The second check on the same day must not add the day again.
    GameCenter::CheckAllAchievements();
    EXPECT_EQ(Progress::achievements().daysInGame.size(), 1u);
}

TEST_F(GameCenterTest, IdentifiersComeFromTheSettings) {
    const pugi::xml_node settings = eng_.GetAssets().Settings("GamesService").child("GamesServiceSettings");
    // pugixml answers lookups on a missing node with empty nodes and texts, so without this stop
    // the loop would compare against empty strings.
    ASSERT_TRUE(settings);
    for (int i = 0; i < GameCenter::kAchievementCount; ++i) {
        const auto a = static_cast<Ach>(i);
        const pugi::xml_node row =
            settings.child("achievements")
                .find_child_by_attribute("Achievement", "name", GameCenter::MemberName(a));
        EXPECT_EQ(Id(a), row.child("android").text().as_string()) << GameCenter::MemberName(a);
        EXPECT_EQ(Entry(a).Id_ios, row.child("ios").text().as_string());
        // A missing row also reads as an empty text. Equality alone would accept an empty
        // identifier on both sides.
        EXPECT_FALSE(Id(a).empty());
    }
    EXPECT_EQ(GameCenter::LEADERBOARD_HIGHSCORES_ID(),
              settings.child("leaderboardHighscores").text().as_string());
}

TEST_F(GameCenterTest, TheLeaderboardGetsTheLifetimeTotalAndZeroOnReset) {
    // The largest 32-bit signed value has to arrive unchanged in the 64-bit score of the service.
    GameCenter::SubmitScore(2147483647);
    GameCenter::ResetAllLeaderboards();
    const std::string& id = GameCenter::LEADERBOARD_HIGHSCORES_ID();
    EXPECT_EQ(games_->scores,
              (std::vector<services::test::FakeGamesService::Score>{{id, 2147483647}, {id, 0}}));
    // Resetting achievements sends nothing to the service, unlike the leaderboard reset, which
    // submits a 0.
    GameCenter::ResetAllAchievements();
    EXPECT_TRUE(games_->reports.empty());
}

TEST_F(GameCenterTest, TheScreensInitialiseTheServiceFirst) {
    EXPECT_FALSE(GameCenter::isInited());
    GameCenter::ShowAchievements();
    EXPECT_TRUE(GameCenter::isInited());
    // The service is initialised by now; this call and the explicit Init() must leave it so, and
    // neither may open a screen twice.
    GameCenter::ShowLeaderBoards();
    GameCenter::Init();
    EXPECT_TRUE(GameCenter::isInited());
    EXPECT_EQ(games_->achievementScreens, 1);
    EXPECT_EQ(games_->leaderboardScreens, 1);
}

TEST_F(GameCenterTest, CountersStopAtTheTopOfTheirRange) {
    // Adding 1000 would pass the limit of 2147483647 by 953. The counter has to stop there instead
    // of wrapping to a negative number.
    Progress::achievements().earnedRubies = 2147483600;
    GameCenter::OnRubiesEarned(1000);
    EXPECT_EQ(Progress::achievements().earnedRubies, 2147483647);
}

}  // namespace
