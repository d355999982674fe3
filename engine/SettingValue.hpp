#pragma once
// Numbers read from settings assets. Each reader names the range its code depends on; a value
// outside it (or one that is no number) is replaced by the reader's fallback with a warning naming
// the setting, so a mistyped asset never reaches the game as a nonsense number.

#include <pugixml.hpp>

namespace engine {

/// The whole number in the child element `name` of `parent`: `fallback` when there is no such
/// element (silently), or when its text is no whole number from `lo` to `hi` (with a warning).
long long SettingWhole(const pugi::xml_node& parent, const char* name, long long fallback, long long lo,
                       long long hi);

/// The same for a finite real number from `lo` to `hi`.
double SettingNumber(const pugi::xml_node& parent, const char* name, double fallback, double lo, double hi);

}  // namespace engine
