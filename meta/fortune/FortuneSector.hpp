#pragma once
// The pieces of a fortune wheel: a prize sector with its coloured face, prize picture and amount;
// a lamp of the ring round the wheel with its flash; and the hue-saturation-brightness colour the
// win flash saturates a sector's colour with.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class AnimationPlayer;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// One prize sector of a wheel. Its object turns with the wheel; `staticPart` does not.
class FortuneSector : public engine::Component {
public:
    /// The prize kind of a sector.
    enum class SectorType : std::int32_t { rubins = 0, health = 1, turbo = 2, resurrection = 3 };
    /// The sector palette; any value without a colour of its own is white.
    enum class SectorColor : std::int32_t { color_0, color_1, color_2, color_3, color_4, color_5, color_6 };

    /// The sector's part that does not rotate.
    engine::Ref<engine::SceneObject> staticPart;
    /// The coloured face, the prize picture and the amount.
    engine::Ref<engine::Image> sprite;
    engine::Ref<engine::Image> prizeSprite;
    engine::Ref<engine::Text> prizeLabel;
    SectorType sectorType = SectorType::rubins;
    /// The prize amount, set from the prize table each time the window opens.
    int amount = 0;

    /// The label shows `amount` for a ruby sector and nothing for any other kind.
    void Awake() override;

    /// Gives the face `c`.
    void SetColor(engine::Color c);
    /// Gives the face the palette colour.
    void SetColor(SectorColor c);
    /// The palette colour, alpha 1.
    static engine::Color getColor(SectorColor c);
};

/// One lamp of the ring: a glow over its socket that the chase and the win flash light.
class FortuneLamp : public engine::Component {
public:
    /// The glow.
    engine::Ref<engine::Image> sprite;
    /// The glow's flash: it fades the glow from full to almost nothing.
    engine::Ref<engine::AnimationPlayer> lightAnimation;

    /// Gives the glow `c` with alpha 1.
    void SetColor(engine::Color c);
    /// An almost transparent yellow: the lamp is off.
    void Reset();
    /// Stops the flash if it plays and plays it from the start.
    void Flash();
    bool IsFlashing() const;

    /// The colour of a lamp that is off.
    static constexpr engine::Color kOff{1.0f, 1.0f, 0.0f, 0.01f};
};

/// A colour as hue, saturation and brightness, each 0 to 1 (hue is the angle divided by 360).
struct HSBColor {
    float h = 0.0f;
    float s = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// A colour whose largest component is 0 is hue, saturation and brightness 0.
    static HSBColor FromColor(engine::Color c);
    engine::Color ToColor() const;
};
