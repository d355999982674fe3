#pragma once
// A click sound alone, for buttons whose scene binds it to their click.

#include "engine/Component.hpp"

class ButtonPush : public engine::Component {
public:
    /// Plays the click sound.
    void OnClick();
};
