// The daily bonus window on the game's clock: which day it offers after how long, what a reward
// pays (day 5's drill gun or its rubies), that a reward is paid once however often the buttons are
// pressed, the reminder, and closing without a reward.

#include <string>

#include "engine/platform/Input.hpp"
#include "meta/DailyView.hpp"
#include "meta/GalleryFixture.hpp"
#include "meta/GalleryRules.hpp"
#include "services/ServiceFakes.hpp"

namespace gallery::test {
namespace {

// Sets the time of the last reward and the length of the streak in the record, loads the window's
// scene and checks what it offers, pays and writes back. OpenAfter must come first in each round,
// because the window settles the offered day when it opens. The buttons, or the window's own
// methods, then change the rubies, the streak, the flag for a bonus that is due and the reminder
// list, and the tests read these from Progress.
class DailyBonusTest : public GalleryTest {
protected:
    /// The window opened `elapsed` seconds after the last reward, with the streak `dayEnded`.
    void OpenAfter(double elapsed, int dayEnded) {
        // A negative value puts the last reward in the future: -3600 means it was taken an hour
        // from now, as after the clock was set back.
        Progress::levels().TakeDate = DateTime::Now().AddSeconds(-elapsed);
        Progress::levels().dayEnded = dayEnded;
        // Cleared first, so that a true value afterwards can only come from the window.
        Progress::shop().NeedForDB = false;
        eng_.Scenes().Load(DailyView::kScene);
        Step(2);
        ASSERT_NE(Window(), nullptr);
    }
    // The search includes inactive objects, because the tests still ask for the window after it
    // has closed and switched itself off.
    DailyView* Window() const { return eng_.FindObjectOfType<DailyView>(true); }
    /// The day whose take button shows, 0 for none.
    int Offered() const {
        for (int d = 1; d <= 6; ++d) {
            if (Shown("Day" + std::to_string(d) + "ButOk")) return d;
        }
        return 0;
    }
    // Counts the entries instead of looking for one, so that a second reminder added beside the
    // first shows up as 2.
    int Reminders() const {
        int n = 0;
        for (const auto& entry : Progress::notifications().notifications) n += entry.name == "daily" ? 1 : 0;
        return n;
    }
};

TEST_F(DailyBonusTest, ADayIsOfferedAfterADayAndTheStreakBreaksAfterTwo) {
    struct Case {
        double elapsed;
        int streak;
        int offered;  // the day, 0 for none
        int streakAfter;
    };
    // The limits are 86400 and 172800 seconds. With a streak of 2, one second under a day offers
    // nothing, a full day offers day 3, and two full days reset the streak to 0 and offer day 1. A
    // streak of 0 gets day 1 whatever the time, while a reward dated in the future offers nothing
    // and keeps the streak.
    for (const Case c :
         {Case{86399, 2, 0, 2}, Case{86400, 2, 3, 2}, Case{172799, 2, 3, 2}, Case{172800, 2, 1, 0},
          Case{-3600, 2, 0, 2}, Case{-3600, 0, 1, 0}, Case{100, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " s after a reward, streak " << c.streak);
        OpenAfter(c.elapsed, c.streak);
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(Progress::levels().dayEnded, c.streakAfter);
        EXPECT_EQ(Progress::shop().NeedForDB, c.offered != 0);
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ(Shown("Day" + std::to_string(d) + "YesterdayOk"), d <= c.streakAfter) << "day " << d;
        // The window stands open even in the cases that offer no day.
        EXPECT_EQ(Game::p_currentState, State::OpenWindow);
    }
}

TEST_F(DailyBonusTest, TakingPaysOnceSchedulesOneReminderAndCloses) {
    Progress::shop().currency = 10;
    // 90000 seconds are 25 hours, safely between one day and two, so the streak of 2 continues
    // with day 3.
    OpenAfter(90000, 2);
    ASSERT_EQ(Offered(), 3);
    EXPECT_EQ(TextOf("Day3TodayBack/amount"), "300");
    Tap("Day3ButOk");
    Tap("Day3ButOk");
    // Called directly, since pressing the button again is only one way to a second payment. The
    // balance stays at 10 + 300.
    Window()->x2(300);
    EXPECT_EQ(Progress::shop().currency, 310) << "one reward, whatever is pressed after";
    EXPECT_EQ(Progress::levels().dayEnded, 3);
    EXPECT_FALSE(Progress::shop().NeedForDB);
    EXPECT_LT(DateTime::Now().SecondsSince(Progress::levels().TakeDate), 1.0);
    EXPECT_EQ(Reminders(), 1);
    // Gives the closing clip time to finish; only then is the window inactive and the game back in
    // the menu.
    Step(40);
    EXPECT_FALSE(Window()->Owner().ActiveSelf()) << "closed after its clip";
    EXPECT_EQ(Game::p_currentState, State::Menu);
    EXPECT_TRUE(eng_.Scenes().IsLoaded(DailyView::kScene)) << "the scene stays";

    // The next day's reward replaces the reminder.
    OpenAfter(90000, 3);
    Tap("Day4ButOk");
    EXPECT_EQ(Reminders(), 1);
    // Day 4 adds 400 to the 310 from before.
    EXPECT_EQ(Progress::shop().currency, 710);
}

TEST_F(DailyBonusTest, DayFiveGivesTheDrillOrAThousandRubiesMore) {
    for (const bool drill : {false, true}) {
        SCOPED_TRACE(drill ? "with the drill" : "without the drill");
        Progress::shop().currency = 0;
        Progress::shop().BuyedDrill = drill;
        OpenAfter(90000, 4);
        ASSERT_EQ(Offered(), 5);
        EXPECT_TRUE(Shown("Day5GoldPanel"));
        Tap("Day5ButOk");
        // The drill can be given only once, so a player who has it already gets kDrillRubies on
        // top of the day's money.
        EXPECT_EQ(Progress::shop().currency, Window()->MoneyDay5 + (drill ? gallery_rules::kDrillRubies : 0));
        EXPECT_TRUE(Progress::shop().BuyedDrill);
        EXPECT_EQ(Progress::levels().dayEnded, 5);
    }
    EXPECT_EQ(Window()->MoneyDay5, 500) << "from data/settings/DailyBonus.xml";
}

TEST_F(DailyBonusTest, FromDaySixTheLastDayRepeatsAndDoublingPaysTwice) {
    Progress::shop().currency = 0;
    OpenAfter(90000, 7);
    // The streak of 7 would lead to day 8, but the offer stops at day 6.
    ASSERT_EQ(Offered(), 6);
    EXPECT_FALSE(Shown("Day5Panel"));
    EXPECT_TRUE(Shown("Day6Panel"));
    EXPECT_TRUE(Shown("Day4YesterdayOk"));
    EXPECT_FALSE(Shown("Day6ButOkx2")) << "the doubling buttons stay hidden";
    // Doubling pays the day's 600 twice, which gives 1200. The Take() that follows must add
    // nothing, since the reward is already spent.
    Window()->x2(Window()->moneyNum);
    Window()->Take();
    EXPECT_EQ(Progress::shop().currency, 1200);
    // The streak goes on counting past the last day, from 7 to 8, although the offer stays at day
    // 6.
    EXPECT_EQ(Progress::levels().dayEnded, 8);
}

TEST_F(DailyBonusTest, EscapeClosesWithoutAReward) {
    OpenAfter(90000, 1);
    PressKey(engine::Key::Escape);
    Step(40);
    EXPECT_FALSE(Window()->Owner().ActiveSelf());
    EXPECT_EQ(Progress::shop().currency, 0);
    // Closing leaves the streak as it was, so the same day is still to be taken.
    EXPECT_EQ(Progress::levels().dayEnded, 1);
    EXPECT_TRUE(Progress::shop().NeedForDB) << "due at the next visit";
    EXPECT_EQ(Reminders(), 0);
}

}  // namespace
}  // namespace gallery::test
