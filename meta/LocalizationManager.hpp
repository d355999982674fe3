#pragma once
// The game's language wrapper over the localisation package: which language to load (the stored
// choice, else the device's language, else "en-US"), stepping to the next language or selecting
// one by code, and storing the choice under "currentlyLanguageCode".
//
// After a change of language the caller refreshes the labels on screen:
//   LocalizationManager::instance().SaveNextAvailableLanguage(true);
//   LocalizationObjectReferences::RefreshAll();
// Screens read single texts through Texts::Get (core/Texts.hpp), never through this class.

#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Localization.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"

class LocalizationManager : public engine::Component, public engine::SceneSingleton<LocalizationManager> {
public:
    /// The object the wrapper lives on; it ends with its scene.
    static constexpr const char* kObjectName = "_localizationManager";
    /// The preference key of the chosen language.
    static constexpr const char* kKeyForSaving = "currentlyLanguageCode";

    /// The preference key the choice is stored under.
    std::string keyForSaving = kKeyForSaving;

    /// `instance()` is the wrapper of this scene, made on a new "_localizationManager" (loading the
    /// language LoadLanguageCode gives) when there is none.
    static LocalizationManager& MakeSingleton();
    /// The package's manager.
    static engine::LanguageManager& languageManager() { return engine::LanguageManager::Instance(); }

    /// The code of the language loaded in the package.
    const std::string& currentlyLanguageCode() const;
    /// The loaded language's texts by key.
    const engine::LanguageDatabase& currentlyLanguageDatabase() const;

    /// The code to load: the stored choice when it is a shipped language; else the device's
    /// culture when shipped; else the last shipped language whose English name contains the
    /// system language's name; else "en-US".
    static std::string LoadLanguageCode();
    /// Stores a code as the choice (nothing calls it).
    void SaveLanguageCode(std::string_view code);
    /// Stores the language after the loaded one (the first after the last, or when the loaded one
    /// is not listed) and, when `apply`, loads it.
    void SaveNextAvailableLanguage(bool apply);
    /// Stores and loads the shipped language with this code; an unknown code is logged and
    /// changes nothing.
    void SaveNextAvailableLanguage(std::string_view code);
    /// Loads the language LoadLanguageCode gives, storing nothing.
    void SetDefaultLanguage();

    /// Makes the package choose by LoadLanguageCode at its first lookup, in every scene.
    static void InstallLanguageChoice();
};
