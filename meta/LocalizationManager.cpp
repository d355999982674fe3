/*
 * Picks the language code and passes it to the language package. LoadLanguageCode holds the order
 * of choice: a supported stored code, the device culture, a match on the system language's name,
 * then English. MakeSingleton and SetDefaultLanguage apply that result, and InstallLanguageChoice
 * lets the package ask the same rule itself.
 */
#include "meta/LocalizationManager.hpp"

#include <vector>

#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

using engine::LanguageManager;
using engine::SupportedLanguage;

/// The package's first lookup asks the wrapper's rule.
class WrapperChoice final : public engine::LanguageChooser {
public:
    std::string LoadLanguageCode() override { return LocalizationManager::LoadLanguageCode(); }
};

// A function-local static is built on first use and lives until the program ends, so the reference
// given to Install does not dangle.
WrapperChoice& TheChoice() {
    static WrapperChoice choice;
    return choice;
}

// std::string::find reports an empty part as found at position 0; without the first test an empty
// system name would match every language.
bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

}  // namespace

LocalizationManager& LocalizationManager::MakeSingleton() {
    LocalizationManager& wrapper = MakeObject();
    languageManager().ChangeLanguage(LoadLanguageCode());
    return wrapper;
}

const std::string& LocalizationManager::currentlyLanguageCode() const {
    return languageManager().CurrentlyLoadedCulture();
}

const engine::LanguageDatabase& LocalizationManager::currentlyLanguageDatabase() const {
    return languageManager().GetLanguageDatabase();
}

std::string LocalizationManager::LoadLanguageCode() {
    LanguageManager& package = languageManager();
    if (engine::PlayerPrefs::HasKey(kKeyForSaving)) {
        const std::string stored = engine::PlayerPrefs::GetString(kKeyForSaving);
        if (const SupportedLanguage* language = package.FindLanguage(stored)) return language->languageCode;
        // Only shipped codes are loaded: a stored text that is none of them is passed over.
        engine::Debug::LogWarning("The stored language \"" + stored + "\" is not supported");
    }
    if (const SupportedLanguage* device = package.GetDeviceCultureIfSupported()) return device->languageCode;
    std::string code(LanguageManager::kEnglish);
    const std::string system = LanguageManager::SystemLanguage();
    // There is no break, so the last match wins: for the system name "Portuguese", entries named
    // "Portuguese" and then "Portuguese (Brazil)" both match and the second one's code is
    // returned.
    for (const SupportedLanguage& language : package.GetSupportedLanguages()) {
        if (Contains(language.englishName, system)) code = language.languageCode;
    }
    return code;
}

void LocalizationManager::SaveLanguageCode(std::string_view code) {
    engine::PlayerPrefs::SetString(keyForSaving, code);
}

void LocalizationManager::SaveNextAvailableLanguage(bool apply) {
    const std::vector<SupportedLanguage>& languages = languageManager().GetSupportedLanguages();
    if (languages.empty()) return;
    // The first language is the answer both after the last one and when the current code is not in
    // the list. With en, de, fr: de gives fr, and fr wraps round to en.
    std::string result = languages.front().languageCode;
    const std::string& current = currentlyLanguageCode();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].languageCode != current) continue;
        if (i + 1 < languages.size()) result = languages[i + 1].languageCode;
        break;
    }
    SaveLanguageCode(result);
    // Without `apply` only the preference is written and the loaded language stays as it is.
    if (apply) languageManager().ChangeLanguage(result);
}

void LocalizationManager::SaveNextAvailableLanguage(std::string_view code) {
    const SupportedLanguage* language = nullptr;
    for (const SupportedLanguage& l : languageManager().GetSupportedLanguages()) {
        if (l.languageCode == code) {
            language = &l;
            break;
        }
    }
    // An unknown code leaves both the preference and the loaded language untouched.
    if (!language) {
        engine::Debug::LogError("Can't found language:" + std::string(code));
        return;
    }
    // A copy, so the code does not depend on the package's list entry while the language changes.
    const std::string chosen = language->languageCode;
    SaveLanguageCode(chosen);
    languageManager().ChangeLanguage(chosen);
    engine::Debug::Log("Language selected: " + chosen);
}

void LocalizationManager::SetDefaultLanguage() {
    languageManager().ChangeLanguage(LoadLanguageCode());
}

void LocalizationManager::InstallLanguageChoice() {
    engine::Installed<engine::LanguageChooser>::Install(TheChoice());
}
