#pragma once
// The texts the gallery, its windows and the daily bonus show, by key, in the player's language.
// Every key has an entry in every table of data/Localization/.

#include <string>
#include <string_view>

namespace gallery_texts {

/// The text of `key`.
std::string Get(std::string_view key);
/// The text of `key` with every "*" replaced by `value`.
std::string Fill(std::string_view key, std::string_view value);
/// `text` with every "*" replaced by `value`.
std::string Replace(std::string text, std::string_view value);

}  // namespace gallery_texts
