/*
 * Draws the text twice, the shifted copy first so that the real text covers it.
 */
#include "race/hud/ShadowText.hpp"

void ShadowText::Draw(engine::UiDraw& draw, const engine::UiNode& node, engine::Color finalColor) {
    engine::UiNode under = node;
    // Screen pixels run y down.
    const engine::Vec2 shift{shadowOffset.x * node.canvasScale, -shadowOffset.y * node.canvasScale};
    under.toScreen = engine::Affine2::Translate(shift) * node.toScreen;
    // The alphas multiply so both fade together: 0.75 at half fade gives 0.375.
    engine::Text::Draw(draw, under, {shadow.r, shadow.g, shadow.b, shadow.a * finalColor.a});
    engine::Text::Draw(draw, node, finalColor);
}

std::uint64_t ShadowText::LookDigest() const {
    return engine::Digest{}
        .Add(engine::Text::LookDigest())
        .Add(shadow)
        .Add(shadowOffset.x)
        .Add(shadowOffset.y)
        .Value();
}
