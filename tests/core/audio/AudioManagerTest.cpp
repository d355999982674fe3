// The audio module through the Audio facade, on the null device with the game's own sound index and
// synthesised clips: the no-overlap list and its per-frame clean-up, overlapping plays, the sound
// and music switches, pausing, stopping by name, music switches, and what a broken index or a
// missing clip does.

#include <map>

#include "AudioFixture.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "engine/audio/AudioListener.hpp"

namespace audio::test {
namespace {

using engine::LogType;

constexpr const char* kClick = "gui_button_02_sn";   // 0.09 s
constexpr const char* kBlast = "exp_tnt_05_sn";      // 1.4 s
constexpr const char* kLoop = "car_engine_idle_sn";  // 1 s, looping
constexpr const char* kMusic = "music_interface";    // 8 s, looping

class AudioManagerTest : public ::testing::Test {
protected:
    LogCapture log_;
    AudioEngine a_;
};

TEST_F(AudioManagerTest, FirstUseMakesOnePersistentModuleWithItsChildren) {
    a_.eng->Scenes().Register("Other", [] { engine::CreateObject("thing"); });
    VRNT::AudioManager* m = &VRNT::AudioManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Owner().Name(), "_audio controller");
    EXPECT_NE(m->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_NE(engine::Find("_audio controller/_music"), nullptr);
    EXPECT_NE(engine::Find("_audio controller/_sounds"), nullptr);
    EXPECT_TRUE(m->getFullFileName(kClick));

    ASSERT_TRUE(a_.eng->Scenes().Load("Other"));
    a_.Frames(2);
    EXPECT_EQ(&VRNT::AudioManager::instance(), m);
    EXPECT_NE(engine::Find("_audio controller/_sounds"), nullptr);
    EXPECT_EQ(log_.Count(LogType::Error), 0);
}

TEST_F(AudioManagerTest, EveryIndexedSoundPlays) {
    const VRNT::AudioManager* m = &VRNT::AudioManager::instance();
    ASSERT_GT(m->IndexNames().size(), 60u);
    for (const std::string& name : m->IndexNames()) {
        EXPECT_EQ(Audio::PlayAsync(name), name);
        EXPECT_GT(a_.LastEffect().Clip()->Length(), 0.0) << name;
    }
    EXPECT_EQ(log_.Count(LogType::Warning) + log_.Count(LogType::Error), 0);
}

TEST_F(AudioManagerTest, SecondNonOverlappingPlayReturnsNoneUntilTheFirstEndsAndIsCleanedUp) {
    EXPECT_EQ(Audio::Play(kClick), kClick);
    EXPECT_EQ(Audio::Play(kClick), std::nullopt);
    ASSERT_EQ(a_.Effects().size(), 1u);

    int frames = 0;
    while (a_.LastEffect().IsPlaying() && frames < 60) {
        a_.Frames();
        ++frames;
        if (a_.LastEffect().IsPlaying()) {
            EXPECT_EQ(Audio::Play(kClick), std::nullopt);
        }
    }
    EXPECT_EQ(frames, 6);  // 0.09 s at 60 frames a second
    // Ended, but the clean-up comes in the next frame: still listed, still blocking.
    EXPECT_TRUE(Audio::IsSoundPlaying(kClick));
    EXPECT_EQ(Audio::Play(kClick), std::nullopt);

    a_.Frames();
    EXPECT_FALSE(Audio::IsSoundPlaying(kClick));
    EXPECT_TRUE(a_.Effects().empty());
    EXPECT_EQ(Audio::Play(kClick), kClick);
}

TEST_F(AudioManagerTest, OverlappingPlaysOverlapAndDoNotBlockAPlainPlay) {
    EXPECT_EQ(Audio::PlayAsync(kBlast), kBlast);
    a_.Seconds(0.5);
    EXPECT_EQ(Audio::PlayAsync(kBlast), kBlast);
    // Async copies never enter the no-overlap list.
    EXPECT_EQ(Audio::Play(kBlast), kBlast);
    EXPECT_EQ(Audio::Play(kBlast), std::nullopt);
    const auto effects = a_.Effects();
    ASSERT_EQ(effects.size(), 3u);
    for (const auto* s : effects) EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(effects[0]->Time(), 0.5, 0.02);
    EXPECT_EQ(effects[1]->Time(), 0.0);

    // The first copy ends first; its clean-up takes the one listed name, so a repeat starts even
    // though the plain copy still sounds.
    a_.Seconds(1.0);
    EXPECT_EQ(a_.Effects().size(), 2u);
    EXPECT_EQ(Audio::Play(kBlast), kBlast);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlays) {
    EXPECT_EQ(Audio::Play(kLoop, 1.0f, true, false), kLoop);
    Audio::soundEnabled(false);
    EXPECT_FALSE(Audio::soundEnabled());
    EXPECT_FALSE(a_.LastEffect().IsPlaying());  // switching off stopped it

    EXPECT_EQ(Audio::Play(kClick), std::nullopt);
    EXPECT_EQ(Audio::PlayAsync(kClick), std::nullopt);
    EXPECT_EQ(Audio::Play("no_such_sound_sn"), std::nullopt);  // not even a warning
    Audio::Pause();
    EXPECT_FALSE(Audio::paused());
    a_.Frames();
    EXPECT_TRUE(a_.Effects().empty());

    // Switching on again does not bring back what was stopped.
    Audio::soundEnabled(true);
    Audio::Resume();
    a_.Frames();
    EXPECT_TRUE(a_.Effects().empty());
    EXPECT_EQ(Audio::Play(kClick), kClick);
    EXPECT_EQ(log_.Count(LogType::Warning), 0);
}

TEST_F(AudioManagerTest, MusicStartedWhileOffStartsFromTheBeginningWhenSwitchedOn) {
    Audio::musicEnabled(false);
    Audio::PlayBackgroundMusic(kMusic);
    a_.Seconds(1.0);
    ASSERT_EQ(a_.Music().size(), 1u);
    engine::AudioSource& music = *a_.Music().front();
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_EQ(music.Time(), 0.0);
    EXPECT_TRUE(music.Loop());

    Audio::musicEnabled(true);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_EQ(music.Time(), 0.0);
    a_.Seconds(2.0);
    EXPECT_NEAR(music.Time(), 2.0, 0.05);

    // Off while playing holds the place; on again goes on from there.
    Audio::musicEnabled(false);
    EXPECT_TRUE(Audio::pausedBackground());
    a_.Seconds(1.0);
    Audio::musicEnabled(true);
    EXPECT_FALSE(Audio::pausedBackground());
    EXPECT_NEAR(music.Time(), 2.0, 0.05);
}

TEST_F(AudioManagerTest, MusicRunsOnRealTimeAndRestartsOnASecondPlayOfTheSameTrack) {
    Audio::PlayBackgroundMusic(kMusic);
    engine::Time::SetTimeScale(0.0f);  // a paused race or a menu
    a_.Seconds(1.0);
    engine::AudioSource* first = a_.Music().front();
    EXPECT_NEAR(first->Time(), 1.0, 0.05);

    Audio::PlayBackgroundMusic(kMusic);
    a_.Frames();
    ASSERT_EQ(a_.Music().size(), 1u);
    EXPECT_NE(a_.Music().front(), first);
    EXPECT_LT(a_.Music().front()->Time(), 0.05);

    Audio::StopBackgroundMusic();
    a_.Frames();
    EXPECT_TRUE(a_.Music().empty());
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, PausingEffectsAndPausingMusicAreSeparate) {
    Audio::PlayBackgroundMusic(kMusic);
    Audio::Play(kLoop, 1.0f, true, false);
    Audio::Pause();  // in the frame the effect started: still held, not cleaned up
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    a_.Seconds(0.5);
    ASSERT_EQ(a_.Effects().size(), 1u);
    EXPECT_TRUE(a_.LastEffect().IsPaused());

    Audio::Resume();
    Audio::PauseBackgroundMusic();
    EXPECT_FALSE(Audio::paused());
    EXPECT_TRUE(a_.LastEffect().IsPlaying());
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    a_.Seconds(0.5);
    EXPECT_NEAR(a_.LastEffect().Time(), 0.5, 0.02);
}

TEST_F(AudioManagerTest, StopByNameByEmptyIdAndWithoutAnId) {
    const auto turbo = Audio::PlayAsync(kLoop, 1.0f, true);
    Audio::PlayAsync(kLoop, 1.0f, true);
    Audio::Play(kBlast);
    ASSERT_EQ(turbo, kLoop);

    Audio::Stop(std::string());  // an empty id stops nothing
    for (const auto* s : a_.Effects()) EXPECT_TRUE(s->IsPlaying());

    Audio::Stop(turbo);                         // every copy of that clip
    EXPECT_TRUE(Audio::IsSoundPlaying(kLoop));  // until the clean-up
    a_.Frames();
    EXPECT_FALSE(Audio::IsSoundPlaying(kLoop));
    ASSERT_EQ(a_.Effects().size(), 1u);
    EXPECT_TRUE(a_.LastEffect().IsPlaying());

    Audio::Pause();
    Audio::Stop();  // no id: every effect, and the paused flag clears
    EXPECT_FALSE(Audio::paused());
    a_.Frames();
    EXPECT_TRUE(a_.Effects().empty());
}

TEST_F(AudioManagerTest, PlayCutsTheNameAndAppliesVolumes) {
    EXPECT_EQ(Audio::Play("Sounds/GUI/gui_button_02_sn.wav"), kClick);
    EXPECT_EQ(Audio::Play(kBlast, 0.25f), kBlast);
    EXPECT_FLOAT_EQ(a_.LastEffect().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio::soundVolume(), 1.0f);

    VRNT::AudioManager* m = &VRNT::AudioManager::instance();
    m->soundVolume(0.5f);  // only a test scene changes it; it reaches sources with their own volume
    for (const auto* s : a_.Effects()) EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    Audio::PlayBackgroundMusic(kMusic);
    m->musicVolume(0.3f);
    EXPECT_FLOAT_EQ(a_.Music().front()->Volume(), 0.3f);
}

TEST_F(AudioManagerTest, UnknownNameWarnsAndGivesAnEmptyText) {
    Audio::PlayBackgroundMusic(kMusic);
    const auto result = Audio::Play("no_such_sound_sn");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "");
    EXPECT_TRUE(
        log_.Has("no_such_sound_sn was not found. Check the file and do  \"Tools/Audio/Generate Audio\" to "
                 "generate this file."));
    Audio::PauseBackgroundMusic();
    Audio::PlayBackgroundMusic("no_such_music");  // the current music stays, unpaused flag cleared
    EXPECT_FALSE(Audio::pausedBackground());
    EXPECT_EQ(a_.Music().size(), 1u);
    EXPECT_EQ(log_.Count(LogType::Warning), 2);
    a_.Frames();
    EXPECT_TRUE(a_.Effects().empty());
}

TEST_F(AudioManagerTest, RandomPicksAreUniformAndAnEmptyListGivesNone) {
    EXPECT_EQ(Audio::PlayRandom({}), std::nullopt);
    EXPECT_EQ(Audio::PlayAsyncRandom({}), std::nullopt);
    Audio::PlayBackgroundMusicRandom({});
    EXPECT_EQ(log_.Count(LogType::Warning), 3);
    EXPECT_TRUE(a_.Effects().empty());
    EXPECT_TRUE(a_.Music().empty());

    EXPECT_EQ(Audio::PlayRandom({kClick}), kClick);
    engine::Random::Seed(7);
    const std::vector<std::string> names = {"crash_car_03_sn", "crash_car_04_sn", "crash_car_05_sn"};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 600; ++i) ++drawn[Audio::PlayAsyncRandom(names).value_or("none")];
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& name : names) EXPECT_NEAR(drawn[name], 200, 50) << name;

    Audio::PlayBackgroundMusicRandom({"music_gameplay1", "music_gameplay2"});
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
}

