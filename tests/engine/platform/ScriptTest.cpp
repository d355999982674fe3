// The input-script driver playing into a headless engine in-process, as tests and benchmarks use it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Script.hpp"

namespace engine::test {
namespace {

/// One touch seen by a frame hook.
struct Seen {
    std::int64_t frame;
    int id;
    TouchPhase phase;
    Vec2 position;
};

/// Records every touch each frame, and Back presses, as game code would read them.
class TouchRecorder : public Component {
public:
    // Keeps pointers to the fixture's vector and counter, so both must outlive the component.
    explicit TouchRecorder(std::vector<Seen>& seen, int& backs) : seen_(&seen), backs_(&backs) {}
    void Update() override {
        for (const Touch& t : Input::Touches())
            seen_->push_back({Time::FrameCount(), t.fingerId, t.phase, t.position});
        // Takes at most one Back per frame. A Back that stayed readable over several frames would
        // be counted more than once, and the tests expecting exactly 1 would notice.
        if (Input::ConsumeBack()) ++*backs_;
    }
    // Pauses and resumes share the counter with Back presses but carry weights of 100 and 1000, so
    // one number tells them apart: 1101 is one Back, one pause and one resume.
    void OnApplicationPause(bool paused) override { *backs_ += paused ? 100 : 1000; }

private:
    std::vector<Seen>* seen_;
    int* backs_;
};

/// Collects the error lines logged while it lives, and keeps them off the test output.
class ErrorLines {
public:
    ErrorLines() {
        Debug::SetEcho(false);
        // The handler captures `this`, which is why the class can't be copied and why the
        // destructor removes it before `lines` goes away.
        id_ = Debug::OnLog().Add([this](const std::string& line, LogType type) {
            if (type == LogType::Error) lines.push_back(line);
        });
    }
    ~ErrorLines() {
        Debug::OnLog().Remove(id_);
        Debug::SetEcho(true);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> lines;

private:
    HandlerId id_ = 0;
};

class ScriptTest : public EngineTest {
protected:
    // Input is static state that would otherwise carry a held finger or key from one test into the
    // next.
    void SetUp() override { Input::Reset(); }
    // Scripts and tests change process-wide settings here: the installed locator and the time
    // scale. Putting them back keeps a scale of 0, for instance, from stopping game time in a
    // later test.
    void TearDown() override {
        Input::Reset();
        Script::SetLocator({});
        Time::SetTimeScale(1.0f);
    }

    /// Frames the way the app runs them; returns how many ran before the script finished.
    int Play(Script& script, int maxFrames) {
        // The script steps before the check, so the result counts only frames already run: "wait
        // 30" steps 31 times, runs 30 frames and returns 30. The frame after the finishing step is
        // not run, so tests that look at the last input use PlayFrames instead. Returns -1 when
        // maxFrames pass first.
        for (int i = 0; i < maxFrames; ++i) {
            script.Step();
            if (script.Finished()) return i;
            Input::BeginFrame();
            eng_.Frame(1.0 / 60.0);
        }
        return -1;
    }

    /// Plays frames whatever the script's state, so its last input is seen.
    void PlayFrames(Script& script, int frames) {
        for (int i = 0; i < frames; ++i) {
            script.Step();
            Input::BeginFrame();
            eng_.Frame(1.0 / 60.0);
        }
    }

