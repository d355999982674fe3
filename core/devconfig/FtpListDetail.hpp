#pragma once
// One line of a long-format FTP directory listing ("-rw-r--r-- 1 owner group 1234 Mar 07 10:15
// name"), taken apart into its columns.

#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.hpp"
#include "core/devconfig/ConfigSettings.hpp"

struct ConfigSettings::FTPListDetail {
    /// "d" for a folder, "l" for a link, "-" for a file.
    std::string Dir;
    std::string Permission;
    std::string Filecode;
    std::string Owner;
    std::string Group;
    /// 0 when the column is not a number that fits.
    long long Size = 0;
    std::string Month;
    std::string Day;
    /// "HH:mm" for this year's entries, else the year.
    std::string YearTime;
    std::string Name;

    /// Reads a listing line; a line of another form leaves every column empty.
    explicit FTPListDetail(std::string_view line);

    bool IsDirectory() const;
    /// The entry's time: a "HH:mm" column means this year on that day at that time (a column with
    /// another count of fields, this year on that day); a year column, that year on that day.
    /// Month names are read as listings write them, in English. Nothing when the columns make no date.
    std::optional<DateTime> Date() const;
    /// The columns joined by single blanks, the date as the device culture's short date.
    std::string ToString() const;
};
