/*
 * Keeps a moment as one count of ticks since 0001-01-01 plus a kind, and works out year, month,
 * day and clock time from that count when asked. Format and ParseExact both split their pattern
 * with NextToken, so a letter means the same in writing and in reading; the XML texts are built on
 * these two. Local time depends on the active clock, which gives offsets for universal moments, so
 * converting from local time takes two lookups. Arithmetic that leaves the supported range stops
 * at its ends, while parts or texts that make no valid date give an empty optional.
 */
#include "core/DateTime.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/Engine.hpp"

namespace {

// Entry m - 1 holds the days before month m, and the last entry the length of the year.
// DaysInMonth subtracts neighbouring entries, so all 13 are needed.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
/// XML dates carry zone offsets of at most 14 hours either way.
constexpr std::int64_t kMaxXmlOffsetMinutes = 14 * 60;

struct CivilDate {
    int year;
    int month;
    int day;
};

/// Days from 0001-01-01 to the given valid date.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // The month is used as an index without a check, so callers must have validated the date.
    const auto& table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t y = year - 1;
    // Whole years first, with their leap days, then the days within the year. For 1970-01-01, y is
    // 1969 and the sum is 718685 + 492 - 19 + 4 = 719162.
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Undoes DaysFromCivil by taking off 400-, 100-, 4- and 1-year blocks in turn.
CivilDate CivilFromDays(std::int64_t days) {
    std::int64_t n = days;
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last day of a 400-year block would otherwise count as a fifth century: day 146096
    // divided by 36524 is 4. Held at 3, it goes on to come out as 0400-12-31.
    const std::int64_t y100 = std::min<std::int64_t>(n / kDaysPer100Years, 3);
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    // The same limit for the 366th day of a leap year, where 1460 / 365 would give 4.
    const std::int64_t y1 = std::min<std::int64_t>(n / 365, 3);
    n -= y1 * 365;
    const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const auto& table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // `n` is now the day of the year counted from 0. It is below the table's last entry, so the
    // search ends at month 12 at the latest.
    int month = 1;
    while (n >= table[month]) ++month;
    return {year, month, static_cast<int>(n - table[month - 1] + 1)};
}

/// The engine's clock, or the system's when no engine runs (command-line tools).
const engine::Clock& ActiveClock() {
    // Static because the function hands out a reference that must stay valid after it returns.
    static const engine::SystemClock systemClock;
    if (engine::Engine::Exists()) return engine::Engine::Get().GetClock();
    return systemClock;
}

/// Microseconds since 1970 of a tick count read as a universal time.
std::int64_t TicksToUnixMicros(std::int64_t ticks) {
    // Ticks smaller than a microsecond are lost in the division.
    return (ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerMicrosecond;
}

/// Offset of local time in ticks at a universal moment.
std::int64_t OffsetTicksAtUtc(std::int64_t utcTicks) {
    return ActiveClock().LocalOffsetSeconds(TicksToUnixMicros(utcTicks)) * DateTime::TicksPerSecond;
}

/// Offset of local time in ticks at a local moment: guessed at the moment read as UTC, then
/// refined once so a moment near a daylight-saving change takes the offset in force there.
std::int64_t OffsetTicksAtLocal(std::int64_t localTicks) {
    // Example: clocks go from +1 h to +2 h at 01:00 UTC. Local 01:30 on that day is first looked
    // up as 01:30 UTC and gets +2 h; the second lookup, at 23:30 UTC the day before, gives the
    // right +1 h.
    const std::int64_t guess = OffsetTicksAtUtc(localTicks);
    return OffsetTicksAtUtc(localTicks - guess);
}

// Pads with zeros up to `width`; a longer value is written in full, not cut.
std::string Digits(std::int64_t value, int width) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    return buffer;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// One element of a custom format: a field letter repeated `count` times, or a run of `count`
/// literal characters.
struct Token {
    // For a literal, the character itself.
    char letter;
    int count;
    bool literal;
};

/// The token starting at `pos`; advances `pos` past it. A run of one character that is no field
/// ("yy", "ddd", "/") stands for itself.
Token NextToken(std::string_view format, std::size_t& pos) {
    // Needs `pos` inside the format. "HH:mm" gives H twice, a literal ":" and m twice. Letter case
    // counts: M is the month and m the minute, and the T of the XML pattern is a literal.
    const char c = format[pos];
    std::size_t end = pos;
    while (end < format.size() && format[end] == c) ++end;
    const int run = static_cast<int>(end - pos);
    const bool twoDigitField =
        (c == 'd' || c == 'M' || c == 'h' || c == 'H' || c == 'm' || c == 's') && run <= 2;
    const bool field =
        twoDigitField || (c == 'y' && run == 4) || (c == 'f' && run <= 7) || (c == 't' && run == 2);
    pos = end;
    return {c, run, !field};
}

/// Reads `min` to `max` digits at `pos`, as many as there are.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int min, int max) {
    // Callers ask for at most seven digits, so the value fits an int. When there are too few
    // digits, `pos` has still moved past those found, so a caller must give up on the text rather
    // than try again from there.
    int value = 0;
    int count = 0;
    while (count < max && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < min) return std::nullopt;
    return value;
}

bool MatchesDesignator(std::string_view text, std::size_t pos, std::string_view designator) {
    // `pos` must not lie beyond the end of the text, or this unsigned subtraction would wrap
    // around.
    if (text.size() - pos < designator.size()) return false;
    for (std::size_t i = 0; i < designator.size(); ++i) {
        const char a = text[pos + i];
        // Only the text is raised to upper case, so "pm" matches "PM" but the designator passed in
        // must be upper case already.
        const char upper = (a >= 'a' && a <= 'z') ? static_cast<char>(a - 'a' + 'A') : a;
        if (upper != designator[i]) return false;
    }
    return true;
}

/// The parts a custom format reads; absent parts stay at their defaults (0001-01-01 00:00:00).
struct ParsedParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // In ticks, whatever number of digits the format reads.
    std::int64_t fraction = 0;
    bool twelveHour = false;
    int designator = -1;  // 0 AM, 1 PM, -1 none
};

