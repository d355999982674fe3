/*
 * Turns a praise word into a localisation key, the key into text through HudTexts, and shows that
 * text on the label with a scale tween. The AnimateWithText overloads form a chain: the one taking
 * a word resolves it and passes a plain string to the other, which alone touches the label and the
 * tween.
 */
#include "race/hud/GUIInterfaceMessage.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudTexts.hpp"

std::string GUIMessagesWords::GetTextValue(std::string_view key) const {
    return HudTexts::Get(key);
}

std::string GUIInterfaceMessage::KeyOf(Words word) const {
    const GUIMessagesWords* words = tr.Get();
    if (!words) return {};
    switch (word) {
        case Words::thunder:
            return words->thunder;
        case Words::meteor:
            return words->meteor;
        case Words::iceage:
            return words->ice;
        case Words::enigma:
            return words->engima;
        case Words::bosskiller:
            return words->bosskiller;
        case Words::yourock:
            return words->yourock;
        case Words::yumyum:
            return words->yumyum;
        case Words::wow:
            return words->wow;
        case Words::awesome:
            return words->awesome;
    }
    return {};
}

void GUIInterfaceMessage::AnimateWithText(Words word) {
    const std::string key = KeyOf(word);
    const GUIMessagesWords* words = tr.Get();
    // An empty key is not looked up. It means a missing key table, an unlisted word or a key left
    // blank in the scene; the label is then cleared.
    AnimateWithText(key.empty() || !words ? std::string() : words->GetTextValue(key));
}

void GUIInterfaceMessage::AnimateWithText(const std::string& text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
    if (engine::TweenScale* t = tween.Get()) {
        t->PlayForward();
        t->ResetToBeginning();
    }
}
