#pragma once
// The one click sound of every interface button.

#include <string_view>

#include "core/audio/Audio.hpp"

/// Short name of the interface click.
inline constexpr std::string_view kClickSound = "gui_button_02_sn";

/// Plays the click; a quick second tap overlaps the first click instead of being swallowed.
inline void PlayClickSound() {
    Audio::PlayAsync(kClickSound);
}
