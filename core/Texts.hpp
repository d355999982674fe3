#pragma once
// The game's texts by key, in the language the player chose. Every text a player reads comes from
// here or from a label holder (core/ui/LocalizationObjectReferences.hpp); both read the
// localisation package (engine/Localization.hpp), whose tables live in data/Localization/.
//
// How a screen gets a text:
//   label.SetText(Texts::Get("PAUSED"));                          // a text written once, by code
//   label.SetText(Texts::Fill("LEVEL *", std::to_string(level))); // "*" stands for a number
//   holder.AddLabel("PAUSED", label);                             // a label that follows the language
//
// A key is the English text or a short name in capitals. Adding one: write it in code through one
// of the forms above (or mark a key kept in a table or a constant with TextKey), then give it a
// text in every table of data/Localization/. The key check (tools/textcheck, a ctest test) fails
// while a key the code uses is missing from a table, or a table holds a key no code uses.
//
// The language is chosen at the first lookup (the menus install the rule: the stored choice, else
// the device's language, else "en-US") and changed by the menus' language button.

#include <string>
#include <string_view>

/// Marks a literal as a text key for the key check, where it is not handed straight to a lookup
/// (a table of keys, a constant); the value is the literal itself.
constexpr const char* TextKey(const char* key) {
    return key;
}

class Texts {
public:
    /// The text of `key` in the loaded language; its English text, or the key itself, when the
    /// language lacks it (logged once).
    static std::string Get(std::string_view key);
    /// The text of `key` with every "*" replaced by `value` (the captions' number).
    static std::string Fill(std::string_view key, std::string_view value);
    /// `text` with every "*" replaced by `value`.
    static std::string Replace(std::string text, std::string_view value);
};