// Reads one field and stores it without a range check: month 13 passes here and is refused later
// by FromParts.
bool ReadField(const Token& token, std::string_view text, std::size_t& pos, ParsedParts& parts) {
    if (token.letter == 't') {
        for (int i = 0; i < 2; ++i) {
            if (MatchesDesignator(text, pos, i == 0 ? "AM" : "PM")) {
                parts.designator = i;
                pos += 2;
                return true;
            }
        }
        return false;
    }
    if (token.letter == 'f') {
        const auto value = ReadNumber(text, pos, token.count, token.count);
        if (!value) return false;
        // Scales the digits read to seven places: "123" read with "fff" becomes 1230000 ticks.
        std::int64_t scale = 1;
        for (int i = token.count; i < 7; ++i) scale *= 10;
        parts.fraction = *value * scale;
        return true;
    }
    // A single letter takes one or two digits and a double letter exactly two, so "d" reads both
    // "5" and "15" while "dd" refuses "5".
    const int minDigits = token.letter == 'y' ? 4 : token.count;
    const int maxDigits = token.letter == 'y' ? 4 : 2;
    const auto value = ReadNumber(text, pos, minDigits, maxDigits);
    if (!value) return false;
    switch (token.letter) {
        case 'y':
            parts.year = *value;
            break;
        case 'M':
            parts.month = *value;
            break;
        case 'd':
            parts.day = *value;
            break;
        case 'h':
            parts.hour = *value;
            parts.twelveHour = true;
            break;
        case 'H':
            parts.hour = *value;
            break;
        case 'm':
            parts.minute = *value;
            break;
        // Only "s" is left: NextToken marks other letters as literals, and "t" and "f" were
        // handled above.
        default:
            parts.second = *value;
            break;
    }
    return true;
}

/// The 24-hour hour of the parts, or -1 when a 12-hour reading is out of range. A 12-hour hour
/// without designator is taken as written.
int ResolveHour(const ParsedParts& parts) {
    // An hour read with "H" ignores any designator; FromParts checks its range.
    if (!parts.twelveHour) return parts.hour;
    if (parts.hour < 1 || parts.hour > 12) return -1;
    if (parts.designator < 0) return parts.hour;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
    // and 3 PM gives 15.
    return parts.hour % 12 + (parts.designator == 1 ? 12 : 0);
}

