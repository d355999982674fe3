#include "engine/platform/App.hpp"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Script.hpp"

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: brumblemaw [--headless] [--draw] [--debug-tools] [--scene NAME] [--frames N] [--seconds S] "
    "[--seed N]"
    " [--script FILE] [--data-dir DIR] [--assets DIR] [--width W] [--height H]";
constexpr int kBadOptions = 2;
constexpr int kStartFailed = 1;
constexpr int kLargestSide = 16384;

// SIGINT and SIGTERM ask the loop to quit; it notices between frames. A frame that does not
// return (a fault) would keep the process alive for ever, so the first signal also starts a
// watchdog: once a second it checks that the loop went on, and ends the process when it did not.
// Saving on the way out may take longer than a frame (a busy store waits for its lock), so the
// quit phase gets a few seconds. A second signal ends the process at once.
volatile std::sig_atomic_t g_signalled = 0;  // the quit signal received, 0 before
std::atomic<unsigned> g_beats{0};            // bumped by the loop as it goes on
std::atomic<unsigned> g_beatsSeen{0};        // the count at the watchdog's last look
std::atomic<int> g_quitChecks{0};            // watchdog looks while the quit ran (saving)
std::atomic<bool> g_quitting{false};         // the loop has left its frames and is saving
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
constexpr unsigned kWatchSeconds = 1;
constexpr int kQuitChecks = 5;

/// Ends the process at once with the usual status of one ended by the quit signal, from a signal
/// handler (only async-signal-safe calls).
template <std::size_t N>
[[noreturn]] void EndNow(const char (&why)[N]) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, why, N - 1);
    _exit(128 + g_signalled);
}

void OnWatchdog(int) {
    const unsigned beats = g_beats.load();
    const bool stuck = beats == g_beatsSeen.load();
    if (stuck && !g_quitting.load()) {
        EndNow(
            "brumblemaw: a frame did not return within a second of the quit signal; ended without "
            "saving\n");
    }
    if (stuck && g_quitChecks.fetch_add(1) + 1 >= kQuitChecks)
        EndNow("brumblemaw: saving on quit did not finish within seconds of the quit signal; ended\n");
    g_beatsSeen.store(beats);
    alarm(kWatchSeconds);
}

void OnSignal(int signal) {
    if (g_signalled) EndNow("brumblemaw: a second quit signal; ended at once\n");
    g_signalled = signal;
    g_beatsSeen.store(g_beats.load());
    alarm(kWatchSeconds);
}

/// The loop went on: a frame returned, or a step of quitting ended.
void Beat() {
    g_beats.fetch_add(1);
}

/// SDL stays up for the whole run and is shut down after everything that uses it is gone.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        AudioDevice::Close();
        SDL_Quit();
    }
};

void NoDisplay() {
    std::fprintf(stderr,
                 "brumblemaw: no display available; run with --headless, or in a virtual display with "
                 "xvfb-run -a brumblemaw\n");
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

bool ParseValue(std::string_view option, std::string_view value, AppOptions& o) {
    if (option == "--scene") {
        o.scene = std::string(value);
        return !o.scene.empty();
    }
    if (option == "--script") {
        o.script = std::string(value);
        return !value.empty();
    }
    if (option == "--data-dir") {
        o.dataDir = std::string(value);
        return !value.empty();
    }
    if (option == "--assets") {
        o.assetsDir = std::string(value);
        return !value.empty();
    }
    if (option == "--frames") {
        std::int64_t n = 0;
        if (!ParseNumber(value, n) || n < 0) return false;
        o.frames = n;
        return true;
    }
    if (option == "--seconds") {
        double s = 0.0;
        if (!ParseNumber(value, s) || !(s >= 0.0)) return false;
        o.seconds = s;
        return true;
    }
    if (option == "--seed") return ParseNumber(value, o.seed);
    if (option == "--width") return ParseNumber(value, o.width) && o.width > 0 && o.width <= kLargestSide;
    if (option == "--height") return ParseNumber(value, o.height) && o.height > 0 && o.height <= kLargestSide;
    return false;
}

bool TakesValue(std::string_view option) {
    for (const char* known : {"--scene", "--frames", "--seconds", "--seed", "--script", "--data-dir",
                              "--assets", "--width", "--height"}) {
        if (option == known) return true;
    }
    return false;
}

/// True when SDL fell back to a driver that shows nothing although the user asked for none.
bool InvisibleDriver(bool driverChosenByUser) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driverChosenByUser || !driver) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Chooses the video and audio drivers and starts SDL; false (with one line saying why) when the
/// window the options ask for cannot be shown.
bool StartSdl(const AppOptions& options) {
    const bool driverChosenByUser = IsSet("SDL_VIDEODRIVER");
    if (options.headless) {
        // No window and no sound device: SDL's dummy drivers, unless the caller chose others.
        if (!driverChosenByUser) setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!IsSet("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else if (!driverChosenByUser && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        NoDisplay();
        return false;
    }
    // SIGINT and SIGTERM are ours, so they end the run through the engine's quit notice.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (options.headless) {
            Debug::LogError(std::string("Cannot start SDL: ") + SDL_GetError());
        } else {
            NoDisplay();
        }
        return false;
    }
    if (!options.headless && InvisibleDriver(driverChosenByUser)) {
        NoDisplay();
        return false;
    }
    return true;
}

std::unique_ptr<Display> OpenDisplay(const AppOptions& options) {
    if (options.headless) return Display::CreateHeadless(options.width, options.height);
    auto display = Display::CreateWindowed(options.width, options.height, App::kTitle);
    if (!display) NoDisplay();
    return display;
}

