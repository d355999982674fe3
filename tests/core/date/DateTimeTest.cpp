/*
 * Pins down the calendar arithmetic, the clock conversions and the text forms of DateTime. A
 * moment is a count of 100-nanosecond ticks from 1 January of year 1 plus a kind (UTC, local or
 * unspecified), and == compares the ticks alone, so tests that care about the kind check it
 * separately. Tests that need the current time or a local offset first build an engine on a manual
 * clock, since both come from that clock; the rest run without one.
 */
#include "core/DateTime.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DateTestSupport.hpp"

namespace {

using datetest::At;

// Walks the whole calendar with a plain day counter as the reference and checks both directions,
// parts to ticks and ticks to parts. ASSERT ends the walk at the first wrong day, which would
// otherwise be followed by a failure for nearly every later one.
TEST(DateTime, EveryDayOfTheCalendarMapsToConsecutiveTicks) {
    std::int64_t day = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int d = 1; d <= DateTime::DaysInMonth(year, month); ++d, ++day) {
                const DateTime moment(day * DateTime::TicksPerDay);
                ASSERT_EQ(DateTime::FromParts(year, month, d)->Ticks(), moment.Ticks())
                    << year << "-" << month;
                ASSERT_EQ(moment.Year(), year);
                ASSERT_EQ(moment.Month(), month);
                ASSERT_EQ(moment.Day(), d);
            }
        }
    }
    // After the loop the counter holds the number of days, 3,652,059, so this product is the first
    // tick past 31 December 9999 and the last valid tick is one less.
    EXPECT_EQ(day * DateTime::TicksPerDay - 1, DateTime::MaxTicks);
}

TEST(DateTime, PartsAreValidated) {
    struct Case {
        int year, month, day, hour, minute, second;
        bool valid;
    };
    // Covers both sides of each limit: 1900 is no leap year but 2000 is, years run from 1 to 9999,
    // and neither 24:00 nor a 60th second is accepted.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, true},  {2023, 2, 29, 0, 0, 0, false}, {1900, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},  {2024, 13, 1, 0, 0, 0, false}, {2024, 0, 1, 0, 0, 0, false},
        {2024, 4, 31, 0, 0, 0, false}, {2024, 1, 0, 0, 0, 0, false},  {0, 1, 1, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, false}, {1, 1, 1, 0, 0, 0, true},      {9999, 12, 31, 23, 59, 59, true},
        {2024, 1, 1, 24, 0, 0, false}, {2024, 1, 1, 0, 60, 0, false}, {2024, 1, 1, 0, 0, 60, false},
        {2024, 1, 1, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto moment = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ASSERT_EQ(moment.has_value(), c.valid) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        // A refused date has no parts to read, so the checks below would dereference an empty
        // optional.
        if (!moment) continue;
        EXPECT_EQ(moment->Hour(), c.hour);
        EXPECT_EQ(moment->Minute(), c.minute);
        EXPECT_EQ(moment->Second(), c.second);
    }
    // The fraction must stay below one second; a full second of ticks is refused, not carried into
    // the seconds.
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTime::TicksPerSecond).has_value());
}

TEST(DateTime, KnownMomentsAndWeekdays) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
    // Weekdays are numbered with Monday as 1, Wednesday as 3 and Friday as 5.
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), 1);  // Monday
    EXPECT_EQ(At(2024, 5, 1).DayOfWeek(), 3);        // Wednesday
    EXPECT_EQ(At(9999, 12, 31).DayOfWeek(), 5);      // Friday
    EXPECT_EQ(DateTime::FromUnixMicros(0, DateTimeKind::Utc).Ticks(), At(1970, 1, 1).Ticks());
    // The moment is local, yet no offset is applied: the count runs straight from the ticks of 1
    // January 1970.
    EXPECT_EQ(At(1970, 1, 2).UnixMicros(), 86'400'000'000LL);
    const DateTime precise = *DateTime::FromParts(2024, 5, 1, 15, 4, 5, 1'234'567);
    EXPECT_EQ(precise.FractionTicks(), 1'234'567);
    EXPECT_EQ(precise.Date(), At(2024, 5, 1));
}

