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
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/GameLayers.hpp"

namespace race::test {

/// Every warning and error logged while it lives.
class LogLines {
public:
    LogLines() {
        engine::Debug::SetEcho(false);
        id_ = engine::Debug::OnLog().Add([this](const std::string& line, engine::LogType type) {
            if (type != engine::LogType::Info) lines.push_back(line);
        });
    }
    ~LogLines() {
        engine::Debug::OnLog().Remove(id_);
        engine::Debug::SetEcho(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    engine::HandlerId id_{};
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