EngineOptions MakeEngineOptions(const AppOptions& options) {
    EngineOptions eo;
    eo.assetsDir = options.assetsDir;
    eo.dataDir = options.dataDir;
    eo.seed = options.seed;
    if (!options.headless) eo.clock = std::make_unique<SystemClock>();
    return eo;
}

}  // namespace

std::optional<AppOptions> App::ParseOptions(std::span<const std::string_view> args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--draw") {
            o.draw = true;
            continue;
        }
        if (a == "--debug-tools") {
            o.debugTools = true;
            continue;
        }
        if (!TakesValue(a)) {
            std::fprintf(stderr, "brumblemaw: unknown option %.*s\n%s\n", static_cast<int>(a.size()),
                         a.data(), kUsage);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || !ParseValue(a, args[i + 1], o)) {
            std::fprintf(stderr, "brumblemaw: %.*s needs a valid value\n%s\n", static_cast<int>(a.size()),
                         a.data(), kUsage);
            return std::nullopt;
        }
        ++i;
    }
    return o;
}

void App::AddScenes(SceneRegistrar registrar) {
    registrars_.push_back(std::move(registrar));
}

int App::Run(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    for (const std::string_view a : args) {
        if (a == "--help" || a == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
    }
    const auto options = ParseOptions(args);
    if (!options) return kBadOptions;
    return Run(*options);
}

int App::Run(const AppOptions& options) {
    developerTools_ = options.debugTools;
    const SdlSession sdl;
    if (!StartSdl(options)) return kStartFailed;
    const std::unique_ptr<Display> display = OpenDisplay(options);
    if (!display) return kStartFailed;
    // Headless, the software renderer costs far more than the simulation: draw only for pictures.
    display->SetDrawOnDemand(options.headless && !options.draw);
    Display::SetCurrent(display.get());
    std::signal(SIGALRM, OnWatchdog);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine engine(MakeEngineOptions(options));
    for (const auto& registrar : registrars_) registrar(engine.Scenes());
    const std::vector<std::string>& names = engine.Scenes().Names();
    const std::string start = !options.scene.empty() ? options.scene : (names.empty() ? "" : names.front());
    if (start.empty()) {
        Debug::LogError("No scene is registered");
        return kStartFailed;
    }
    if (!engine.Scenes().Load(start)) return kStartFailed;

    std::optional<Script> script;
    if (!options.script.empty()) {
        script = Script::FromFile(options.script);
        if (!script) return kStartFailed;
    }
    Input::Reset();
    return Loop(options, engine, *display, script ? &*script : nullptr);
}

int App::Loop(const AppOptions& options, Engine& engine, Display& display, Script* script) {
    const bool headless = display.Headless();
    const bool limited = options.frames || options.seconds;
    const Uint64 loopStart = SDL_GetPerformanceCounter();
    Uint64 last = loopStart;
    std::int64_t frames = 0;
    std::int64_t drawn = 0;
    double workSeconds = 0.0;
    int rc = 0;
    const auto limitReached = [&] {
        if (options.frames && frames >= *options.frames) return true;
        if (!options.seconds) return false;
        const double elapsed = headless ? static_cast<double>(frames) * kHeadlessFrameTime
                                        : Seconds(SDL_GetPerformanceCounter() - loopStart);
        return elapsed + 1e-9 >= *options.seconds;
    };

    while (!limitReached()) {
        const Uint64 begin = SDL_GetPerformanceCounter();
        const double dt = headless || frames == 0 ? kHeadlessFrameTime : Seconds(begin - last);
        last = begin;
        if (!PumpEvents(engine, display)) break;
        // The script starts once the start scene is in, at the end of the first frame.
        if (script && frames > 0 && !script->Finished()) {
            script->Step();
            if (script->Failed()) {
                rc = kStartFailed;
                break;
            }
        }
        Input::BeginFrame();
        if (display.BeginFrame()) ++drawn;
        engine.Frame(dt);
        display.Present();
        ++frames;
        workSeconds += Seconds(SDL_GetPerformanceCounter() - begin);
        Beat();
        if (engine.QuitRequested()) break;
        if (headless && !limited && script && script->Finished()) break;
        if (!headless) {
            const double left = kMinFrameTime - Seconds(SDL_GetPerformanceCounter() - begin);
            if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    g_quitting.store(true);
    Beat();
    engine.NotifyQuit();
    Beat();
    const double msPerFrame = frames > 0 ? workSeconds * 1000.0 / static_cast<double>(frames) : 0.0;
    std::printf("frames: %lld, %.3f ms per frame, %lld drawn\n", static_cast<long long>(frames), msPerFrame,
                static_cast<long long>(drawn));
    std::fflush(stdout);
    return rc;
}

bool App::PumpEvents(Engine& engine, Display& display) {
    const auto setPaused = [&](bool paused) {
        if (paused_ == paused) return;
        paused_ = paused;
        if (paused) Input::CancelAllFingers();
        engine.NotifyPause(paused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Input::RawEvents().Raise(e);
        Input::HandleEvent(e, display.Width(), display.Height());
        if (e.type == SDL_QUIT) engine.NotifyQuit();
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                setPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                display.Resize(e.window.data1, e.window.data2);
                break;
            default:
                break;
        }
    }
    if (g_signalled) engine.NotifyQuit();
    return !engine.QuitRequested();
}

}  // namespace engine
