// A sound source's life on the null device, driven by frames: play, position, end, loop, pause,
// stop, the clocks it follows, the music track, and clips that cannot load.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "../TestLog.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MusicTrack.hpp"

namespace engine::test {
namespace {

// The length of one engine frame in these tests; Seconds() turns times into frame counts with it.
constexpr double kFrame = 1.0 / 60.0;
// Far below a frame's 0.0167 s, so a position that is one frame off fails.
constexpr double kTolerance = 1e-4;

/// A mono 16-bit WAV of `seconds` at 8 kHz: a plain square wave.
std::vector<char> WavBytes(double seconds) {
    const int rate = 8000;
    // One second gives 8000 frames of two bytes each, 16000 bytes of sound. A fraction of a frame
    // is cut off.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<char> out;
    // Copies exactly four characters without the terminator, which is why "fmt " carries a space.
    const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
    const auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    tag("RIFF");
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of remaining header
    // plus the samples, 16036 for one second.
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    // The 16-byte format block: PCM, one channel, the sample rate, bytes per second, bytes per
    // frame and bits per sample. These must agree with each other and with the samples written
    // below.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    // The sign flips every 20 samples, a 200 Hz wave at 8 kHz. As signed 16-bit values the two
    // levels are 8192 and -8192, a quarter of full scale.
    for (std::uint32_t i = 0; i < frames; ++i) u16((i / 20) % 2 ? 0x2000 : 0xe000);
    return out;
}

// Binary mode keeps bytes that look like line ends unchanged. The folder must already exist, as
// the stream does not create it.
void WriteFile(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A headless engine on the null device, with a one-second clip "tone" in its own sounds folder.
class AudioTest : public EngineTest {
protected:
    // The folder has to exist before the clip is written, and the clip before a source asks for
    // it.
    void SetUp() override {
        AudioDevice::OpenNull();
        std::filesystem::create_directories(Sounds());
        WriteFile(Sounds() / "tone.wav", WavBytes(1.0));
        AudioDevice::SetSoundsDir(Sounds());
    }
    // The sounds folder is a static setting, so it is pointed back at the built sounds; later
    // tests would otherwise look in this test's folder.
    void TearDown() override { AudioDevice::SetSoundsDir(BM_SOUNDS_DIR); }

    std::filesystem::path Sounds() const { return dir_.Path() / "sounds"; }

    AudioSource& Source(const std::string& name = "source") {
        auto& s = eng_.CreateObject(name).AddComponent<AudioSource>();
        s.SetClip(AudioClip::Load("tone"));
        return s;
    }
    /// Runs frames until `seconds` more have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_F(AudioTest, PlaysForTheClipsLengthThenStopsAndRewinds) {
    AudioSource& s = Source();
    ASSERT_TRUE(s.Clip());
    EXPECT_NEAR(s.Clip()->Length(), 1.0, 1e-9);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0);
    Seconds(0.5);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.5, kTolerance);
    Seconds(0.4);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.9, kTolerance);
    // 1.1 s in all, past the one-second clip's end. An ended source is neither playing nor paused,
    // and its position is back at 0.
    Seconds(0.2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    EXPECT_EQ(s.Time(), 0.0);
}

TEST_F(AudioTest, LoopingKeepsPlayingUntilTheLoopIsSwitchedOff) {
    AudioSource& s = Source();
    s.SetLoop(true);
    s.Play();
    // Two full passes and half of a third: the position wraps to 2.5 - 2 = 0.5.
    Seconds(2.5);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.5, kTolerance);

    // Switching the loop off does not cut the current pass short: it plays on from 0.5 through 0.9
    // and ends at 1.0.
    s.SetLoop(false);
    Seconds(0.4);
    EXPECT_TRUE(s.IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0);
}

TEST_F(AudioTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource& s = Source();
    s.Play();
    Seconds(0.25);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    Seconds(3.0);  // far past the clip's end: a paused source does not end
    EXPECT_TRUE(s.IsPaused());
    EXPECT_NEAR(s.Time(), 0.25, kTolerance);

    s.UnPause();
    Seconds(0.25);
    EXPECT_NEAR(s.Time(), 0.5, kTolerance);
    s.Pause();
    s.Play();  // goes on from the pause, not from the start
    Seconds(0.25);
    EXPECT_NEAR(s.Time(), 0.75, kTolerance);

    s.Play();  // while playing: from the start again
    EXPECT_EQ(s.Time(), 0.0);
    Seconds(0.25);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    EXPECT_EQ(s.Time(), 0.0);
    s.UnPause();  // nothing to go on with
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, GameTimeSourcesHoldAtTimeScaleZeroAndEverySourceHoldsWhileTheAppIsPaused) {
    AudioSource& game = Source("game");
    AudioSource& real = Source("real");
    real.SetIgnoreTimeScale(true);
    game.Play();
    real.Play();

    Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_EQ(game.Time(), 0.0);
    EXPECT_NEAR(real.Time(), 0.5, kTolerance);
    EXPECT_TRUE(game.IsPlaying());

    Time::SetTimeScale(0.5f);
    // 0.4 s of real time is 0.2 s of game time at half speed, while the other source goes from 0.5
    // to 0.9.
    Seconds(0.4);
    EXPECT_NEAR(game.Time(), 0.2, kTolerance);
    EXPECT_NEAR(real.Time(), 0.9, kTolerance);

    eng_.NotifyPause(true);
    // Without the hold this second would carry the real-time source past its end, so it would no
    // longer be playing.
    Seconds(1.0);
    EXPECT_NEAR(game.Time(), 0.2, kTolerance);
    EXPECT_NEAR(real.Time(), 0.9, kTolerance);
    EXPECT_TRUE(real.IsPlaying());
    eng_.NotifyPause(false);
    // The real-time source passes 1.0 and ends; the game-time one gains 0.2 * 0.5 and stands at
    // 0.3.
    Seconds(0.2);
    EXPECT_FALSE(real.IsPlaying());
    EXPECT_NEAR(game.Time(), 0.3, kTolerance);
}

