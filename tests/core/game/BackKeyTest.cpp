// The Back stack and the Back key: the pop rules, what Back does in each state with and without an
// open window, the menu's double press, and the game run from the command line quitting on it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/QuitGame.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/SceneObject.hpp"

namespace game::test {
namespace {

class BackKeyTest : public GameTest {};

// The first argument names the window to remove, and an empty one means whichever is on top. The
// second tells whether to run its close action. The result says whether the stack held anything
// before the call, not whether something was removed.
TEST_F(BackKeyTest, PopRemovesOnlyWhatItMayAndReportsANonEmptyStack) {
    std::vector<std::string> closed;
    // The close action notes its id, so the list shows which actions ran and in what order.
    const auto window = [&](const char* id) {
        Game::PushInnerState(id, [&closed, id] { closed.push_back(id); });
    };
    EXPECT_FALSE(Game::PopInnerState({}, true)) << "empty stack";

    window("settings");
    window("shop_purchase");
    // The named window lies under another one, so it stays, yet the answer is true because the
    // stack is not empty.
    EXPECT_TRUE(Game::PopInnerState("settings", false)) << "not the top one: nothing changes";
    EXPECT_EQ(Game::instance().innerStates.size(), 2u);
    EXPECT_TRUE(Game::PopInnerState("shop_purchase", false)) << "a window closing itself";
    EXPECT_TRUE(closed.empty()) << "closing itself runs no close action";
    // This removes the last entry and still returns true, since the stack was not empty when the
    // call came.
    EXPECT_TRUE(Game::PopInnerState({}, true));
    EXPECT_EQ(closed, std::vector<std::string>{"settings"});
    EXPECT_TRUE(Game::instance().innerStates.empty());

    // This id resists the nameless pop that Back uses, but goes when it is popped by its own name.
    window("shop_load");
    EXPECT_TRUE(Game::PopInnerState({}, true)) << "the loading garage stays";
    EXPECT_EQ(Game::instance().innerStates.size(), 1u);
    EXPECT_TRUE(Game::PopInnerState("shop_load", false));
    EXPECT_TRUE(Game::instance().innerStates.empty());

    window("settings");
    window("settings");
    EXPECT_EQ(Game::instance().innerStates.size(), 2u) << "the same id may stand twice";
}

/// What one Back press did.
struct Outcome {
    // The defaults mean that nothing happened, so a case states just what it expects to change and
    // the whole is compared at once.
    bool windowClosed = false;
    bool hideShop = false;
    bool pauseRace = false;
    bool resumeRace = false;
    bool armed = false;
    std::string loading;  // the scene LoadLevel went for, through the preloader
    bool operator==(const Outcome&) const = default;
};

// Spells out the fields for the failure message, because the test library has no readable form for
// this struct.
std::string Show(const Outcome& o) {
    return std::string("closed=") + (o.windowClosed ? "1" : "0") + " hideShop=" + (o.hideShop ? "1" : "0") +
           " pause=" + (o.pauseRace ? "1" : "0") + " resume=" + (o.resumeRace ? "1" : "0") +
           " armed=" + (o.armed ? "1" : "0") + " loading=" + o.loading;
}

// Takes a pointer to a member, so With(&Outcome::hideShop) gives an outcome in which that flag
// alone is set.
Outcome With(bool Outcome::*flag) {
    Outcome o;
    o.*flag = true;
    return o;
}

Outcome LoadingOf(const char* scene) {
    Outcome o;
    o.loading = scene;
    return o;
}

/// A race that only notes the Back key's calls.
class FakeRace : public engine::Component, public RacePauseCalls {
public:
    // Both functions must be set before a call arrives: calling an empty std::function throws.
    std::function<void()> paused;
    std::function<void()> resumed;
    void PauseRace() override { paused(); }
    void ResumeRace() override { resumed(); }
};

struct BackCase {
    S state;
    const char* window;  // the open window, or null
    Outcome expect;
};

// Runs 31 cases through one engine: eight written out, seven with a window over a state that
// reacts to Back, and sixteen in states that ignore it.
TEST_F(BackKeyTest, BackActsByStateAndClosesTheTopWindowFirst) {
    const Outcome nothing;
    const Outcome closes = With(&Outcome::windowClosed);
    std::vector<BackCase> cases = {
        {S::Menu, nullptr, With(&Outcome::armed)},
        {S::Levels, nullptr, LoadingOf("Menu")},
        {S::Shop, nullptr, With(&Outcome::hideShop)},
        {S::PausedRace, nullptr, With(&Outcome::resumeRace)},
        {S::Race, nullptr, With(&Outcome::pauseRace)},
        {S::Finish, nullptr, LoadingOf("Levels")},
        {S::Fortune, nullptr, nothing},
        {S::Shop, "shop_load", nothing},
    };
    // The same states once more with a window open: the window takes the press and the state's own
    // action must not happen.
    for (const S s : {S::Menu, S::Levels, S::Shop, S::PausedRace, S::Race, S::Finish, S::Fortune}) {
        cases.push_back({s, "settings", closes});
    }
    // In these states Back does nothing at all, so even an open window stays.
    for (const S s : {S::None, S::Preloader, S::Comics, S::ToDoList, S::PreRace, S::Tutorial, S::OpenWindow,
                      S::NoVideo}) {
        cases.push_back({s, nullptr, nothing});
        cases.push_back({s, "settings", nothing});
    }

    // The hooks write to this one object through references, so it is cleared for each case and
    // not replaced.
    Outcome seen;
    QuitGame::hooks.hideShop = [&] { seen.hideShop = true; };
    engine::SceneObject& raceObject = engine::CreateObject("race");
    // The race object has to survive the scene load at the start of each case.
    engine::DontDestroyOnLoad(raceObject);
    FakeRace& race = raceObject.AddComponent<FakeRace>();
    race.paused = [&] { seen.pauseRace = true; };
    race.resumed = [&] { seen.resumeRace = true; };
    RacePauseCalls::Install(race);
    Game& game = RunningGame();
    for (const BackCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.window ? " with a window" : ""));
        // Loads still due from the case before (the preloader's) come in first.
        Frames(4);
        // Leaves the preloader, so that finding it active after the press can only come from the
        // press.
        eng_.Scenes().Load("Race");
        Frames(2);
        QuitGame& checker = *Checker();
        // Ends the countdown a Menu case may have left running. Together with the cleared flag
        // below it makes the next press a first one; otherwise a second press in the menu could
        // quit the engine.
        checker.StopAllCoroutines();
        checker.isEscape = false;
        game.innerStates.clear();
        game.nextScene("");
        seen = {};
        // Set after the scene load, so the load cannot replace the state under test.
        Game::p_currentState = c.state;
        if (c.window) Game::PushInnerState(c.window, [&] { seen.windowClosed = true; });

