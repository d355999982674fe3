/*
 * Pins down the ordered table of timer formats and the functions that read stored timer text
 * through it. The table is laid out in three runs: 0 to 110 write times with ":" or as a bare
 * hour, 111 to 130 are day-first "/" dates with dotted times, and 131 to 241 mirror the first run
 * with ":" turned into ".", apart from two places. A text is read by the first entry that fits, so
 * the order decides what an ambiguous date means. The closing tests cover when a timer has run out
 * and how locale variables pick a culture.
 */
#include "core/TimerFormats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DateTestSupport.hpp"
#include "core/DateCulture.hpp"

namespace {

using datetest::At;

// Without a blank, find gives npos and the whole format comes back.
std::string DatePart(const std::string& format) {
    return format.substr(0, format.find(' '));
}
// Cuts at the first blank, so later ones stay in the result: "d/M/yyyy HH " gives "HH " and
// "M/d/yyyy hh tt" gives "hh tt".
std::string TimePart(const std::string& format) {
    return format.substr(format.find(' ') + 1);
}
// The empty check comes first because back() on an empty string is undefined.
bool EndsWithBlank(const std::string& format) {
    return !format.empty() && format.back() == ' ';
}
/// A time with "." between its parts (not a fraction after ":" seconds).
bool DotTime(const std::string& format) {
    const std::string time = TimePart(format);
    // Both conditions are needed: "HH:mm:ss.ffffff" has a "." but also ":", and a bare "HH " has
    // neither, so both are false.
    return time.find('.') != std::string::npos && time.find(':') == std::string::npos;
}
// Case matters: "M" is the month, "m" the minute. Year-first "yyyy-MM-dd" counts as not
// month-first.
bool MonthFirst(const std::string& format) {
    return format[0] == 'M';
}

/// Moments that tell day from month and 12-hour from 24-hour readings apart.
std::vector<DateTime> SampleMoments() {
    // 1 May and 5 January turn into each other when day and month are swapped, 25 December cannot
    // be swapped, and 6 June reads the same both ways. 0:30 and 12:00 are the hours where 12-hour
    // clocks show 12.
    return {At(2024, 5, 1, 15, 4, 5),     At(2024, 1, 5, 9, 7, 3),  At(2024, 11, 12, 0, 30, 0),
            At(2024, 12, 25, 18, 30, 59), At(2024, 6, 6, 12, 0, 0), At(2023, 10, 31, 23, 59, 1)};
}

TEST(TimerFormats, EntriesNamedByIndex) {
    const auto& table = TimerFormats();
    // 111 + 20 + 111 entries. It must be an ASSERT, since the lookups below index the table
    // without a bounds check.
    ASSERT_EQ(table.size(), 242u);
    struct Named {
        std::size_t index;
        const char* format;
    };
    // Several rows are mirror pairs 131 apart, such as 37 and 168 or 86 and 217. Entry 163 is an
    // exception: it stands opposite the bare hour of entry 32 yet holds a ":" time. Equal
    // neighbours such as 1 and 2 are part of the expected table, so removing a duplicate would
    // shift the later indices.
    const Named named[] = {
        {0, "MM/dd/yyyy h:mm:ss tt"},
        {1, "MM/dd/yyyy hh:mm:ss tt"},
        {2, "MM/dd/yyyy hh:mm:ss tt"},
        {4, "dd/MM/yyyy hh:mm:ss tt"},
        {5, "dd/MM/yyyy hh:mm:ss tt"},
        {12, "dd.MM.yyyy HH:mm:ss"},
        {25, "M/d/yyyy h:mm:ss tt"},
        {26, "M/d/yyyy h:mm tt"},
        {32, "M/d/yyyy hh tt"},
        {37, "MM/d/yyyy HH:mm:ss.ffffff"},
        {50, "MM.d.yyyy HH:mm:ss.ffffff"},
        {71, "d/MM/yyyy HH:mm:ss.ffffff"},
        {86, "d.MM.yyyy HH:mm:ss.ffffff"},
        {92, "d/M/yyyy H:mm:ss "},
        {94, "d/M/yyyy HH "},
        {109, "dd.MM.yyyy HH:mm"},
        {111, "d/M/yyyy H.mm.ss "},
        {130, "dd/MM/yyyy h.mm"},
        {163, "dd.MM.yyyy hh:mm:ss"},
        {168, "MM/d/yyyy HH.mm.ss.ffffff"},
        {181, "MM.d.yyyy HH.mm.ss.ffffff"},
        {183, "dd/MM/yyyy HH.mm.ss"},
        {202, "d/MM/yyyy HH.mm.ss.ffffff"},
        {217, "d.MM.yyyy HH.mm.ss.ffffff"},
        {241, "dd.MM.yyyy HH.mm"},
    };
    for (const Named& n : named) EXPECT_EQ(table[n.index], n.format) << "entry " << n.index;
}

TEST(TimerFormats, HalvesFollowTheirRules) {
    const auto& table = TimerFormats();
    int hourOnly = 0;
    for (std::size_t i = 0; i <= 110; ++i) {
        const std::string time = TimePart(table[i]);
        // A first-run time without ":" must be a bare hour, so a "." there would mean a dotted
        // time in the wrong run. The count comes before the skip below, so entry 32 is included in
        // the six.
        if (time.find(':') == std::string::npos) {
            ++hourOnly;
            EXPECT_EQ(time.find('.'), std::string::npos) << i;
        }
        // The mirror rule does not hold for these two: 163 is "dd.MM.yyyy hh:mm:ss" and 183 is
        // "dd/MM/yyyy HH.mm.ss".
        if (i == 32 || i == 52) continue;
        std::string dotted = table[i];
        // Changes ":" alone, so the dots of dates and fractions stay: entry 37, "MM/d/yyyy
        // HH:mm:ss.ffffff", becomes "MM/d/yyyy HH.mm.ss.ffffff" at 168. A bare-hour entry has
        // nothing to replace and is expected again unchanged.
        std::replace(dotted.begin(), dotted.end(), ':', '.');
        EXPECT_EQ(table[131 + i], dotted) << "entry " << 131 + i;
    }
    EXPECT_EQ(hourOnly, 6);
    for (std::size_t i = 111; i <= 130; ++i) {
        const std::string date = DatePart(table[i]);
        EXPECT_TRUE(date[0] == 'd' && date.find('/') != std::string::npos) << i;
        EXPECT_NE(TimePart(table[i]).find('.'), std::string::npos) << i;
        EXPECT_EQ(table[i].find(':'), std::string::npos) << i;
    }
    // Checked both ways: no entry may use a date shape outside this set, and the final comparison
    // fails if one of the fifteen goes unused.
    const std::set<std::string> shapes = {"d/M/yyyy",  "dd/MM/yyyy", "dd.MM.yyyy", "d.M.yyyy",  "MM/dd/yyyy",
                                          "M/d/yyyy",  "M.d.yyyy",   "yyyy-MM-dd", "d.MM.yyyy", "MM.dd.yyyy",
                                          "M/dd/yyyy", "MM/d/yyyy",  "M.dd.yyyy",  "MM.d.yyyy", "d/MM/yyyy"};
    std::set<std::string> used;
    for (const std::string& format : table) {
        EXPECT_TRUE(shapes.count(DatePart(format))) << format;
        // A second blank between date and time would show up here as the first character of the
        // time.
        EXPECT_NE(TimePart(format).front(), ' ') << format;
        used.insert(DatePart(format));
    }
    EXPECT_EQ(used, shapes);
}

TEST(TimerFormats, RepeatBlankAndFractionCounts) {
    const auto& table = TimerFormats();
    std::set<std::string> seen;
    int repeats = 0;
    std::vector<std::size_t> blanks;
    std::vector<std::size_t> fractions;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // insert reports false for a format seen earlier, so the first copy is not counted. 90
        // repeats among 242 entries leave 152 different formats.
        repeats += seen.insert(table[i]).second ? 0 : 1;
        if (EndsWithBlank(table[i])) blanks.push_back(i);
        if (table[i].find("ffffff") != std::string::npos) fractions.push_back(i);
    }
    EXPECT_EQ(repeats, 90);
    // Nine indices in the first run return 131 higher, from 87 and 218 to 106 and 237; the six
    // between them belong to the middle run.
    EXPECT_EQ(blanks, (std::vector<std::size_t>{87,  92,  93,  94,  99,  100, 104, 105, 106, 111, 115, 116,
                                                121, 125, 126, 218, 223, 224, 225, 230, 231, 235, 236, 237}));
    EXPECT_EQ(fractions, (std::vector<std::size_t>{37, 50, 71, 86, 168, 181, 202, 217}));
}

