#pragma once
// The fixed table of 242 formats that timer texts are read with, and the reading and writing of
// those texts. Timer texts hold local moments in whatever culture the device used when they were
// written; reading tries the formats in order and the first whole match wins.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.hpp"

struct DateCulture;

/// Number of entries in the timer-format table.
inline constexpr std::size_t kTimerFormatCount = 242;

/// The table, built once on first use. Entries 0 to 110 have ":" in the time; 111 to 130 are
/// day-first forms with "." in the time; 131 to 241 repeat 0 to 110 with "." for ":" (two entries
/// excepted). With "/" in the date, month-first forms come before the day-first ones that match
/// the same text; with "." in the date, day-first forms come first.
const std::array<std::string, kTimerFormatCount>& TimerFormats();

/// Index of the first entry that reads the whole text, or nothing.
std::optional<std::size_t> MatchTimerFormat(std::string_view text);

/// The local moment a timer text holds, by the first matching entry; nothing when none matches.
std::optional<DateTime> ParseTimerText(std::string_view text);

/// True when more than `lengthSeconds` have passed from the text's moment to `nowLocal`. A text
/// that holds no moment (never set, "0", damaged) counts as run out.
bool TimerHasRunOut(std::string_view text, double lengthSeconds, const DateTime& nowLocal);

/// The culture-neutral form timer texts fall back to: "M/d/yyyy h:mm:ss tt", read month-first.
inline constexpr std::string_view kInvariantGeneralPattern = "M/d/yyyy h:mm:ss tt";

/// A local moment as a timer text: the culture's general date-and-time text when the table reads
/// it back to the same second, else the invariant form, so a day-first text is never read back as
/// another day.
std::string WriteTimerText(const DateTime& localMoment, const DateCulture& culture);

/// The same in the device's culture.
std::string WriteTimerText(const DateTime& localMoment);