std::string WriteField(const Token& token, const DateTime& moment) {
    switch (token.letter) {
        case 'y':
            return Digits(moment.Year(), 4);
        case 'M':
            return Digits(moment.Month(), token.count);
        case 'd':
            return Digits(moment.Day(), token.count);
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            return Digits(moment.Hour() % 12 == 0 ? 12 : moment.Hour() % 12, token.count);
        case 'H':
            return Digits(moment.Hour(), token.count);
        case 'm':
            return Digits(moment.Minute(), token.count);
        case 's':
            return Digits(moment.Second(), token.count);
        case 'f': {
            // Digits beyond the requested count are cut, not rounded, so 9999999 ticks written
            // with "fff" give "999".
            std::int64_t value = moment.FractionTicks();
            for (int i = token.count; i < 7; ++i) value /= 10;
            return Digits(value, token.count);
        }
        default:
            return moment.Hour() < 12 ? "AM" : "PM";
    }
}

}  // namespace

// The clamp keeps the count from going negative, which the divisions and remainders in the getters
// rely on.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(std::clamp<std::int64_t>(ticks, 0, MaxTicks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeKind kind) {
    // DaysInMonth is 0 for a year or month out of range, so this test refuses those too. It must
    // come before DaysFromCivil, which indexes its table by month.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return std::nullopt;
    const std::int64_t seconds =
        DaysFromCivil(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second;
    return DateTime(seconds * TicksPerSecond + fractionTicks, kind);
}

DateTime DateTime::FromUnixMicros(std::int64_t micros, DateTimeKind kind) {
    return DateTime(UnixEpochTicks + micros * TicksPerMicrosecond, kind);
}

DateTime DateTime::Now() {
    // Starts from universal time so that the offset comes from a single exact lookup, without the
    // guess a local moment needs.
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return FromUnixMicros(ActiveClock().UtcMicros(), DateTimeKind::Utc);
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const auto& table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

std::int64_t DateTime::UnixMicros() const {
    return TicksToUnixMicros(ticks_);
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ % TicksPerDay / (3'600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % (3'600 * TicksPerSecond) / TicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond);
}
// Counts from Sunday as 0: the first day of the calendar gives (0 + 1) % 7 = 1.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The distance to the end of the range in the direction of travel, negative when going back.
    // Limiting the step to it before adding keeps the sum from overflowing: from tick 5, a step of
    // -8 becomes -5 and gives 0.
    const std::int64_t room = ticks >= 0 ? MaxTicks - ticks_ : -ticks_;
    return DateTime(ticks >= 0 ? ticks_ + std::min(ticks, room) : ticks_ + std::max(ticks, room), kind_);
}
DateTime DateTime::AddSeconds(double seconds) const {
    // Limited while still a double, because converting a double too large for the integer type is
    // undefined. AddTicks then does the exact limiting.
    const double ticks = std::clamp(std::round(seconds * TicksPerSecond), -static_cast<double>(MaxTicks),
                                    static_cast<double>(MaxTicks));
    return AddTicks(static_cast<std::int64_t>(ticks));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddSeconds(minutes * 60.0);
}
// A day is 86400 seconds of clock reading, so a local moment keeps its time of day across a
// daylight-saving change.
DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86'400.0);
}
// Compares the raw counts and ignores the kinds, so both moments must be of the same kind for the
// result to mean elapsed time. It is negative when `earlier` is the later one.
double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / TicksPerSecond;
}

// A moment not marked Utc is read as local time, whereas ToLocalTime reads one not marked Local as
// universal time.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - OffsetTicksAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + OffsetTicksAtUtc(ticks_), DateTimeKind::Local);
}

std::string DateTime::ToXml() const {
    // A local moment is written as the universal moment plus an offset of whole minutes within
    // +-14:00, the only offsets XML dates have. Where the zone's own offset is not one (a
    // historical local mean time such as -03:30:52, or a test clock a day off), the nearest such
    // offset is written with the clock time moved to match, so the text reads back to this very
    // moment.
    std::int64_t offsetMinutes = 0;
    std::int64_t written = ticks_;
    if (kind_ == DateTimeKind::Local) {
        const std::int64_t offset = OffsetTicksAtLocal(ticks_);
        // Half a minute with the offset's own sign makes the truncating division round to the
        // nearest minute: for -03:30:52, (-12652 - 30) / 60 gives -211, which is -03:31.
        const std::int64_t half = offset < 0 ? -TicksPerMinute / 2 : TicksPerMinute / 2;
        offsetMinutes = std::clamp<std::int64_t>((offset + half) / TicksPerMinute, -kMaxXmlOffsetMinutes,
                                                 kMaxXmlOffsetMinutes);
        // With that offset, local 12:00:00 is written as 11:59:52-03:31; both are 15:30:52
        // universal time.
        written = ticks_ - offset + offsetMinutes * TicksPerMinute;
    }
    const DateTime shown(written);
    std::string text = shown.Format("yyyy-MM-ddTHH:mm:ss");
    if (const std::int64_t fraction = shown.FractionTicks(); fraction != 0) {
        std::string digits = Digits(fraction, 7);
        // Drops trailing zeros, so 1230000 ticks become ".123". The fraction is not zero here, so
        // a digit remains.
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    // The ending carries the kind: FromXml reads "Z" back as Utc but an offset, even "+00:00", as
    // Local.
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const std::int64_t size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += (offsetMinutes < 0 ? '-' : '+') + Digits(size / 60, 2) + ':' + Digits(size % 60, 2);
    }
    return text;
}

