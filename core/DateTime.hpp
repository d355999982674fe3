#pragma once
// A calendar moment: 100 ns ticks counted from 0001-01-01 00:00:00, with a kind (local, UTC or
// unspecified). Covers years 1 to 9999; the minimum value (tick 0) is the records' "no moment".

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Whether a moment is local time, universal time or neither (as read from a text without offset).
enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMicrosecond = 10;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    /// Ticks of 1970-01-01 00:00:00, where the engine clock's microseconds start.
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    /// The minimum value, 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    /// A moment from raw ticks; ticks outside [0, MaxTicks] are clamped into range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    /// 0001-01-01 00:00:00, unspecified kind.
    static DateTime MinValue() { return DateTime(); }
    /// 9999-12-31 23:59:59.9999999, unspecified kind.
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// A moment from calendar parts; nothing when a part is out of range (month 13, 30 February...).
    /// `fractionTicks` is the part of the second in ticks, 0 to 9'999'999.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t fractionTicks = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    /// A moment from microseconds since 1970-01-01 (of whatever kind is given).
    static DateTime FromUnixMicros(std::int64_t micros, DateTimeKind kind);
    /// The current local time from the engine clock (the system clock when no engine runs).
    static DateTime Now();
    /// The current universal time, from the same clock.
    static DateTime UtcNow();
    /// Today's local date at midnight.
    static DateTime Today();

    static bool IsLeapYear(int year);
    /// Days in the month, 0 for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    /// The same ticks with another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    /// Microseconds since 1970-01-01 of this moment's own reading (no kind conversion).
    std::int64_t UnixMicros() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// The part of the second in ticks, 0 to 9'999'999.
    std::int64_t FractionTicks() const { return ticks_ % TicksPerSecond; }
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    /// The same day at midnight, same kind.
    DateTime Date() const;

    /// Later by the given amount (negative for earlier), clamped to the representable range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddDays(double days) const;
    /// Seconds from `earlier` to this moment, by ticks alone (kinds are not converted).
    double SecondsSince(const DateTime& earlier) const;

    /// Universal time; a local moment moves by the clock's offset, an unspecified one counts as local.
    DateTime ToUniversalTime() const;
    /// Local time; a universal moment moves by the clock's offset, an unspecified one counts as UTC.
    DateTime ToLocalTime() const;

    /// XML text: "yyyy-MM-ddTHH:mm:ss", then ".fffffff" with trailing zeros dropped when there is
    /// a fraction, then "Z" for UTC, the offset ("+02:00") for local, nothing for unspecified.
    std::string ToXml() const;
    /// Reads the XML text back: "Z" gives UTC, an offset gives the local moment, none unspecified.
    static std::optional<DateTime> FromXml(std::string_view text);

    /// Writes with a custom format of `d dd M MM yyyy h hh H HH mm ss ffffff tt`; every other
    /// character stands for itself. "tt" is the invariant "AM"/"PM".
    std::string Format(std::string_view format) const;
    /// Reads a text strictly with such a format: the whole text must match; doubled day, month and
    /// hour letters need two digits, single ones take one or two. Nothing when it does not match.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeKind kind = DateTimeKind::Unspecified);

    /// Moments compare by ticks alone, as the records always compare moments of one kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
