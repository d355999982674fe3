/*
 * Reads and blends the colour of one overlay image; without it, writes are dropped and reads give
 * transparent black.
 */
#include "race/hud/GUIColorTint.hpp"

#include "engine/ui/Image.hpp"

engine::Color GUIColorTint::getGameWorldColor() const {
    const engine::Image* image = GameWorldColor.Get();
    return image ? image->color : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void GUIColorTint::SetGameWorldColor(engine::Color a, engine::Color b, float t) {
    engine::Image* image = GameWorldColor.Get();
    if (!image) return;
    const float f = engine::Clamp01(t);
    // Alpha from 0 to 0.8 gives 0.4 at t 0.5.
    image->color = {engine::Lerp(a.r, b.r, f), engine::Lerp(a.g, b.g, f), engine::Lerp(a.b, b.b, f),
                    engine::Lerp(a.a, b.a, f)};
}