    std::vector<Seen> seen_;
    int backs_ = 0;
    // Built by an initialiser so that the recorder exists before the test body creates its own
    // objects. It is declared after seen_ and backs_ because members initialise in that order and
    // the component is given references to both; eng_ comes from the base class and is ready by
    // then.
    SceneObject& recorder_ = [this]() -> SceneObject& {
        SceneObject& o = eng_.CreateObject("recorder");
        o.AddComponent<TouchRecorder>(seen_, backs_);
        return o;
    }();
};

TEST_F(ScriptTest, TapOnNamedObjectPressesThenReleasesOnItsPoint) {
    eng_.CreateObject("Play").GetTransform().SetPosition({120.0f, 80.0f, 0.0f});
    Script script = Script::FromText("tap @Play\n");
    // The third frame shows that nothing follows the release: the count below must still be 2.
    PlayFrames(script, 3);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen_[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seen_[1].frame, seen_[0].frame + 1);
    EXPECT_EQ(seen_[0].position, (Vec2{120.0f, 80.0f}));
    EXPECT_TRUE(script.Finished());
}

// A tap takes one frame to press and another to release. If the next command ran too early, a
// press could merge with the release before it; the strict Began, Ended alternation rules that
// out, and the Back between two taps must not disturb it.
TEST_F(ScriptTest, BackToBackTapsEachReachTheGame) {
    eng_.CreateObject("Play").GetTransform().SetPosition({120.0f, 80.0f, 0.0f});
    Script script = Script::FromText("tap @Play\ntap @Play\nback\ntap 5 5\n");
    PlayFrames(script, 10);
    std::vector<TouchPhase> phases;
    for (const Seen& s : seen_) phases.push_back(s.phase);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(backs_, 1);
}

TEST_F(ScriptTest, InstalledLocatorPlacesNamedObjects) {
    eng_.CreateObject("Play");
    SceneObject& hidden = eng_.CreateObject("Hidden");
    hidden.SetActive(false);
    // Returns a point unrelated to any transform, so a touch at (7, 9) proves that the locator was
    // asked rather than the object's position. An empty result means the object has no place on
    // screen.
    Script::SetLocator([](const SceneObject& o) -> std::optional<Vec2> {
        if (o.Name() == "Play") return Vec2{7.0f, 9.0f};
        return std::nullopt;
    });
    ErrorLines errors;
    // The two taps that find nothing log an error and the script carries on. The hold then
    // presses, "wait 2" covers the press frame and one more, and the release comes in the third,
    // which gives the three touches below.
    Script script = Script::FromText("tap @Hidden\ntap @Missing\nhold @Play\nwait 2\nrelease\n");
    PlayFrames(script, 5);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("line 1"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[1].find("Missing"), std::string::npos) << errors.lines[1];
    ASSERT_EQ(seen_.size(), 3u);  // pressed, held through the wait, released
    EXPECT_EQ(seen_.front().position, (Vec2{7.0f, 9.0f}));
    EXPECT_EQ(seen_[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen_.back().phase, TouchPhase::Ended);
}

TEST_F(ScriptTest, AParentNameTellsApartWidgetsOfOneName) {
    // Two rows with a button "1" each; the first row is hidden.
    SceneObject& first = eng_.CreateObject("row_a");
    eng_.CreateObject("1", &first.GetTransform());
    first.SetActive(false);
    SceneObject& second = eng_.CreateObject("row_b");
    eng_.CreateObject("1", &second.GetTransform());
    // Both buttons are named "1", so the x coordinate shows which one was picked: 20 under row_b,
    // 10 anywhere else.
    Script::SetLocator([](const SceneObject& o) -> std::optional<Vec2> {
        const Transform* up = o.GetTransform().Parent();
        return Vec2{up && up->Object().Name() == "row_b" ? 20.0f : 10.0f, 0.0f};
    });
    ErrorLines errors;
    // The button under row_a is itself never deactivated; only its parent is. The second tap must
    // still fail, so the lookup has to respect the parents' state.
    Script script = Script::FromText("tap @row_b/1\ntap @row_a/1\n");
    PlayFrames(script, 6);
    ASSERT_EQ(errors.lines.size(), 1u) << "the hidden row's button is not there";
    EXPECT_NE(errors.lines[0].find("row_a/1"), std::string::npos) << errors.lines[0];
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_.front().position, (Vec2{20.0f, 0.0f}));
}

TEST_F(ScriptTest, WaitsCountFramesGameTimeOrRealTime) {
    struct Case {
        const char* text;
        int frames;  // before the script finishes; -1 for never
    };
    // Frames last 1/60 s, so one second is 60 of them. At scale 0.5 a frame adds 1/120 s of game
    // time and the same wait takes 120; at scale 0 game time stands still and the wait never ends,
    // while waitreal still takes 60. "wait 0" costs no frame, and two half-second waits add up to
    // 60 with none lost between them.
    const Case cases[] = {
        {"wait 30", 30},
        {"wait 0\nwait 1", 1},
        {"wait 1s", 60},
        {"wait 0.5s\nwait 0.5s", 60},
        {"timescale 0.5\nwait 1s", 120},
        {"timescale 0\nwait 1s", -1},
        {"timescale 0\nwaitreal 1s", 60},
        {"waitreal 0.25", 15},
    };
    for (const Case& c : cases) {
        // The scale set by one case's script would otherwise still apply to the next case.
        Time::SetTimeScale(1.0f);
        Script script = Script::FromText(c.text);
        EXPECT_EQ(script.BadLines(), 0) << c.text;
        EXPECT_EQ(Play(script, 300), c.frames) << c.text;
    }
}

// The arguments are the finger count, the start point, the end point and the number of moves. Each
// move covers (400 - 100) / 10 = 30 pixels, so x is 130 in frame 2 and 400 in frame 11. The
// fingers lie 40 pixels apart around y = 300: 260, 300 and 340.
TEST_F(ScriptTest, SwipeMovesThreeFingersSideBySide) {
    Script script = Script::FromText("swipe 3 100 300 400 300 10");
    PlayFrames(script, 13);
    // Frame 1 presses, frames 2 to 11 move, frame 12 lifts.
    ASSERT_EQ(seen_.size(), 12u * 3u);
    // Frames count from 1 and hold three touches each, in finger order, so at(2, 1) is seen_[4].
    // The size check above must pass first, or the index could run past the end.
    const auto at = [&](std::size_t frame, std::size_t finger) { return seen_[(frame - 1) * 3 + finger]; };
    for (std::size_t f = 0; f < 3; ++f) {
        const float y = 300.0f + 40.0f * (static_cast<float>(f) - 1.0f);
        EXPECT_EQ(at(1, f).id, static_cast<int>(f));
        EXPECT_EQ(at(1, f).phase, TouchPhase::Began);
        EXPECT_EQ(at(1, f).position, (Vec2{100.0f, y}));
        EXPECT_EQ(at(2, f).phase, TouchPhase::Moved);
        EXPECT_EQ(at(2, f).position, (Vec2{130.0f, y}));
        EXPECT_EQ(at(11, f).position, (Vec2{400.0f, y}));
        EXPECT_EQ(at(12, f).phase, TouchPhase::Ended);
    }
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptTest, DragMovesOneFingerInEqualSteps) {
    // Four moves of (10, 5): entry 0 is the press, entry 2 the second move at (20, 10), entry 4
    // the last move at (40, 20). The release reports that same point, making six touches.
    Script script = Script::FromText("drag 0 0 40 20 4");
    PlayFrames(script, 7);
    ASSERT_EQ(seen_.size(), 6u);
    EXPECT_EQ(seen_[0].position, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(seen_[2].position, (Vec2{20.0f, 10.0f}));
    EXPECT_EQ(seen_[4].phase, TouchPhase::Moved);
    EXPECT_EQ(seen_[5].phase, TouchPhase::Ended);
    EXPECT_EQ(seen_[5].position, (Vec2{40.0f, 20.0f}));
}

TEST_F(ScriptTest, FingersHeldAtOnceMoveAndLiftEachOnItsOwn) {
    eng_.CreateObject("Left").GetTransform().SetPosition({100.0f, 600.0f, 0.0f});
    eng_.CreateObject("Right").GetTransform().SetPosition({300.0f, 600.0f, 0.0f});
    // The first hold names no finger and gets finger 0; the second asks for finger 1. "release 1"
    // must leave finger 0 down, and the bare release then lifts it.
    Script script = Script::FromText("hold @Left\nhold 1 1100 600\nmove 0 @Right\nrelease 1\nrelease\n");
    PlayFrames(script, 7);
    const auto phases = [&](int id) {
        std::vector<std::pair<TouchPhase, Vec2>> out;
        for (const Seen& s : seen_) {
            // A finger at rest is reported again in each frame while the other one acts; dropping
            // those entries leaves just the changes.
            if (s.id == id && s.phase != TouchPhase::Stationary) out.emplace_back(s.phase, s.position);
        }
        return out;
    };
    using P = std::vector<std::pair<TouchPhase, Vec2>>;
    EXPECT_EQ(phases(0), (P{{TouchPhase::Began, {100.0f, 600.0f}},
                            {TouchPhase::Moved, {300.0f, 600.0f}},
                            {TouchPhase::Ended, {300.0f, 600.0f}}}));
    EXPECT_EQ(phases(1), (P{{TouchPhase::Began, {1100.0f, 600.0f}}, {TouchPhase::Ended, {1100.0f, 600.0f}}}));
    // Both fingers were down together in the frame after the second hold.
    EXPECT_EQ(
        std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.frame == seen_[1].frame; }),
        2);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptTest, KeysAreHeldOrPressedByName) {
    struct KeyRecorder : Component {
        std::vector<std::string>* out = nullptr;
        void Update() override {
            if (Input::GetKeyDown(Key::Left)) out->push_back("left down");
            if (Input::GetKeyUp(Key::Left)) out->push_back("left up");
            if (Input::GetKeyDown(Key::W)) out->push_back("w down");
            if (Input::GetKeyUp(Key::W)) out->push_back("w up");
            // Reported only in a frame where both keys are down. It is expected once, right after
            // "w down", so the press of W lasts a single frame while Left stays held.
            if (Input::GetKey(Key::Left) && Input::GetKey(Key::W)) out->push_back("both");
        }
    };
    std::vector<std::string> seen;
    // `out` must be set before the first frame, since Update writes through it without a null
    // check.
    eng_.CreateObject("keys").AddComponent<KeyRecorder>().out = &seen;
    ErrorLines errors;
    // The last two lines, an unknown key state and an unknown key name, are rejected while the
    // text is parsed, so they are counted before any step.
    Script script = Script::FromText("key left down\npress w\nkey left up\nkey left sideways\npress f13\n");
    EXPECT_EQ(script.BadLines(), 2);
    PlayFrames(script, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"left down", "w down", "both", "w up", "left up"}));
}