/// Plays its sibling object's source from its own frame hook.
class PlayOnFirstUpdate : public Component {
public:
    // The flag is set even when there is no target, so the target must be assigned before the
    // first frame or the single chance to play is gone.
    void Update() override {
        if (!played && target) target->Play();
        played = true;
    }
    Ref<AudioSource> target;
    bool played = false;
};

TEST_F(AudioTest, PositionCountsFromTheFrameAfterPlay) {
    // Made before the source so that its hook runs first. If the source then counted the frame it
    // was started in, it would stand at 1/60 s and not at 0.
    auto& player = eng_.CreateObject("player").AddComponent<PlayOnFirstUpdate>();
    AudioSource& s = Source();
    player.target = s;
    Frames(1);  // the source's own frame hook runs after the play in the same frame
    ASSERT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0);
    Seconds(0.5);
    EXPECT_NEAR(s.Time(), 0.5, kTolerance);
}

TEST_F(AudioTest, SwitchingTheObjectOffStopsTheSourceAndAnInactiveSourceDoesNotPlay) {
    AudioSource& s = Source();
    s.Play();
    Seconds(0.25);
    // Takes effect at once: the checks below run without a frame in between.
    s.Owner().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0);

    const LogCapture log;
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(AudioTest, MusicRunsOnRealTimeAcrossSceneLoadsAndAMissingTrackLeavesItPlaying) {
    eng_.Scenes().Register("Next", [] {});
    ASSERT_TRUE(MusicTrack::Play("tone", 0.5f, true));
    EXPECT_TRUE(MusicTrack::IsPlaying());
    EXPECT_FLOAT_EQ(MusicTrack::Volume(), 0.5f);

    Time::SetTimeScale(0.0f);
    Seconds(0.25);
    EXPECT_NEAR(MusicTrack::Time(), 0.25, kTolerance);
    eng_.Scenes().Load("Next");
    // 0.25 + 1.0 wraps to 0.25. A track restarted by the scene load would stand at 0.
    Seconds(1.0);  // loops past its end
    EXPECT_TRUE(MusicTrack::IsPlaying());
    EXPECT_NEAR(MusicTrack::Time(), 0.25, kTolerance);

    {
        // The block ends the capture, so lines logged further on are echoed again.
        const LogCapture log;
        EXPECT_FALSE(MusicTrack::Play("no_such_music"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
    EXPECT_TRUE(MusicTrack::IsPlaying());

    MusicTrack::Pause();
    Seconds(0.5);
    EXPECT_FALSE(MusicTrack::IsPlaying());
    EXPECT_NEAR(MusicTrack::Time(), 0.25, kTolerance);
    MusicTrack::Resume();
    EXPECT_TRUE(MusicTrack::IsPlaying());

    MusicTrack::Play("tone", 1.0f, false);  // the same track again starts it over
    EXPECT_EQ(MusicTrack::Time(), 0.0);
    MusicTrack::Stop();
    EXPECT_FALSE(MusicTrack::IsPlaying());
}

struct BadClip {
    // Used as the clip name, the file name and the test's suffix, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // writes the broken file, if any
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadClip.
void PrintTo(const BadClip& c, std::ostream* os) {
    *os << c.name;
}

// AudioTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadClipTest : public AudioTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, LogsOnceAndFailsAtOnce) {
    const BadClip& c = GetParam();
    if (c.make) c.make(Sounds() / (std::string(c.name) + ".wav"));
    const LogCapture log;

    EXPECT_EQ(AudioClip::Load(c.name), nullptr);
    // An ASSERT, because front() on an empty list below would be undefined. The second load fails
    // again but must not log a second error.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines.front().find(c.name), std::string::npos) << log.lines.front();
    EXPECT_EQ(AudioClip::Load(c.name), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);

    // A source without a clip does not start and does not hang the frames that follow.
    AudioSource& s = eng_.CreateObject("source").AddComponent<AudioSource>();
    s.SetClip(AudioClip::Load(c.name));
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    Frames(2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BadClipTest,
    ::testing::Values(BadClip{"missing", nullptr}, BadClip{"empty", [](const auto& f) { WriteFile(f, {}); }},
                      BadClip{"text", [](const auto& f) { std::ofstream(f) << "not a sound"; }},
                      BadClip{"truncated",
                              [](const auto& f) {
                                  std::vector<char> b = WavBytes(1.0);
                                  // 30 bytes end inside the format block: 12 of RIFF header, 8 of
                                  // block header and 10 of its 16 bytes, with no samples at all.
                                  b.resize(30);
                                  WriteFile(f, b);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
