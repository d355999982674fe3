#pragma once
// The fortune wheel's authored data: its sectors in wheel order (prize kind, palette colour, base
// prize), the draw's weights for each pack, the prize multipliers, the deceleration curve, the
// landing angle and scatter, the ring that takes a drag, the roll-in gear, the lamps and the hand
// hint's path. It lives in the economy settings ("PriceConfigSettings", element fortuneWheel)
// beside the price of an extra spin; a value missing or out of range is logged and defaulted.

#include <array>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/GameRules.hpp"
#include "engine/Math.hpp"
#include "engine/anim/Curve.hpp"
#include "meta/fortune/FortuneSector.hpp"

struct FortuneSettings {
    /// Packs with a weight list and a multiplier of their own.
    static constexpr int kPacks = game_rules::kPacks;
    /// Sectors a wheel may have: the sector angle and the labels need at least two, and more than
    /// sixteen no longer read on a phone.
    static constexpr int kMinSectors = 2;
    static constexpr int kMaxSectors = 16;
    static constexpr int kMaxLamps = 64;

    struct Sector {
        FortuneSector::SectorType type = FortuneSector::SectorType::rubins;
        FortuneSector::SectorColor color = FortuneSector::SectorColor::color_0;
        /// The base prize (`Prizes`): rubies for a ruby sector; a booster sector grants one
        /// booster whatever it says.
        int prize = 0;
    };

    std::vector<Sector> sectors;
    /// `weight1` to `weight4`: one weight per sector, in sector order.
    std::array<std::vector<int>, kPacks> weights;
    /// `MultiplerLoc1` to `MultiplerLoc4`.
    std::array<float, kPacks> multipliers{1.0f, 1.5f, 2.0f, 2.5f};
    /// `SpinCurve`: the deceleration profile over normalised time 0 to 1, from 0 to 1.
    engine::AnimationCurve spinCurve;
    /// The wheel angle at which sector 0 stands under the pointer, and the pointer's rest angle.
    float zeroSectorAngle = 0.0f;
    /// The landing scatter as a fraction of half a sector (below 1 keeps it inside the sector).
    float omission = 0.0f;
    /// Degrees the pointer must have moved since the last drag sample for a release to spin.
    float ignoreMoveLessThan = 1.0f;
    /// The ring that takes a press, in canvas units from the wheel's centre (bounds inclusive).
    float minTouchRadius = 0.1f;
    float maxTouchRadius = 1.0f;
    /// The radius of the gear the wheel rolls in on, and the degrees of one roll step.
    float gearRadius = 0.0f;
    float step = 30.0f;
    /// Lamps round the wheel.
    int lampCount = 0;
    /// The hand hint's path (start, control point, end), in the wheel's units from its centre.
    engine::Vec2 handStart;
    engine::Vec2 handMid;
    engine::Vec2 handEnd;

    /// The settings of the running engine's economy asset.
    static FortuneSettings Load();
    /// Reads a document whose root is "PriceConfig". Every problem is logged by its element name.
    static FortuneSettings FromXml(const pugi::xml_node& document);

    /// The name of a prize kind or palette colour as the settings spell it.
    static const char* TypeName(FortuneSector::SectorType type);
};
