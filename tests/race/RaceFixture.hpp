#pragma once
// A headless engine for the race's level tests: the game's physics layers, the level templates, a
// main camera, frames and a log of warnings and errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/TestLog.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/GameLayers.hpp"

namespace race::test {

/// Every warning and error logged while it lives.
class LogLines : public engine::test::LogCapture {
public:
    LogLines() : LogCapture(Keep::Problems) {}
};

class RaceTest : public engine::test::EngineTest {
protected:
    void SetUp() override { GameLayers::Load(); }
    void TearDown() override { engine::Layers::Reset(); }

    /// A main camera of the given half-height at (x, y), drawing into a 1280x720 screen.
    engine::Camera& MakeCamera(float x, float y, float halfHeight = 12.0f) {
        return engine::Camera::CreateMain({x, y, -10.0f}, halfHeight);
    }
};

}  // namespace race::test
