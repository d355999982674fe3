#pragma once
// The friends on the map: hides the friends box of every level cell while no friend data is loaded.
// The routines that would fetch the player's picture, the friends' pictures and pack them into an
// atlas wait a frame and end: no social network answers on this platform.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

class FriendsCell;

class FacebookFriendsLevelLogic : public engine::Component {
public:
    /// The gallery's level cells.
    std::vector<engine::Ref<FriendsCell>> containers;

    void OnEnable() override;

    /// Starts the friends' pictures routine.
    void SetAvatars();
    /// Starts the atlas packing routine.
    void PaclAtlas();

    /// Waits for the player's own picture after a social login; one frame, no effect.
    engine::Routine WaitUserImage();
    /// Loads the friends' pictures; one frame, no effect.
    engine::Routine avatars();
    /// Packs the friends' pictures into an atlas; one frame, no effect.
    engine::Routine Pack();
};
