// The global state switch: every state's effects on banner, time scale and music, the previous
// state it leaves behind, and the Back stack emptied by every announcement.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/Audio.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/Time.hpp"
#include "engine/audio/AudioClip.hpp"

namespace game::test {
namespace {

/// The time scale set before each announcement, so "unchanged" shows.
constexpr float kUntouched = 0.5f;

// One row of the state table. A row announces the states in `before`, then `announced`, and the
// fields after that are what must hold once the last announcement returns, with no frame run in
// between.
struct StateCase {
    const char* name;
    std::vector<S> before;  // announced first, in order
    S announced;
    S current;
    // The state that was current when `announced` came. For PrevState the two swap: after Menu and
    // Levels the row expects Menu as current and Levels as previous.
    S previous;
    // Equals kUntouched where the state leaves the time scale alone. That value is neither 0 nor
    // 1, the two scales the states set, so an untouched scale can't be mistaken for a set one.
    float timeScale;
    bool bannerRemoved;
    const char* music;  // the track playing or paused afterwards; "" for none
    bool unexpected;    // the unexpected-state line logged
};

class GameStateTest : public GameTest {};

// All rows share one engine and one Game, so the loop clears by hand what the row before left:
// statics, the race flag, running routines and music. Each row can then be read, moved or removed
// on its own.
TEST_F(GameStateTest, EveryStateHasItsEffectsAndLeavesThePreviousState) {
    const char* const menuMusic = "music_interface";
    // Music in a row comes from its whole path, not just from the last state. PreRace after Levels
    // still has the menu track that Levels began, while Race after a bare PreRace has none,
    // because neither of those two starts a track. Announcing PrevState twice goes back and forth:
    // Menu, Levels, then Menu, then Levels again.
    const std::vector<StateCase> cases = {
        {"None", {}, S::None, S::None, S::None, kUntouched, false, "", false},
        {"Preloader", {}, S::Preloader, S::Preloader, S::None, 1.0f, true, "", false},
        {"Menu", {}, S::Menu, S::Menu, S::None, kUntouched, true, menuMusic, false},
        {"Comics", {}, S::Comics, S::Comics, S::None, kUntouched, true, menuMusic, false},
        {"Levels", {S::Menu}, S::Levels, S::Levels, S::Menu, 1.0f, true, menuMusic, false},
        {"Levels again", {S::Levels}, S::Levels, S::Levels, S::Levels, 1.0f, true, menuMusic, false},
        {"Shop", {S::Menu}, S::Shop, S::Shop, S::Menu, kUntouched, false, menuMusic, false},
        {"ToDoList stops the music",
         {S::Menu},
         S::ToDoList,
         S::ToDoList,
         S::Menu,
         kUntouched,
         false,
         "",
         false},
        {"PausedRace", {S::PreRace, S::Race}, S::PausedRace, S::PausedRace, S::Race, 0.0f, true, "", false},
        {"PreRace", {S::Levels}, S::PreRace, S::PreRace, S::Levels, 1.0f, true, menuMusic, false},
        {"Race", {S::PreRace}, S::Race, S::Race, S::PreRace, 1.0f, true, "", false},
        {"Finish after Race",
         {S::PreRace, S::Race},
         S::Finish,
         S::Finish,
         S::Race,
         kUntouched,
         false,
         "music_level_end",
         false},
        {"Finish after PausedRace",
         {S::PreRace, S::Race, S::PausedRace},
         S::Finish,
         S::Finish,
         S::PausedRace,
         kUntouched,
         false,
         "",
         false},
        {"PrevState returns",
         {S::Menu, S::Levels},
         S::PrevState,
         S::Menu,
         S::Levels,
         kUntouched,
         true,
         menuMusic,
         false},
        {"PrevState twice",
         {S::Menu, S::Levels, S::PrevState},
         S::PrevState,
         S::Levels,
         S::Menu,
         1.0f,
         true,
         menuMusic,
         false},
        {"Tutorial", {S::Menu}, S::Tutorial, S::Tutorial, S::Menu, kUntouched, false, menuMusic, false},
        {"Fortune", {S::Menu}, S::Fortune, S::Fortune, S::Menu, kUntouched, false, menuMusic, false},
        {"OpenWindow", {S::Menu}, S::OpenWindow, S::OpenWindow, S::Menu, kUntouched, false, menuMusic, false},
        {"NoVideo", {S::Menu}, S::NoVideo, S::NoVideo, S::Menu, kUntouched, false, menuMusic, true},
        {"beyond the list",
         {S::Menu},
         static_cast<S>(16),
         static_cast<S>(16),
         S::Menu,
         kUntouched,
         false,
         menuMusic,
         true},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the banner hook is installed, since it clears the hooks as well. It
        // leaves None as the current state, which is why rows with an empty `before` expect None
        // as the previous one.
        ResetGameStatics();
        Game& game = Game::instance();
        // PreRace raises this flag, and with it raised a freshly started interface track would be
        // "music_interface2" instead of the expected "music_interface".
        game.raceAtleastOne = false;
        game.StopAllCoroutines();  // an earlier case's after-finish routine
        // A track still playing would be kept by states such as Menu and would show up in the rows
        // that expect no music.
        Audio::StopBackgroundMusic();
        int banners = 0;
        // The hook refers to a counter local to this pass. The reset that opens the next pass, or
        // the fixture's destructor, drops it.
        Game::hooks.destroyBanner = [&] { ++banners; };
        for (const S s : c.before) Game::OnStateChange(s);
        Frames();
        bool closed = false;
        // Pushed after the `before` states, because each announcement empties the stack and would
        // remove the entry too early.
        Game::PushInnerState("settings", [&] { closed = true; });
        // Set only now, since the states in `before` change the scale themselves: PausedRace
        // leaves it at 0, PreRace and Race at 1.
        engine::Time::SetTimeScale(kUntouched);
        // The setup announcements may have removed banners too; only calls made by the tested
        // announcement may count.
        banners = 0;
        log_.Clear();

        Game::OnStateChange(c.announced);

        EXPECT_EQ(Game::p_currentState, c.current);
        EXPECT_EQ(Game::p_previousState, c.previous);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
        // Compares whether the hook ran at all; the number of calls is left open.
        EXPECT_EQ(banners > 0, c.bannerRemoved);
        EXPECT_EQ(MusicTrack(), c.music);
        // The backslash keeps the two question marks and the exclamation mark from forming a
        // trigraph, which older language modes would replace with a vertical bar.
        EXPECT_EQ(log_.HasPrefix("wtf?\?!"), c.unexpected);
        EXPECT_TRUE(game.innerStates.empty());
        EXPECT_FALSE(closed) << "emptying the stack closes no window";
    }
}

TEST_F(GameStateTest, PausedRaceHoldsMusicAndEffectsAndOnlyRaceAfterAPauseResumesThem) {
    // Menu comes first to get a track playing. PreRace and Race start none themselves, so without
    // it there would be no music to pause or resume.
    Game::OnStateChange(S::Menu);
    Game::OnStateChange(S::PreRace);
    Game::OnStateChange(S::Race);
    Frames();
    Game::OnStateChange(S::PausedRace);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Audio::pausedBackground());
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());

