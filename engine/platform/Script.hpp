#pragma once
// The input-script driver: plays a text file of player actions (taps, drags, Back, waits, clock
// changes, screenshots) into a headless or windowed run, one step per frame. Tests and benchmarks
// use it in-process.
//
//   # comments start with '#'
//   wait 30            frames
//   wait 1.5s          seconds of game time (they do not pass at time scale 0)
//   waitreal 2s        seconds of real time
//   wait-for @Name 600 until a named object is active, at most that many frames (then a failure)
//   wait-gone @Name 600  until no active object has that name, at most that many frames
//   tap 640 360        down this frame, up the next; "tap @Name" taps a named active object,
//                      "tap @Parent/Name" one whose parent is named Parent
//   hold 100 200       (or hold @Name) finger 0 stays down until "release"
//   hold 1 @Name       (or hold 1 X Y) the same with finger 1; "release 1" lifts it
//   move 1 @Name       (or move 1 X Y) slides a held finger there in one frame
//   key left down      holds a key until "key left up"; "press space" taps one (down, then up)
//                      keys: back escape return space left right up down tab a d s w 1 2 3 4, each as the
//                      window's keyboard gives it (escape is also Back, as in a window)
//   drag X1 Y1 X2 Y2 FRAMES
//   swipe FINGERS X1 Y1 X2 Y2 FRAMES
//   back | pause | resume | quit
//   clock utc 2026-03-01T08:00:00 | clock offset 3600
//   timescale 0.5      from 0 (paused) to 20 (Time::kMaxTimeScale)
//   screenshot shots/menu.png   a picture of the frame this step feeds (drawn even when headless
//                               runs draw nothing else)
//   log any text
//   expect-scene Menu
//   load RateUs additive   (or "load Menu"): asks the scene manager for a load

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class SceneObject;

class Script {
public:
    /// Gives the screen point (pixels, origin top left) of a named object, or nothing when it has none.
    using Locator = std::function<std::optional<Vec2>(const SceneObject&)>;

    /// Parses a script; bad lines are logged with their line number and skipped.
    static Script FromText(std::string_view text, std::string name = "script");
    /// Reads and parses a script file; nothing (and logged) when it cannot be read.
    static std::optional<Script> FromFile(const std::filesystem::path& file);

    /// Installs the function that places named objects on screen (the widget kit installs one).
    /// Without one, an object's world position is taken as pixels. An empty function removes it.
    static void SetLocator(Locator locator);

    /// Runs the script's commands due this frame. Call it once per frame before Input::BeginFrame,
    /// with an engine in place; what it feeds is seen by that frame.
    void Step();
    /// True once every command ran, or the script quit or failed.
    bool Finished() const { return finished_; }
    /// True when an expect-scene check failed (the app then exits non-zero).
    bool Failed() const { return failed_; }
    /// True when the script ran "quit".
    bool Quit() const { return quit_; }
    /// Lines that could not be parsed and were skipped.
    int BadLines() const { return badLines_; }
    /// Commands parsed.
    std::size_t CommandCount() const { return commands_.size(); }

    /// What a parsed line does.
    enum class Op : std::uint8_t {
        WaitFrames,
        WaitSeconds,
        WaitReal,
        WaitFor,
        WaitGone,
        Tap,
        Hold,
        Release,
        Move,
        Key,
        Press,
        Drag,
        Swipe,
        Back,
        Pause,
        Resume,
        ClockUtc,
        ClockOffset,
        TimeScale,
        Screenshot,
        Log,
        ExpectScene,
        LoadScene,
        Quit,
    };
    /// One parsed line. `args` holds its numbers; `text` its name, path or text; `finger` the
    /// finger a hold, move or release uses.
    struct Command {
        Op op;
        int line = 0;
        std::vector<double> args;
        std::string text;
        int finger = 0;
    };
    /// Fingers a script can hold at once (ids 0 to kMaxFingers - 1).
    static constexpr int kMaxFingers = 10;

private:
    Script() = default;
    void ParseLine(std::string_view line, int number);
    /// Runs the current command for this frame; true when it is done and the next may run.
    bool Run(const Command& c);
    bool RunWait(const Command& c);
    bool RunWaitFor(const Command& c);
    bool RunTap(const Command& c);
    bool RunDrag(const Command& c);
    bool RunSwipe(const Command& c);
    bool RunBack();
    void RunHold(const Command& c);
    void RunRelease(const Command& c);
    void RunMove(const Command& c);
    bool RunPress(const Command& c);
    void RunClock(const Command& c);
    void RunScreenshot(const Command& c) const;
    void RunExpectScene(const Command& c);
    void RunLoadScene(const Command& c);
    /// The screen point a tap or hold aims at; nothing (and logged) when a named object is missing.
    std::optional<Vec2> Target(const Command& c) const;
    std::string Where(const Command& c) const;

    std::string name_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    int phase_ = 0;       // how far the current command got, in frames
    double until_ = 0.0;  // frame or time the current wait ends at
    std::int64_t steps_ = 0;
    Vec2 point_;  // where the current tap or drag started
    std::optional<Vec2> held_[kMaxFingers];
    int badLines_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    bool quit_ = false;
    bool sentInput_ = false;  // this frame's step already pressed, moved or lifted something
};

}  // namespace engine
