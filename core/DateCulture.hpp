#pragma once
// The device cultures whose general date-and-time text ("G") the game writes, chosen from the
// system locale.

#include <span>
#include <string>
#include <string_view>

#include "core/DateTime.hpp"

/// A culture's name and its general date-and-time pattern (custom format letters of DateTime).
struct DateCulture {
    std::string_view name;
    std::string_view generalPattern;
};

/// Every supported culture; the first is en-US, the default.
std::span<const DateCulture> SupportedDateCultures();

/// The culture for a POSIX locale name ("de_DE.UTF-8", "ru_RU", "fr", "C"): exact language and
/// region first, then the first culture of the language, else en-US.
const DateCulture& DateCultureForLocale(std::string_view locale);

/// The device culture, from LC_ALL, LC_TIME or LANG (the first that is set), en-US by default.
const DateCulture& CurrentDateCulture();

/// The moment as the culture's general date-and-time text, as written (no round-trip check).
std::string GeneralDateTimeText(const DateTime& moment, const DateCulture& culture);
