/*
 * Reads and writes timer moments kept as local date texts that do not say which pattern they were
 * written in. TimerFormats builds one table of patterns, and ParseTimerText uses the first entry
 * that MatchTimerFormat finds, so the order of the table decides how an ambiguous text is read.
 * TimerHasRunOut measures the time passed since such a text. WriteTimerText sends its culture's
 * text through the same reader before accepting it, so changing or reordering entries affects both
 * stored texts and new ones.
 */
#include "core/TimerFormats.hpp"

#include <algorithm>

#include "core/DateCulture.hpp"

namespace {

/// Entries 0 to 110: time parts joined by ":" (or the hour alone).
constexpr std::array<std::string_view, 111> kColonForms = {
    "MM/dd/yyyy h:mm:ss tt",      // 0
    "MM/dd/yyyy hh:mm:ss tt",     // 1
    "MM/dd/yyyy hh:mm:ss tt",     // 2
    "MM/dd/yyyy HH:mm:ss",        // 3
    "dd/MM/yyyy hh:mm:ss tt",     // 4
    "dd/MM/yyyy hh:mm:ss tt",     // 5
    "dd/MM/yyyy h:mm:ss tt",      // 6
    "dd/MM/yyyy HH:mm:ss",        // 7
    "MM/dd/yyyy H:mm:ss",         // 8
    "dd/MM/yyyy H:mm:ss",         // 9
    "yyyy-MM-dd HH:mm:ss",        // 10
    "yyyy-MM-dd H:mm:ss",         // 11
    "dd.MM.yyyy HH:mm:ss",        // 12
    "dd.MM.yyyy H:mm:ss",         // 13
    "d.M.yyyy HH:mm:ss",          // 14
    "d.M.yyyy H:mm:ss",           // 15
    "d.MM.yyyy HH:mm:ss",         // 16
    "d.MM.yyyy H:mm:ss",          // 17
    "dd.MM.yyyy hh:mm:ss tt",     // 18
    "dd.MM.yyyy h:mm:ss tt",      // 19
    "MM/dd/yyyy h:mm tt",         // 20
    "MM/dd/yyyy hh:mm tt",        // 21
    "MM/dd/yyyy HH:mm",           // 22
    "dd/MM/yyyy HH:mm",           // 23
    "yyyy-MM-dd HH:mm",           // 24
    "M/d/yyyy h:mm:ss tt",        // 25
    "M/d/yyyy h:mm tt",           // 26
    "M/d/yyyy hh:mm:ss tt",       // 27
    "M/d/yyyy H:mm:ss",           // 28
    "M/d/yyyy HH:mm:ss",          // 29
    "M/d/yyyy H:mm",              // 30
    "M/d/yyyy HH:mm",             // 31
    "M/d/yyyy hh tt",             // 32
    "M/d/yyyy h:mm:ss tt",        // 33
    "MM/d/yyyy h:mm:ss tt",       // 34
    "MM/d/yyyy h:mm:ss tt",       // 35
    "MM/d/yyyy HH:mm:ss",         // 36
    "MM/d/yyyy HH:mm:ss.ffffff",  // 37
    "M/dd/yyyy h:mm:ss tt",       // 38
    "M/dd/yyyy HH:mm:ss",         // 39
    "M/dd/yyyy h:mm:ss tt",       // 40
    "MM/d/yyyy HH:mm:ss",         // 41
    "M.d.yyyy h:mm:ss tt",        // 42
    "M.d.yyyy HH:mm:ss",          // 43
    "M.d.yyyy H:mm:ss",           // 44
    "MM.dd.yyyy h:mm:ss tt",      // 45
    "MM.dd.yyyy HH:mm:ss",        // 46
    "M.dd.yyyy HH:mm:ss",         // 47
    "MM.d.yyyy HH:mm:ss",         // 48
    "M.d.yyyy h:mm:ss tt",        // 49
    "MM.d.yyyy HH:mm:ss.ffffff",  // 50
    "d/M/yyyy h:mm:ss tt",        // 51
    "d/M/yyyy h:mm tt",           // 52
    "d/M/yyyy H:mm:ss",           // 53
    "d/M/yyyy HH:mm:ss",          // 54
    "d/M/yyyy H:mm",              // 55
    "d/M/yyyy HH:mm",             // 56
    "d/M/yyyy h:mm:ss tt",        // 57
    "dd/MM/yyyy h:mm tt",         // 58
    "dd/MM/yyyy h:mm tt",         // 59
    "dd/MM/yyyy H:mm",            // 60
    "dd/MM/yyyy HH:mm:ss",        // 61
    "dd/MM/yyyy H:mm:ss",         // 62
    "dd/MM/yyyy hh tt",           // 63
    "d/MM/yyyy h:mm:ss tt",       // 64
    "d/MM/yyyy H:mm:ss",          // 65
    "d/MM/yyyy HH:mm:ss",         // 66
    "d/MM/yyyy h:mm:ss tt",       // 67
    "d/MM/yyyy H:mm",             // 68
    "d/MM/yyyy HH:mm",            // 69
    "d/MM/yyyy HH:mm:ss",         // 70
    "d/MM/yyyy HH:mm:ss.ffffff",  // 71
    "yyyy-MM-dd h:mm:ss tt",      // 72
    "yyyy-MM-dd h:mm:ss tt",      // 73
    "yyyy-MM-dd HH:mm:ss",        // 74
    "yyyy-MM-dd HH",              // 75
    "dd.MM.yyyy H:mm",            // 76
    "dd.MM.yyyy HH:mm:ss",        // 77
    "d.M.yyyy HH:mm:ss",          // 78
    "d.M.yyyy HH:mm",             // 79
    "d.M.yyyy H:mm:ss",           // 80
    "d.MM.yyyy H:mm",             // 81
    "d.MM.yyyy HH:mm",            // 82
    "d.MM.yyyy HH:mm:ss",         // 83
    "d.MM.yyyy H:mm:ss",          // 84
    "d.MM.yyyy HH:mm:ss",         // 85
    "d.MM.yyyy HH:mm:ss.ffffff",  // 86
    "d.MM.yyyy HH:mm:ss ",        // 87
    "dd.MM.yyyy HH",              // 88
    "d.M.yyyy HH",                // 89
    "dd/MM/yyyy HH:mm:ss",        // 90
    "d/M/yyyy H:mm:ss",           // 91
    "d/M/yyyy H:mm:ss ",          // 92
    "d/M/yyyy HH:mm:ss ",         // 93
    "d/M/yyyy HH ",               // 94
    "dd/MM/yyyy HH:mm",           // 95
    "d/M/yyyy H:mm",              // 96
    "M/d/yyyy H:mm:ss",           // 97
    "M/d/yyyy h:mm:ss tt",        // 98
    "dd/MM/yyyy HH:mm:ss ",       // 99
    "dd/MM/yyyy H:mm:ss ",        // 100
    "dd.MM.yyyy H:mm:ss",         // 101
    "dd.MM.yyyy HH:mm:ss",        // 102
    "d.M.yyyy H:mm:ss",           // 103
    "dd.MM.yyyy HH:mm:ss ",       // 104
    "dd.MM.yyyy H:mm:ss ",        // 105
    "d.M.yyyy H:mm:ss ",          // 106
    "yyyy-MM-dd HH:mm",           // 107
    "yyyy-MM-dd HH:mm:ss",        // 108
    "dd.MM.yyyy HH:mm",           // 109
    "dd.MM.yyyy HH:mm",           // 110
};

/// Entries 111 to 130: day-first forms with "." in the time.
constexpr std::array<std::string_view, 20> kDotForms = {
    "d/M/yyyy H.mm.ss ",       // 111
    "d/M/yyyy H.mm.ss",        // 112
    "d/M/yyyy HH.mm.ss",       // 113
    "d/M/yyyy H.mm",           // 114
    "d/M/yyyy HH.mm.ss ",      // 115
    "d/M/yyyy H.mm ",          // 116
    "dd/MM/yyyy H.mm.ss",      // 117
    "dd/MM/yyyy HH.mm.ss",     // 118
    "dd/MM/yyyy H.mm",         // 119
    "dd/MM/yyyy HH.mm",        // 120
    "dd/MM/yyyy H.mm.ss ",     // 121
    "d/MM/yyyy H.mm.ss",       // 122
    "d/MM/yyyy HH.mm.ss",      // 123
    "d/MM/yyyy h.mm.ss tt",    // 124
    "dd/MM/yyyy HH.mm.ss ",    // 125
    "dd/MM/yyyy H.mm.ss ",     // 126
    "dd/MM/yyyy h.mm.ss tt",   // 127
    "d/M/yyyy h.mm.ss tt",     // 128
    "dd/MM/yyyy hh.mm.ss tt",  // 129
    "dd/MM/yyyy h.mm",         // 130
};

/// The first index of the half that repeats kColonForms with "." for ":".
constexpr std::size_t kDottedStart = kColonForms.size() + kDotForms.size();

/// Entries of the dotted half that do not follow the pattern.
constexpr std::array<std::pair<std::size_t, std::string_view>, 2> kDottedExceptions = {{
    {163, "dd.MM.yyyy hh:mm:ss"},
    {183, "dd/MM/yyyy HH.mm.ss"},
}};

// Lays the table out in three runs: entries 0 to 110 from kColonForms, 111 to 130 from kDotForms,
// and 131 to 241 as the dotted copies of the first run. Callers see these positions as the index
// MatchTimerFormat returns.
std::array<std::string, kTimerFormatCount> BuildTable() {
    // Stops the build when a list grows or shrinks without kTimerFormatCount following; otherwise
    // the copies could run past the table or leave empty patterns at its end.
    static_assert(kDottedStart + kColonForms.size() == kTimerFormatCount);
    std::array<std::string, kTimerFormatCount> table;
    std::copy(kColonForms.begin(), kColonForms.end(), table.begin());
    std::copy(kDotForms.begin(), kDotForms.end(), table.begin() + kColonForms.size());
    for (std::size_t i = 0; i < kColonForms.size(); ++i) {
        std::string dotted(kColonForms[i]);
        // Only ":" changes, so date separators stay: entry 12, "dd.MM.yyyy HH:mm:ss", gives entry
        // 143, "dd.MM.yyyy HH.mm.ss". A form without ":" is repeated as it is, as entry 75 is at
        // 206.
        std::replace(dotted.begin(), dotted.end(), ':', '.');
        table[kDottedStart + i] = std::move(dotted);
    }
    // Must follow the loop, which fills these two places as well. Entry 163 would otherwise repeat
    // entry 32, "M/d/yyyy hh tt", and entry 183 would be the dotted form of entry 52, "d/M/yyyy
    // h.mm tt".
    for (const auto& [index, form] : kDottedExceptions) table[index] = form;
    return table;
}

/// The moment cut to whole seconds, as timer texts keep it.
std::int64_t WholeSecondTicks(const DateTime& moment) {
    return moment.Ticks() - moment.FractionTicks();
}

}  // namespace

