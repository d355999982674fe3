#pragma once
// The on-device debug panel: a persistent object "_debug panel" that watches for a vertical swipe of
// several fingers. A swipe down shows a strip of three immediate-mode buttons at the top of the
// screen, a swipe up hides it:
//   "FPS"     the frame-rate window on or off;
//   "CONSOLE" the log console on or off;
//   "CUSTOM"  an action the game installs with SetCustomAction (the main menu installs its cheats).
// Nothing exists until something calls Init (or instance); the panel then stays for the process.
//
// Where the strip lies on a W x H screen (pixels, origin top left, y down):
//   box:     x = 0.25 W, y = 0, width 0.5 W, height 0.075 H;
//   buttons: width bw = 0.5 W x 0.325, height bh = 0.075 H x 0.8, caption font size
//            trunc(0.5 W x 0.05) pixels; the row's spare width 0.5 W - 3 bw = 0.0125 W is split
//            into four equal gaps g = 0.003125 W (left edge, between the buttons, right edge), and
//            each button is centred vertically in the box, so button i (0 FPS, 1 CONSOLE, 2 CUSTOM)
//            covers x = 0.25 W + g + i (bw + g), y = 0.0075 H, width bw, height bh.
//   For 1280 x 720 (font 32): FPS x 324..532, CONSOLE x 536..744, CUSTOM x 748..956, all
//   y 5.4..48.6; the centre of CUSTOM is (852, 27).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/imgui/ImGuiLayer.hpp"
#include "services/debug/LogHandler.hpp"

namespace Varnolt::DebugModule {

class Console;
class HUDFPS;
class SwipeHandler;

/// A rectangle of the strip in screen pixels.
struct StripRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    /// Whether a point (screen pixels) lies inside.
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

class DebugFacade : public engine::GuiBehaviour,
                    public engine::SceneSingleton<DebugFacade, engine::SingletonLife::Persistent> {
public:
    /// Name of the panel's persistent object.
    static constexpr const char* kObjectName = "_debug panel";
    /// Template the first CONSOLE press instantiates.
    static constexpr const char* kConsoleTemplate = "ConsolePrefab";
    /// The log text starts afresh once this many characters were received since the last reset.
    static constexpr std::int32_t kMaxLogCharacters = 10000;

    enum StripButton : int { kFpsButton = 0, kConsoleButton = 1, kCustomButton = 2 };

    /// Makes the panel if needed; always true.
    static bool Init();
    /// True when the panel exists and is shown.
    static bool isDebug();
    /// The action CUSTOM runs (making the panel if needed); at first one that does nothing.
    static const std::function<void()>& CustomAction();
    static void SetCustomAction(std::function<void()> action);

    /// The strip's box and its buttons for a W x H screen (see the top of this file).
    static StripRect StripBox(float screenWidth, float screenHeight);
    static StripRect ButtonRect(StripButton button, float screenWidth, float screenHeight);
    /// Caption font size in pixels for a W-wide screen.
    static int ButtonFontSize(float screenWidth);

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    // What the strip's buttons do; public so tests and tools can press them without a finger.
    void PressFps();
    void PressConsole();
    void PressCustom();

    /// The swipe handlers: show or hide the strip. Both are safe to repeat.
    void Show();
    void Hide();

    /// The accumulated log text the console shows.
    const std::string& LogText() const { return s; }
    /// Characters counted since the text last started afresh.
    std::int32_t LogCharacters() const { return counletter; }
    bool IsFirstOpen() const { return isFirstOpen; }
    bool ShowFps() const { return showFPS; }
    /// The console, once CONSOLE made it (null before, and after a hidden console was dropped).
    Console* GetConsole() const;
    /// The log capture, once the first show started it.
    LogHandler* GetLogHandler() const;
    SwipeHandler* GetSwipe() const;

private:
    void OnLogRecord(const LogHandler::Log& record);
    void RefreshConsole();

    bool pIsDebug = false;
    engine::Ref<LogHandler> logHandler;
    engine::Ref<Console> console;
    engine::Ref<SwipeHandler> swipe;
    std::function<void()> customAction = [] {};
    std::int32_t counletter = 0;
    std::string s;
    bool isFirstOpen = false;
    bool showFPS = false;
    bool receiving_ = false;  // inside OnLogRecord: a log line written meanwhile is not taken again
};

}  // namespace Varnolt::DebugModule
