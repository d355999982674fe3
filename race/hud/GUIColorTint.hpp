#pragma once
// The full-screen colour laid over the game world under the HUD's widgets: the super bonuses tint
// the world with it while they run.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class Image;
}

class GUIColorTint : public engine::Component {
public:
    engine::Ref<engine::Image> GameWorldColor;

    engine::Color getGameWorldColor() const;
    /// Sets the tint to a + (b - a) x t per channel, with t clamped to 0..1.
    void SetGameWorldColor(engine::Color a, engine::Color b, float t);
};