const std::array<std::string, kTimerFormatCount>& TimerFormats() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls do no building.
    static const std::array<std::string, kTimerFormatCount> table = BuildTable();
    return table;
}

// Tries the patterns in table order and returns the first that reads the whole text. "03/04/2024
// 10:20:30" stops at entry 3, month first, and means 4 March; "13/04/2024 10:20:30" has no month
// 13, so it goes on to entry 7, day first, and means 13 April. A pattern listed twice is only ever
// reported at its earlier index.
std::optional<std::size_t> MatchTimerFormat(std::string_view text) {
    const auto& table = TimerFormats();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (DateTime::ParseExact(text, table[i], DateTimeKind::Local)) return i;
    }
    return std::nullopt;
}

std::optional<DateTime> ParseTimerText(std::string_view text) {
    const auto index = MatchTimerFormat(text);
    if (!index) return std::nullopt;
    // Parses a second time because MatchTimerFormat hands back only the index; going through it
    // keeps the moment and the reported index in agreement.
    return DateTime::ParseExact(text, TimerFormats()[*index], DateTimeKind::Local);
}

bool TimerHasRunOut(std::string_view text, double lengthSeconds, const DateTime& nowLocal) {
    const auto moment = ParseTimerText(text);
    // A text that cannot be read, an empty one included, counts as run out, so a damaged timer
    // does not block the player. The comparison is strict: with a length of 3600, exactly 3600 s
    // is still running and 3601 s is over. A moment later than nowLocal gives negative seconds, so
    // a timer of zero or positive length is still running.
    return !moment || nowLocal.SecondsSince(*moment) > lengthSeconds;
}

// Prefers the culture's own text but keeps it only if the reader gets the same moment back. In a
// day-first culture, 4 March written as "04/03/2024 10:20:30" would be read by entry 3 as 3 April,
// so the invariant pattern is used; 13 March, "13/03/2024 10:20:30", reads back correctly and is
// kept.
std::string WriteTimerText(const DateTime& localMoment, const DateCulture& culture) {
    std::string text = GeneralDateTimeText(localMoment, culture);
    const auto readBack = ParseTimerText(text);
    // Compared in whole seconds, since a text without fractions could never equal a moment such as
    // 10:20:30.75, and the culture's text would then be rejected needlessly.
    if (readBack && readBack->Ticks() == WholeSecondTicks(localMoment)) return text;
    return localMoment.Format(kInvariantGeneralPattern);
}

std::string WriteTimerText(const DateTime& localMoment) {
    // Only writing depends on the culture; ParseTimerText takes none, so a stored text reads the
    // same after the player's culture changes.
    return WriteTimerText(localMoment, CurrentDateCulture());
}
