#pragma once
// The enemy death marker: a trigger zone placed in levels. An enemy car entering it is destroyed;
// the player's car entering it dies at once, with no revive offer.

#include "engine/Component.hpp"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class MarkerDeathEnemies : public engine::Component {
public:
    /// How many parents above the object that entered are looked at.
    static constexpr int kMaxSteps = 10;

    /// Objects named as bosses ("BOS") are killed too.
    bool KillBosses = false;
    /// A killed enemy pays its reward.
    bool GiveReward = false;

    /// Looks up the parents of `entered` for an enemy car to kill or the player's car to end.
    void ScanTarget(const engine::Transform& entered);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