TEST(TimerFormats, TextsMatchTheirFirstEntry) {
    struct Case {
        const char* text;
        std::size_t index;
        DateTime moment;
    };
    // Texts that fit several entries show the order at work. "05/01/2024 03:04:05 AM" also fits
    // entry 1, but the single "h" of entry 0 accepts two digits and comes first. "01.05.2024
    // 15:04" stops at 76, before the equally fitting 109, and its dotted counterpart lands on 207,
    // which is 76 + 131. The fraction .250000 is 2,500,000 ticks of 100 ns.
    const Case cases[] = {
        {"05/01/2024 3:04:05 PM", 0, At(2024, 5, 1, 15, 4, 5)},
        {"05/01/2024 03:04:05 AM", 0, At(2024, 5, 1, 3, 4, 5)},
        {"25.12.2024 18:30:00", 12, At(2024, 12, 25, 18, 30)},
        {"05.06.2024 18:30:00", 12, At(2024, 6, 5, 18, 30)},
        {"5/1/2024 3:04:05 PM", 25, At(2024, 5, 1, 15, 4, 5)},
        {"5/1/2024 3:04 PM", 26, At(2024, 5, 1, 15, 4)},
        {"5/1/2024 03 PM", 32, At(2024, 5, 1, 15)},
        {"1/5/2024 15 ", 94, At(2024, 5, 1, 15)},
        {"01.05.2024 15:04", 76, At(2024, 5, 1, 15, 4)},
        {"1/5/2024 15.04.05 ", 111, At(2024, 5, 1, 15, 4, 5)},
        {"01.05.2024 3.04", 207, At(2024, 5, 1, 3, 4)},
        {"1.05.2024 15:04:05.250000", 86, *DateTime::FromParts(2024, 5, 1, 15, 4, 5, 2'500'000)},
        {"0001-01-01 00:00:00", 10, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchTimerFormat(c.text), c.index) << c.text;
        const auto moment = ParseTimerText(c.text);
        ASSERT_TRUE(moment.has_value()) << c.text;
        EXPECT_EQ(moment->Ticks(), c.moment.Ticks()) << c.text;
        EXPECT_EQ(moment->Kind(), DateTimeKind::Local);
    }
}

