// The operations on the saved records: level lookup and progression, retention days on a driven
// clock, notification bookkeeping, achievement totals, the gadget craft timer, and the checks on
// numbers from stored data that would otherwise read outside an array.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordsFixture.hpp"
#include "core/Progress.hpp"
#include "core/RetentionReport.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

using records::test::LogCapture;

// 2026-01-01 12:00:00 UTC, the fixture clock's start (14:00 local).
constexpr std::int64_t kStartUtc = 1767268800;
// The fixture's local offset is fixed, so adding one kDay keeps the local time of day and moves
// exactly one calendar day on.
constexpr std::int64_t kDay = 86400;

// Catches both retention callbacks in reports_, in call order, so a test can compare what was
// reported and in which sequence. Records start afresh for each test, while the callbacks are
// static and must be set and cleared here.
class ProgressRecordsTest : public records::test::RecordsTest {
protected:
    void SetUp() override {
        RetentionReport::logRetention = [this](int day) { reports_.push_back({"day", day}); };
        RetentionReport::logRollingRetention = [this](int n) { reports_.push_back({"rolling", n}); };
    }
    void TearDown() override {
        // The hooks capture this test object. Left in place, a later SendRetention would push into
        // the reports_ of an object that is gone.
        RetentionReport::logRetention = nullptr;
        RetentionReport::logRollingRetention = nullptr;
        RecordsTest::TearDown();
    }
    /// Puts the levels record at an active and a furthest position.
    static Progress::Levels& At(int pack, int level, int maxPack, int maxLevel) {
        // Changes the record in place and saves nothing. The positions used in these tests, up to
        // pack 200 and level 250, fit the byte fields, so they can stand for odd stored positions.
        Progress::Levels& l = Progress::levels();
        l.active_pack = static_cast<Progress::byte>(pack);
        l.active_level = static_cast<Progress::byte>(level);
        l.Max_Active_Pack = static_cast<Progress::byte>(maxPack);
        l.Max_Active_Level = static_cast<Progress::byte>(maxLevel);
        return l;
    }
    /// The (pack, level) pairs whose level records are open, packs 1 to 5 and levels 1 to 10.
    static std::vector<std::pair<int, int>> OpenLevels() {
        std::vector<std::pair<int, int>> open;
        // Reads the arrays directly, because Pack() and Level() make a missing record on first use
        // and would change the state being checked.
        const auto& packs = Progress::levels()._pack;
        for (std::size_t p = 0; p < packs.size(); ++p) {
            if (!packs[p]) continue;
            // Level 0 stands for the pack record itself: pack 2 opened together with its first
            // level gives (2, 0), (2, 1). A pack therefore comes before its levels in the expected
            // lists.
            if (packs[p]->isOpen) open.emplace_back(p, 0);
            for (std::size_t i = 0; i < packs[p]->_level.size(); ++i) {
                if (packs[p]->_level[i] && packs[p]->_level[i]->isOpen) open.emplace_back(p, i);
            }
        }
        return open;
    }

