/*
 * Writes translated texts into labels. Start and RefreshAll both lead through
 * RefreshLanguageLables to SetLanguageToLabels, the one pass over Pairs. AddLabel writes a single
 * label at once and leaves its pair for later passes. UnsupportedKeys and nullTextCount are
 * scratch state of one pass, emptied at its end so the next starts afresh.
 */
#include "core/ui/LocalizationObjectReferences.hpp"

#include <vector>

#include "engine/Engine.hpp"
#include "engine/Localization.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Text.hpp"

void LocalizationObjectReferences::Start() {
    RefreshLanguageLables();
}

void LocalizationObjectReferences::RefreshLanguageLables() {
    SetLanguageToLabels(engine::LanguageManager::Instance().GetLanguageDatabase());
}

void LocalizationObjectReferences::SetLanguageToLabels(const engine::LanguageDatabase& table) {
    engine::LanguageManager& package = engine::LanguageManager::Instance();
    for (const LocalizationPair& pair : Pairs) {
        engine::Text* label = pair.UITextReference.Get();
        // A pair whose label is gone is counted and skipped, so many of them cost one summary line
        // instead of a warning each.
        if (!label) {
            ++nullTextCount;
            continue;
        }
        if (const std::string* text = table.Find(pair.StringKey)) {
            label->SetText(*text);
            continue;
        }
        // NoteMissingKey decides only whether the key joins the log line; the label gets its
        // fallback text either way.
        if (package.NoteMissingKey(pair.StringKey)) UnsupportedKeys += pair.StringKey + ", ";
        label->SetText(package.FallbackText(pair.StringKey));
    }
    if (!UnsupportedKeys.empty()) {
        // Each key was added with a trailing comma and space, so cutting from the last comma turns
        // "A, B, " into "A, B".
        UnsupportedKeys.erase(UnsupportedKeys.rfind(','));
        engine::Debug::LogWarning(std::string(engine::LanguageManager::kMissingKeys) + UnsupportedKeys);
    }
    if (nullTextCount >= 1) {
        std::string line(kNullLabels);
        line.replace(line.find("{0}"), 3, std::to_string(nullTextCount));
        engine::Debug::LogWarning(line);
    }
    UnsupportedKeys.clear();
    nullTextCount = 0;
}

engine::Text& LocalizationObjectReferences::AddLabel(std::string_view key, engine::Text& label) {
    Pairs.push_back({std::string(key), engine::Ref<engine::Text>(label)});
    label.SetText(engine::LanguageManager::Instance().GetTextValue(key));
    return label;
}

engine::Text& LocalizationObjectReferences::Localize(std::string_view key, engine::Text& label) {
    if (auto* holder = label.Owner().GetComponentInParent<LocalizationObjectReferences>()) {
        return holder->AddLabel(key, label);
    }
    label.SetText(engine::LanguageManager::Instance().GetTextValue(key));
    return label;
}

int LocalizationObjectReferences::RefreshAll() {
    const std::vector<LocalizationObjectReferences*> holders =
        engine::Engine::Get().FindObjectsOfType<LocalizationObjectReferences>();
    for (LocalizationObjectReferences* holder : holders) holder->RefreshLanguageLables();
    return static_cast<int>(holders.size());
}