TEST(DateTime, ArithmeticCrossesBoundariesAndClampsAtTheEnds) {
    EXPECT_EQ(At(2024, 12, 31, 23, 30).AddMinutes(90), At(2025, 1, 1, 1, 0));
    EXPECT_EQ(At(2024, 3, 1).AddDays(-1), At(2024, 2, 29));
    // Half a second before midnight is 23:59:59.5 on the day before, so the fraction is 5,000,000
    // of the 10,000,000 ticks in a second.
    EXPECT_EQ(At(2024, 3, 1).AddSeconds(-0.5).FractionTicks(), 5'000'000);
    EXPECT_DOUBLE_EQ(At(2024, 1, 2).SecondsSince(At(2024, 1, 1)), 86'400.0);
    EXPECT_DOUBLE_EQ(At(2024, 1, 1).SecondsSince(At(2024, 1, 2)), -86'400.0);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::MaxTicks);
    // 1e12 days are about 8.6e23 ticks, far beyond a 64-bit integer, so the clamp must take effect
    // before the sum is turned into one.
    EXPECT_EQ(DateTime::MinValue().AddDays(1e12).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(1).Kind(), DateTimeKind::Local);
}

TEST(DateTime, ClockGivesNowAndConvertsByItsOffset) {
    // 22:30 UTC with an offset of two hours is 00:30 on the next local day, so mixing up Now and
    // UtcNow shows in the date as well as in the hour.
    datetest::ClockedEngine eng(datetest::UtcMicros(2024, 5, 1, 22, 30), 2 * 3600);
    EXPECT_EQ(DateTime::UtcNow(), At(2024, 5, 1, 22, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), At(2024, 5, 2, 0, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), At(2024, 5, 2));
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime::Now());
    // Unspecified moments count as local when made universal and as universal when made local.
    const DateTime plain = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(plain.ToUniversalTime(), At(2024, 5, 1, 10));
    EXPECT_EQ(plain.ToLocalTime(), At(2024, 5, 1, 14));
    // The minimum value stays the minimum when the offset would carry it below year 1.
    EXPECT_EQ(DateTime::MinValue().WithKind(DateTimeKind::Local).ToUniversalTime().Ticks(), 0);

    // 120 frames of 0.25 s are exactly 30 s, as a quarter has no rounding error in binary.
    for (int i = 0; i < 120; ++i) eng.Get().Frame(0.25);
    EXPECT_EQ(DateTime::Now(), At(2024, 5, 2, 0, 30, 30));
}

TEST(DateTime, XmlTextsWriteAndReadBack) {
    datetest::ClockedEngine eng(datetest::UtcMicros(2024, 5, 1), 2 * 3600);
    struct Case {
        DateTime moment;
        const char* xml;
    };
    // The ending carries the kind: "Z" for UTC, an offset for local, nothing for unspecified.
    // Trailing zeros of the fraction are dropped, so 5,000,000 ticks write ".5" and 10 ticks write
    // ".000001", and a zero fraction leaves out the point too.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {At(2024, 5, 1, 15, 4, 5, DateTimeKind::Utc), "2024-05-01T15:04:05Z"},
        {At(2024, 5, 1, 15, 4, 5, DateTimeKind::Local), "2024-05-01T15:04:05+02:00"},
        {*DateTime::FromParts(2024, 5, 1, 15, 4, 5, 1'234'567, DateTimeKind::Utc),
         "2024-05-01T15:04:05.1234567Z"},
        {*DateTime::FromParts(2024, 5, 1, 15, 4, 5, 5'000'000), "2024-05-01T15:04:05.5"},
        {*DateTime::FromParts(2024, 5, 1, 15, 4, 5, 10, DateTimeKind::Local),
         "2024-05-01T15:04:05.000001+02:00"},
        {DateTime::MinValue().WithKind(DateTimeKind::Utc), "0001-01-01T00:00:00Z"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.moment.ToXml(), c.xml);
        const auto back = DateTime::FromXml(c.xml);
        ASSERT_TRUE(back.has_value()) << c.xml;
        // Ticks and kind are compared one by one, because == would accept a moment that came back
        // with another kind.
        EXPECT_EQ(back->Ticks(), c.moment.Ticks()) << c.xml;
        EXPECT_EQ(back->Kind(), c.moment.Kind()) << c.xml;
    }
}