    struct Report {
        std::string what;
        int value;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports_;
};

TEST_F(ProgressRecordsTest, AFreshLevelsRecordStartsAtPackOneLevelOne) {
    const Progress::Levels& l = Progress::levels();
    EXPECT_EQ(l.active_pack, 1);
    EXPECT_EQ(l.active_level, 1);
    EXPECT_EQ(l.Max_Active_Pack, 1);
    EXPECT_EQ(l.Max_Active_Level, 1);
    EXPECT_TRUE(l.retention.empty());
    // Six slots give the indexes 0 to 5, so pack numbers are used as indexes without subtracting
    // one; the same holds for the 11 level slots.
    ASSERT_EQ(l._pack.size(), 6u);
    for (const auto& p : l._pack) EXPECT_FALSE(p.has_value());
    // Equality holds because the fixture drives the clock: the record's date and this later call
    // see the same moment.
    EXPECT_EQ(l.TakeDate, DateTime::Now());
}

TEST_F(ProgressRecordsTest, PacksAndLevelsAreMadeOnFirstUseAndKept) {
    Progress::Levels& l = Progress::levels();
    Progress::PackInfo& pack = l.Pack(2);
    EXPECT_EQ(pack._level.size(), 11u);
    for (const auto& level : pack._level) EXPECT_FALSE(level.has_value());
    pack.isOpen = true;
    // Addresses are compared, not values: a second call has to hand out the stored record, or
    // changes made through the reference would be lost.
    EXPECT_EQ(&l.Pack(2), &pack);
    EXPECT_TRUE(l._pack[2]->isOpen);

    Progress::PackInfo::LevelInfo& level = pack.Level(5);
    level.tickets = "10";
    EXPECT_EQ(&pack.Level(5), &level);
    l.active_pack = 2;
    l.active_level = 5;
    // Without a number, Pack() follows active_pack and Level() follows active_level, so both must
    // lead to the records made above by number.
    EXPECT_EQ(&l.Pack(), &pack);
    EXPECT_EQ(&l.Pack().Level(), &level);
}

TEST_F(ProgressRecordsTest, OpenNextLevelOpensTheLevelOrPackAfterTheActiveOne) {
    struct Case {
        int pack, level;
        std::vector<std::pair<int, int>> open;  // (pack, 0) is the pack record itself
        bool warns;
    };
    // Below level 9 the next level of the same pack opens: 1/5 opens 1/6. From level 9 on, the
    // next pack and its level 1 open instead: 3/9 opens pack 4 and 4/1. Pack 4 has no successor,
    // so 4/9 opens nothing and only logs.
    const Case cases[] = {
        {1, 5, {{1, 6}}, false},
        {1, 8, {{1, 9}}, false},
        {1, 9, {{2, 0}, {2, 1}}, false},
        {3, 9, {{4, 0}, {4, 1}}, false},
        {4, 9, {}, true},
        {2, 10, {{3, 0}, {3, 1}}, false},  // the arena of pack 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.level));
        // Records opened by an earlier case would otherwise show up in OpenLevels() and break the
        // exact comparison.
        Progress::levels(Progress::Levels{});
        At(c.pack, c.level, c.pack, c.level);
        const LogCapture log;
        Progress::OpenNextLevel();
        EXPECT_EQ(OpenLevels(), c.open);
        EXPECT_EQ(log.HasPrefix("The last level is won!!! ///Todo goto level gallery! Maybe..."), c.warns);
    }
}

TEST_F(ProgressRecordsTest, SetNextLevelMovesTheActiveAndFurthestPositions) {
    struct Case {
        const char* what;
        int pack, level, maxPack, maxLevel;
        bool endless;
        int wantPack, wantLevel, wantMaxPack, wantMaxLevel;
        bool won;
    };
    // The furthest position follows only when the new active one lies beyond it, with the pack
    // compared before the level. From 2/1 with furthest 1/9 the move to 2/2 is a new furthest,
    // although 2 is less than 9. From 2/2 with furthest 2/6 the active level becomes 3 and the
    // furthest stays.
    const Case cases[] = {
        {"new furthest level", 1, 5, 1, 5, false, 1, 6, 1, 6, false},
        {"replay below the furthest", 1, 7, 2, 3, false, 1, 8, 2, 3, false},
        {"same pack, behind", 2, 2, 2, 6, false, 2, 3, 2, 6, false},
        {"new pack ahead of the furthest", 2, 1, 1, 9, false, 2, 2, 2, 2, false},
        {"to level 9", 1, 8, 1, 8, false, 1, 9, 1, 9, false},
        {"next pack, new furthest", 2, 9, 2, 9, false, 3, 1, 3, 1, false},
        {"next pack, furthest ahead", 2, 9, 3, 4, false, 3, 1, 3, 4, false},
        {"last level", 4, 9, 4, 9, false, 4, 9, 4, 9, true},
        {"arena run below level 9", 1, 5, 1, 5, true, 1, 5, 1, 5, false},
        {"arena run at level 9 still moves on", 2, 9, 2, 9, true, 3, 1, 3, 1, false},
        {"arena level 10", 1, 10, 1, 9, false, 2, 1, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress::levels(Progress::Levels{});
        // The flag lives in the shop record, which replacing the levels record does not reset, so
        // each case sets it explicitly.
        Progress::shop().endlessLevel = c.endless;
        At(c.pack, c.level, c.maxPack, c.maxLevel);
        const LogCapture log;
        Progress::SetNextLevel();
        const Progress::Levels& l = Progress::levels();
        EXPECT_EQ(l.active_pack, c.wantPack);
        EXPECT_EQ(l.active_level, c.wantLevel);
        EXPECT_EQ(l.Max_Active_Pack, c.wantMaxPack);
        EXPECT_EQ(l.Max_Active_Level, c.wantMaxLevel);
        EXPECT_EQ(l.Win_36_Lvl, c.won);
        EXPECT_EQ(log.HasPrefix("!The last level is won!!!"), c.won);
        EXPECT_TRUE(OpenLevels().empty());  // moving on opens nothing
    }
    // The last case left the active level at 1, so a 6 here can only come from this call.
    Progress::SetActiveLevel(6);
    EXPECT_EQ(Progress::levels().active_level, 6);
}

TEST_F(ProgressRecordsTest, RetentionIsReportedOncePerLocalCalendarDay) {
    struct Step {
        const char* what;
        std::int64_t utc;
        std::vector<Report> reports;
    };
    // Local time is UTC+2: 21:59 UTC is 23:59 local, and 22:01 UTC already the next local day.
    const Step steps[] = {
        {"first day", kStartUtc, {{"day", 1}, {"rolling", 1}}},
        {"same day later", kStartUtc + 9 * 3600, {}},
        {"next local day", kStartUtc + 10 * 3600 + 60, {{"day", 2}, {"rolling", 2}}},
        {"third calendar day after the first", kStartUtc + 3 * kDay, {{"day", 4}, {"rolling", 3}}},
        {"again that day", kStartUtc + 3 * kDay + 600, {}},
        {"a month later", kStartUtc + 31 * kDay, {{"day", 32}, {"rolling", 4}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SetUtc(s.utc);
        // Dropping the earlier reports makes an empty expectation mean that this step itself
        // reported nothing.
        reports_.clear();
        Progress::levels().SendRetention();
        EXPECT_EQ(reports_, s.reports);
    }
    const auto& days = Progress::levels().retention;
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].day, "2026.01.01");
    EXPECT_EQ(days[1].day, "2026.01.02");
    EXPECT_EQ(days[3].day, "2026.02.01");
    // The clock still stands at the last step, so only the newest entry matches today.
    EXPECT_TRUE(days[3].isToday());
    EXPECT_FALSE(days[0].isToday());
}

TEST_F(ProgressRecordsTest, AnUnreadableFirstRetentionDayCountsFromToday) {
    // Both stored entries still count as days played, so with today added the rolling number is 3.
    // Only the distance from the first day is lost, and it starts again at 1.
    Progress::levels().retention = {{"yesterday"}, {std::nullopt}};
    const LogCapture log;
    Progress::levels().SendRetention();
    EXPECT_EQ(reports_, (std::vector<Report>{{"day", 1}, {"rolling", 3}}));
    EXPECT_TRUE(log.HasPrefix("The first retention day 'yesterday' is no date"));
}

TEST_F(ProgressRecordsTest, DaysInGameAreCountedOncePerDay) {
    Progress::Achievements& a = Progress::achievements();
    // The getter also records today when it is not yet in daysInGame. The second call finds the
    // date there and must not add it again.
    EXPECT_EQ(a.getTotalDaysInGame(), 1);
    EXPECT_EQ(a.getTotalDaysInGame(), 1);
    AdvanceSeconds(kDay);
    EXPECT_EQ(a.getTotalDaysInGame(), 2);
    EXPECT_EQ(a.daysInGame, (std::vector<Progress::Text>{"2026.01.01", "2026.01.02"}));
}

TEST_F(ProgressRecordsTest, CollectedBoxesCountTheTicketPartsOfEveryLevel) {
    Progress::Levels& l = Progress::levels();
    l.Pack(1).Level(3).tickets = "120|340|560";
    l.Pack(4).Level(9).tickets = "77";
    l.Pack(2).Level(1).tickets = "";
    l.Pack(2).Level(2).tickets = std::nullopt;
    l.Pack(5).Level(1).tickets = "1|2";  // outside packs 1 to 4
    // Three parts in 1/3 and one in 4/9 make 4. The empty and the null text add nothing, and the
    // two parts in pack 5 are left out.
    EXPECT_EQ(Progress::achievements().collectedBoxes(), 4);
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(l._pack[p].has_value());  // made on the way
}

TEST_F(ProgressRecordsTest, PurchasedUpgradesCountTheFirstCarWhateverCarIsActive) {
    Progress::Shop& shop = Progress::shop();
    shop.Cars[0].healthActLev = 2;
    shop.Cars[0].weaponActLev = 5;
    shop.Cars[0].boughtGadgets = {true, false, true, false, true};
    shop.Cars[1].turboActLev = 4;
    shop.activeCar = 1;
    // Levels 2 and 5 plus three bought gadgets make 10. The turbo level 4 of car 1 stays out
    // although that car is active.
    EXPECT_EQ(Progress::achievements().purchasedUpgrades(), 10);
    shop.Cars.clear();
    EXPECT_EQ(Progress::achievements().purchasedUpgrades(), 0);
}

TEST_F(ProgressRecordsTest, NotificationsAreKeptByIdAndName) {
    Progress::Notifications& n = Progress::notifications();
    n.Add(1, "daily");
    n.Add(5, "BarrelNotification");
    n.Add(3, "gadjet0");
    n.Add(6, "daily");
    // Two entries share this name, with ids 1 and 6; the lookup gives the one added first.
    EXPECT_EQ(n.GetNotificationId("daily"), 1);
    EXPECT_EQ(n.GetNotificationId("gadjet4"), -1);
    // Removing by name takes both "daily" entries, which is why two of the four remain. Removing
    // by id below takes one.
    n.Remove("daily");
    EXPECT_EQ(n.GetNotificationId("daily"), -1);
    ASSERT_EQ(n.notifications.size(), 2u);
    n.Remove(3);
    ASSERT_EQ(n.notifications.size(), 1u);
    EXPECT_EQ(n.notifications[0].name, "BarrelNotification");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Progress+Notifications+p_notifications"));  // memory only
}

TEST_F(ProgressRecordsTest, GetTimeToBuyCountsDownACraftInMinutesAndSeconds) {
    Progress::Shop& shop = Progress::shop();
    const DateTime now = DateTime::UtcNow();
    shop.Gadget1Time = now.AddMinutes(-20);
    shop.Gadget2Time = now.AddMinutes(-89).AddSeconds(-30);
    shop.Gadget3Time = now.AddMinutes(-91);
    shop.Gadget5Time = now.AddSeconds(-5);
    struct Case {
        int maxMins, index;
        const char* text;
    };
    // The index counts from 0, so index 0 reads Gadget1Time. For index 1, 89:30 of 90 minutes have
    // passed and 00:30 is left; a craft already over stays at 00:00 instead of going negative.
    // Index 4 has used 5 of its 30 minutes' seconds, giving 29:55. Indexes 5 and -1 name no gadget
    // and give 00:00.
    const Case cases[] = {
        {90, 0, "10:00"},                                      // 70 minutes left: the hour is dropped
        {90, 1, "00:30"}, {90, 2, "00:00"}, {90, 3, "00:00"},  // never started: the minimum date
        {30, 4, "29:55"}, {30, 5, "00:00"}, {30, -1, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(shop.GetTimeToBuy(c.maxMins, c.index), c.text) << c.index;
}

TEST_F(ProgressRecordsTest, NumbersOutsideTheArraysAreLoggedAndNeverReadOutside) {
    Progress::Levels& l = Progress::levels();
    LogCapture log;
    for (int p : {-1, 6, 200}) {
        // The reference points to a scratch record. Writing to it is allowed, but the change
        // reaches neither the saved records nor the next caller.
        Progress::PackInfo& scratch = l.Pack(p);
        scratch.isOpen = true;
        EXPECT_FALSE(l.Pack(p).isOpen) << p;  // a fresh throw-away record each time
    }
    EXPECT_TRUE(log.HasPrefix("Pack 200 lies outside the saved records"));
    // Slots run from 0 to 10, so 11 is the first level number outside.
    EXPECT_FALSE(l.Pack(1).Level(11).isOpen);
    EXPECT_TRUE(log.HasPrefix("Level 11 lies outside"));
    EXPECT_EQ(l._pack.size(), 6u);
    EXPECT_EQ(l._pack[1]->_level.size(), 11u);

    // Stored data may hold short arrays: they widen to the usual slots instead.
    l._pack.resize(2);
    // Pack 4 is a valid number that the shortened array no longer covers, so Pack() has to widen
    // the array before indexing it.
    l.Pack(4).Level(9).isOpen = true;
    EXPECT_EQ(l._pack.size(), 6u);
    l._pack[4]->_level.resize(1);
    EXPECT_TRUE(l.Pack(4).Level(3).rewarded == false);
    EXPECT_EQ(l._pack[4]->_level.size(), 11u);

    // Positions from stored data outside the packs reach no array either.
    log.Clear();
    // OpenNextLevel takes the pack from the record without a caller's check, so Pack() is what
    // keeps the 200 from being used as an index.
    At(200, 5, 1, 1);
    Progress::OpenNextLevel();
    EXPECT_TRUE(log.HasPrefix("Pack 200 lies outside"));
    At(3, 250, 1, 1);  // a level beyond 9 moves on to the next pack
    Progress::OpenNextLevel();
    EXPECT_TRUE(l.Pack(4).Level(1).isOpen);
    EXPECT_EQ(l._pack.size(), 6u);
}

TEST_F(ProgressRecordsTest, TheActiveCarFromStoredDataIsChecked) {
    Progress::Shop& shop = Progress::shop();
    shop.Cars[2].bought = true;
    shop.activeCar = 2;
    EXPECT_EQ(&shop.Car(), &shop.Cars[2]);

    const LogCapture log;
    for (int bad : {3, -1}) {
        shop.activeCar = bad;
        // An index past the end and a negative one both fall back to the first car, so callers
        // always get a usable reference while cars exist.
        EXPECT_EQ(&shop.Car(), &shop.Cars[0]);
    }
    EXPECT_TRUE(log.HasPrefix("activeCar -1 lies outside the 3 cars; using car 0"));
    shop.Cars.clear();
    // With no cars there is not even a car 0 to fall back on. Car() then gives a throw-away
    // record: the mark is gone at the next call and the array is not filled.
    shop.Car().bought = true;
    EXPECT_FALSE(shop.Car().bought);
    EXPECT_TRUE(shop.Cars.empty());
}

}  // namespace