        PressBack();

        seen.armed = checker.isEscape;
        // LoadLevel does not go straight to its target: the preloader becomes active and nextScene
        // names the real goal. Without the preloader the field stays empty.
        if (eng_.Scenes().ActiveName() == "Preloader") seen.loading = game.nextScene();
        EXPECT_EQ(seen, c.expect) << Show(seen);
        // One entry is left where a window was opened but not closed, as in the states that ignore
        // Back.
        EXPECT_EQ(game.innerStates.size(), c.window && !c.expect.windowClosed ? 1u : 0u);
        EXPECT_FALSE(eng_.QuitRequested());
    }
}

// The first two presses are used up by the windows, newest first, and no scene is loaded. Only the
// third reaches the Levels state, which goes to the menu.
TEST_F(BackKeyTest, EachPressClosesOneWindowNewestFirstBeforeTheStateActs) {
    Game& game = RunningGame();
    Game::p_currentState = S::Levels;
    std::vector<std::string> closed;
    Game::PushInnerState("settings", [&] { closed.push_back("settings"); });
    Game::PushInnerState("ticket_window", [&] { closed.push_back("ticket_window"); });
    PressBack();
    EXPECT_EQ(closed, std::vector<std::string>{"ticket_window"});
    PressBack();
    EXPECT_EQ(closed, (std::vector<std::string>{"ticket_window", "settings"}));
    EXPECT_EQ(eng_.Scenes().ActiveName(), "");
    PressBack();
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Preloader");
    EXPECT_EQ(game.nextScene(), "Menu");
}

