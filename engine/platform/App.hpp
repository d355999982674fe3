#pragma once
// The application: reads the command line, opens the display, makes the engine and runs frames
// until quit.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Display;
class Script;
class SceneManager;

/// What the command line asks for.
struct AppOptions {
    bool headless = false;
    /// Draw every frame. Without it a headless run draws only the frames screenshots are taken of.
    bool draw = false;
    /// Lets the game's hidden developer tools open in this run.
    bool debugTools = false;
    /// The scene to start in; empty means the first scene registered.
    std::string scene;
    /// Stop after this many frames.
    std::optional<std::int64_t> frames;
    /// Stop after this many seconds: simulated seconds headless, wall-clock seconds in a window.
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::filesystem::path script;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    int width = 1280;
    int height = 720;
};

/// The game's process: one App runs one engine on one display until quit.
class App {
public:
    /// Adds scenes to the registry; each function registers one or more scenes by name.
    using SceneRegistrar = std::function<void(SceneManager&)>;

    /// The window's title.
    static constexpr const char* kTitle = "Brumblemaw";
    /// A headless run advances every frame by this much, however fast it really runs.
    static constexpr double kHeadlessFrameTime = 1.0 / 60.0;
    /// A window shows at most 60 frames a second.
    static constexpr double kMinFrameTime = 1.0 / 60.0;

    /// True when the running game was started with --debug-tools.
    static bool DeveloperTools() { return developerTools_; }

    /// Parses the options after the program name; nothing (and a line on stderr) when they are wrong.
    static std::optional<AppOptions> ParseOptions(std::span<const std::string_view> args);

    /// Adds a function that registers scenes once the engine is made. They run in the order added,
    /// and without --scene the game starts in the first scene registered, so the order matters.
    void AddScenes(SceneRegistrar registrar);

    /// Runs the game and returns the process exit code: 0, or non-zero for a start-up error (bad
    /// options, no display, unknown scene, unreadable script) or a failed script check.
    int Run(int argc, char** argv);

private:
    static inline bool developerTools_ = false;
    int Run(const AppOptions& options);
    int Loop(const AppOptions& options, Engine& engine, Display& display, Script* script);
    bool PumpEvents(Engine& engine, Display& display);

    std::vector<SceneRegistrar> registrars_;
    bool paused_ = false;
};

}  // namespace engine
