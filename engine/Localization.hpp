#pragma once
// The localisation package: the languages the game ships, one text table per language, and the
// text of a key in the language loaded now. It also tells which of the shipped languages the
// device prefers and the English name of the system language.
//
// Data (the built-in asset store, data/Localization/):
//   Languages.xml   the list, in the order a language button steps through it:
//                     <Languages>
//                       <Language code="de-DE" english="German" native="Deutsch" rightToLeft="false"/>
//                     </Languages>
//   <code>.xml      one table per listed code:
//                     <Texts>
//                       <Text key="PAUSED">PAUSE</Text>
//                     </Texts>
//
// Only codes of the list are ever loaded, and a code may hold only letters, digits and '-', so no
// stored or device text becomes part of a path. A missing or broken list leaves the built-in list
// of English alone (logged). The English table ("en-US") is also the fallback: a key the loaded
// table lacks shows its English text, or the key itself when English lacks it too; each such key is
// logged once per language.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A language the game ships.
struct SupportedLanguage {
    /// "de-DE": the table's file name and the stored choice.
    std::string languageCode;
    /// "German": the name in English.
    std::string englishName;
    /// "Deutsch": the name in the language itself, for the language button.
    std::string nativeName;
    bool rightToLeft = false;
};

/// The texts of one language by key.
class LanguageDatabase {
public:
    /// The text of `key`, or null.
    const std::string* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return texts_.size(); }
    /// Every key, in the order of the table's file.
    const std::vector<std::string>& Keys() const { return keys_; }
    /// Adds or replaces a text.
    void Set(std::string key, std::string text);

    /// Reads a table ("<Texts><Text key=...>"); nothing, with `error` saying why, when it does not read.
    /// A key given twice keeps its first text and is named in `duplicates`.
    static std::optional<LanguageDatabase> Parse(std::string_view xml, std::string& error,
                                                 std::vector<std::string>* duplicates = nullptr);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
    std::vector<std::string> keys_;
};

/// Picks the language to load when a text is asked for before any language was loaded. The game
/// installs one through engine::Installed (the stored choice, else the device's language); without
/// one "en-US" loads.
class LanguageChooser {
public:
    virtual ~LanguageChooser() = default;
    /// A code to load; one the list lacks loads "en-US" instead.
    virtual std::string LoadLanguageCode() = 0;
};

/// The package's manager: made at first use and kept for the whole run.
class LanguageManager {
public:
    /// The folder of the tables in the asset store.
    static constexpr std::string_view kFolder = "Localization";
    /// The list's asset path.
    static constexpr std::string_view kLanguageList = "Localization/Languages";
    /// The language of the built-in list and the fallback texts.
    static constexpr std::string_view kEnglish = "en-US";
    /// The log line of keys a table lacks (followed by the keys, ", " between them).
    static constexpr std::string_view kMissingKeys = "Localization data isn't contains keys: ";

    static LanguageManager& Instance();
    /// Forgets the list, the tables, the loaded language and the logged keys (tests, and a new
    /// asset store); the device's locales set for tests stay.
    static void Reset();

    /// The languages in their stepping order; never empty.
    const std::vector<SupportedLanguage>& GetSupportedLanguages();
    /// The listed language with this code (compared without case), or null.
    const SupportedLanguage* FindLanguage(std::string_view code);
    /// The first of the device's preferred locales that the list has (codes compared without
    /// case), or null.
    const SupportedLanguage* GetDeviceCultureIfSupported();
    /// Loads a listed language; false (logged) for a code the list lacks, and nothing changes.
    bool ChangeLanguage(std::string_view code);
    /// The code of the loaded language, loading one first when none is.
    const std::string& CurrentlyLoadedCulture();
    /// The loaded language's table, loading one first when none is.
    const LanguageDatabase& GetLanguageDatabase();
    /// The English table (the fallback texts).
    const LanguageDatabase& EnglishDatabase();
    /// The text of `key` in the loaded language; else its English text; else the key. A key the
    /// loaded table lacks is logged once per language.
    std::string GetTextValue(std::string_view key);
    /// The fallback text of a key the loaded table lacks: English, else the key itself.
    std::string FallbackText(std::string_view key);
    /// True the first time a key is reported missing from the loaded language (so it is logged once).
    bool NoteMissingKey(std::string_view key);
    /// Counts the changes of language, so a cache of texts can tell it is stale.
    std::uint64_t Generation() const { return generation_; }

    /// The device's preferred locales as codes ("de-DE", "fr"), most preferred first: those set
    /// for tests, else the system's.
    static std::vector<std::string> DeviceLocales();
    /// Replaces the system's preferred locales (tests); nothing restores them.
    static void SetDeviceLocales(std::optional<std::vector<std::string>> locales);
    /// The English name of the system language ("German"), from the most preferred locale;
    /// "Unknown" when it is not known.
    static std::string SystemLanguage();
    /// The English name of a language code's language ("de-AT" gives "German"), or "Unknown".
    static std::string EnglishNameOfLanguage(std::string_view code);

private:
    LanguageManager() = default;
    void LoadList();
    void EnsureLoaded();
    /// The table of a listed language, read once and kept; null when it does not read.
    const LanguageDatabase* Table(const SupportedLanguage& language);

    bool listLoaded_ = false;
    std::vector<SupportedLanguage> languages_;
    std::unordered_map<std::string, std::unique_ptr<LanguageDatabase>> tables_;
    const LanguageDatabase* current_ = nullptr;
    std::string currentCode_;
    LanguageDatabase empty_;
    std::set<std::string, std::less<>> missingLogged_;
    bool choosing_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