TEST(TimerFormats, UnreadableTextsAreNoMoment) {
    // Blanks are neither trimmed nor merged: a leading, doubled or surplus trailing one makes the
    // text unreadable. "31.02.2024 10:00:00" has a known shape but names a day that does not
    // exist.
    for (const char* text :
         {"", "0", "soon", "13/13/2024 10:00:00", " 5/1/2024 3:04:05 PM", "5/1/2024  3:04:05 PM",
          "5/1/2024 3:04:05 PM  ", "2024/05/01 15:04:05", "5-1-2024 15:04:05", "31.02.2024 10:00:00",
          "5/1/2024 3:04:05 XM", "5/1/2024 3:04:05 PM!"}) {
        EXPECT_EQ(MatchTimerFormat(text), std::nullopt) << '"' << text << '"';
        EXPECT_FALSE(ParseTimerText(text).has_value());
    }
}

TEST(TimerFormats, FirstOfMayWrittenMonthFirstIsNeverTheFifthOfJanuary) {
    // Every 12-hour month-first text of the first of May, with and without leading zeros.
    for (const char* date : {"5/1/2024", "05/01/2024", "5/01/2024", "05/1/2024"}) {
        // Five times for four spellings of the date give 20 texts. Moving a day-first "/" entry
        // with a matching 12-hour time ahead of the month-first ones would turn them into 5
        // January.
        for (const char* time : {"3:04:05 PM", "03:04:05 PM", "3:04 PM", "03:04 PM", "03 PM"}) {
            const std::string text = std::string(date) + " " + time;
            const auto moment = ParseTimerText(text);
            ASSERT_TRUE(moment.has_value()) << text;
            EXPECT_EQ(moment->Month(), 5) << text;
            EXPECT_EQ(moment->Day(), 1) << text;
            EXPECT_EQ(moment->Hour(), 15) << text;
        }
    }
}

TEST(TimerFormats, DotTimesMatchOnlyTheSecondHalfAndBlanksOnlyBlankEntries) {
    const auto& table = TimerFormats();
    for (const std::string& format : table) {
        for (const DateTime& moment : SampleMoments()) {
            const std::string text = moment.Format(format);
            // The entry found need not be the one that wrote the text, since an earlier one may
            // fit too. What must agree is the trailing blank and, for dotted times, the kind of
            // time.
            const auto index = MatchTimerFormat(text);
            ASSERT_TRUE(index.has_value()) << text;
            EXPECT_EQ(EndsWithBlank(table[*index]), EndsWithBlank(format)) << text;
            if (DotTime(format)) {
                // 111 is where dotted times begin. The bound alone is not enough, because later
                // entries include bare hours and the ":" time at 163, hence the second check.
                EXPECT_GE(*index, 111u) << text << " matched " << table[*index];
                EXPECT_TRUE(DotTime(table[*index])) << text << " matched " << table[*index];
            }
        }
    }
}

