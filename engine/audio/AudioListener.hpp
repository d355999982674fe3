#pragma once
// The listener: where the game's sound is heard, and how loud all of it is.

#include "engine/Component.hpp"

namespace engine {

/// Marks the object that hears the game. There is one pair of ears, so its volume is global.
class AudioListener : public Component {
public:
    /// The volume of everything heard, 0 to 1.
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
