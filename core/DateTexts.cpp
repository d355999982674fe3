#include "core/DateTexts.hpp"

#include <string>

#include "engine/Log.hpp"

std::string WriteDayText(const DateTime& localMoment) {
    return localMoment.Format(kDayTextFormat);
}

std::optional<DateTime> ReadDayText(std::string_view text) {
    return DateTime::ParseExact(text, kDayTextFormat, DateTimeKind::Local);
}

std::string WriteFuelText(const DateTime& localMoment) {
    return localMoment.Format(kFuelTextFormat);
}

DateTime ReadFuelText(std::string_view text, const DateTime& nowLocal) {
    // The text has no year: read it with a year put in front.
    const auto inYear = [&](int year) -> std::optional<DateTime> {
        if (year < 1 || year > 9999) return std::nullopt;
        return DateTime::ParseExact(std::to_string(year) + ' ' + std::string(text),
                                    "yyyy " + std::string(kFuelTextFormat), DateTimeKind::Local);
    };
    const int year = nowLocal.Year();
    // A moment a little ahead of now comes from a clock set back or a change of time zone or of
    // daylight saving, not from last year; that holds across New Year too.
    const DateTime latestNear = nowLocal.AddDays(kFuelMomentDaysAhead);
    for (const auto& ahead : {inYear(year), inYear(year + 1)}) {
        if (ahead && *ahead > nowLocal && *ahead <= latestNear) {
            engine::Debug::LogWarning("Fuel refill moment \"" + std::string(text) +
                                      "\" lies ahead of now (the clock went back), taken as now");
            return nowLocal;
        }
    }
    auto moment = inYear(year);
    if (moment && *moment > nowLocal) moment = inYear(year - 1);
    if (!moment) {
        engine::Debug::LogWarning("Unreadable fuel refill moment \"" + std::string(text) +
                                  "\", taken as now");
        return nowLocal;
    }
    return *moment;
}

std::string TimeToBuyText(const DateTime& startUtc, int maxMins, const DateTime& nowUtc) {
    const std::int64_t lengthTicks = static_cast<std::int64_t>(maxMins) * DateTime::TicksPerMinute;
    const std::int64_t elapsedTicks = nowUtc.Ticks() - startUtc.Ticks();
    if (elapsedTicks >= lengthTicks) return "00:00";
    // The time left written as a time of day: hours fall away, seconds are cut.
    return DateTime(lengthTicks - elapsedTicks).Format("mm:ss");
}
