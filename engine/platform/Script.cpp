/*
 * Reads a line-based test script into commands and plays them against the engine as simulated
 * fingers, keys, waits, clock changes and scene checks. FromFile and FromText pass their lines to
 * ParseLine, which looks the first word up in kVerbs and lets that entry's parser fill a Command.
 * Step then plays the list, counting one frame per call: Run returns true when a command is done
 * and false when it needs another Step. Progress between calls lives in next_ and phase_, while
 * sentInput_ keeps two input commands from sharing a frame. Lines that do not parse are logged and
 * skipped, but a failed check ends the script.
 */
#include "engine/platform/Script.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"

namespace engine {
namespace {

/// Fingers of a swipe are laid side by side this far apart, across the direction of the swipe.
constexpr float kSwipeSpacing = 40.0f;
// The usage text of "swipe" in kVerbs repeats this number, so the two must change together.
constexpr int kMaxSwipeFingers = 10;
/// Second waits end when this close to their target, so sums of frame times do not miss by a hair.
constexpr double kTimeSlack = 1e-6;
/// Single-finger commands use the mouse's finger.
constexpr int kFinger = 0;
// The dates the game can hold, 0001-01-01T00:00:00 to 9999-12-31T23:59:59, as seconds since 1970.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;
constexpr std::int64_t kMicrosPerSecond = 1000000;

// Both ends count as inside. RunClock asks this about the local time, UTC plus offset, so a UTC
// moment near either end can still be refused because of its offset.
bool InGameDates(std::int64_t seconds) {
    return seconds >= kFirstSecond && seconds <= kLastSecond;
}

/// The active object a script names: "Name", or "Parent/Name" for one whose parent is named Parent
/// (a name several widgets share, such as the rows' buttons "1" to "5").
const SceneObject* FindNamed(std::string_view path) {
    // The first slash alone splits the path: "A/B/C" looks for an object named "B/C" whose direct
    // parent is "A". Grandparents are not considered, and the first match in the engine's object
    // order wins.
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return Find(path);
    const std::string_view parent = path.substr(0, slash);
    const std::string_view name = path.substr(slash + 1);
    for (const auto& obj : Engine::Get().Objects()) {
        // Objects being destroyed are passed over, so wait-gone with a "Parent/Name" path is
        // satisfied as soon as destruction has begun.
        if (!obj->ActiveInHierarchy() || obj->IsDestroying() || obj->Name() != name) continue;
        const Transform* up = obj->GetTransform().Parent();
        if (up && up->Object().Name() == parent) return obj.get();
    }
    return nullptr;
}

// One locator shared by all scripts, held in a function-local static so that it exists before its
// first use. It is empty until SetLocator is called, and Target tests for that.
Script::Locator& InstalledLocator() {
    static Script::Locator locator;
    return locator;
}

// The result is a view into the caller's text, as in StripComment and Words, so that text must
// outlive it. Dropping '\r' is what lets files with CRLF line ends parse, since FromFile reads
// them in binary.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

/// Drops a comment: a '#' that starts a word, and everything after it.
std::string_view StripComment(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The blank before '#' matters: "tap @Row#2 # first" keeps "@Row#2" and loses only "#
        // first".
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
    }
    return s;
}

// Splits at runs of blanks and tabs. The parsers call front() and back() on words without testing
// for emptiness, so no empty word may ever be returned.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks bring the scan to the end with nothing collected, and this test keeps
        // that empty word out.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: "12x" stops short of the end and is refused. from_chars also
// accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view s) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "1.5" is refused because reading stops at the point, and a value too large for long long is
// refused through ec. A leading minus is accepted, so callers check the sign themselves.
std::optional<long long> Whole(std::string_view s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

/// Seconds with an optional "s" suffix; nothing when negative or not a number.
std::optional<double> Seconds(std::string_view s) {
    if (!s.empty() && s.back() == 's') s.remove_suffix(1);
    const auto v = Number(s);
    if (!v || *v < 0.0) return std::nullopt;
    return v;
}

/// "YYYY-MM-DDTHH:MM:SS" (a trailing Z is allowed) as microseconds since 1970 UTC.
std::optional<std::int64_t> ParseUtc(std::string_view s) {
    if (!s.empty() && s.back() == 'Z') s.remove_suffix(1);
    // With the length and separators fixed, the substr calls below always cut the same columns.
    // Fractions of a second and numeric zone offsets do not fit the 19 characters and are refused.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    const auto y = Whole(s.substr(0, 4));
    const auto mo = Whole(s.substr(5, 2));
    const auto d = Whole(s.substr(8, 2));
    const auto h = Whole(s.substr(11, 2));
    const auto mi = Whole(s.substr(14, 2));
    const auto se = Whole(s.substr(17, 2));
    // The lower bounds are needed because Whole reads a two-character field such as "-1" as a
    // negative number.
    if (!y || !mo || !d || !h || !mi || !se || *h > 23 || *mi > 59 || *se > 59 || *h < 0 || *mi < 0 ||
        *se < 0) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year(static_cast<int>(*y)), month(static_cast<unsigned>(*mo)),
                              day(static_cast<unsigned>(*d))};
    // ok() refuses days the calendar lacks, such as 30 February. Year 0 is valid to chrono, so the
    // game's lower limit is tested separately.
    if (!date.ok() || *y < 1) return std::nullopt;
    // Midnight of the date plus the time of day: "1970-01-02T00:00:01" becomes 86401 seconds,
    // returned as 86401000000 microseconds.
    const auto moment = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*se);
    return duration_cast<microseconds>(moment.time_since_epoch()).count();
}