std::optional<DateTime> DateTime::FromXml(std::string_view text) {
    constexpr std::string_view kBase = "yyyy-MM-ddTHH:mm:ss";
    // The length of kBase; its fields all have a fixed width, so the date and time fill exactly
    // these characters.
    constexpr std::size_t kBaseLength = 19;
    if (text.size() < kBaseLength) return std::nullopt;
    auto moment = ParseExact(text.substr(0, kBaseLength), kBase);
    if (!moment) return std::nullopt;
    std::size_t pos = kBaseLength;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::int64_t fraction = 0;
        int digits = 0;
        // Stops after seven digits, the finest a tick can hold. An eighth is left over, gets taken
        // for the start of the zone and makes the whole text fail.
        while (pos < text.size() && IsDigit(text[pos]) && digits < 7) {
            fraction = fraction * 10 + (text[pos++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 7; ++i) fraction *= 10;
        *moment = moment->AddTicks(fraction);
    }
    const std::string_view zone = text.substr(pos);
    if (zone.empty()) return moment;
    if (zone == "Z") return moment->WithKind(DateTimeKind::Utc);
    // Starts behind the sign, which is checked below together with everything else; until then a
    // failed read only leaves an empty value.
    std::size_t zonePos = 1;
    const auto hours = ReadNumber(zone, zonePos, 2, 2);
    const bool colon = zonePos < zone.size() && zone[zonePos] == ':';
    if (colon) ++zonePos;
    const auto minutes = ReadNumber(zone, zonePos, 2, 2);
    if ((zone[0] != '+' && zone[0] != '-') || !hours || !colon || !minutes || zonePos != zone.size() ||
        *hours > 14 || *minutes > 59) {
        return std::nullopt;
    }
    // The offset is taken off to reach universal time: 12:00 with +02:00 is 10:00 universal. The
    // result is then shown in the device's zone, and the offset in the text is not kept.
    const std::int64_t offset = (*hours * 60 + *minutes) * TicksPerMinute * (zone[0] == '-' ? -1 : 1);
    return DateTime(moment->Ticks() - offset, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::Format(std::string_view format) const {
    std::string text;
    std::size_t pos = 0;
    while (pos < format.size()) {
        // Moves `pos` on by at least one character, so the loop ends.
        const Token token = NextToken(format, pos);
        if (token.literal) {
            text.append(static_cast<std::size_t>(token.count), token.letter);
        } else {
            text += WriteField(token, *this);
        }
    }
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             DateTimeKind kind) {
    // Fields the format lacks keep their defaults, so a text with only a time lands on 0001-01-01.
    ParsedParts parts;
    std::size_t textPos = 0;
    std::size_t formatPos = 0;
    while (formatPos < format.size()) {
        const Token token = NextToken(format, formatPos);
        if (token.literal) {
            for (int i = 0; i < token.count; ++i, ++textPos) {
                if (textPos >= text.size() || text[textPos] != token.letter) return std::nullopt;
            }
        } else if (!ReadField(token, text, textPos, parts)) {
            return std::nullopt;
        }
    }
    // The whole text must be used up; even a trailing space fails.
    if (textPos != text.size()) return std::nullopt;
    // Done after the loop because the designator may follow the hour, as in "h:mm:ss tt".
    const int hour = ResolveHour(parts);
    if (hour < 0) return std::nullopt;
    return FromParts(parts.year, parts.month, parts.day, hour, parts.minute, parts.second, parts.fraction,
                     kind);
}
