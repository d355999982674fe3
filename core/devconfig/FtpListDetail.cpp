/*
 * Splits one line of a Unix-style long FTP listing into its columns and reads them back as a date
 * or a line of text. The constructor does all the matching and stores the columns mostly as text;
 * Date interprets month, day and time or year at each call, and ToString builds on Date.
 */
#include "core/devconfig/FtpListDetail.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <regex>
#include <vector>

#include "core/DateCulture.hpp"

namespace {

// The columns of a long listing, in order: type, permissions, links, owner, group, size, month,
// day, time or year, name.
const std::regex& ListingLine() {
    // Compiled once, on first use. In "-rw-r--r-- 1 ftp ftp 2048 Feb 11 14:05 Level One.xml" the
    // last group takes everything that remains, so names may hold spaces. Owner and group must be
    // word characters: a hyphen in either makes the line fail.
    static const std::regex pattern(
        R"(^([\-ld])([\-rwx]{9})\s+(\d+)\s+(\w+)\s+(\w+)\s+(\d+)\s+(\w{3})\s+(\d{1,2})\s+([\d:]{4,5})\s+(.*)$)");
    return pattern;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12x", an empty text and a value too large for int all
    // give nothing.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int> MonthNumber(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (name.size() != 3) break;
        bool same = true;
        for (std::size_t c = 0; c < 3; ++c) {
            // The casts are needed because std::tolower is undefined for negative char values.
            same = same && std::tolower(static_cast<unsigned char>(name[c])) ==
                               std::tolower(static_cast<unsigned char>(kMonths[i][c]));
        }
        if (same) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

}  // namespace

ConfigSettings::FTPListDetail::FTPListDetail(std::string_view line) {
    std::match_results<std::string_view::const_iterator> m;
    // A line that doesn't match leaves the fields at their defaults. A trailing carriage return is
    // enough for that, as "." does not match it.
    if (!std::regex_match(line.begin(), line.end(), m, ListingLine())) return;
    Dir = m[1].str();
    Permission = m[2].str();
    Filecode = m[3].str();
    Owner = m[4].str();
    Group = m[5].str();
    const std::string size = m[6].str();
    long long parsed = 0;
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), parsed);
    // A size too large for long long becomes 0.
    Size = ec == std::errc{} && end == size.data() + size.size() ? parsed : 0;
    Month = m[7].str();
    Day = m[8].str();
    YearTime = m[9].str();
    Name = m[10].str();
}

bool ConfigSettings::FTPListDetail::IsDirectory() const {
    return Dir == "d" || Dir == "D";
}

std::optional<DateTime> ConfigSettings::FTPListDetail::Date() const {
    const auto month = MonthNumber(Month);
    const auto day = Number(Day);
    if (!month || !day) return std::nullopt;
    // Used when the listing gives a time in place of the year: "Feb 11 14:05" becomes 14:05 on 11
    // February of the current year.
    const int thisYear = DateTime::Now().Year();
    if (YearTime.find(':') == std::string::npos) {
        const auto year = Number(YearTime);
        if (!year) return std::nullopt;
        return DateTime::FromParts(*year, *month, *day);
    }
    std::vector<std::string_view> fields;
    std::string_view rest = YearTime;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view field = rest.substr(0, colon);
        if (!field.empty()) fields.push_back(field);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    // The pattern also lets through forms such as "1:2:3"; without exactly two fields the time is
    // dropped and the day kept.
    if (fields.size() != 2) return DateTime::FromParts(thisYear, *month, *day);
    const auto hour = Number(fields[0]);
    const auto minute = Number(fields[1]);
    if (!hour || !minute) return std::nullopt;
    return DateTime::FromParts(thisYear, *month, *day, *hour, *minute);
}

std::string ConfigSettings::FTPListDetail::ToString() const {
    std::string shortDate;
    if (const auto date = Date()) {
        // The culture's general pattern starts with its short date.
        const std::string_view general = CurrentDateCulture().generalPattern;
        // A pattern like "dd.MM.yyyy HH:mm" is cut to "dd.MM.yyyy"; one without a space is used
        // whole.
        shortDate = date->Format(general.substr(0, general.find(' ')));
    }
    // Without a valid date the column stays empty, which leaves two spaces between size and name.
    return Dir + " " + Permission + " " + Filecode + " " + Owner + " " + Group + " " + std::to_string(Size) +
           " " + shortDate + " " + Name;
}