    // The previous state is PausedRace at this point, and that is what makes Race resume both
    // effects and music.
    Game::OnStateChange(S::Race);
    EXPECT_FALSE(Audio::paused());
    EXPECT_FALSE(Audio::pausedBackground());
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());

    // Entered from PreRace, Race leaves paused sound alone.
    Audio::Pause();
    Audio::PauseBackgroundMusic();
    Game::OnStateChange(S::PreRace);
    Game::OnStateChange(S::Race);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(Audio::pausedBackground());
}

TEST_F(GameStateTest, InterfaceMusicChangesOnceARaceWasEntered) {
    Game::OnStateChange(S::Menu);
    EXPECT_EQ(MusicTrack(), "music_interface");
    EXPECT_FALSE(Game::instance().raceAtleastOne);
    // Announcing PreRace is enough to raise the flag; Race itself need not follow.
    Game::OnStateChange(S::PreRace);
    EXPECT_TRUE(Game::instance().raceAtleastOne);
    // Music already plays: Levels leaves it as it is.
    Game::OnStateChange(S::Levels);
    EXPECT_EQ(MusicTrack(), "music_interface");
    // The track is chosen only when music starts from silence, so the old one has to stop before
    // Menu can pick the second interface track.
    Audio::StopBackgroundMusic();
    Game::OnStateChange(S::Menu);
    EXPECT_EQ(MusicTrack(), "music_interface2");
}

TEST_F(GameStateTest, AfterTheFinishJingleTheInterfaceMusicComes) {
    Game::OnStateChange(S::PreRace);
    Game::OnStateChange(S::Race);
    Game::OnStateChange(S::Finish);
    EXPECT_EQ(MusicTrack(), "music_level_end");
    // Loaded here only for its length, against which the measured wait is compared.
    const std::shared_ptr<const engine::AudioClip> jingle = engine::AudioClip::Load("music_level_end");
    ASSERT_TRUE(jingle);
    int frames = 0;
    // The limit of 1800 frames, 30 seconds at 60 a second, turns a track that fails to come into a
    // failed expectation instead of an endless loop.
    while (frames < 60 * 30 && MusicTrack() != "music_interface2") {
        Frames();
        ++frames;
    }
    EXPECT_EQ(MusicTrack(), "music_interface2") << "the interface music after a race follows the jingle";
    // Each frame advances 1/60 second, so the frame count converts directly to seconds. The
    // tolerance of 0.1 equals six frames.
    EXPECT_NEAR(frames / 60.0, jingle->Length(), 0.1) << "and comes once the jingle has ended";
}

// Runs once for restarting the race and once for going to the level list. In both the jingle plays
// on to its end and silence follows, so leaving Finish must cancel the music that would come next.
TEST_F(GameStateTest, LeavingTheResultBeforeTheJingleEndsBringsNoInterfaceMusic) {
    for (const S next : {S::PreRace, S::Levels}) {
        SCOPED_TRACE(static_cast<int>(next));
        Audio::StopBackgroundMusic();
        Game::OnStateChange(S::PreRace);
        Game::OnStateChange(S::Race);
        Game::OnStateChange(S::Finish);
        Frames(3);
        Game::OnStateChange(next);
        EXPECT_EQ(MusicTrack(), "music_level_end");
        // Stops as soon as the music ends, or after 30 seconds at most.
        for (int i = 0; i < 60 * 30 && Audio::isBackgroundMusicPlaying(); ++i) Frames();
        // A few more frames give interface music that starts just after the jingle the chance to
        // show up.
        Frames(5);
        EXPECT_EQ(MusicTrack(), "");
    }
}

}  // namespace
}  // namespace game::test
