// The debug panel driven headless on a 1280x720 screen: the multi-finger swipe that shows and hides
// it, the strip's three buttons tapped at the places the header documents, and the log text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PanelFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "services/debug/Console.hpp"
#include "services/debug/DebugFacade.hpp"
#include "services/debug/DebugSettings.hpp"
#include "services/debug/HUDFPS.hpp"
#include "services/debug/LogHandler.hpp"
#include "services/debug/SwipeHandler.hpp"

namespace {

using engine::Input;
using Varnolt::DebugModule::Console;
using Varnolt::DebugModule::DebugFacade;
using Varnolt::DebugModule::HUDFPS;
using Varnolt::DebugModule::LogHandler;
using Varnolt::DebugModule::StripRect;

// Fingers placed and moved through PanelFixture show and hide the panel, and taps at the centres
// of the rectangles DebugFacade gives for its buttons work the frame-rate window, the console and
// the custom action. SetUp leaves the panel hidden, so a test that needs the strip calls ShowPanel
// first, which also brings the log handler into being. The log tests write to the engine's log or
// straight to that handler and compare the panel's text with what went in. PanelSettingsTest
// builds its own engines instead, because the asset folder holding the settings is chosen at
// construction.
class PanelTest : public debug_test::PanelFixture {
protected:
    /// 0.3 of the screen height in pixels.
    static constexpr float kTravel = 0.3f * kH;

    // The base SetUp comes first, since it makes current the display that the frames draw to. The
    // frame at the end runs the new panel once before a test puts fingers down.
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_TRUE(DebugFacade::Init());
        Step();
    }

    // Drags from y 100 to 316, which is 216 px or 0.3 of 720, then lifts, because DragDown leaves
    // the fingers on the screen. A failed ASSERT in here ends this helper, not the test that
    // called it.
    void ShowPanel() {
        DragDown({0, 1, 2}, 400.0f, 100.0f, kTravel);
        LiftAll();
        ASSERT_TRUE(DebugFacade::isDebug());
    }
    void HidePanel() {
        DragDown({0, 1, 2}, 400.0f, 600.0f, -kTravel);
        LiftAll();
        ASSERT_FALSE(DebugFacade::isDebug());
    }
    // The leftmost button, for one, starts at (324, 5.4) and measures 208 by 43.2, so the tap goes
    // to (428, 27).
    void TapButton(DebugFacade::StripButton b) {
        const StripRect r = DebugFacade::ButtonRect(b, kW, kH);
        Tap(r.x + r.width / 2, r.y + r.height / 2);
    }
};

TEST_F(PanelTest, InitMakesOneHiddenPersistentPanel) {
    // SetUp has called Init once; this second call must succeed without adding another panel,
    // which the count of one below checks.
    EXPECT_TRUE(DebugFacade::Init());
    engine::SceneObject* obj = eng_.Find(DebugFacade::kObjectName, true);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->SceneId(), 0);
    EXPECT_EQ(&DebugFacade::instance(), obj->GetComponent<DebugFacade>());
    EXPECT_EQ(eng_.FindObjectsOfType<DebugFacade>(true).size(), 1u);
    EXPECT_FALSE(DebugFacade::isDebug());
    EXPECT_EQ(DebugFacade::instance().GetSwipe()->TouchCount(), 3);
    // The log capture waits for the first show.
    EXPECT_EQ(DebugFacade::instance().GetLogHandler(), nullptr);
}

