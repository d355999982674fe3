#pragma once
// How far around the camera each streaming activator keeps the level filled: half the camera's
// visible width plus a margin per kind of object. Read every frame, so the window follows the
// camera's zoom.

namespace ActivationDistance {

/// Margins beyond the camera's half-width, in world units.
inline constexpr float kGround = 40.0f;
inline constexpr float kStatic = 15.0f;
inline constexpr float kDynamic = 20.0f;
inline constexpr float kCollectible = 10.0f;
inline constexpr float kConstructions = 30.0f;
inline constexpr float kAI = 10.0f;

/// The widest half-width the race camera shows: its largest size (17 units of half-height) on the
/// widest phone (2.2 : 1). The level rules size their windows by it.
inline constexpr float kMaxCamWidth = 17.0f * 2.2f;

/// Half the visible width of the main camera (its aspect times its half-height); 0 without one.
float CamWidth();

}  // namespace ActivationDistance