using Args = std::span<const std::string_view>;

// Counts arrive here as doubles because Numbers reads every argument alike. "30" and "3e1" pass as
// 30 while "30.5" fails, and the bounds keep the later casts to int in range.
bool WholeIn(double v, double lo, double hi) {
    return v == std::floor(v) && v >= lo && v <= hi;
}

/// Every argument as a number, into c.args.
bool Numbers(Args args, std::size_t count, Script::Command& c) {
    // A failure part way leaves the earlier numbers in c.args. That does no harm because ParseLine
    // discards the command when its parser returns false.
    if (args.size() != count) return false;
    for (const std::string_view a : args) {
        const auto v = Number(a);
        if (!v) return false;
        c.args.push_back(*v);
    }
    return true;
}

bool NoArgs(Args args, Script::Command&) {
    return args.empty();
}

/// "load Menu" replaces the scene; "load RateUs additive" opens one over it (args holds 1).
bool LoadArgs(Args args, Script::Command& c) {
    if (args.empty() || args.size() > 2) return false;
    if (args.size() == 2 && args[1] != "additive") return false;
    c.text = std::string(args[0]);
    c.args = {args.size() == 2 ? 1.0 : 0.0};
    return true;
}

// Arguments are split at blanks, so a scene or file name containing a space counts as two words
// and is refused.
bool OneWord(Args args, Script::Command& c) {
    if (args.size() != 1) return false;
    c.text = std::string(args[0]);
    return true;
}

/// "wait 30" counts frames; "wait 1.5s" game seconds.
bool WaitArgs(Args args, Script::Command& c) {
    if (args.size() != 1) return false;
    // The suffix picks the unit, and the op from kVerbs is replaced to match. "wait 2s" becomes
    // WaitSeconds with 2, "wait 2" stays WaitFrames, and "wait 1.5" is refused because frames must
    // be whole.
    if (args[0].back() == 's') {
        const auto s = Seconds(args[0]);
        c.op = Script::Op::WaitSeconds;
        c.args = {s.value_or(0.0)};
        return s.has_value();
    }
    const auto f = Whole(args[0]);
    c.args = {static_cast<double>(f.value_or(0))};
    return f && *f >= 0;
}

/// "@Name FRAMES".
bool WaitForArgs(Args args, Script::Command& c) {
    // The length test refuses a lone "@", which would leave an empty name. The name is stored
    // without its "@".
    if (args.size() != 2 || args[0].size() < 2 || args[0].front() != '@') return false;
    c.text = std::string(args[0].substr(1));
    const auto f = Whole(args[1]);
    c.args = {static_cast<double>(f.value_or(0))};
    return f && *f > 0;
}

