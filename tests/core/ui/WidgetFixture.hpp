#pragma once
// The widget-kit test engine (a small software display, taps through engine::Input) with the null
// sound device for click sounds and a record of the log lines.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/ui/UiTest.hpp"

namespace ui::test {

class WidgetTest : public engine::test::UiTest {
protected:
    std::vector<std::pair<std::string, engine::LogType>> log_;

    void SetUp() override {
        engine::AudioDevice::OpenNull();
        engine::Debug::SetEcho(false);
        logId_ = engine::Debug::OnLog().Add(
            [this](const std::string& line, engine::LogType type) { log_.emplace_back(line, type); });
        UiTest::SetUp();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::Debug::OnLog().Remove(logId_);
        engine::Debug::SetEcho(true);
    }

    int Logged(engine::LogType type) const {
        int n = 0;
        for (const auto& l : log_) n += l.second == type ? 1 : 0;
        return n;
    }
    bool Logged(std::string_view text) const {
        for (const auto& l : log_) {
            if (l.first.find(text) != std::string::npos) return true;
        }
        return false;
    }

    /// A 40 x 40 image widget centred at (`x`, 50) on screen.
    engine::SceneObject& Widget(const std::string& name, engine::Transform& parent, float x) {
        return MakeImage(name, parent, {0.0f, 0.5f}, {40.0f, 40.0f}, {x, 0.0f}).Owner();
    }
    /// A finger held down at `p` for `frames` frames.
    void Hold(engine::Vec2 p, int frames, int finger = 0) {
        engine::Input::FingerDown(finger, p);
        Step(frames);
    }
    void Lift(engine::Vec2 p, int finger = 0) {
        engine::Input::FingerUp(finger, p);
        Step();
    }

private:
    engine::HandlerId logId_ = 0;
};

}  // namespace ui::test
