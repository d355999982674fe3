/*
 * Turns a text key into text of the current language, reading the list of languages and each table
 * from the asset store when first needed. A lookup settles the language through EnsureLoaded,
 * which may ask an installed LanguageChooser, and ChangeLanguage then points current_ at a cached
 * table. A key missing there is looked up in the English table and at last comes back as its own
 * text. Failed loads are logged and replaced by English or an empty table, so lookups still return
 * something. All state but the forced test locales sits in the one manager, which Reset replaces
 * whole.
 */
#include "engine/Localization.hpp"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
// Separators are not evened out: "de_DE" does not match "de-DE".
bool SameCode(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// Letters, digits and '-' only: a code is a file name and must not lead anywhere else.
bool IsCode(std::string_view code) {
    // "de-DE" passes; an empty code, "-de" and "../de" fail.
    return !code.empty() && code.size() <= 16 && code.front() != '-' &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

SupportedLanguage BuiltInEnglish() {
    return {std::string(LanguageManager::kEnglish), "English", "English", false};
}

/// ISO 639-1 codes and the English names of their languages.
struct LanguageName {
    std::string_view iso;
    std::string_view name;
};
// Names may repeat (nb, nn and no all give Norwegian), so a name does not lead back to one code.
constexpr LanguageName kLanguageNames[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbo-Croatian"},
    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// An empty optional means the system is asked, while a set but empty list stands for a device with
// no preferences.
std::optional<std::vector<std::string>>& TestLocales() {
    static std::optional<std::vector<std::string>> locales;
    return locales;
}

}  // namespace

// --- LanguageDatabase ----------------------------------------------------------------------------

const std::string* LanguageDatabase::Find(std::string_view key) const {
    // The map's transparent hash and equality let a string_view be looked up without building a
    // string.
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

void LanguageDatabase::Set(std::string key, std::string text) {
    const auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second = std::move(text);
        return;
    }
    // The key is copied here before the next line moves it into the map. Only a new key gets this
    // far, so keys_ holds each key once and a replaced text keeps its place.
    keys_.push_back(key);
    texts_.emplace(std::move(key), std::move(text));
}

std::optional<LanguageDatabase> LanguageDatabase::Parse(std::string_view xml, std::string& error,
                                                        std::vector<std::string>* duplicates) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("Texts");
    if (!root) {
        error = "no <Texts> element";
        return std::nullopt;
    }
    LanguageDatabase table;
    for (const pugi::xml_node t : root.children("Text")) {
        std::string key = t.attribute("key").as_string();
        // An entry with a missing or empty key is passed over without a report.
        if (key.empty()) continue;
        if (table.ContainsKey(key)) {
            // Set would let the last text win, hence the check before it. With the texts A=1, A=2,
            // A=3 the table keeps 1 and duplicates receives A twice.
            if (duplicates) duplicates->push_back(std::move(key));
            continue;
        }
        table.Set(std::move(key), t.text().as_string());
    }
    return table;
}

// --- LanguageManager -----------------------------------------------------------------------------

LanguageManager& LanguageManager::Instance() {
    static LanguageManager manager;
    return manager;
}

// The manager object stays in place, so references from Instance still hold, but pointers to
// languages and loaded tables taken earlier dangle. Generation counts from 0 again.
void LanguageManager::Reset() {
    Instance() = LanguageManager();
}

void LanguageManager::LoadList() {
    if (listLoaded_) return;
    // Set before the work, since FindLanguage below calls LoadList again; that inner call returns
    // at once and sees the languages read so far. A failed load is not retried either: a first
    // call made while no Engine exists settles on English until Reset.
    listLoaded_ = true;
    languages_.clear();
    const std::string listPath(kLanguageList);
    std::optional<std::string> text;
    if (Engine::Exists()) text = Engine::Get().GetAssets().LoadText(kLanguageList);
    pugi::xml_document doc;
    std::string problem;
    if (!text) {
        problem = "missing";
    } else if (const pugi::xml_parse_result r = doc.load_string(text->c_str()); !r) {
        problem = r.description();
    } else {
        for (const pugi::xml_node l : doc.child("Languages").children("Language")) {
            SupportedLanguage language{l.attribute("code").as_string(), l.attribute("english").as_string(),
                                       l.attribute("native").as_string(),
                                       l.attribute("rightToLeft").as_bool()};
            if (!IsCode(language.languageCode)) {
                Debug::LogError("Error loading " + listPath + ": \"" + language.languageCode +
                                "\" is no language code; skipped");
                continue;
            }
            // The first entry of a code wins: "DE-de" after "de-DE" is dropped without a log line.
            if (FindLanguage(language.languageCode)) continue;
            if (language.nativeName.empty()) language.nativeName = language.englishName;
            languages_.push_back(std::move(language));
        }
        if (languages_.empty()) problem = "no languages";
    }
    if (!problem.empty()) {
        Debug::LogError("Error loading " + listPath + " (" + problem + "); the game goes on in English");
        // Keeps the list from being empty, which EnsureLoaded relies on when it takes
        // languages_.front().
        languages_ = {BuiltInEnglish()};
    }
}

const std::vector<SupportedLanguage>& LanguageManager::GetSupportedLanguages() {
    LoadList();
    return languages_;
}

const SupportedLanguage* LanguageManager::FindLanguage(std::string_view code) {
    LoadList();
    for (const SupportedLanguage& l : languages_) {
        if (SameCode(l.languageCode, code)) return &l;
    }
    return nullptr;
}

const SupportedLanguage* LanguageManager::GetDeviceCultureIfSupported() {
    LoadList();
    // The device's order decides, not the list's, and the whole code must match: a device set to
    // "de-AT" does not get "de-DE".
    for (const std::string& locale : DeviceLocales()) {
        if (const SupportedLanguage* l = FindLanguage(locale)) return l;
    }
    return nullptr;
}

const LanguageDatabase* LanguageManager::Table(const SupportedLanguage& language) {
    if (const auto it = tables_.find(language.languageCode); it != tables_.end()) return it->second.get();
    const std::string path = std::string(kFolder) + "/" + language.languageCode;
    std::optional<std::string> text;
    if (Engine::Exists()) text = Engine::Get().GetAssets().LoadText(path);
    // Stands when there is no text to parse; a failing Parse overwrites it.
    std::string error = "missing";
    std::vector<std::string> duplicates;
    std::optional<LanguageDatabase> table;
    if (text) table = LanguageDatabase::Parse(*text, error, &duplicates);
    if (!table) {
        Debug::LogError("Error loading " + path + " (" + error + ")");
        // The null entry remembers the failure, so the file is not read, nor the error logged,
        // again until Reset.
        tables_.emplace(language.languageCode, nullptr);
        return nullptr;
    }
    for (const std::string& key : duplicates) {
        Debug::LogWarning(path + ": the key \"" + key + "\" is given twice; the first text counts");
    }
    auto& slot = tables_[language.languageCode];
    slot = std::make_unique<LanguageDatabase>(std::move(*table));
    return slot.get();
}

bool LanguageManager::ChangeLanguage(std::string_view code) {
    LoadList();
    const SupportedLanguage* language = FindLanguage(code);
    if (!language) {
        Debug::LogError("Language \"" + std::string(code) + "\" is not supported");
        return false;
    }
    const LanguageDatabase* table = Table(*language);
    // A listed language whose table does not read is still chosen: it gets the empty table, its
    // texts fall back to English, and the call returns true.
    current_ = table ? table : &empty_;
    currentCode_ = language->languageCode;
    // Rises even when the same language is chosen again.
    ++generation_;
    return true;
}

void LanguageManager::EnsureLoaded() {
    if (current_) return;
    LoadList();
    std::string code;
    // A chooser that asks for a text while it chooses gets English for it rather than a loop.
    if (LanguageChooser* chooser = Installed<LanguageChooser>::Get(); chooser && !choosing_) {
        choosing_ = true;
        code = chooser->LoadLanguageCode();
        choosing_ = false;
    }
    // Three choices in turn: the chooser's code, en-US, the first listed language. If the list
    // holds de-DE and fr-FR and the chooser returns "xx", de-DE is loaded.
    if (code.empty() || !FindLanguage(code)) code = std::string(kEnglish);
    if (!FindLanguage(code)) code = languages_.front().languageCode;
    // If the chooser asked for a text, the nested call has already set current_; this replaces it
    // with the chosen language, and Generation has gone up twice.
    ChangeLanguage(code);
}

const std::string& LanguageManager::CurrentlyLoadedCulture() {
    EnsureLoaded();
    return currentCode_;
}

const LanguageDatabase& LanguageManager::GetLanguageDatabase() {
    EnsureLoaded();
    // Not null here, as ChangeLanguage sets current_ to a table or to empty_.
    return *current_;
}

const LanguageDatabase& LanguageManager::EnglishDatabase() {
    LoadList();
    const SupportedLanguage* english = FindLanguage(kEnglish);
    // Lets the English table be read even when the list leaves en-US out.
    const SupportedLanguage fallback = BuiltInEnglish();
    const LanguageDatabase* table = Table(english ? *english : fallback);
    return table ? *table : empty_;
}

std::string LanguageManager::FallbackText(std::string_view key) {
    const std::string* english = EnglishDatabase().Find(key);
    return english ? *english : std::string(key);
}

bool LanguageManager::NoteMissingKey(std::string_view key) {
    EnsureLoaded();
    // "de-DE/PAUSED" and "fr-FR/PAUSED" are separate entries. They outlast a change of language,
    // so going back to German does not report the key again.
    std::string entry = currentCode_ + "/";
    entry += key;
    return missingLogged_.insert(std::move(entry)).second;
}

std::string LanguageManager::GetTextValue(std::string_view key) {
    // An empty text held by the table counts as found; only an absent key falls back.
    if (const std::string* text = GetLanguageDatabase().Find(key)) return *text;
    if (NoteMissingKey(key)) Debug::LogWarning(std::string(kMissingKeys) + std::string(key));
    return FallbackText(key);
}

std::vector<std::string> LanguageManager::DeviceLocales() {
    if (const auto& forced = TestLocales()) return *forced;
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null. The country may be null too: "de"
    // with "AT" gives "de-AT", "fr" alone stays "fr".
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("-") + l->country;
        out.push_back(std::move(code));
    }
    // One call releases the whole array with its strings; the codes in out are copies.
    SDL_free(locales);
    return out;
}

void LanguageManager::SetDeviceLocales(std::optional<std::vector<std::string>> locales) {
    TestLocales() = std::move(locales);
}

std::string LanguageManager::EnglishNameOfLanguage(std::string_view code) {
    // Without a separator substr gets npos and keeps the whole code. "zh_CN" is cut to "zh" and
    // gives Chinese.
    const std::string_view iso = code.substr(0, code.find_first_of("-_"));
    for (const LanguageName& n : kLanguageNames) {
        if (SameCode(n.iso, iso)) return std::string(n.name);
    }
    return "Unknown";
}

std::string LanguageManager::SystemLanguage() {
    const std::vector<std::string> locales = DeviceLocales();
    // Only the first locale counts: if its language has no name here, the result is "Unknown" even
    // when a later one has.
    return locales.empty() ? std::string("Unknown") : EnglishNameOfLanguage(locales.front());
}

}  // namespace engine