bool SecondsArg(Args args, Script::Command& c) {
    const auto s = args.size() == 1 ? Seconds(args[0]) : std::nullopt;
    c.args = {s.value_or(0.0)};
    return s.has_value();
}

/// "X Y" or "@Name".
bool TargetArgs(Args args, Script::Command& c) {
    // A name goes into c.text and coordinates go into c.args. Target tells the two forms apart by
    // whether c.text is empty, so an empty name must not get through here.
    if (args.size() == 1 && args[0].size() > 1 && args[0].front() == '@') {
        c.text = std::string(args[0].substr(1));
        return true;
    }
    return Numbers(args, 2, c);
}

/// A finger id from 0 to Script::kMaxFingers - 1 into c.finger.
bool FingerArg(std::string_view word, Script::Command& c) {
    const auto f = Whole(word);
    // held_ is indexed with this number later without another check, so the range has to be
    // enforced here.
    if (!f || *f < 0 || *f >= Script::kMaxFingers) return false;
    c.finger = static_cast<int>(*f);
    return true;
}

/// "X Y", "@Name", "FINGER X Y" or "FINGER @Name".
bool HoldArgs(Args args, Script::Command& c) {
    // Two words are ambiguous, and the second one decides: "10 20" is a point for the default
    // finger, while "1 @Play" is finger 1 on an object.
    const bool withFinger = args.size() == 3 || (args.size() == 2 && args[1].front() == '@');
    if (withFinger && !FingerArg(args[0], c)) return false;
    return TargetArgs(withFinger ? args.subspan(1) : args, c);
}

/// Nothing (finger 0) or a finger.
bool ReleaseArgs(Args args, Script::Command& c) {
    return args.empty() || (args.size() == 1 && FingerArg(args[0], c));
}

/// "FINGER X Y" or "FINGER @Name".
bool MoveArgs(Args args, Script::Command& c) {
    return args.size() >= 2 && FingerArg(args[0], c) && TargetArgs(args.subspan(1), c);
}

/// The keys a script names, each pressed as the window's keyboard gives it ("escape" is also
/// Back there); "back" is the phone's back key alone.
struct KeyName {
    std::string_view name;
    Key key;
};
constexpr KeyName kKeyNames[] = {
    {"back", Key::Back}, {"escape", Key::Escape}, {"return", Key::Return}, {"space", Key::Space},
    {"left", Key::Left}, {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},
    {"tab", Key::Tab},   {"a", Key::A},           {"d", Key::D},           {"s", Key::S},
    {"w", Key::W},       {"1", Key::Num1},        {"2", Key::Num2},        {"3", Key::Num3},
    {"4", Key::Num4},
};

/// A key by name into c.args[0].
bool KeyArg(std::string_view word, Script::Command& c) {
    const auto* k = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                 [&](const KeyName& n) { return n.name == word; });
    if (k == std::end(kKeyNames)) return false;
    // args holds doubles, so the key travels as one and is cast back to Key in Run and RunPress.
    c.args.push_back(static_cast<double>(k->key));
    return true;
}

/// "NAME down" or "NAME up": the key, then 1 for down.
bool KeyArgs(Args args, Script::Command& c) {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up") || !KeyArg(args[0], c)) return false;
    c.args.push_back(args[1] == "down" ? 1.0 : 0.0);
    return true;
}

bool PressArgs(Args args, Script::Command& c) {
    return args.size() == 1 && KeyArg(args[0], c);
}

bool DragArgs(Args args, Script::Command& c) {
    // The frame count must be at least 1 because RunDrag divides by it.
    return Numbers(args, 5, c) && WholeIn(c.args[4], 1, 1e6);
}

bool SwipeArgs(Args args, Script::Command& c) {
    // The finger count comes first and the frame count last, with the two points between them.
    // RunSwipe reads them by these positions and divides by the frame count.
    return Numbers(args, 6, c) && WholeIn(c.args[0], 1, kMaxSwipeFingers) && WholeIn(c.args[5], 1, 1e6);
}