TEST_F(BackKeyTest, BackInTheMenuWhileTheMissionWindowIsOpenDoesNothing) {
    RunningGame();
    Game::p_currentState = S::Menu;
    Game::OpennedWindVYK = true;
    PressBack();
    // Without the open window this second press would quit; here the first one did not even arm.
    PressBack();
    EXPECT_FALSE(Checker()->isEscape);
    EXPECT_FALSE(eng_.QuitRequested());
}

/// Notes that the app's quit hooks ran.
class QuitProbe : public engine::Component {
public:
    explicit QuitProbe(bool& quit) : quit_(&quit) {}
    void OnApplicationQuit() override { *quit_ = true; }

private:
    bool* quit_;
};

// Each case needs an engine of its own, since a quit cannot be taken back.
TEST(BackKeyQuitTest, TwoPressesInTheMenuQuitOnlyWithinTheWindow) {
    const records::test::LogCapture log;
    const engine::test::TempDir data;
    struct Case {
        double gap;  // seconds between the two presses
        bool quits;
    };
    // The gaps enclose the end of the quit window, which lies between 1.1 and 1.3 seconds.
    for (const Case c : {Case{0.5, true}, Case{1.1, true}, Case{1.3, false}}) {
        SCOPED_TRACE(c.gap);
        // Key states and the game's statics live outside the engine, so a new engine alone does
        // not clear what the round before left.
        engine::Input::Reset();
        engine::Engine eng(engine::test::TestOptions(data));
        RegisterCoreScenes(eng.Scenes());
        ResetGameStatics();
        bool quitHooksRan = false;
        engine::SceneObject& probe = eng.CreateObject("Probe");
        probe.AddComponent<QuitProbe>(quitHooksRan);
        // Keeps the probe alive through the load of the menu scene, so that it is still there when
        // the app quits.
        eng.DontDestroyOnLoad(probe);
        // A fixed step of a sixtieth of a second turns the gap between presses into an exact
        // number of frames.
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine::Input::BeginFrame();
                eng.Frame(1.0 / 60.0);
            }
        };
        const auto back = [&] {
            engine::Input::KeyDown(engine::Key::Back);
            frames(1);
            engine::Input::KeyUp(engine::Key::Back);
        };
        eng.Scenes().Load("Menu");
        frames(3);
        ASSERT_EQ(Game::p_currentState, S::Menu);

        back();
        EXPECT_FALSE(eng.QuitRequested()) << "the first press only arms the quit";
        // Adding 0.5 rounds to the nearest frame, and one is taken off because the second press
        // runs a frame itself. For 0.5 seconds that is 30 - 1 = 29 frames, for 1.3 seconds 78 - 1
        // = 77.
        frames(static_cast<int>(c.gap * 60.0 + 0.5) - 1);
        back();
        EXPECT_EQ(eng.QuitRequested(), c.quits);
        EXPECT_EQ(quitHooksRan, c.quits) << "quitting goes through the app's quit hooks";
        if (!c.quits) {
            // That press armed the window again: a third one soon after quits.
            frames(30);
            back();
            EXPECT_TRUE(eng.QuitRequested());
        }
        engine::PlayerPrefs::Close();
    }
    // Later tests in the same program share these statics and keys.
    ResetGameStatics();
    engine::Input::Reset();
}

TEST(BackTwiceScript, TheHeadlessGameQuitsOnTheSecondBackPress) {
    const std::string binary = BM_BINARY_DIR "/brumblemaw";
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << binary << " is not built";
    const engine::test::TempDir dir;
    const auto out = dir.Path() / "output.txt";
    // The script path is relative, hence the change to the source folder. Both output streams go
    // to the file, so a failure can show them.
    const std::string command =
        "cd " BM_SOURCE_DIR " && " + binary + " --headless --data-dir " + dir.Path().string() +
        " --scene Menu --script tests/scripts/back-twice.txt > " + out.string() + " 2>&1";
    // The result is a wait status, not an exit code: it must be known that the program exited
    // normally before its code can be read.
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output.find("still running"), std::string::npos) << output;
    // 10 frames, the first press (2), half a second (30) and the frame of the second press.
    EXPECT_NE(output.find("frames: 43,"), std::string::npos) << output;
}

}  // namespace
}  // namespace game::test
