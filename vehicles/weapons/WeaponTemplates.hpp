#pragma once
// The weapons' object templates: the six bombs "Bomb_0" to "Bomb_5" (one per bomb level of the
// garage), the level turret "Turret", the enemy death marker "DeathMarker" that levels lay at the
// bottom of their chasms, and the three guns a player's car can carry on its mounts ("CarGun",
// "CarDrill", "TankCannon").

namespace engine {
class SceneObject;
class Templates;
}  // namespace engine

class BombItem;
class TurelScript;

/// The level turret's bunker: the box that stands on the ground from its origin up.
inline constexpr float kTurretWidth = 2.6f;
inline constexpr float kTurretHeight = 1.64f;
/// The death marker's trigger zone: a box this wide and tall above its origin (the middle of a
/// chasm's floor), so a car that falls anywhere onto the floor enters it.
inline constexpr float kDeathMarkerWidth = 20.0f;
inline constexpr float kDeathMarkerHeight = 2.0f;

/// Registers the bomb, turret, death marker and gun templates.
void RegisterWeaponTemplates(engine::Templates& templates);

/// The gun kinds of the player's cars.
enum class CarGunKind {
    /// The super gun: twin barrels, quick small shells ("Bullet").
    Gun,
    /// The drill gun: slower, heavier drill bolts ("Drill_Bullet").
    Drill,
    /// The tank's cannon: slow, hard-hitting rockets ("TankRocket").
    Cannon,
};

/// Dresses a car's gun mount (for example the car's "Turel" object): a turning pivot "Turel" with
/// the gun's picture and its shot and reload clips, a muzzle "Target" at the barrel's end, and the
/// TurelScript that aims and fires.
TurelScript& BuildCarGun(engine::SceneObject& mount, CarGunKind kind);