// The usage text in kVerbs spells the bound out as "20". A change of the constant stops the build
// here until that text is brought in line.
static_assert(Time::kMaxTimeScale == 20.0f, "the timescale usage names the bound");

bool TimeScaleArgs(Args args, Script::Command& c) {
    return Numbers(args, 1, c) && c.args[0] >= 0.0 && c.args[0] <= Time::kMaxTimeScale;
}

bool ClockArgs(Args args, Script::Command& c) {
    if (args.size() != 2) return false;
    if (args[0] == "utc") {
        const auto utc = ParseUtc(args[1]);
        // The double holds these microseconds exactly, although they can exceed 2^53. Whole
        // seconds are multiples of 1000000, hence of 64, and the largest, about 2.5e17, divided by
        // 64 is about 4e15, which fits the 53-bit mantissa.
        c.args = {static_cast<double>(utc.value_or(0))};
        return utc.has_value();
    }
    // An offset longer than the whole span of the game's dates cannot keep any moment inside them.
    const auto offset = Whole(args[1]);
    // The op is switched before the word "offset" has been checked. With another word the return
    // below is false and the command is dropped, so the early switch has no effect.
    c.op = Script::Op::ClockOffset;
    c.args = {static_cast<double>(offset.value_or(0))};
    constexpr std::int64_t kSpan = kLastSecond - kFirstSecond;
    return args[0] == "offset" && offset && *offset >= -kSpan && *offset <= kSpan;
}

/// A command word, what it does, how its arguments read, and the usage logged when they do not.
struct Verb {
    std::string_view name;
    Script::Op op;
    bool (*parse)(Args, Script::Command&);
    const char* usage;
};

// The op given here is a starting value, which WaitArgs and ClockArgs may replace. "log" has no
// entry because ParseLine handles it before words are split and comments are cut.
constexpr Verb kVerbs[] = {
    {"wait", Script::Op::WaitFrames, WaitArgs, "wait takes frames (wait 30) or seconds (wait 1.5s)"},
    {"waitreal", Script::Op::WaitReal, SecondsArg, "waitreal takes seconds (waitreal 2s)"},
    {"wait-for", Script::Op::WaitFor, WaitForArgs, "wait-for takes @Name and at most how many frames"},
    {"wait-gone", Script::Op::WaitGone, WaitForArgs, "wait-gone takes @Name and at most how many frames"},
    {"tap", Script::Op::Tap, TargetArgs, "tap takes X Y or @Name"},
    {"hold", Script::Op::Hold, HoldArgs, "hold takes [FINGER] X Y or [FINGER] @Name"},
    {"release", Script::Op::Release, ReleaseArgs, "release takes nothing or a FINGER"},
    {"move", Script::Op::Move, MoveArgs, "move takes FINGER X Y or FINGER @Name"},
    {"key", Script::Op::Key, KeyArgs, "key takes a key name and down or up"},
    {"press", Script::Op::Press, PressArgs, "press takes a key name"},
    {"drag", Script::Op::Drag, DragArgs, "drag takes X1 Y1 X2 Y2 FRAMES"},
    {"swipe", Script::Op::Swipe, SwipeArgs, "swipe takes FINGERS (1 to 10) X1 Y1 X2 Y2 FRAMES"},
    {"back", Script::Op::Back, NoArgs, "back takes nothing"},
    {"pause", Script::Op::Pause, NoArgs, "pause takes nothing"},
    {"resume", Script::Op::Resume, NoArgs, "resume takes nothing"},
    {"clock", Script::Op::ClockUtc, ClockArgs,
     "clock takes utc YYYY-MM-DDTHH:MM:SS (years 1 to 9999) or offset SECONDS (at most the span of those "
     "years)"},
    {"timescale", Script::Op::TimeScale, TimeScaleArgs,
     "timescale takes a number from 0 to 20 (the fastest game time runs)"},
    {"screenshot", Script::Op::Screenshot, OneWord, "screenshot takes a file name"},
    {"expect-scene", Script::Op::ExpectScene, OneWord, "expect-scene takes a scene name"},
    {"load", Script::Op::LoadScene, LoadArgs, "load takes a scene name and optionally 'additive'"},
    {"quit", Script::Op::Quit, NoArgs, "quit takes nothing"},
};

