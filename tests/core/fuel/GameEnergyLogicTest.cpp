/*
 * Checks how fuel refills, is spent and is announced, by starting the fuel logic from a chosen
 * record and moving the clock by hand. The order matters: settings are written first, then the
 * record, then the logic starts, because the settings are read on first use. Time passes through
 * AdvanceSeconds, and Frames gives the logic its turn to notice. Results are read in three places
 * that must agree: the live value, the stored Progress record and the calls noted by the fake
 * services. The fixture's tank holds 50, a start costs 5 and a unit takes 180 seconds, unless a
 * test replaces the settings asset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FuelFixture.hpp"
#include "core/PriceConfig.hpp"
#include "core/Texts.hpp"
#include "engine/SceneObject.hpp"

namespace fuel::test {
namespace {

// 600 seconds at 180 a unit give three whole units, 40 to 43. The 60 seconds left over are
// dropped, because the stored moment becomes now.
TEST_F(FuelTest, TenMinutesAddThreeUnitsAndTheRestIsLost) {
    Start(40, FuelTextIn(-600));
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 43);
    EXPECT_EQ(Progress::gameEnergy().energy, 43);
    EXPECT_LT(SecondsSinceStoredRefill(), 1.0);
    EXPECT_EQ(GameEnergyLogic::NextFuelTimer(), "00:00");
    ASSERT_EQ(fake_.scheduled.size(), 1u);
    // The full moment is worked out from the units still missing: 50 - 43 = 7, at 180 seconds
    // each, or 1260 seconds.
    EXPECT_NEAR(fake_.scheduled[0].seconds, 7 * 180.0, 1.0);

    // The clock counts from the refill, not from the end of the third unit.
    AdvanceSeconds(170);
    // Had the spare 60 seconds been carried over, the next unit would have come after 120 seconds
    // and this would already read 44.
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 43);
    // Slightly less than ten of the 180 seconds remain, and the text shows whole seconds.
    EXPECT_EQ(GameEnergyLogic::NextFuelTimer(), "00:09");
    AdvanceSeconds(11);
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 44);
}

// An hour is worth twenty units, but the refill stops at the capacity of 50. Filling up by the
// clock neither schedules nor cancels anything. The listener is added before the start so that it
// cannot miss the refill, and it receives the new total, not the amount added.
TEST_F(FuelTest, AnHourAtFortyNineAddsOneUnitAndKeepsTheNotification) {
    std::vector<int> restored;
    const auto id = GameEnergyLogic::OnFuelRestored().Add([&](int e) { restored.push_back(e); });
    Start(49, FuelTextIn(-3600));
    Frames();
    // The listener writes to a local vector, so it has to go before the test returns.
    GameEnergyLogic::OnFuelRestored().Remove(id);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    EXPECT_TRUE(GameEnergyLogic::isEnergyFull());
    EXPECT_TRUE(fake_.scheduled.empty());
    EXPECT_TRUE(fake_.cancelled.empty());
    EXPECT_EQ(restored, std::vector<int>{50});
}

// A pack may pass the capacity where the clock may not: 40 + 30 = 70, which the barrel splits into
// 50 of volume and 20 above it. AddFuel returns the new total.
TEST_F(FuelTest, PackOverfillsTheTankAndStopsTheClock) {
    Start(40, FuelTextIn(-60));
    EXPECT_EQ(GameEnergyLogic::AddFuel(30), 70);
    EXPECT_FLOAT_EQ(GameEnergyLogic::instance().barrel().volume, 50.0f);
    EXPECT_FLOAT_EQ(GameEnergyLogic::instance().barrel().overVolume, 20.0f);
    EXPECT_TRUE(GameEnergyLogic::isEnergyFull());
    EXPECT_EQ(Progress::gameEnergy().energy, 70);
    const auto stored = Progress::gameEnergy().lastAddedDate;
    // An hour would be worth twenty units. While the tank is full the total and the stored moment
    // both stay as they are.
    AdvanceSeconds(3600);
    Frames(3);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 70);
    EXPECT_EQ(Progress::gameEnergy().lastAddedDate, stored);
    // A full tank has no notification due: the one of the pack was only cancelled.
    EXPECT_TRUE(RecordedFullTankNumbers().empty());
}

TEST_F(FuelTest, StartFromFullTankStartsTheClockAndSchedulesTheFullMoment) {
    // The old moment must not count once fuel is spent: three hours are worth sixty units and
    // would refill the tank at once. So a start from a full tank stores the present moment.
    Start(50, FuelTextIn(-3 * 3600));
    ASSERT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45);
    EXPECT_EQ(Progress::gameEnergy().energy, 45);
    EXPECT_LT(SecondsSinceStoredRefill(), 1.0);
    ASSERT_EQ(fake_.scheduled.size(), 1u);
    const FakeServices::Scheduled first = fake_.scheduled[0];  // a copy: later starts grow the list
    EXPECT_EQ(first.kind, GameEnergyLogic::kNotificationKind);
    EXPECT_EQ(first.title, "Brumblemaw");
    EXPECT_EQ(first.text, Texts::Get(GameEnergyLogic::kNotificationTextKey));
    // Five units are missing after one start, which makes 900 seconds.
    EXPECT_NEAR(first.seconds, 5 * 180.0, 1.0);
    EXPECT_EQ(RecordedFullTankNumbers(), std::vector<int>{first.number});

    // The next start replaces the notification: the old number is cancelled, one entry is left.
    AdvanceSeconds(60);
    Frames();
    ASSERT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_EQ(fake_.cancelled, std::vector<int>{first.number});
    ASSERT_EQ(fake_.scheduled.size(), 2u);
    // The tank is at 40, so ten units or 1800 seconds are missing. The 60 seconds already waited
    // for the current unit are kept, which leaves 1740: a start from a tank that is not full
    // leaves the clock running.
    EXPECT_NEAR(fake_.scheduled[1].seconds, 10 * 180.0 - 60.0, 1.0);
    EXPECT_EQ(RecordedFullTankNumbers(), std::vector<int>{fake_.scheduled[1].number});
    EXPECT_EQ(fake_.spent, (std::vector<int>{5, 5}));
}

// The record holds 20 and no moment, yet the tank reads 50 from the start on. The spend callback
// still gets the ordinary cost of 5, so whatever counts spent fuel goes on counting, although the
// total does not move.
TEST_F(FuelTest, InfiniteFuelFillsTheTankAndStartsTakeNothingButCount) {
    Start(20, "", true);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    EXPECT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    EXPECT_EQ(Progress::gameEnergy().energy, 50);
    EXPECT_EQ(fake_.spent, std::vector<int>{5});
    EXPECT_TRUE(fake_.scheduled.empty());
}

// Four units are one short of the cost. A refused start must leave the record alone and report
// nothing as spent.
TEST_F(FuelTest, NotEnoughFuelChangesNothing) {
    Start(4, FuelTextIn(-60));
    EXPECT_FALSE(GameEnergyLogic::isEnoughForRace());
    EXPECT_FALSE(GameEnergyLogic::GetFuelForRace());
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 4);
    EXPECT_EQ(Progress::gameEnergy().energy, 4);
    EXPECT_TRUE(fake_.spent.empty());
    EXPECT_TRUE(fake_.scheduled.empty());
}

// The stored text carries day, month and time but no year. Read in the current year, this moment
// would lie almost a year ahead; it has to be taken from the year before, which gives 600 seconds
// and three units.
TEST_F(FuelTest, RefillMomentOfDecemberCountsInJanuary) {
    // 2027-01-01 00:05 local time (two hours ahead of UTC); the refill was ten minutes before.
    SetUtc(1798761600 - records::test::kLocalOffsetSeconds + 300);
    Start(40, "31.12 23:55:00");
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 43);
    EXPECT_NEAR(GameEnergyLogic::GetTotalTime(), 600.0, 1.0);
}

// Without a year in the text, a moment one hour ahead could also be taken for one nearly a year
// old, and that would fill the tank.
TEST_F(FuelTest, ARefillMomentJustAheadAfterTheClockWentBackIsNoFullTank) {
    // 2026-01-01 14:00 local; the stored moment is an hour ahead (the clock was set back an hour).
    Start(40, "01.01 15:00:00");
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40) << "read as now, not as a year ago";
    AdvanceSeconds(181);
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 41) << "the refill clock runs from now";
}

TEST_F(FuelTest, UnreadableOrImpossibleRefillMomentCountsAsNow) {
    // The three texts fail in different ways: no date at all, a day that a common year lacks, and
    // a month that does not exist.
    for (const char* text : {"not a moment", "29.02 10:00:00", "31.13 10:00:00"}) {
        SCOPED_TRACE(text);
        Start(40, text);
        // The cases share one engine, and the logic left by the case before holds 41 units.
        GameEnergyLogic::Reset();  // reads the record just written
        Frames();
        EXPECT_EQ(GameEnergyLogic::GetEnergy(), 40);
        EXPECT_LT(GameEnergyLogic::GetTotalTime(), 1.0);
        AdvanceSeconds(181);
        Frames();
        EXPECT_EQ(GameEnergyLogic::GetEnergy(), 41);
    }
}

// An empty moment differs from an unreadable one: it fills the tank from 12 to 50 instead of
// counting as now.
TEST_F(FuelTest, FirstStartWithoutRefillMomentFillsTheTank) {
    Start(12, "");
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    EXPECT_EQ(Progress::gameEnergy().energy, 50);
}

// Only the number recorded under the full-tank name is cancelled and removed. Other notifications
// share the same list and must stay. This happens during the start itself, before any frame runs.
TEST_F(FuelTest, CreationWithFullTankCancelsTheRecordedNotification) {
    Progress::Notifications record;
    record.Add(7, GameEnergyLogic::notificationName);
    record.Add(9, "daily");
    Progress::notifications(record);
    Start(50, FuelTextIn(-60));
    EXPECT_EQ(fake_.cancelled, std::vector<int>{7});
    ASSERT_EQ(Progress::notifications().notifications.size(), 1u);
    EXPECT_EQ(Progress::notifications().notifications[0].name, "daily");
}

TEST_F(FuelTest, ResetReadsSettingsAndRecordAgain) {
    Start(30, FuelTextIn(-60));
    Frames();
    Progress::GameEnergy record = Progress::gameEnergy();
    record.energy = 20;
    Progress::gameEnergy(record);
    GameEnergyLogic::Reset();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 20);
    Frames(2);
    int objects = 0;
    // The list may hold empty entries, hence the check before the name is read. Exactly one fuel
    // object must be left after a reset, or two would refill the same tank.
    for (const auto& o : eng_.Objects()) objects += o && o->Name() == GameEnergyLogic::kObjectName;
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 20);
}

// With a capacity of zero an empty tank already counts as full, and with a cost of zero a start
// succeeds. Added fuel is still kept, all of it above the capacity.
TEST_F(FuelTest, EmptySettingsAssetGivesFreeStartsAndAnAlwaysFullTank) {
    // SetUp has already written the asset, so it must be removed before Start causes it to be
    // read.
    std::filesystem::remove(assets_.Path() / "settings" / "PriceConfigSettings.xml");
    Start(0, FuelTextIn(-3600));
    EXPECT_TRUE(GameEnergyLogic::isEnergyFull());
    EXPECT_EQ(GameEnergyLogic::GetRestoreTime(), 0.0f);
    EXPECT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_EQ(GameEnergyLogic::AddFuel(3), 3);
    Frames(3);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 3);
    EXPECT_TRUE(fake_.scheduled.empty());
    EXPECT_EQ(GameEnergyLogic::Values(), (std::vector<int>{0, 0, 0, 0}));
}

// No wait per unit means any elapsed time fills the tank, here one second. Spending then needs no
// notification either, since there is no later full moment to announce.
TEST_F(FuelTest, ZeroRefillTimeFillsTheTankAtOnce) {
    WriteSettings(50, 5, 0);
    Start(10, FuelTextIn(-1));
    Frames();
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    EXPECT_EQ(GameEnergyLogic::NextFuelTimer(), "00:00");
    EXPECT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_TRUE(fake_.scheduled.empty());
}

TEST_F(FuelTest, SettingsFillTheFuelConfig) {
    Start(10, FuelTextIn(-1));
    const GameEnergyLogic::GameEnergy& c = GameEnergyLogic::instance().energyConfig();
    EXPECT_EQ(c.maximum, 50);
    EXPECT_EQ(c.eachStart, 5);
    // The asset gives minutes and the logic works in seconds: 3 becomes 180.
    EXPECT_EQ(GameEnergyLogic::GetRestoreTime(), 180.0f);
    // The fixture's asset names the first pack alone; the other three keep their places in the
    // list as zeros.
    EXPECT_EQ(GameEnergyLogic::Values(), (std::vector<int>{30, 0, 0, 0}));
    EXPECT_EQ(GameEnergyLogic::Prices(), (std::vector<int>{12, 0, 0, 0}));
}

}  // namespace
}  // namespace fuel::test
