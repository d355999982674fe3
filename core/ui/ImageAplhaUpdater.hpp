#pragma once
// Keeps a graphic whose colour is animated from outside current on screen. It flips `canUpdate`
// every frame and counts the frames it is set as the ones to refresh the graphic on, the first one
// included. This widget kit draws every graphic from its current colour each frame, so a refresh
// has nothing to rebuild and the flag is all that is left of it.

#include "engine/Component.hpp"

class ImageAplhaUpdater : public engine::Component {
public:
    /// Set on the frames the graphic is refreshed: every second frame, starting with the first.
    bool canUpdate = false;

    void Update() override { canUpdate = !canUpdate; }
};
