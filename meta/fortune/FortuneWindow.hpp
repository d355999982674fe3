#pragma once
// The fortune wheel's window as an object template ("Fortune"), built from the wheel's data in the
// economy settings, and the pieces other wheels share with it: a sector, a lamp, the wheel button
// between races.

#include <memory>

#include "engine/Math.hpp"
#include "meta/fortune/FortuneSettings.hpp"

namespace engine {
class AnimationClip;
class SceneObject;
class Templates;
class Transform;
}  // namespace engine

class FortuneLamp;
class FortuneSector;

namespace fortune_window {

/// The window's canvas draws above the race HUD and its result windows, below the panels that
/// can open over it (the no-video panel, the loading overlay).
inline constexpr int kSortOrder = 45;
/// The wheel's face and its frame, in canvas units.
inline constexpr float kWheelRadius = 200.0f;
inline constexpr float kLampRing = 217.0f;

/// Builds the window on the template's root object.
void BuildFortuneWindow(engine::SceneObject& root);
/// Registers the template "Fortune".
void RegisterTemplates(engine::Templates& templates);

/// A sector of a wheel of `count` sectors and `radius`, under `wheel`, upright (its own rotation
/// places it): its coloured wedge, its border, its prize picture and amount.
FortuneSector& BuildSector(engine::Transform& wheel, float radius, int count,
                           const FortuneSettings::Sector& data);
/// A lamp on a ring of `ring` units round `parent`'s centre, at `angle` degrees, off. Its
/// FortuneLamp goes on `host` when one is given (a lamp template that turns round the centre).
FortuneLamp& BuildLamp(engine::Transform& parent, float ring, float angle,
                       engine::SceneObject* host = nullptr);
/// The lamps' flash: the glow from full to almost nothing.
std::shared_ptr<const engine::AnimationClip> LampFlash();
/// The prize picture of a sector kind.
const char* PrizeSprite(FortuneSector::SectorType type);

/// The wheel button between races (controler_For_Fortunes): a turning wheel, a glow and a caption
/// while there are tickets. Named "btnClickFortune".
engine::SceneObject& BuildFortuneButton(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos);

}  // namespace fortune_window
