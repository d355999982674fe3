// The developer scene for the audio module, driven headless by taps on its buttons.

#include "AudioFixture.hpp"
#include "core/audio/AudioManagerExample.hpp"
#include "engine/platform/Input.hpp"

namespace audio::test {
namespace {

class AudioManagerExampleTest : public ::testing::Test {
protected:
    LogCapture log_;
    AudioEngine a_;

    void SetUp() override {
        engine::Input::Reset();
        a_.eng->Scenes().Register("AudioManagerExample", &VRNT::AudioManagerExample::BuildScene);
        a_.eng->Scenes().Load("AudioManagerExample");
        Step(3);
    }
    void TearDown() override { engine::Input::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            a_.Frames();
        }
    }
    /// Taps the button in row `row` of the window (0 is the top one).
    void TapRow(int row) {
        using E = VRNT::AudioManagerExample;
        const engine::Vec2 at{E::kLeft + 8.0f + E::kButtonWidth / 2,
                              E::kTop + 8.0f + row * (E::kButtonHeight + 4.0f) + E::kButtonHeight / 2};
        engine::Input::FingerDown(0, at);
        Step();
        engine::Input::FingerUp(0, at);
        Step();
    }
};

TEST_F(AudioManagerExampleTest, ButtonsPlayPauseAndStopThroughTheModule) {
    TapRow(1);  // PlayAsync random sound
    TapRow(1);
    EXPECT_EQ(a_.Effects().size(), 2u);
    TapRow(6);  // Pause all sounds
    EXPECT_TRUE(VRNT::AudioManager::instance().paused());
    TapRow(6);  // now Resume all sounds
    EXPECT_FALSE(VRNT::AudioManager::instance().paused());
    TapRow(5);  // Stop all sounds; the clean-up removes them in the next frame
    Step();
    EXPECT_TRUE(a_.Effects().empty());

    TapRow(2);  // PlayBackgroundMusic
    EXPECT_EQ(a_.Music().size(), 1u);
    TapRow(4);  // PauseBackgoundMusic
    EXPECT_TRUE(VRNT::AudioManager::instance().pausedBackground());
    TapRow(3);  // StopBackgroundMusic
    EXPECT_TRUE(a_.Music().empty());
}

}  // namespace
}  // namespace audio::test
