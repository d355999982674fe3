#pragma once
// The praise word that pops up in the middle of the HUD ("WOW!", "BOSS KILLER!"), and the table of
// its localisation keys.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Text;
class TweenScale;
}  // namespace engine

/// The nine localisation keys of the praise words, set in the HUD scene.
class GUIMessagesWords : public engine::Component {
public:
    std::string thunder;
    std::string meteor;
    std::string ice;
    std::string engima;
    std::string bosskiller;
    std::string yourock;
    std::string yumyum;
    std::string wow;
    std::string awesome;

    /// The localised text of a key.
    std::string GetTextValue(std::string_view key) const;
};

class GUIInterfaceMessage : public engine::Component {
public:
    enum class Words : std::int32_t {
        thunder = 0,
        meteor = 1,
        iceage = 2,
        enigma = 3,
        bosskiller = 4,
        yourock = 5,
        yumyum = 6,
        wow = 7,
        awesome = 8,
    };

    engine::Ref<GUIMessagesWords> tr;
    engine::Ref<engine::Text> label;
    /// Plays the pop of the message.
    engine::Ref<engine::TweenScale> tween;

    /// Shows a word's localised text; a value outside the list shows an empty text.
    void AnimateWithText(Words word);
    /// Shows a text and plays the pop from its start.
    void AnimateWithText(const std::string& text);

private:
    std::string KeyOf(Words word) const;
};
