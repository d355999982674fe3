/*
 * Picks a culture from a fixed table by locale name and writes moments in its pattern. The locale
 * comes from the environment on each call, and a name that matches nothing ends at the table's
 * first entry.
 */
#include "core/DateCulture.hpp"

#include <array>
#include <cstdlib>

namespace {

// Order matters: the first entry is the default, and the first entry of a language serves its
// unlisted regions, so "en_AU" gets en-US and "de_AT" gets de-DE.
constexpr std::array<DateCulture, 14> kCultures = {{
    {"en-US", "M/d/yyyy h:mm:ss tt"},
    {"en-GB", "dd/MM/yyyy HH:mm:ss"},
    {"de-DE", "dd.MM.yyyy HH:mm:ss"},
    {"ru-RU", "dd.MM.yyyy H:mm:ss"},
    {"fr-FR", "dd/MM/yyyy HH:mm:ss"},
    {"es-ES", "dd/MM/yyyy H:mm:ss"},
    {"it-IT", "dd/MM/yyyy HH:mm:ss"},
    {"pt-BR", "dd/MM/yyyy HH:mm:ss"},
    {"uk-UA", "dd.MM.yyyy HH:mm:ss"},
    {"pl-PL", "dd.MM.yyyy HH:mm:ss"},
    {"tr-TR", "d.MM.yyyy HH:mm:ss"},
    {"ja-JP", "yyyy/MM/dd H:mm:ss"},
    {"sv-SE", "yyyy-MM-dd HH:mm:ss"},
    {"nl-NL", "d-M-yyyy HH:mm:ss"},
}};

/// "de_DE.UTF-8@euro" -> "de-DE"; "fr" -> "fr".
std::string CultureName(std::string_view locale) {
    // Without "." or "@" this is npos, and substr then keeps the whole name.
    const std::size_t end = locale.find_first_of(".@");
    std::string name(locale.substr(0, end));
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::string_view Language(std::string_view cultureName) {
    return cultureName.substr(0, cultureName.find('-'));
}

}  // namespace

std::span<const DateCulture> SupportedDateCultures() {
    return kCultures;
}

const DateCulture& DateCultureForLocale(std::string_view locale) {
    const std::string name = CultureName(locale);
    for (const DateCulture& culture : kCultures) {
        if (culture.name == name) return culture;
    }
    // A view into `name`, which has to outlive the loop below.
    const std::string_view language = Language(name);
    for (const DateCulture& culture : kCultures) {
        if (!language.empty() && Language(culture.name) == language) return culture;
    }
    return kCultures.front();
}

const DateCulture& CurrentDateCulture() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text is skipped, but "C" ends the search: LC_ALL=C gives
        // en-US even when LANG is de_DE.
        if (value != nullptr && *value != '\0') return DateCultureForLocale(value);
    }
    return kCultures.front();
}

std::string GeneralDateTimeText(const DateTime& moment, const DateCulture& culture) {
    return moment.Format(culture.generalPattern);
}