TEST_F(ScriptTest, KeysArePressedAsTheWindowsKeyboardGivesThem) {
    // In a window Escape is also Back; a script's escape must be the same key, or a script could
    // not do what a player does (close a window, pause the race).
    struct Case {
        const char* script;
        bool escape;
        int backs;
        bool enter;
    } const cases[] = {{"press escape", true, 1, false},
                       {"key escape down\nwait 2\nkey escape up", true, 1, false},
                       {"back", false, 1, false},
                       {"press return", false, 0, true}};
    struct KeyRecorder : Component {
        bool escape = false;
        bool enter = false;
        void Update() override {
            // A key-down lasts only one frame, so the flags latch it for the check after the six
            // frames.
            escape = escape || Input::GetKeyDown(Key::Escape);
            enter = enter || Input::GetKeyDown(Key::Return);
        }
    };
    KeyRecorder& keys = eng_.CreateObject("keys").AddComponent<KeyRecorder>();
    for (const Case& c : cases) {
        // One recorder serves all the cases, so its flags and the Back count start again for each.
        keys.escape = keys.enter = false;
        backs_ = 0;
        Script script = Script::FromText(c.script);
        PlayFrames(script, 6);
        EXPECT_EQ(keys.escape, c.escape) << c.script;
        EXPECT_EQ(backs_, c.backs) << c.script;
        EXPECT_EQ(keys.enter, c.enter) << c.script;
        EXPECT_FALSE(Input::GetKey(Key::Back)) << c.script << ": Back is let go with Escape";
    }
}

