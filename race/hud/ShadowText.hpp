#pragma once
// A HUD text with a dark copy drawn just under it, so it reads over any sky or ground.

#include <cstdint>
#include <string_view>

#include "engine/ui/Text.hpp"

class ShadowText : public engine::Text {
public:
    ShadowText() = default;
    explicit ShadowText(std::string_view text, int size = 24) : engine::Text(text, size) {}

    engine::Color shadow{0.08f, 0.05f, 0.12f, 0.75f};
    /// Where the copy sits, in canvas units (y up).
    engine::Vec2 shadowOffset{3.0f, -3.0f};

    void Draw(engine::UiDraw& draw, const engine::UiNode& node, engine::Color finalColor) override;
    std::uint64_t LookDigest() const override;
};