TEST(TimerFormats, ReadingOrderFavoursMonthFirstForSlashAndDayFirstForDot) {
    // Texts with ":" times read back exactly when written month-first with "/" or day-first with
    // "." (the forms devices write); the fraction forms keep their fixed places and are left out.
    const auto& table = TimerFormats();
    for (std::size_t i = 0; i <= 110; ++i) {
        const std::string& format = table[i];
        const std::string date = DatePart(format);
        const bool slashMonthFirst = date.find('/') != std::string::npos && MonthFirst(date);
        const bool dotDayFirst = date.find('.') != std::string::npos && !MonthFirst(date);
        // Skips "d/M" and "M.d" dates, whose low days may be read the other way round, and
        // "yyyy-MM-dd", which has neither separator.
        if ((!slashMonthFirst && !dotDayFirst) || format.find('f') != std::string::npos) continue;
        for (const DateTime& moment : SampleMoments()) {
            const std::string text = moment.Format(format);
            const auto read = ParseTimerText(text);
            ASSERT_TRUE(read.has_value()) << text;
            // Compares with the text read by its own format, not with the sample, because a format
            // may drop parts: 15:04:05 written as "h:mm tt" can give back no more than 15:04:00.
            EXPECT_EQ(read->Ticks(), DateTime::ParseExact(text, format)->Ticks())
                << text << " (entry " << i << ") matched " << table[*MatchTimerFormat(text)];
        }
    }
}

TEST(TimerFormats, TimersRunOutAfterTheirLengthOrWhenUnreadable) {
    // The clock starts 30 seconds before the UTC year ends, so the minute that follows crosses
    // into 2025.
    datetest::ClockedEngine eng(datetest::UtcMicros(2024, 12, 31, 23, 59, 30), 3 * 3600);
    const std::string text = WriteTimerText(DateTime::Now(), *SupportedDateCultures().begin());
    EXPECT_FALSE(TimerHasRunOut(text, 60.0, DateTime::Now()));
    for (int i = 0; i < 60 * 60; ++i) eng.Get().Frame(1.0 / 60.0);
    EXPECT_FALSE(TimerHasRunOut(text, 60.0, DateTime::Now()));  // just under the length: still running
    // Takes the elapsed time to about 60.25 s, well past any rounding in the sum of 3600 frames.
    eng.Get().Frame(0.25);
    EXPECT_TRUE(TimerHasRunOut(text, 60.0, DateTime::Now()));
    // Text that cannot be read counts as run out whatever the length, here even 1e12 seconds.
    for (const char* stored : {"", "0", "not a date"})
        EXPECT_TRUE(TimerHasRunOut(stored, 1e12, DateTime::Now()));
    // The earliest moment counts as long past: year 1 lies some 6.4e10 seconds back, far more than
    // the 1e9 allowed.
    EXPECT_TRUE(TimerHasRunOut(WriteTimerText(DateTime::MinValue()), 1e9, DateTime::Now()));
}

TEST(TimerFormats, LocaleChoosesTheCulture) {
    struct Case {
        const char* locale;
        const char* culture;
    };
    // Encoding and "@" suffixes do not affect the choice. A region without its own culture falls
    // to one of the same language (fr_CA to fr-FR, pt_PT to pt-BR), and an unknown language, "C",
    // "POSIX" or an empty name gives en-US.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"ru_RU", "ru-RU"},       {"fr", "fr-FR"},    {"fr_CA.UTF-8", "fr-FR"},
        {"pt_PT", "pt-BR"},       {"en_GB.UTF-8", "en-GB"}, {"en_AU", "en-US"}, {"ja_JP.eucJP", "ja-JP"},
        {"tr_TR@lira", "tr-TR"},  {"C", "en-US"},           {"POSIX", "en-US"}, {"", "en-US"},
        {"xx_YY", "en-US"},       {"C.UTF-8", "en-US"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateCultureForLocale(c.locale).name, c.culture) << c.locale;
}

TEST(TimerFormats, CurrentCultureFollowsLocaleVariablesInOrder) {
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string and is restored differently.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv may become invalid once the
        // environment is changed.
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        unsetenv(name);
    }
    EXPECT_EQ(CurrentDateCulture().name, "en-US");
    // The variables are set from weakest to strongest while the earlier ones stay in place, so
    // each new result shows LC_ALL beating LC_TIME and LC_TIME beating LANG. It also shows that
    // the culture is not fixed by the first call.
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(CurrentDateCulture().name, "ru-RU");
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    EXPECT_EQ(CurrentDateCulture().name, "de-DE");
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(CurrentDateCulture().name, "en-GB");
    EXPECT_EQ(WriteTimerText(At(2024, 12, 25, 18, 30)), "25/12/2024 18:30:00");
    // The environment belongs to the whole process, so leftovers would change the default culture
    // for later tests. The checks above are EXPECTs, which do not return early and skip this.
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

}  // namespace