TEST(DateTime, XmlOffsetsOtherThanTheDevicesAreReadAsLocalTime) {
    // The offset is -05:30, so 12:00 at +02:00 is 10:00 UTC and 04:30 on this device. The offset
    // in the text is used up in the conversion and not kept.
    datetest::ClockedEngine eng(datetest::UtcMicros(2024, 5, 1), -(5 * 3600 + 30 * 60));
    EXPECT_EQ(At(2024, 5, 1, 12).ToXml(), "2024-05-01T12:00:00-05:30");
    const auto moment = DateTime::FromXml("2024-05-01T12:00:00+02:00");
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(moment->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*moment, At(2024, 5, 1, 4, 30));
}

TEST(DateTime, ALocalMomentReadsBackToItselfWhateverTheZonesOffset) {
    // XML offsets are whole minutes within 14 hours: other offsets write the nearest one and move the
    // clock time to match.
    struct Case {
        std::int64_t offsetSeconds;
        const char* xml;
    };
    // With -3:30:52 the nearest whole minute is -03:31, eight seconds further from UTC, so the
    // clock time is written eight seconds earlier, as 11:59:52.15. Both still name 15:30:52.15
    // UTC. With a full day the offset is held at 14 hours and the clock time moves by the other
    // ten.
    const Case cases[] = {
        {5 * 3600 + 45 * 60, "2024-05-01T12:00:00.15+05:45"},
        {-(3 * 3600 + 30 * 60 + 52), "2024-05-01T11:59:52.15-03:31"},  // a local mean time of old
        {-(3 * 3600 + 30 * 60 + 29), "2024-05-01T12:00:29.15-03:30"},
        {30, "2024-05-01T12:00:30.15+00:01"},
        {86400, "2024-05-01T02:00:00.15+14:00"},  // a test clock a day ahead
        {-86400, "2024-05-01T22:00:00.15-14:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetSeconds);
        datetest::ClockedEngine eng(datetest::UtcMicros(2024, 5, 1), c.offsetSeconds);
        const DateTime moment = *DateTime::FromParts(2024, 5, 1, 12, 0, 0, 1'500'000, DateTimeKind::Local);
        std::string xml = moment.ToXml();
        EXPECT_EQ(xml, c.xml);
        // Repeats the round trip, since an error of a few seconds in each pass would add up every
        // time a stored moment is loaded and saved again.
        for (int cycle = 0; cycle < 3; ++cycle) {
            const auto back = DateTime::FromXml(xml);
            ASSERT_TRUE(back.has_value()) << xml;
            EXPECT_EQ(back->Ticks(), moment.Ticks()) << xml;
            EXPECT_EQ(back->Kind(), DateTimeKind::Local);
            xml = back->ToXml();
        }
    }
}

TEST(DateTime, BrokenXmlTextsAreNoMoment) {
    // Each text breaks one rule of the form: the "T" must be there, a fraction has one to seven
    // digits, an offset has two-digit hours and a colon, and nothing may stand before or after the
    // moment.
    for (const char* text :
         {"", "0", "2024-05-01", "2024-05-01 15:04:05", "2024-13-01T00:00:00", "2023-02-29T00:00:00",
          "0000-01-01T00:00:00", "2024-05-01T15:04:05.", "2024-05-01T15:04:05.12345678",
          "2024-05-01T15:04:05+2:00", "2024-05-01T15:04:05+0200", "2024-05-01T15:04:05Zx",
          "2024-05-01T15:04:05 ", " 2024-05-01T15:04:05", "2024-05-01T25:04:05Z"}) {
        EXPECT_FALSE(DateTime::FromXml(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTime, CustomFormatsWrite) {
    const DateTime moment = *DateTime::FromParts(2024, 5, 1, 15, 4, 5, 1'234'567);
    struct Case {
        const char* format;
        const char* text;
    };
    // A single letter writes no leading zero and a double one does. "ffffff" cuts the fraction
    // without rounding: 1,234,567 ticks give 123456. Letters that form no known field, such as
    // "yy" and "ddd", are copied as they stand.
    const Case cases[] = {
        {"M/d/yyyy h:mm:ss tt", "5/1/2024 3:04:05 PM"},
        {"MM/dd/yyyy hh:mm:ss tt", "05/01/2024 03:04:05 PM"},
        {"dd.MM.yyyy HH:mm:ss", "01.05.2024 15:04:05"},
        {"H.mm.ss.ffffff", "15.04.05.123456"},
        {"yyyy-MM-ddTHH:mm", "2024-05-01T15:04"},
        {"d/M/yyyy HH ", "1/5/2024 15 "},
        {"yy ddd", "yy ddd"},
    };
    for (const Case& c : cases) EXPECT_EQ(moment.Format(c.format), c.text) << c.format;
    // On the 12-hour clock hour 0 is written as 12 AM, and noon as 12 PM.
    EXPECT_EQ(DateTime::MinValue().Format("M/d/yyyy h:mm:ss tt"), "1/1/0001 12:00:00 AM");
    EXPECT_EQ(At(2024, 5, 1, 12).Format("h tt"), "12 PM");
}

TEST(DateTime, CustomFormatsReadStrictly) {
    struct Case {
        const char* text;
        const char* format;
        std::optional<DateTime> moment;
    };
    // A single "M" or "d" reads one or two digits, while "MM", "mm" and "ffffff" want exactly as
    // many as they have letters. Hours before "tt" run from 1 to 12, so 0 and 13 are refused, and
    // 12 AM becomes hour 0. Spaces must match one for one, at the ends as well. Six fraction
    // digits leave the last tick digit at zero: .123456 reads as 1,234,560 ticks.
    const Case cases[] = {
        {"5/1/2024 3:04:05 PM", "M/d/yyyy h:mm:ss tt", At(2024, 5, 1, 15, 4, 5)},
        {"05/01/2024 3:04:05 pm", "M/d/yyyy h:mm:ss tt", At(2024, 5, 1, 15, 4, 5)},
        {"5/1/2024 3:04:05 PM", "MM/dd/yyyy h:mm:ss tt", std::nullopt},
        {"12/1/2024 12:00:00 AM", "M/d/yyyy h:mm:ss tt", At(2024, 12, 1, 0)},
        {"12/1/2024 12:00:00 PM", "M/d/yyyy h:mm:ss tt", At(2024, 12, 1, 12)},
        {"12/1/2024 13:00:00 PM", "M/d/yyyy h:mm:ss tt", std::nullopt},
        {"12/1/2024 0:00:00 AM", "M/d/yyyy h:mm:ss tt", std::nullopt},
        {"01.12.2024 12:30:00", "dd.MM.yyyy hh:mm:ss", At(2024, 12, 1, 12, 30)},
        {"31.12.2024 23:59:59", "dd.MM.yyyy HH:mm:ss", At(2024, 12, 31, 23, 59, 59)},
        {"31.12.2024 24:00:00", "dd.MM.yyyy HH:mm:ss", std::nullopt},
        {"30.02.2024 10:00:00", "dd.MM.yyyy HH:mm:ss", std::nullopt},
        {"1/5/2024 15 ", "d/M/yyyy HH ", At(2024, 5, 1, 15)},
        {"1/5/2024 15", "d/M/yyyy HH ", std::nullopt},
        {"1/5/2024 15 ", "d/M/yyyy HH", std::nullopt},
        {" 1/5/2024 15", "d/M/yyyy HH", std::nullopt},
        {"1/5/2024  15", "d/M/yyyy HH", std::nullopt},
        {"1/5/24 15", "d/M/yyyy HH", std::nullopt},
        {"1/5/2024 15:04:05.123456", "d/M/yyyy HH:mm:ss.ffffff",
         *DateTime::FromParts(2024, 5, 1, 15, 4, 5, 1'234'560)},
        {"1/5/2024 15:04:05.12345", "d/M/yyyy HH:mm:ss.ffffff", std::nullopt},
        {"1/5/2024 15:04:05", "d/M/yyyy HH:mm:ss.ffffff", std::nullopt},
        {"1/5/2024 15:04", "d/M/yyyy HH:mm:ss", std::nullopt},
        {"1/5/2024 15:4", "d/M/yyyy HH:mm", std::nullopt},
        {"", "d/M/yyyy HH:mm", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto moment = DateTime::ParseExact(c.text, c.format, DateTimeKind::Local);
        // ASSERT, not EXPECT: the checks below dereference the expected moment whenever parsing
        // succeeded, so both must agree first.
        ASSERT_EQ(moment.has_value(), c.moment.has_value()) << '"' << c.text << "\" with " << c.format;
        if (moment) {
            EXPECT_EQ(moment->Ticks(), c.moment->Ticks()) << c.text;
            EXPECT_EQ(moment->Kind(), DateTimeKind::Local);
        }
    }
}

}  // namespace
