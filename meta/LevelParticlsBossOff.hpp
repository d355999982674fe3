#pragma once
// The boss markers of the gallery: the faces on the four boss levels, switched off for the bosses
// behind the player, the last one until it is beaten; and the marker on the premium-shop button
// until the player has opened the premium carousel once.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class LevelParticlsBossOff : public engine::Component {
public:
    /// The effects on global levels 9, 18, 27 and 36.
    engine::Ref<engine::SceneObject> Boss9lvl;
    engine::Ref<engine::SceneObject> Boss18lvl;
    engine::Ref<engine::SceneObject> Boss27lvl;
    engine::Ref<engine::SceneObject> Boss36lvl;
    /// The marker on the premium-shop button.
    engine::Ref<engine::SceneObject> marker;

    /// Once: the markers by the furthest level reached.
    void Start() override;
    /// The premium-shop marker while the shop's `premiumShopforFirst` holds.
    void Update() override;
};