// Step asks this before starting a command in a frame that has already sent input. A new op that
// sends fingers or keys must be listed here, or it could run in the same frame as the input before
// it.
bool TouchesInput(Script::Op op) {
    switch (op) {
        case Script::Op::Tap:
        case Script::Op::Hold:
        case Script::Op::Release:
        case Script::Op::Move:
        case Script::Op::Key:
        case Script::Op::Press:
        case Script::Op::Drag:
        case Script::Op::Swipe:
        case Script::Op::Back:
            return true;
        default:
            return false;
    }
}

// Null when the engine runs on another kind of clock, which RunClock reports instead of setting
// the time.
ManualClock* TheManualClock() {
    return dynamic_cast<ManualClock*>(&Engine::Get().GetClock());
}

}  // namespace

// Lines are numbered from 1 with blank and comment lines counted, so logged numbers match a text
// editor.
Script Script::FromText(std::string_view text, std::string name) {
    Script s;
    s.name_ = std::move(name);
    int number = 0;
    std::size_t pos = 0;
    // At the last line end equals the size, so pos moves one past it and the loop stops. Text
    // ending in a newline yields one more empty line, which ParseLine ignores.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        s.ParseLine(text.substr(pos, end - pos), ++number);
        pos = end + 1;
    }
    return s;
}

// Nothing is returned when the file cannot be opened. Bad lines do not make loading fail, and an
// empty file gives a script that finishes on its first Step.
std::optional<Script> Script::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Error loading script " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), file.filename().string());
}

void Script::SetLocator(Locator locator) {
    InstalledLocator() = std::move(locator);
}

void Script::ParseLine(std::string_view raw, int number) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return;
    // Quit is a placeholder that is overwritten before the command is stored. The line number
    // stays with the command so that Where can name it in messages logged while the script runs.
    Command c{Op::Quit, number, {}, {}};
    const std::string_view verb = line.substr(0, line.find_first_of(" \t"));
    if (verb == "log") {
        // The text is the rest of the line, '#' and all.
        c.op = Op::Log;
        c.text = std::string(Trim(line.substr(verb.size())));
        commands_.push_back(std::move(c));
        return;
    }
    // The line is not empty and does not start with '#', so there is at least one word and begin()
    // + 1 is valid. The words point into the raw line, so parsers copy into c.text whatever must
    // be kept.
    const std::vector<std::string_view> words = Words(StripComment(line));
    const std::span<const std::string_view> args(words.begin() + 1, words.end());
    // Counts and logs the line without storing a command, and parsing goes on with the next line.
    const auto bad = [&](std::string_view why) {
        ++badLines_;
        Debug::LogError(name_ + " line " + std::to_string(number) + ": " + std::string(why) +
                        ", skipped: " + std::string(line));
    };
    const auto* v =
        std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& x) { return x.name == verb; });
    if (v == std::end(kVerbs)) return bad("unknown command '" + std::string(verb) + "'");
    c.op = v->op;
    if (!v->parse(args, c)) return bad(v->usage);
    commands_.push_back(std::move(c));
}

// Commands that finish at once run one after another within a single call, until one needs more
// time, an input command must wait for the next frame, or the script ends. Calls after the end do
// nothing.
void Script::Step() {
    if (finished_) return;
    ++steps_;
    sentInput_ = false;
    while (next_ < commands_.size()) {
        // A finger lifted or a key pressed this frame must be seen before the next input starts: a
        // second tap in the same frame would cancel the first.
        if (sentInput_ && phase_ == 0 && TouchesInput(commands_[next_].op)) return;
        // phase_ keeps its value here, so the next Step resumes the same command where it left
        // off.
        if (!Run(commands_[next_])) return;
        ++next_;
        // Multi-step commands take phase_ 0 as their first call, so it must be cleared before the
        // next one begins.
        phase_ = 0;
        if (finished_) return;
    }
    // Running out of commands finishes the script without asking the engine to quit. That takes an
    // explicit "quit".
    finished_ = true;
}