TEST_F(PanelTest, SwipeCases) {
    struct Case {
        const char* name;
        std::function<void()> play;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"two fingers dragged down the whole screen",
         [this] {
             // Runs 710 px, far past the 216 needed, so it is the number of fingers that fails
             // here.
             DragDown({0, 1}, 400.0f, 5.0f, kH - 10.0f);
         },
         false},
        {"three fingers down exactly 0.3 of the height",
         [this] {
             DragDown({0, 1, 2}, 400.0f, 100.0f, kTravel);
         },
         true},
        {"three fingers down a pixel short",
         [this] {
             DragDown({0, 1, 2}, 400.0f, 100.0f, kTravel - 1.0f);
         },
         false},
        {"three fingers up while hidden",
         [this] {
             DragDown({0, 1, 2}, 400.0f, 600.0f, -kTravel);
         },
         false},
        {"four fingers, three dragged and one resting",
         [this] {
             // The resting finger counts too: one touch that has not travelled holds the swipe
             // back, though three others have. The next case moves all four and passes.
             Input::FingerDown(3, {1000.0f, 100.0f});
             DragDown({0, 1, 2}, 400.0f, 100.0f, kTravel);
         },
         false},
        {"four fingers all dragged",
         [this] {
             DragDown({0, 1, 2, 3}, 300.0f, 100.0f, kTravel);
         },
         true},
        {"a lifted and re-placed finger counts from its new touch-down point",
         [this] {
             // Finger 2 first touches 300 px down, then lands again 200 px higher: dragged 0.4 of
             // the height it has travelled that far only from the new point.
             Input::FingerDown(0, {400.0f, 300.0f});
             Input::FingerDown(1, {460.0f, 300.0f});
             Input::FingerDown(2, {520.0f, 300.0f});
             Step(2);
             // The lift gets a frame of its own so that it is seen before id 2 is used again.
             Input::FingerUp(2, {520.0f, 300.0f});
             Step();
             Input::FingerDown(2, {700.0f, 100.0f});
             Step();
             // 0.4 of 720 is 288 px, which takes finger 2 from 100 to 388. That is just 88 px
             // below its first touch at 300, short of 216, so a remembered old point would fail
             // the case.
             const float d = 0.4f * kH;
             for (int f = 1; f <= 6; ++f) {
                 const float k = d * static_cast<float>(f) / 6.0f;
                 Input::FingerMove(0, {400.0f, 300.0f + k});
                 Input::FingerMove(1, {460.0f, 300.0f + k});
                 Input::FingerMove(2, {700.0f, 100.0f + k});
                 Step();
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        // Read while the fingers are still down: the panel reacts during the drag, not on release.
        EXPECT_EQ(DebugFacade::isDebug(), c.shown);
        LiftAll();
        // Lifting the fingers changes nothing.
        EXPECT_EQ(DebugFacade::isDebug(), c.shown);
        if (DebugFacade::isDebug()) HidePanel();
        // A touch left over from one case would count as an extra finger in the next.
        EXPECT_TRUE(DebugFacade::instance().GetSwipe()->AllTouches().empty());
    }
}

/// An engine whose asset store is a folder of the test's own, holding only what it writes there.
class PanelSettingsTest : public ::testing::Test {
protected:
    engine::test::TempDir assets_;
    engine::test::TempDir data_;

    std::unique_ptr<engine::Engine> MakeEngine() {
        engine::EngineOptions o;
        o.assetsDir = assets_.Path();
        o.dataDir = data_.Path();
        return std::make_unique<engine::Engine>(std::move(o));
    }
    void WriteSettings(const std::string& xml) {
        std::filesystem::create_directories(assets_.Path() / "settings");
        // The temporary stream closes at the end of the statement, so the file is complete when
        // this returns.
        std::ofstream(assets_.Path() / "settings" / "DebugSettings.xml") << xml;
    }
};

TEST_F(PanelSettingsTest, TheSwipeTakesItsFingerCountFromTheSettings) {
    struct Row {
        const char* name;
        const char* xml;  // null: no asset at all
        int touches;
        std::size_t keys;
    };
    const std::vector<Row> rows = {
        {"missing asset", nullptr, 3, 1},
        {"two fingers and two keys",
         "<DebugSettings><editorKeys><key>F12</key><key>F11</key></editorKeys><touchesToSwipe>2</"
         "touchesToSwipe>"
         "</DebugSettings>",
         2, 2},
        {"zero fingers is refused", "<DebugSettings><touchesToSwipe>0</touchesToSwipe></DebugSettings>", 3,
         1},
        {"more fingers than a screen tracks are refused",
         "<DebugSettings><touchesToSwipe>99999999999</touchesToSwipe></DebugSettings>", 3, 1},
    };
    engine::Debug::SetEcho(false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove_all(assets_.Path() / "settings");
        if (r.xml) WriteSettings(r.xml);
        // A new engine for each row, as the settings and the panel have to be built again from the
        // new file.
        const auto eng = MakeEngine();
        EXPECT_EQ(Varnolt::DebugModule::DebugSettings::Instance().editorKeys.size(), r.keys);
        EXPECT_EQ(DebugFacade::instance().GetSwipe()->TouchCount(), r.touches);
    }
    engine::Debug::SetEcho(true);
    // A default-built DebugSettings holds F12 alone, which is the one key expected by the rows
    // that list no editorKeys.
    EXPECT_EQ(Varnolt::DebugModule::DebugSettings().editorKeys, std::vector<std::int32_t>{SDLK_F12});
}

TEST_F(PanelSettingsTest, TwoFingersShowThePanelWhenTheSettingsSaySo) {
    WriteSettings("<DebugSettings><touchesToSwipe>2</touchesToSwipe></DebugSettings>");
    const auto eng = MakeEngine();
    // This fixture has no SetUp of its own and Input is static, so touches are cleared here and
    // again at the end.
    Input::Reset();
    DebugFacade::Init();
    const auto frame = [&eng] {
        Input::BeginFrame();
        eng->Frame(1.0 / 60.0);
    };
    frame();
    Input::FingerDown(0, {400.0f, 100.0f});
    Input::FingerDown(1, {500.0f, 100.0f});
    frame();
    // No display is made here, so the distance comes from the height the pipeline reports. One
    // jump is enough: the swipe goes by distance, not by the number of frames.
    Input::FingerMove(0, {400.0f, 100.0f + 0.3f * engine::RenderPipeline::ScreenHeight()});
    Input::FingerMove(1, {500.0f, 100.0f + 0.3f * engine::RenderPipeline::ScreenHeight()});
    frame();
    EXPECT_TRUE(DebugFacade::isDebug());
    Input::Reset();
}

TEST_F(PanelTest, StripButtonsLieWhereTheHeaderSays) {
    // The box is half the width, centred: (1280 - 640) / 2 = 320. Three buttons of 208 with four
    // gaps of 4 fill it, 624 + 16 = 640, which puts the lefts 212 apart. Upright, a tenth of 54 is
    // left above, 5.4, and the button takes 0.8 of it, 43.2.
    const StripRect box = DebugFacade::StripBox(kW, kH);
    EXPECT_FLOAT_EQ(box.x, 320.0f);
    EXPECT_FLOAT_EQ(box.width, 640.0f);
    EXPECT_FLOAT_EQ(box.height, 54.0f);
    const float lefts[] = {324.0f, 536.0f, 748.0f};
    for (int b = 0; b < 3; ++b) {
        const StripRect r = DebugFacade::ButtonRect(static_cast<DebugFacade::StripButton>(b), kW, kH);
        EXPECT_FLOAT_EQ(r.x, lefts[b]);
        EXPECT_FLOAT_EQ(r.width, 208.0f);
        EXPECT_FLOAT_EQ(r.y, 5.4f);
        EXPECT_FLOAT_EQ(r.height, 43.2f);
    }
    // A fortieth of the width, cut to a whole number: 1280 / 40 = 32.
    EXPECT_EQ(DebugFacade::ButtonFontSize(kW), 32);
    EXPECT_EQ(DebugFacade::ButtonFontSize(1000.0f), 25);  // 25.0 truncated
    EXPECT_EQ(DebugFacade::ButtonFontSize(1010.0f), 25);  // 25.25 truncated
}

TEST_F(PanelTest, CustomRunsTheInstalledActionOnlyWhileShown) {
    // Before anything is installed CUSTOM does nothing.
    ShowPanel();
    TapButton(DebugFacade::kCustomButton);
    int runs = 0;
    DebugFacade::SetCustomAction([&runs] { ++runs; });
    TapButton(DebugFacade::kCustomButton);
    EXPECT_EQ(runs, 1);
    HidePanel();
    // The same spot as before, with the strip hidden: the action stays installed but must not run.
    TapButton(DebugFacade::kCustomButton);
    EXPECT_EQ(runs, 1);
    // An empty action is no crash either.
    DebugFacade::SetCustomAction(nullptr);
    ShowPanel();
    TapButton(DebugFacade::kCustomButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(PanelTest, FpsButtonAddsAndRemovesTheFrameRateWindow) {
    ShowPanel();
    DebugFacade& panel = DebugFacade::instance();
    TapButton(DebugFacade::kFpsButton);
    EXPECT_TRUE(panel.ShowFps());
    EXPECT_NE(panel.GetComponent<HUDFPS>(), nullptr);
    TapButton(DebugFacade::kFpsButton);
    EXPECT_FALSE(panel.ShowFps());
    EXPECT_EQ(panel.GetComponent<HUDFPS>(), nullptr);
}

TEST_F(PanelTest, ConsoleShowsTheLogInItsFormat) {
    ShowPanel();
    DebugFacade& panel = DebugFacade::instance();
    engine::Debug::SetEcho(false);
    // Lines the frames logged by themselves stay ahead of these.
    const std::string before = panel.LogText();
    engine::Debug::Log("engine started");
    engine::Debug::LogWarning("low fuel");
    engine::Debug::LogError("Error loading Level_9");
    // The assert and the exception go straight to the handler. The trace "at Update" does not
    // appear in the expected text, which takes the type and the message.
    panel.GetLogHandler()->Capture("check failed", "", LogHandler::LogType::Assert);
    panel.GetLogHandler()->Capture("thrown", "at Update", LogHandler::LogType::Exception);
    engine::Debug::SetEcho(true);
    const std::string added =
        "\nLog: engine started\nWarning: low fuel\nError: Error loading Level_9"
        "\nAssert: check failed\nException: thrown";
    EXPECT_EQ(panel.LogText(), before + added);

    TapButton(DebugFacade::kConsoleButton);
    Console* console = panel.GetConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->Owner().ActiveInHierarchy());
    EXPECT_EQ(console->ShownText(), "\n" + panel.LogText());
    // A line logged while the console is up appears at once.
    engine::Debug::SetEcho(false);
    engine::Debug::Log("lap 2");
    engine::Debug::SetEcho(true);
    EXPECT_EQ(console->ShownText(), "\n" + panel.LogText());
    EXPECT_TRUE(console->ShownText().ends_with("\nLog: lap 2"));
}

TEST_F(PanelTest, ConsoleLifecycle) {
    ShowPanel();
    DebugFacade& panel = DebugFacade::instance();
    TapButton(DebugFacade::kConsoleButton);
    // A Ref rather than a pointer, so that the test can ask later whether this console still
    // exists.
    const engine::Ref<Console> first = panel.GetConsole();
    ASSERT_TRUE(first);
    // A console that is on stays through a hide.
    HidePanel();
    EXPECT_TRUE(first);
    ShowPanel();
    // Off, then a hide drops it; the next press makes a new one.
    TapButton(DebugFacade::kConsoleButton);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    TapButton(DebugFacade::kConsoleButton);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    TapButton(DebugFacade::kConsoleButton);
    // The console was switched off just before, so this hide destroys it; the frame after lets the
    // destroy finish.
    HidePanel();
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(panel.GetConsole(), nullptr);
    ShowPanel();
    TapButton(DebugFacade::kConsoleButton);
    ASSERT_NE(panel.GetConsole(), nullptr);
    EXPECT_NE(engine::Ref<Console>(panel.GetConsole()), first);
    EXPECT_EQ(panel.GetConsole()->ShownText(), "\n" + panel.LogText());
}

TEST_F(PanelTest, PanelAndConsoleSurviveASceneLoad) {
    eng_.Scenes().Register("Other", [] { engine::CreateObject("OtherRoot"); });
    ShowPanel();
    TapButton(DebugFacade::kConsoleButton);
    const engine::Ref<Console> console = DebugFacade::instance().GetConsole();
    eng_.Scenes().Load("Other");
    Step(2);
    // Shows that the load took place; without it the two checks after would prove nothing.
    ASSERT_NE(eng_.Find("OtherRoot", false), nullptr);
    EXPECT_TRUE(DebugFacade::isDebug());
    EXPECT_TRUE(console);
}

TEST_F(PanelTest, LogTextStartsAfreshAfterTenThousandCharacters) {
    ShowPanel();
    DebugFacade& panel = DebugFacade::instance();
    LogHandler& log = *panel.GetLogHandler();
    // Start from a known count: the first message past the limit resets the text.
    log.Capture(std::string(10001, 'z'), "", LogHandler::LogType::Log);
    ASSERT_EQ(panel.LogCharacters(), 0);
    struct Row {
        std::size_t length;
        std::int32_t count;
        bool restarted;
    };
    // The count goes 0 + 6000, then + 4000 = 10000, then + 3 = 10003, which is over the limit, so
    // the text becomes that message alone and the count 0; then + 2 = 2. The "\nLog: " put before
    // a message is not counted.
    const std::vector<Row> rows = {
        {6000, 6000, false},
        {4000, 10000, false},  // exactly at the limit: kept
        {3, 0, true},          // above it: the text restarts with this message, which is not counted
        {2, 2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.length);
        const std::string before = panel.LogText();
        const std::string message(r.length, 'a');
        log.Capture(message, "", LogHandler::LogType::Log);
        EXPECT_EQ(panel.LogCharacters(), r.count);
        EXPECT_EQ(panel.LogText(), (r.restarted ? std::string() : before) + "\nLog: " + message);
    }
    // Characters, not bytes: "Großer Preis" is twelve.
    log.Capture("Großer Preis", "", LogHandler::LogType::Log);
    // 2 + 12 = 14; in UTF-8 the ß takes two bytes, so a count of bytes would give 15.
    EXPECT_EQ(panel.LogCharacters(), 14);
}

TEST_F(PanelTest, ALogLineWrittenWhileHandlingARecordDoesNotLoop) {
    ShowPanel();
    DebugFacade& panel = DebugFacade::instance();
    LogHandler& log = *panel.GetLogHandler();
    int echoes = 0;
    // A listener that logs about every line it gets, both through the engine and straight into
    // the capture: neither comes back to it.
    log.OnLog.Add([&](const LogHandler::Log& record) {
        ++echoes;
        engine::Debug::Log("seen: " + record.message);
        log.Capture("echo of " + record.message, "", LogHandler::LogType::Log);
    });
    engine::Debug::SetEcho(false);
    // Two records are added below: "boost" and its echo. The "seen:" line, logged through the
    // engine while the record is being handled, is not stored.
    const std::size_t stored = log.GetAllLogs().size();
    engine::Debug::Log("boost");
    engine::Debug::SetEcho(true);
    EXPECT_EQ(echoes, 1);
    // Neither answer reaches the panel's text, which ends with the line that set them off.
    EXPECT_TRUE(panel.LogText().ends_with("\nLog: boost"));
    // The echo is kept with the records, raised to nobody.
    ASSERT_EQ(log.GetAllLogs().size(), stored + 2);
    EXPECT_EQ(log.GetAllLogs().back().message, "echo of boost");
}

}  // namespace
