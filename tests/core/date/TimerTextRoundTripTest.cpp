/*
 * Checks that a moment written as timer text reads back as the same moment, to the second, in
 * every supported culture. WriteTimerText starts from the culture's own date and time form and
 * keeps it if the table reads it back correctly; otherwise it writes the invariant month-first
 * 12-hour form. ParseTimerText is given no culture, so the text alone must settle which number is
 * the day. The last test skips the fallback to show which cultures the table can read directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateTestSupport.hpp"
#include "core/DateCulture.hpp"
#include "core/TimerFormats.hpp"

namespace {

using datetest::At;

// The name check catches a silent fall back to en-US, which would let a test pass for the wrong
// culture. It is an EXPECT because ASSERT cannot be used in a function that returns a value.
const DateCulture& Culture(std::string_view name) {
    const DateCulture& culture = DateCultureForLocale(name);
    EXPECT_EQ(culture.name, name);
    return culture;
}

TEST(TimerTextRoundTrip, EverySupportedCultureReadsBackTheSameMoment) {
    // Mixes dates that change when day and month are swapped (5 January, 1 May), the 12-hour edges
    // at midnight and noon, a leap day, and the first and last years that four digits can hold.
    const std::vector<DateTime> moments = {
        DateTime::MinValue(),        At(2024, 1, 5, 9, 7, 3),    At(2024, 5, 1, 15, 4, 5),
        At(2024, 3, 13, 0, 0, 0),    At(2024, 11, 12, 12, 0, 0), At(2024, 6, 6, 23, 59, 59),
        At(2024, 12, 25, 18, 30, 0), At(2024, 2, 29, 0, 30, 0),  At(9999, 12, 31, 23, 59, 59),
    };
    for (const DateCulture& culture : SupportedDateCultures()) {
        for (const DateTime& moment : moments) {
            const std::string text = WriteTimerText(moment, culture);
            const auto read = ParseTimerText(text);
            ASSERT_TRUE(read.has_value()) << culture.name << ": \"" << text << '"';
            EXPECT_EQ(read->Ticks(), moment.Ticks()) << culture.name << ": \"" << text << '"';
        }
    }
}

TEST(TimerTextRoundTrip, EveryDayOfALeapYearAtSeveralHours) {
    for (const DateCulture& culture : SupportedDateCultures()) {
        // Ends when adding a day reaches 2025, after 366 days.
        for (DateTime day = At(2024, 1, 1); day.Year() == 2024; day = day.AddDays(1)) {
            // Hours on both sides of the AM/PM changes, where 0 and 12 are both written as 12.
            // Each gets 7 minutes and 9 seconds added, so 13 becomes 13:07:09.
            for (const int hour : {0, 1, 11, 12, 13, 23}) {
                const DateTime moment = day.AddSeconds(hour * 3600 + 7 * 60 + 9);
                const std::string text = WriteTimerText(moment, culture);
                const auto read = ParseTimerText(text);
                // One ASSERT covers both conditions, so a broken culture stops at its first bad
                // text instead of reporting up to 2196 of them.
                ASSERT_TRUE(read.has_value() && read->Ticks() == moment.Ticks())
                    << culture.name << ": \"" << text << '"';
            }
        }
    }
}

TEST(TimerTextRoundTrip, FractionsOfASecondAreDropped) {
    // One tick short of the next second: rounding would give 15:04:06, while cutting off gives the
    // 15:04:05 expected below. de-DE keeps its own form for this day and en-GB needs the invariant
    // one, so both ways of writing are covered.
    const DateTime moment = *DateTime::FromParts(2024, 5, 1, 15, 4, 5, 9'999'999, DateTimeKind::Local);
    EXPECT_EQ(ParseTimerText(WriteTimerText(moment, Culture("de-DE"))), At(2024, 5, 1, 15, 4, 5));
    EXPECT_EQ(ParseTimerText(WriteTimerText(moment, Culture("en-GB"))), At(2024, 5, 1, 15, 4, 5));
}

TEST(TimerTextRoundTrip, CultureFormIsKeptWhenItReadsBackElseInvariant) {
    struct Case {
        const char* culture;
        DateTime moment;
        const char* text;
    };
    // For fr-FR, 12 March would be "12/03/2024", which reads as 3 December, so "3/12/2024 12:00:00
    // AM" is written. Equal day and month are the exception among low days: 06/06 and 01/01 mean
    // the same date either way, so it-IT and pt-BR keep their form there.
    const Case cases[] = {
        {"en-US", At(2024, 1, 5, 9, 7, 3), "1/5/2024 9:07:03 AM"},
        {"en-US", DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
        {"de-DE", At(2024, 1, 5, 9, 7, 3), "05.01.2024 09:07:03"},
        {"de-DE", DateTime::MinValue(), "01.01.0001 00:00:00"},
        {"ru-RU", At(2024, 1, 5, 9, 7, 3), "05.01.2024 9:07:03"},
        {"tr-TR", At(2024, 1, 5, 9, 7, 3), "5.01.2024 09:07:03"},
        {"uk-UA", At(2024, 12, 25, 18, 30, 0), "25.12.2024 18:30:00"},
        {"pl-PL", At(2024, 2, 3, 4, 5, 6), "03.02.2024 04:05:06"},
        {"sv-SE", At(2024, 1, 5, 9, 7, 3), "2024-01-05 09:07:03"},
        // Day-first with "/": a day above 12 cannot be read month-first and keeps the culture's form;
        // a lower day would read as another date, so the invariant form is written.
        {"en-GB", At(2024, 12, 25, 18, 30, 0), "25/12/2024 18:30:00"},
        {"en-GB", At(2024, 1, 5, 9, 7, 3), "1/5/2024 9:07:03 AM"},
        {"fr-FR", At(2024, 3, 13, 0, 0, 0), "13/03/2024 00:00:00"},
        {"fr-FR", At(2024, 3, 12, 0, 0, 0), "3/12/2024 12:00:00 AM"},
        {"es-ES", At(2024, 5, 31, 7, 0, 0), "31/05/2024 7:00:00"},
        {"it-IT", At(2024, 6, 6, 6, 6, 6), "06/06/2024 06:06:06"},
        {"pt-BR", DateTime::MinValue(), "01/01/0001 00:00:00"},
        {"pt-BR", At(2024, 2, 1, 0, 0, 0), "2/1/2024 12:00:00 AM"},
        // Forms the table cannot read at all always fall back.
        {"ja-JP", At(2024, 12, 25, 18, 30, 0), "12/25/2024 6:30:00 PM"},
        {"ja-JP", DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
        {"nl-NL", At(2024, 12, 25, 18, 30, 0), "12/25/2024 6:30:00 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteTimerText(c.moment, Culture(c.culture)), c.text) << c.culture;
}

TEST(TimerTextRoundTrip, CultureTextsOfUnambiguousDaysAreReadableByTheTable) {
    // The device text itself (without the fallback) reads back for every culture whose date shape
    // the table knows, once the day cannot be taken for a month.
    const DateTime moment = At(2024, 12, 25, 18, 30, 5);
    for (const DateCulture& culture : SupportedDateCultures()) {
        // These two must fail to read, so adding their date shapes to the table means changing
        // this line, and also the fallback rows in the test above.
        const bool known = culture.name != "ja-JP" && culture.name != "nl-NL";
        const auto read = ParseTimerText(GeneralDateTimeText(moment, culture));
        EXPECT_EQ(read.has_value(), known) << culture.name;
        if (read) {
            EXPECT_EQ(*read, moment) << culture.name;
        }
    }
}

}  // namespace