/// An asset folder with an index of its own text and a sounds folder with one clip, "tone".
class BrokenAudioTest : public ::testing::Test {
protected:
    engine::test::TempDir dir_;
    LogCapture log_;

    std::unique_ptr<AudioEngine> Start(const std::string& index) {
        if (!index.empty()) std::ofstream(dir_.Path() / "audio.xml") << index;
        WriteWav(dir_.Path() / "sounds/tone.wav", 0.5);
        return std::make_unique<AudioEngine>(dir_.Path(), dir_.Path() / "sounds");
    }
    static std::string Index(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string out = "<AudioSerialization><files>";
        for (const auto& [name, folder] : files) {
            out +=
                "<AudioFile><fileName>" + name + "</fileName><fullPath>" + folder + "</fullPath></AudioFile>";
        }
        return out + "</files></AudioSerialization>";
    }
};

TEST_F(BrokenAudioTest, ABrokenIndexFailsAtCreationAndNothingPlays) {
    const struct {
        const char* what;
        std::string index;
        const char* error;
    } cases[] = {
        {"missing", "", "Error loading audio"},
        {"not XML", "<AudioSerialization><files>", "Error loading audio"},
        {"other root", "<Sounds/>", "Error loading audio"},
        {"repeated", Index({{"tone", "sounds/"}, {"tone", "sounds/"}}), "lists 'tone' twice"},
        {"outside", Index({{"tone", "music/"}}), "is not below sounds/"},
        {"with folder", Index({{"a/tone", "sounds/"}}), "is not a short name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        auto a = Start(c.index);
        const auto result = Audio::Play("tone");
        EXPECT_EQ(result, std::string());
        EXPECT_TRUE(log_.Has(c.error));
        EXPECT_EQ(log_.Count(LogType::Error), 1);
        a->Frames();
        EXPECT_TRUE(a->Effects().empty());
        std::filesystem::remove(dir_.Path() / "audio.xml");
    }
}

TEST_F(BrokenAudioTest, AMissingOrBrokenClipIsLoggedAndNothingStaysListed) {
    std::ofstream(dir_.Path() / "sounds/broken.wav") << "not a sound";
    auto a = Start(Index({{"tone", "sounds/"}, {"ghost", "sounds/"}, {"broken", "sounds/"}}));
    Audio::PlayBackgroundMusic("tone");
    for (const char* name : {"ghost", "broken"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Audio::Play(name), std::string());  // safe to stop by: stops nothing
        EXPECT_FALSE(Audio::IsSoundPlaying(name));
        EXPECT_TRUE(log_.Has(std::string("Error loading sound '") + name + "'"));
        Audio::PlayBackgroundMusic(name);  // the music goes on
        EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    }
    EXPECT_TRUE(a->Effects().empty());
    EXPECT_EQ(Audio::Play("tone"), "tone");
}

}  // namespace
}  // namespace audio::test