// True means the command is done, also when it failed or was skipped. Cases that break finish
// within one Step, while those returning a helper's result may take several.
bool Script::Run(const Command& c) {
    switch (c.op) {
        case Op::WaitFrames:
        case Op::WaitSeconds:
        case Op::WaitReal:
            return RunWait(c);
        case Op::WaitFor:
        case Op::WaitGone:
            return RunWaitFor(c);
        case Op::Tap:
            return RunTap(c);
        case Op::Drag:
            return RunDrag(c);
        case Op::Swipe:
            return RunSwipe(c);
        case Op::Back:
            return RunBack();
        case Op::Press:
            return RunPress(c);
        case Op::Hold:
            RunHold(c);
            break;
        case Op::Release:
            RunRelease(c);
            break;
        case Op::Move:
            RunMove(c);
            break;
        case Op::Key:
            // args[0] is the key and args[1] is 1 for down and 0 for up, as KeyArgs stored them.
            if (c.args[1] != 0.0) {
                Input::WindowKeyDown(static_cast<Key>(c.args[0]));
            } else {
                Input::WindowKeyUp(static_cast<Key>(c.args[0]));
            }
            sentInput_ = true;
            break;
        case Op::Pause:
            Engine::Get().NotifyPause(true);
            break;
        case Op::Resume:
            Engine::Get().NotifyPause(false);
            break;
        case Op::ClockUtc:
        case Op::ClockOffset:
            RunClock(c);
            break;
        case Op::TimeScale:
            Time::SetTimeScale(static_cast<float>(c.args[0]));
            break;
        case Op::Screenshot:
            RunScreenshot(c);
            break;
        case Op::Log:
            Debug::Log(c.text);
            break;
        case Op::ExpectScene:
            RunExpectScene(c);
            break;
        case Op::LoadScene:
            RunLoadScene(c);
            break;
        case Op::Quit:
            quit_ = true;
            // Setting finished_ makes Step return right after this command, so lines after "quit"
            // do not run.
            finished_ = true;
            Engine::Get().RequestQuit();
            break;
    }
    return true;
}

// The first call fixes the deadline and later calls compare against it, each kind of wait on its
// own clock. "wait 30" begun at step 10 ends at step 40, and the commands after it run in that
// same Step. "wait 0" is over at once.
bool Script::RunWait(const Command& c) {
    const auto now = [&]() -> double {
        switch (c.op) {
            case Op::WaitFrames:
                return static_cast<double>(steps_);
            case Op::WaitSeconds:
                return Time::Now();
            default:
                return Time::RealtimeSinceStartup();
        }
    };
    if (phase_ == 0) {
        until_ = now() + c.args[0];
        phase_ = 1;
    }
    return now() + kTimeSlack >= until_;
}

bool Script::RunWaitFor(const Command& c) {
    if (phase_ == 0) {
        until_ = static_cast<double>(steps_) + c.args[0];
        phase_ = 1;
    }
    const bool gone = c.op == Op::WaitGone;
    // wait-for is done when the object is found, wait-gone when it is not, and this comparison
    // covers both. It comes before the timeout test, so a condition met on the very last step
    // still counts as success.
    if ((FindNamed(c.text) != nullptr) != gone) return true;
    if (static_cast<double>(steps_) < until_) return false;
    Debug::LogError(Where(c) + (gone ? ": an active object named " : ": no active object named ") + c.text +
                    " still after " + std::to_string(static_cast<int>(c.args[0])) + " frames");
    // Setting both flags and returning true makes Step stop at once, with the failure on record.
    failed_ = true;
    finished_ = true;
    return true;
}

// Presses in one Step and lifts in the next, so the game sees the finger down for a frame. The
// lift uses the stored point_, so an object that moves or vanishes in between does not affect it.
bool Script::RunTap(const Command& c) {
    if (phase_ == 1) {
        Input::FingerUp(kFinger, point_);
        sentInput_ = true;
        return true;
    }
    const auto p = Target(c);
    // Target has already logged the missing object. The tap is skipped and the script goes on,
    // unlike a failed wait-for.
    if (!p) return true;
    point_ = *p;
    Input::FingerDown(kFinger, point_);
    sentInput_ = true;
    phase_ = 1;
    return false;
}

