#pragma once
// The race HUD's texts by key, read once from the English table "Localization/English". A key
// without a text reads as itself, so a missing entry shows the key rather than nothing. The menus
// bring the localisation package with the language choice; until then this is the one table.

#include <string>
#include <string_view>

class HudTexts {
public:
    /// The text of `key`, or the key itself when the table has none.
    static std::string Get(std::string_view key);
    /// The text of `key` with every "*" replaced by `value` (the captions' number).
    static std::string Fill(std::string_view key, std::string_view value);
    /// `text` with every "*" replaced by `value`.
    static std::string Replace(std::string text, std::string_view value);

    /// The table's asset path.
    static constexpr const char* kTable = "Localization/English";
};
