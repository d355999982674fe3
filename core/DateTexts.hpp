#pragma once
// The fixed-format moment texts of the saved records: calendar days ("yyyy.MM.dd"), the fuel
// refill moment ("dd.MM HH:mm:ss", no year) and the gadget craft countdown.

#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.hpp"

/// Form of retention days and days in game.
inline constexpr std::string_view kDayTextFormat = "yyyy.MM.dd";
/// Form of the fuel refill moment.
inline constexpr std::string_view kFuelTextFormat = "dd.MM HH:mm:ss";

/// The moment's date as "yyyy.MM.dd".
std::string WriteDayText(const DateTime& localMoment);
/// The local date a "yyyy.MM.dd" text holds, or nothing.
std::optional<DateTime> ReadDayText(std::string_view text);

/// The moment as "dd.MM HH:mm:ss".
std::string WriteFuelText(const DateTime& localMoment);
/// A refill moment at most this many days ahead of now is taken as now.
inline constexpr double kFuelMomentDaysAhead = 2.0;

/// The local moment a "dd.MM HH:mm:ss" text holds, in the year of `nowLocal`. A moment at most
/// kFuelMomentDaysAhead ahead of `nowLocal` (in this year or, just before New Year, the next) is
/// taken as `nowLocal`: the clock went back. One further ahead was written last year (in December,
/// read in January). A text that does not read, or names a day its year lacks (29 February), gives
/// `nowLocal`, so the refill clock restarts rather than jumping.
DateTime ReadFuelText(std::string_view text, const DateTime& nowLocal);

/// Countdown of a craft started at `startUtc` lasting `maxMins` minutes, seen at `nowUtc`: "mm:ss"
/// of the time left with whole hours dropped, or "00:00" once it is over.
std::string TimeToBuyText(const DateTime& startUtc, int maxMins, const DateTime& nowUtc);
