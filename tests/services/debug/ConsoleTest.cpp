// The log capture and the console on their own: levels and events, the record lists, the console's
// text and its size.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "services/debug/Console.hpp"
#include "services/debug/LogHandler.hpp"

namespace {

using Varnolt::DebugModule::Console;
using Varnolt::DebugModule::LogHandler;
using Type = LogHandler::LogType;

class ConsoleTest : public debug_test::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The echo is a global switch, turned off for the messages written on purpose here.
        // TearDown turns it on again for tests that follow in the same process.
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        PanelFixture::TearDown();
    }

    // The engine owns the object. The reference stays valid only as long as that object exists.
    LogHandler& MakeCapture() { return eng_.CreateObject("capture").AddComponent<LogHandler>(); }

    Console& MakeConsole() {
        // The template has to be registered before Instantiate can find it by name.
        Varnolt::DebugModule::RegisterConsoleTemplate(eng_.GetTemplates());
        engine::SceneObject* obj = eng_.GetTemplates().Instantiate(Console::kTemplate);
        EXPECT_NE(obj, nullptr);
        return *obj->GetComponent<Console>();
    }
};

TEST_F(ConsoleTest, EachLevelRaisesOnlyItsOwnEvent) {
    LogHandler& log = MakeCapture();
    std::vector<std::string> raised;
    // All five events have the same type, so one loop can attach a listener to each through these
    // pointers.
    const std::pair<LogHandler::OnLogReceive*, const char*> events[] = {
        {&log.OnError, "error"}, {&log.OnAssert, "assert"},       {&log.OnWarning, "warning"},
        {&log.OnLog, "log"},     {&log.OnException, "exception"},
    };
    for (const auto& [event, name] : events) {
        // Each listener keeps its own copy of the event's name and puts it before the message. An
        // entry such as "warning:skid" thus tells which event fired as well as what it carried.
        event->Add([&raised, n = std::string(name)](const LogHandler::Log& r) {
            raised.push_back(n + ":" + r.message);
        });
    }
    struct Row {
        std::function<void()> write;
        Type type;
        std::string raised;
    };
    // Warnings, errors and plain logs travel through engine::Debug. The assert and exception rows
    // call Capture directly and can also pass a stack trace.
    const std::vector<Row> rows = {
        {[] { engine::Debug::LogWarning("skid"); }, Type::Warning, "warning:skid"},
        {[] { engine::Debug::LogError("crash"); }, Type::Error, "error:crash"},
        {[] { engine::Debug::Log("lap"); }, Type::Log, "log:lap"},
        {[&log] { log.Capture("bad state", "", Type::Assert); }, Type::Assert, "assert:bad state"},
        {[&log] { log.Capture("thrown", "at Start", Type::Exception); }, Type::Exception, "exception:thrown"},
    };
    for (const Row& r : rows) {
        // Clearing before each row makes the comparison strict: exactly one event may fire, and it
        // must be the right one.
        raised.clear();
        r.write();
        ASSERT_EQ(raised, std::vector<std::string>{r.raised});
        EXPECT_EQ(log.GetAllLogs().back().type, r.type);
    }
    EXPECT_EQ(static_cast<int>(log.GetAllLogs().front().type), 2);  // a warning is level 2
    EXPECT_EQ(log.GetAllLogs().back().stackTrace, "at Start");
    // A level outside the five is stored and raises nothing.
    raised.clear();
    // Seven is cast to the enum on purpose. The record must still be kept, which makes 5 + 1 = 6
    // stored records.
    log.Capture("odd", "", static_cast<Type>(7));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(log.GetAllLogs().size(), rows.size() + 1);
}

TEST_F(ConsoleTest, GetAllLogsByLevelKeepsTheOrder) {
    LogHandler& log = MakeCapture();
    engine::Debug::Log("one");
    engine::Debug::LogError("first error");
    engine::Debug::Log("two");
    engine::Debug::LogError("second error");
    engine::Debug::Log("three");
    // The filtered list keeps the order of arrival although other levels lie in between. The two
    // errors and three plain logs add up to the five records of the full list.
    const std::vector<LogHandler::Log> errors = log.GetAllLogs(Type::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "first error");
    EXPECT_EQ(errors[1].message, "second error");
    EXPECT_EQ(log.GetAllLogs(Type::Log).size(), 3u);
    EXPECT_EQ(log.GetAllLogs().size(), 5u);
}

TEST_F(ConsoleTest, ADisabledCaptureHearsNothing) {
    LogHandler& log = MakeCapture();
    // A message sent while the capture is disabled is lost, not held back: after enabling it
    // again, only the second one is stored.
    log.SetEnabled(false);
    engine::Debug::Log("unheard");
    log.SetEnabled(true);
    engine::Debug::Log("heard");
    ASSERT_EQ(log.GetAllLogs().size(), 1u);
    EXPECT_EQ(log.GetAllLogs()[0].message, "heard");
}

TEST_F(ConsoleTest, AddTextAndClearText) {
    Console& console = MakeConsole();
    console.AddText("abc");
    EXPECT_EQ(console.ShownText(), "\nabc");
    console.AddText("def");
    // Each call puts a line break in front of the whole text and the new text at its end. From
    // "\nabc", adding "def" gives "\n" + "\nabc" + "def", so the breaks gather at the top and the
    // pieces join without one.
    EXPECT_EQ(console.ShownText(), "\n\nabcdef");
    console.ClearText();
    EXPECT_EQ(console.ShownText(), "");
}

TEST_F(ConsoleTest, TheTextIsSizedToTheScreenWidthAndItsWholeHeight) {
    Console& console = MakeConsole();
    Step();
    std::string lines;
    // AddText puts no break between pieces, so every line brings its own.
    for (int i = 0; i < 80; ++i) lines += "\nLog: line " + std::to_string(i);
    console.ClearText();
    console.AddText(lines);
    engine::Text& text = *console.text;
    const engine::Vec2 size = text.GetRectTransform()->sizeDelta;
    EXPECT_EQ(console.fixedSizeX(), kW);
    EXPECT_FLOAT_EQ(size.x, static_cast<float>(kW));
    // The height is what the text needs when wrapped at the screen width, rounded down: a need of
    // 1200.7 would give 1200.
    EXPECT_FLOAT_EQ(size.y, std::floor(text.PreferredHeightAt(kW)));
    // Eighty lines are taller than the screen: the scroll view has something to scroll.
    EXPECT_GT(size.y, static_cast<float>(kH));
}

TEST_F(ConsoleTest, ToggleFlipsTheConsoleAndItSurvivesSceneLoads) {
    // The new scene creates one named object, and finding it later proves that the load really
    // took place. Without that, a console that is still there would show nothing.
    eng_.Scenes().Register("Next", [] { engine::CreateObject("NextRoot"); });
    Console& console = MakeConsole();
    // The handle is checked after the load in place of the plain reference, which must not be used
    // once its object is destroyed.
    const engine::Ref<Console> ref = console;
    Step();
    console.Toggle();
    EXPECT_FALSE(console.Owner().ActiveSelf());
    // The second call is made while the console's own object is inactive, so Toggle has to work in
    // that state too.
    console.Toggle();
    EXPECT_TRUE(console.Owner().ActiveSelf());
    eng_.Scenes().Load("Next");
    Step(2);
    ASSERT_NE(eng_.Find("NextRoot", false), nullptr);
    EXPECT_TRUE(ref);
}

}  // namespace
