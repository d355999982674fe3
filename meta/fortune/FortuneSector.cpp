/*
 * Colours and lights the pieces of the wheel and converts colours between RGB and HSB. The sector
 * and lamp methods look up their image, text or animation reference first and do nothing when it
 * is empty. The two HSB functions form a round trip: FromColor takes a colour apart, a caller may
 * change a part such as the saturation, and ToColor rebuilds the colour with the alpha carried
 * through.
 */
#include "meta/fortune/FortuneSector.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

void FortuneSector::Awake() {
    engine::Text* label = prizeLabel.Get();
    if (!label) return;
    label->SetText(sectorType == SectorType::rubins ? std::to_string(amount) : std::string());
}

void FortuneSector::SetColor(engine::Color c) {
    if (engine::Image* face = sprite.Get()) face->color = c;
}

void FortuneSector::SetColor(SectorColor c) {
    SetColor(getColor(c));
}

engine::Color FortuneSector::getColor(SectorColor c) {
    constexpr float k = 1.0f / 255.0f;
    switch (c) {
        case SectorColor::color_1:
            return {238 * k, 225 * k, 88 * k, 1.0f};
        case SectorColor::color_2:
            return {223 * k, 127 * k, 57 * k, 1.0f};
        case SectorColor::color_3:
            return {187 * k, 55 * k, 75 * k, 1.0f};
        case SectorColor::color_4:
            return {105 * k, 91 * k, 167 * k, 1.0f};
        case SectorColor::color_5:
            return {57 * k, 152 * k, 200 * k, 1.0f};
        case SectorColor::color_6:
            return {62 * k, 177 * k, 157 * k, 1.0f};
        case SectorColor::color_0:
            break;
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void FortuneLamp::SetColor(engine::Color c) {
    if (engine::Image* glow = sprite.Get()) glow->color = {c.r, c.g, c.b, 1.0f};
}

void FortuneLamp::Reset() {
    if (engine::Image* glow = sprite.Get()) glow->color = kOff;
}

void FortuneLamp::Flash() {
    engine::AnimationPlayer* flash = lightAnimation.Get();
    if (!flash) return;
    if (flash->IsPlaying()) flash->Stop();
    flash->Play();
}

bool FortuneLamp::IsFlashing() const {
    const engine::AnimationPlayer* flash = lightAnimation.Get();
    return flash && flash->IsPlaying();
}

HSBColor HSBColor::FromColor(engine::Color c) {
    HSBColor out;
    out.a = c.a;
    const float max = std::max({c.r, c.g, c.b});
    // Black keeps hue and saturation 0; the division by `max` below needs a value above 0.
    if (max <= 0.0f) return out;
    const float min = std::min({c.r, c.g, c.b});
    const float range = max - min;
    out.b = max;
    out.s = range / max;
    // A grey has no hue, and the formulas below would divide by this zero range.
    if (range <= 0.0f) return out;
    float h = 0.0f;
    if (max == c.r) {
        h = (c.g - c.b) / range;
    } else if (max == c.g) {
        h = 2.0f + (c.b - c.r) / range;
    } else {
        h = 4.0f + (c.r - c.g) / range;
    }
    h /= 6.0f;
    // Reds that lean to blue come out negative: color_3 (187, 55, 75) gives (55 - 75) / 132 / 6 =
    // -0.025, which wraps to 0.975.
    if (h < 0.0f) h += 1.0f;
    out.h = h;
    return out;
}

engine::Color HSBColor::ToColor() const {
    const float v = b;
    if (s <= 0.0f) return {v, v, v, a};
    // Only the fraction of the hue counts, so 1 is the same red as 0. A tiny negative hue can
    // round up to sector 6 here, which the `% 6` below brings back to 0.
    const float sector = (h - std::floor(h)) * 6.0f;
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}