// Takes frames + 2 steps: one press, the moves, then the lift. "drag 0 0 100 0 4" presses at x 0,
// moves to 25, 50, 75 and 100, and lifts at 100 in the sixth step.
bool Script::RunDrag(const Command& c) {
    const Vec2 from{static_cast<float>(c.args[0]), static_cast<float>(c.args[1])};
    const Vec2 to{static_cast<float>(c.args[2]), static_cast<float>(c.args[3])};
    const int frames = static_cast<int>(c.args[4]);
    if (phase_ == 0) {
        Input::FingerDown(kFinger, from);
        sentInput_ = true;
    } else if (phase_ <= frames) {
        const float t = static_cast<float>(phase_) / static_cast<float>(frames);
        Input::FingerMove(kFinger, from + (to - from) * t);
        sentInput_ = true;
    } else {
        Input::FingerUp(kFinger, to);
        sentInput_ = true;
        return true;
    }
    ++phase_;
    return false;
}

bool Script::RunSwipe(const Command& c) {
    const int fingers = static_cast<int>(c.args[0]);
    const Vec2 from{static_cast<float>(c.args[1]), static_cast<float>(c.args[2])};
    const Vec2 to{static_cast<float>(c.args[3]), static_cast<float>(c.args[4])};
    const int frames = static_cast<int>(c.args[5]);
    const Vec2 dir = to - from;
    const float len = dir.Length();
    // A unit vector at right angles to the swipe. A swipe without length has no direction, so its
    // fingers are laid out along x instead of dividing by zero.
    const Vec2 across = len > 0.0f ? Vec2{-dir.y / len, dir.x / len} : Vec2{1.0f, 0.0f};
    // The lifting step has phase_ at frames + 1, which would overshoot the end point, so the
    // fraction is capped at 1.
    const float t =
        phase_ == 0 ? 0.0f : std::min(1.0f, static_cast<float>(phase_) / static_cast<float>(frames));
    for (int i = 0; i < fingers; ++i) {
        // Centres the row of fingers on the path: three fingers get slots -1, 0 and 1, or offsets
        // of -40, 0 and 40, while two get -20 and 20.
        const float slot = static_cast<float>(i) - static_cast<float>(fingers - 1) * 0.5f;
        const Vec2 p = from + dir * t + across * (slot * kSwipeSpacing);
        if (phase_ == 0) {
            Input::FingerDown(i, p);
            sentInput_ = true;
        } else if (phase_ <= frames) {
            Input::FingerMove(i, p);
            sentInput_ = true;
        } else {
            Input::FingerUp(i, p);
            sentInput_ = true;
        }
    }
    // This is decided after the loop so that every finger is lifted in the same Step.
    if (phase_ > frames) return true;
    ++phase_;
    return false;
}

bool Script::RunBack() {
    Command back{Op::Press, 0, {static_cast<double>(Key::Back)}, {}};
    return RunPress(back);
}

// Down in the first Step and up in the next, so the key is held across a frame boundary.
bool Script::RunPress(const Command& c) {
    const Key key = static_cast<Key>(c.args[0]);
    sentInput_ = true;
    if (phase_ == 1) {
        Input::WindowKeyUp(key);
        return true;
    }
    Input::WindowKeyDown(key);
    phase_ = 1;
    return false;
}

void Script::RunHold(const Command& c) {
    const auto p = Target(c);
    if (!p) return;
    // Remembered because "release" gives no position and FingerUp needs one. Taps, drags and
    // swipes do not use held_, so "release" and "move" know just the fingers put down by "hold".
    held_[c.finger] = p;
    Input::FingerDown(c.finger, *p);
    sentInput_ = true;
}

void Script::RunRelease(const Command& c) {
    std::optional<Vec2>& held = held_[c.finger];
    if (!held) {
        Debug::LogWarning(Where(c) + ": release with no finger held");
        return;
    }
    Input::FingerUp(c.finger, *held);
    sentInput_ = true;
    // Emptying the slot makes a second "release" or a later "move" of this finger a warning
    // instead of more input.
    held.reset();
}

