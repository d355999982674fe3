/*
 * Checks the short date texts against fixed moments: the day text, the fuel text that carries no
 * year, and the minutes and seconds left until a purchase. The readers and the countdown are
 * handed "now" where they need it, so most cases run without an engine. Only the last test builds
 * one, to show that the countdown follows its clock. Comparing two moments with == ignores their
 * kind, so the kind is checked on its own where it matters.
 */
#include "core/DateTexts.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "DateTestSupport.hpp"
#include "engine/Log.hpp"

namespace {

using datetest::At;

TEST(DateTexts, DayTextsWriteAndReadBack) {
    EXPECT_EQ(WriteDayText(At(2024, 5, 1, 23, 59, 59)), "2024.05.01");
    EXPECT_EQ(WriteDayText(DateTime::MinValue()), "0001.01.01");
    EXPECT_EQ(ReadDayText("2024.05.01"), At(2024, 5, 1));
    EXPECT_EQ(ReadDayText("0001.01.01"), DateTime::MinValue());
    EXPECT_EQ(ReadDayText("2024.05.01")->Kind(), DateTimeKind::Local);
    // The reader takes exactly four, two and two digits with dots between, and the date must
    // exist; a single trailing space is enough to refuse the text.
    for (const char* text :
         {"", "2024.5.1", "2024-05-01", "2024.02.30", "2024.05.01 ", "24.05.01", "01.05.2024"}) {
        EXPECT_FALSE(ReadDayText(text).has_value()) << text;
    }
}

TEST(DateTexts, FuelTextsWriteWithoutYear) {
    EXPECT_EQ(WriteFuelText(At(2024, 5, 1, 8, 3, 9)), "01.05 08:03:09");
    EXPECT_EQ(WriteFuelText(DateTime::MinValue()), "01.01 00:00:00");
    const DateTime now = At(2025, 7, 14, 10, 0, 0);
    // The year is lost in writing, so the reader needs now to put it back.
    EXPECT_EQ(ReadFuelText(WriteFuelText(now.AddMinutes(-10)), now), now.AddMinutes(-10));
}

TEST(DateTexts, FuelTextsReadIntoThePastOrAsNow) {
    // Keeps the expected warnings out of the test output. The loop below uses only EXPECT, so a
    // failed case still reaches the line that turns the echo on again.
    engine::Debug::SetEcho(false);
    struct Case {
        DateTime now;
        const char* text;
        DateTime expected;
        // Needed besides the expected moment, because a text equal to now also gives now, but
        // without a warning.
        bool takenAsNow;  // logged
    };
    const DateTime june = At(2025, 6, 10, 12, 0, 0);
    // The edge is exactly two days: read on 10 June 12:00:00, "12.06 12:00:00" becomes now, and
    // one second later it becomes 12 June of the year before. A moment that lies ahead is tried in
    // the next year too: from 30 December 12:00, "01.01 11:00:00" is 47 hours ahead and gives now.
    const Case cases[] = {
        {june, "01.06 08:00:00", At(2025, 6, 1, 8, 0, 0), false},
        {june, "10.06 12:00:00", june, false},
        // A moment after now was written last year (December read in January).
        {At(2025, 1, 5, 9, 0, 0), "28.12 23:00:00", At(2024, 12, 28, 23, 0, 0), false},
        {At(2026, 1, 1, 0, 10, 0), "31.12 23:50:00", At(2025, 12, 31, 23, 50, 0), false},
        // Up to two days ahead the clock went back (a time zone, daylight saving): now.
        {june, "10.06 12:00:01", june, true},
        {june, "10.06 13:00:00", june, true},
        {june, "12.06 12:00:00", june, true},
        {june, "12.06 12:00:01", At(2024, 6, 12, 12, 0, 1), false},
        // ...also when the moment ahead lies in the next year.
        {At(2025, 12, 31, 23, 50, 0), "01.01 00:30:00", At(2025, 12, 31, 23, 50, 0), true},
        {At(2025, 12, 30, 12, 0, 0), "01.01 11:00:00", At(2025, 12, 30, 12, 0, 0), true},
        {At(2025, 12, 29, 12, 0, 0), "01.01 13:00:00", At(2025, 1, 1, 13, 0, 0), false},
        {At(2024, 3, 1, 0, 0, 0), "29.02 10:00:00", At(2024, 2, 29, 10, 0, 0), false},
        // 29 February in a year without it, or in the future of a leap year whose previous year lacks it.
        {At(2025, 3, 1, 0, 0, 0), "29.02 10:00:00", At(2025, 3, 1, 0, 0, 0), true},
        {At(2024, 2, 10, 0, 0, 0), "29.02 10:00:00", At(2024, 2, 10, 0, 0, 0), true},
        // Nothing before year 1.
        {DateTime::MinValue(), "02.01 00:00:00", DateTime::MinValue(), true},
        {june, "", june, true},
        {june, "garbage", june, true},
        {june, "1.6 8:00:00", june, true},
        {june, "01.06.2025 08:00:00", june, true},
        {june, "32.01 08:00:00", june, true},
    };
    for (const Case& c : cases) {
        // The count is a running total, so only its growth during this case is compared.
        const int warningsBefore = engine::Debug::Count(engine::LogType::Warning);
        EXPECT_EQ(ReadFuelText(c.text, c.now), c.expected) << '"' << c.text << "\" at " << c.now.ToXml();
        EXPECT_EQ(engine::Debug::Count(engine::LogType::Warning) - warningsBefore, c.takenAsNow ? 1 : 0)
            << '"' << c.text << "\" at " << c.now.ToXml();
    }
    engine::Debug::SetEcho(true);
}

TEST(DateTexts, TimeToBuyCountsDownWithHoursDropped) {
    struct Case {
        double secondsPassed;
        int maxMins;
        const char* text;
    };
    // The time left is cut to whole seconds: 29.5 s into 10 minutes leaves 570.5 s, shown as
    // "09:30". It never goes below zero, and a start 60 s in the future adds a minute to the 5
    // allowed.
    const Case cases[] = {
        {20 * 60, 90, "10:00"},  // 70 minutes left, the hour dropped
        {0, 30, "30:00"},       {30, 10, "09:30"},  {29.5, 10, "09:30"},
        {599.5, 10, "00:00"},   {600, 10, "00:00"}, {601, 10, "00:00"},
        {0, 0, "00:00"},        {-60, 5, "06:00"},  {3599, 60, "00:01"},
    };
    const DateTime now = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    for (const Case& c : cases) {
        EXPECT_EQ(TimeToBuyText(now.AddSeconds(-c.secondsPassed), c.maxMins, now), c.text)
            << c.secondsPassed << " s of " << c.maxMins << " min";
    }
    EXPECT_EQ(TimeToBuyText(DateTime::MinValue(), 30, now), "00:00");
}

TEST(DateTexts, TimeToBuyFollowsTheEngineClock) {
    datetest::ClockedEngine eng(datetest::UtcMicros(2024, 5, 1, 12, 0, 0), 2 * 3600);
    const DateTime start = DateTime::UtcNow();
    EXPECT_EQ(TimeToBuyText(start, 15, DateTime::UtcNow()), "15:00");
    // 3660 frames of 1/60 s make 61 s, which takes 15:00 down to 13:59.
    for (int i = 0; i < 61 * 60; ++i) eng.Get().Frame(1.0 / 60.0);
    EXPECT_EQ(TimeToBuyText(start, 15, DateTime::UtcNow()), "13:59");
    eng.Clock().SetUtcMicros(datetest::UtcMicros(2024, 5, 1, 12, 15, 0));
    EXPECT_EQ(TimeToBuyText(start, 15, DateTime::UtcNow()), "00:00");
}

}  // namespace
