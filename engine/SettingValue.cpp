/*
 * Reads a number from a child element's text and checks it against a range. Both public readers go
 * through Read, which finds the node, has Parse convert the text strictly, and returns either the
 * accepted value or the fallback. The fallback itself is not checked against the range.
 */
#include "engine/SettingValue.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Log.hpp"

namespace engine {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // For "  42\n" first is 2 and the last kept character is at 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class V>
std::optional<V> Parse(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars takes a minus sign but no leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    V value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops after 12 and is refused, as is "1.5" when V is
    // a whole number type.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// "PriceConfig/energy/maxValue": where the setting lies in its asset.
std::string PathOf(const pugi::xml_node& parent, const char* name) {
    // For the energy node pugixml gives "/PriceConfig/energy"; the leading slash goes, then "/"
    // and the name are added.
    std::string path = parent.path('/');
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    return (path.empty() ? "" : path + "/") + name;
}

template <class V>
V Read(const pugi::xml_node& parent, const char* name, V fallback, V lo, V hi, const char* kind) {
    const pugi::xml_node node = parent.child(name);
    if (!node) return fallback;
    const std::string_view text = node.text().as_string();
    const std::optional<V> value = Parse<V>(text);
    // std::from_chars accepts "inf" and "nan" for a double, so finiteness is tested apart from the
    // range. The cast serves only that test; the bounds compare the unconverted value.
    if (value && std::isfinite(static_cast<double>(*value)) && *value >= lo && *value <= hi) return *value;
    Debug::LogWarning("Setting " + PathOf(parent, name) + " \"" + std::string(text) + "\" is not " + kind +
                      " from " + std::to_string(lo) + " to " + std::to_string(hi) + "; using " +
                      std::to_string(fallback));
    return fallback;
}

}  // namespace

long long SettingWhole(const pugi::xml_node& parent, const char* name, long long fallback, long long lo,
                       long long hi) {
    return Read<long long>(parent, name, fallback, lo, hi, "a whole number");
}

double SettingNumber(const pugi::xml_node& parent, const char* name, double fallback, double lo, double hi) {
    return Read<double>(parent, name, fallback, lo, hi, "a number");
}

}  // namespace engine
