/*
 * Looks texts up in the language manager and puts values in place of their stars.
 */
#include "core/Texts.hpp"

#include "engine/Localization.hpp"

std::string Texts::Get(std::string_view key) {
    return engine::LanguageManager::Instance().GetTextValue(key);
}

std::string Texts::Fill(std::string_view key, std::string_view value) {
    return Replace(Get(key), value);
}

std::string Texts::Replace(std::string text, std::string_view value) {
    // The search resumes after the inserted value, so a "*" inside the value is not replaced again
    // and the loop ends.
    for (auto star = text.find('*'); star != std::string::npos; star = text.find('*', star + value.size())) {
        text.replace(star, 1, value);
    }
    return text;
}