void Script::RunMove(const Command& c) {
    std::optional<Vec2>& held = held_[c.finger];
    if (!held) {
        Debug::LogWarning(Where(c) + ": move with finger " + std::to_string(c.finger) + " not held");
        return;
    }
    const auto p = Target(c);
    // When the target is missing the finger stays down at its old point, and a later "release"
    // still lifts it there.
    if (!p) return;
    held = p;
    Input::FingerMove(c.finger, *p);
    sentInput_ = true;
}

// Sets either the moment or the local offset, after checking the local time that would result. A
// refused change is logged and leaves the clock as it was, and the script continues. Seconds are
// rounded down for the check: -1 microsecond counts as second -1, not 0.
void Script::RunClock(const Command& c) {
    ManualClock* clock = TheManualClock();
    if (!clock) {
        Debug::LogError(Where(c) + ": the clock can only be set in a headless run (manual clock)");
        return;
    }
    const bool utc = c.op == Op::ClockUtc;
    const std::int64_t utcMicros = utc ? static_cast<std::int64_t>(c.args[0]) : clock->UtcMicros();
    // For "clock utc" the offset is asked for at the new moment, not the current one, so the check
    // applies to the time being set.
    const std::int64_t offset =
        utc ? clock->LocalOffsetSeconds(utcMicros) : static_cast<std::int64_t>(c.args[0]);
    // Floor division: a moment before 1970 must not round towards it.
    const std::int64_t utcSeconds = utcMicros / kMicrosPerSecond - (utcMicros % kMicrosPerSecond < 0 ? 1 : 0);
    if (!InGameDates(utcSeconds + offset)) {
        Debug::LogError(Where(c) + ": the local time would lie outside the years 1 to 9999, skipped");
        return;
    }
    if (utc) {
        clock->SetUtcMicros(utcMicros);
    } else {
        clock->SetLocalOffset(offset);
    }
}

void Script::RunScreenshot(const Command& c) const {
    Display* display = Display::Current();
    if (!display) {
        // A run without a display is expected, so this is logged as plain information and does not
        // fail the script.
        Debug::Log(Where(c) + ": no display, screenshot " + c.text + " not taken");
        return;
    }
    display->SaveScreenshot(c.text);
}

// The comparison is made once, without waiting. A mismatch ends the script as failed.
void Script::RunExpectScene(const Command& c) {
    const std::string& active = Engine::Get().Scenes().ActiveName();
    if (active == c.text) return;
    Debug::LogError(Where(c) + ": expected scene " + c.text + ", but the active scene is '" + active + "'");
    failed_ = true;
    finished_ = true;
}

void Script::RunLoadScene(const Command& c) {
    // LoadArgs stored 1 for "additive" and 0 for a plain load.
    const LoadMode mode = c.args[0] != 0.0 ? LoadMode::Additive : LoadMode::Single;
    if (Engine::Get().Scenes().Load(c.text, mode)) return;
    Debug::LogError(Where(c) + ": no scene named " + c.text);
    failed_ = true;
    finished_ = true;
}

// Resolves the target when the command runs, not when it is parsed, so a named object is looked up
// where it is at that moment. Nothing is returned, after an error is logged, when the object is
// missing or has no point on the screen.
std::optional<Vec2> Script::Target(const Command& c) const {
    if (c.text.empty()) return Vec2{static_cast<float>(c.args[0]), static_cast<float>(c.args[1])};
    const SceneObject* obj = FindNamed(c.text);
    if (!obj) {
        Debug::LogError(Where(c) + ": no active object named " + c.text);
        return std::nullopt;
    }
    const Locator& locate = InstalledLocator();
    // Without a locator the object's own x and y serve as the point, with no conversion to the
    // screen.
    if (!locate) return obj->GetTransform().Position().xy();
    auto p = locate(*obj);
    if (!p) Debug::LogError(Where(c) + ": " + c.text + " has no point on the screen");
    return p;
}

std::string Script::Where(const Command& c) const {
    return name_ + " line " + std::to_string(c.line);
}

}  // namespace engine