TEST_F(ScriptTest, ClockCommandsSetTheManualClock) {
    Script script = Script::FromText("clock utc 2026-03-01T08:00:00\nclock offset -3600\n");
    // The offset shifts local time alone: UTC stays at the given second, and local time is 3600 s
    // behind it.
    Play(script, 2);
    EXPECT_EQ(Time::UtcNowMicros(), 1772352000LL * 1000000);
    EXPECT_EQ(Time::LocalNowMicros(), (1772352000LL - 3600) * 1000000);
}

TEST_F(ScriptTest, ClockValuesOutsideTheGamesDatesAreSkipped) {
    ErrorLines errors;
    Script script = Script::FromText(
        "clock offset 99999999999999999\n"
        "clock offset -9223372036854775808\n"
        "clock utc 0000-12-31T00:00:00\n"
        "clock utc 9999-12-31T20:00:00\n"
        "clock offset 14400\n"  // would be past the last second the game holds: skipped when it runs
        "clock offset 3600\n"
        "clock utc 0001-01-01T00:30:00\n"
        "clock offset -3600\n"  // before the first: skipped
        "log done\n");
    EXPECT_EQ(script.BadLines(), 3);
    ASSERT_EQ(errors.lines.size(), 3u);
    EXPECT_NE(errors.lines[0].find("line 1: clock takes"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(", skipped: clock offset 99999999999999999"), std::string::npos);
    Play(script, 8);
    ASSERT_EQ(errors.lines.size(), 5u);
    EXPECT_NE(errors.lines[3].find("line 5: the local time would lie outside the years 1 to 9999, skipped"),
              std::string::npos)
        << errors.lines[3];
    EXPECT_NE(errors.lines[4].find("line 8: "), std::string::npos) << errors.lines[4];
    EXPECT_EQ(Time::UtcNowMicros(), -62135596800LL * 1000000 + 1800LL * 1000000);
    EXPECT_EQ(Time::LocalNowMicros(), Time::UtcNowMicros() + 3600LL * 1000000);
}

TEST_F(ScriptTest, BackPauseResumeAndQuitReachTheGame) {
    Script script = Script::FromText("back\npause\nresume\nquit\nlog never");
    PlayFrames(script, 3);
    EXPECT_EQ(backs_, 1 + 100 + 1000);
    EXPECT_TRUE(script.Quit());
    EXPECT_TRUE(eng_.QuitRequested());
}

TEST_F(ScriptTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    ErrorLines errors;
    Script script = Script::FromText(
        "# a comment\n"
        "jump 3\n"
        "wait soon\n"
        "tap 10\n"
        "swipe 11 0 0 9 9 5\n"
        "clock utc 2026-02-30T00:00:00\n"
        "timescale -1\n"
        "drag 0 0 1 1 0\n"
        "timescale 1e308\n"
        "timescale 20.5\n"
        "wait 2   # trailing comment\n"
        "log done\n");
    EXPECT_EQ(script.BadLines(), 9);
    EXPECT_EQ(script.CommandCount(), 2u);
    ASSERT_EQ(errors.lines.size(), 9u);
    EXPECT_NE(errors.lines.front().find("line 2"), std::string::npos) << errors.lines.front();
    EXPECT_NE(errors.lines.back().find("line 10"), std::string::npos) << errors.lines.back();
    EXPECT_NE(errors.lines.back().find("timescale takes a number from 0 to 20"), std::string::npos)
        << errors.lines.back();
    EXPECT_EQ(Play(script, 10), 2);
}

TEST_F(ScriptTest, TheTimeScaleKeepsToTheRangeGameTimeCanRun) {
    Script script = Script::FromText("timescale 20\n");
    Play(script, 2);
    EXPECT_EQ(Time::TimeScale(), Time::kMaxTimeScale);
    // At the fastest, six frames of a 60 Hz run are two seconds of game time, every step of it run.
    const double before = Time::Now();
    const std::int64_t steps = Time::FixedStepCount();
    // Six frames of 1/60 s at scale 20 make 2 s of game time, or 100 fixed steps of 0.02 s. A
    // frame holds about 16.7 steps, so a remainder carries over and the count may be off by one.
    Frames(6);
    EXPECT_NEAR(Time::Now() - before, 2.0, 1e-4);
    EXPECT_NEAR(static_cast<double>(Time::FixedStepCount() - steps), 100.0, 1.0);
    for (const float asked : {1e30f, std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(asked);
        EXPECT_EQ(Time::TimeScale(), Time::kMaxTimeScale) << asked;
    }
    // NaN compares false with everything, so it could slip through a simple range check; it must
    // end up as 0, as a negative scale does.
    for (const float asked : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::SetTimeScale(asked);
        EXPECT_EQ(Time::TimeScale(), 0.0f) << asked;
    }
}

TEST_F(ScriptTest, ExpectSceneFailsTheScript) {
    eng_.Scenes().Register("Menu", [] { CreateObject("menu root"); });
    eng_.Scenes().Load("Menu");
    Frames(1);
    ErrorLines errors;
    Script script = Script::FromText("expect-scene Menu\nexpect-scene Race\nlog never\n");
    // One step runs both expectations: the first passes without costing a frame, and the second
    // fails the script, which also finishes it.
    script.Step();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(script.Failed());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Race"), std::string::npos);
}

TEST_F(ScriptTest, WaitForHoldsUntilTheObjectIsActiveOrFailsAfterItsFrames) {
    SceneObject& offer = eng_.CreateObject("Offer");
    offer.SetActive(false);
    Script script = Script::FromText("wait-for @Offer 100\nlog shown\n");
    PlayFrames(script, 10);
    EXPECT_FALSE(script.Finished()) << "an inactive object is not there yet";
    offer.SetActive(true);
    // Zero frames: the next step finds the object active and goes straight on to the log line. The
    // ten frames already spent are within the limit of 100.
    EXPECT_EQ(Play(script, 5), 0);
    EXPECT_FALSE(script.Failed());

    ErrorLines errors;
    Script never = Script::FromText("wait-for @Missing 20\nlog never\n");
    EXPECT_EQ(Play(never, 100), 20);
    EXPECT_TRUE(never.Failed());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Missing still after 20 frames"), std::string::npos) << errors.lines[0];
    // Rejected in turn for a name without @, a missing frame limit and a limit of zero.
    EXPECT_EQ(Script::FromText("wait-for Offer 5\nwait-for @Offer\nwait-for @Offer 0\n").BadLines(), 3);
}

TEST_F(ScriptTest, WaitGoneHoldsWhileTheObjectIsActiveOrFailsAfterItsFrames) {
    SceneObject& screen = eng_.CreateObject("Loading");
    Script script = Script::FromText("wait-gone @Loading 100\nlog gone\n");
    PlayFrames(script, 10);
    EXPECT_FALSE(script.Finished());
    screen.SetActive(false);
    EXPECT_EQ(Play(script, 5), 0);
    EXPECT_FALSE(script.Failed());

    ErrorLines errors;
    Script stuck = Script::FromText("wait-gone @Stuck 20\nlog never\n");
    // Created after the script was parsed, yet the wait sees it: names are looked up when the
    // command runs.
    eng_.CreateObject("Stuck");
    EXPECT_EQ(Play(stuck, 100), 20);
    EXPECT_TRUE(stuck.Failed());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Stuck still after 20 frames"), std::string::npos) << errors.lines[0];
}

TEST_F(ScriptTest, LoadReplacesOrAddsScenesAndFailsOnUnknownNames) {
    eng_.Scenes().Register("Menu", [] { CreateObject("menu root"); });
    eng_.Scenes().Register("Window", [] { CreateObject("window root"); });
    Script script = Script::FromText("load Menu\nwait 1\nload Window additive\nwait 1\nexpect-scene Menu\n");
    EXPECT_EQ(script.BadLines(), 0);
    Play(script, 10);
    EXPECT_FALSE(script.Failed());
    EXPECT_TRUE(eng_.Scenes().IsLoaded("Menu"));
    EXPECT_TRUE(eng_.Scenes().IsLoaded("Window"));

    ErrorLines errors;
    // The unknown mode is caught in parsing, but "load Nowhere" is well formed and fails only when
    // it runs, so its error is the last one logged.
    Script bad = Script::FromText("load Window sideways\nload Nowhere\nlog never\n");
    EXPECT_EQ(bad.BadLines(), 1);
    bad.Step();
    EXPECT_TRUE(bad.Failed());
    EXPECT_NE(errors.lines.back().find("Nowhere"), std::string::npos);
}

TEST_F(ScriptTest, ScreenshotWritesTheNextFrameOrLogsWithoutDisplay) {
    Script none = Script::FromText("screenshot nowhere.png");
    none.Step();
    EXPECT_TRUE(none.Finished());
    EXPECT_FALSE(std::filesystem::exists("nowhere.png"));

    auto display = Display::CreateHeadless(64, 48);
    ASSERT_TRUE(display);
    Display::SetCurrent(display.get());
    const auto file = dir_.Path() / "shots" / "sky.png";
    Script script = Script::FromText("screenshot " + file.string());
    // The step only asks for the picture; the file appears once the frame is presented.
    script.Step();
    display->Clear();
    display->Present();
    // Display keeps no ownership through this pointer, so it is cleared before `display` is
    // destroyed. No assertion between the two calls can leave the test early.
    Display::SetCurrent(nullptr);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 48);
    // Pixel (20, 10): rows are `pitch` bytes apart, which may be more than width times 4. RGBA32
    // fixes the byte order as R, G, B, A on any machine.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 10 * rgba->pitch + 20 * 4;
    EXPECT_EQ(px[0], 135);
    EXPECT_EQ(px[1], 207);
    EXPECT_EQ(px[2], 235);
    EXPECT_EQ(px[3], 255);
    SDL_FreeSurface(rgba);
}

TEST(ScriptClockTest, SettingTheClockNeedsTheManualClock) {
    // Declared before the engine so that it is destroyed after it.
    TempDir dir;
    EngineOptions options = TestOptions(dir);
    options.clock = std::make_unique<SystemClock>();
    Engine eng(std::move(options));
    ErrorLines errors;
    Script script = Script::FromText("clock offset 60\nlog after");
    script.Step();
    EXPECT_TRUE(script.Finished());
    // The refused clock command costs one error line and does not stop the script from reaching
    // its end.
    EXPECT_EQ(errors.lines.size(), 1u);
}

}  // namespace
}  // namespace engine::test
