#pragma once
// The part of a gallery level cell the friends logic sees: the cell's friends box. The gallery's
// level cell (CellContainer, with the menus) is one, so the friends logic can reach every cell's
// box without knowing the gallery.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

class MapFriendContainer;

class FriendsCell : public engine::Component {
public:
    /// The cell's friends box.
    engine::Ref<MapFriendContainer> FacebookFriendContainer;
};
