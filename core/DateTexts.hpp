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
/// The local moment a "dd.MM HH:mm:ss" text holds, in the year of `nowLocal`, or the year before
/// when it would lie after `nowLocal` (written in December, read in January). A text that does not
/// read, or names a day its year lacks (29 February), gives `nowLocal`, so the refill clock
/// restarts rather than jumping.
DateTime ReadFuelText(std::string_view text, const DateTime& nowLocal);

/// Countdown of a craft started at `startUtc` lasting `maxMins` minutes, seen at `nowUtc`: "mm:ss"
/// of the time left with whole hours dropped, or "00:00" once it is over.
std::string TimeToBuyText(const DateTime& startUtc, int maxMins, const DateTime& nowUtc);
