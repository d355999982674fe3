#pragma once
// The garage's texts by key. Every text the garage shows is looked up here, so the whole garage reads
// its words from one table and a missing key shows as itself.

#include <string>
#include <string_view>

namespace garage {

/// The text of `key` in the player's language.
std::string Text(std::string_view key);
/// The text of `key` with every "*" replaced by `value`.
std::string Fill(std::string_view key, std::string_view value);
/// `text` with every "*" replaced by `value`.
std::string Replace(std::string text, std::string_view value);

}  // namespace garage
