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
    // The text has no year: read it with the year of now put in front.
    const auto inYear = [&](int year) {
        return DateTime::ParseExact(std::to_string(year) + ' ' + std::string(text),
                                    "yyyy " + std::string(kFuelTextFormat), DateTimeKind::Local);
    };
    auto moment = inYear(nowLocal.Year());
    if (moment && *moment > nowLocal)
        moment = nowLocal.Year() > 1 ? inYear(nowLocal.Year() - 1) : std::nullopt;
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
