#pragma once
// One level cell of the map's gallery, as far as the friends boxes go: the cell keeps its friends
// box so the friends logic can reach every cell's box.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

class MapFriendContainer;

class CellContainer : public engine::Component {
public:
    /// The cell's friends box.
    engine::Ref<MapFriendContainer> FacebookFriendContainer;
};
