// The modal dialogs and the timed pop-ups, driven by taps on a headless 1280x720 screen: the queue,
// the dimmed background, the button-line clamp, the ids after a clear-out, and pop-up timing.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/ServiceFakes.hpp"
#include "services/debug/DialogFixture.hpp"
#include "services/debug/InputHandler.hpp"
#include "services/debug/ModalWindow.hpp"
#include "services/debug/PopUpWindow.hpp"

namespace debug_dialogs::test {
namespace {

using Varnolt::DebugModule::ButtonInfo;
using Varnolt::DebugModule::ModalWindow;
using Varnolt::DebugModule::PopUpWindow;

// Taps and direct calls drive the modal and pop-up singletons a frame at a time, and the tests
// read back the active id, the queue and the text on screen. The queue tests are tables: RunCase
// performs a step, runs a frame and compares all three with the row. Ids start again from 1 after
// DestroyAll, and the expected numbers rest on that. PopUpTest measures time by counting frames
// instead. This declaration comes ahead because DialogTest names QueueCase, while the steps inside
// it take a DialogTest&.
struct QueueCase;

class DialogTest : public DialogFixture {
public:
    // Public, so the steps of a table can call them.
    using DialogFixture::Step;
    using DialogFixture::TapAt;
    using DialogFixture::TapButton;

    // Captions in the order pressed. The list belongs to the test object, so it starts empty in
    // each test, but DestroyAll leaves it alone and the rows of one table share it.
    std::vector<std::string> pressed_;

    ModalWindow& Modal() { return ModalWindow::instance(); }
    /// Opens a dialog whose buttons note their caption when pressed.
    int Open(const std::string& text, const std::vector<std::string>& captions = {"OK"}) {
        std::vector<ButtonInfo> buttons;
        for (const std::string& c : captions) {
            // The caption is captured by copy: `captions` may be the default argument's temporary,
            // gone before a tap runs this action.
            buttons.emplace_back(
                c, [this, c] { pressed_.push_back(c); }, -1);
        }
        const int id = Modal().Show(text, buttons);
        Step();
        return id;
    }
    void Background() { TapAt(kBackground); }
    void RunCase(const QueueCase& c);
};

// After `act` and a frame, `active`, `queue` and `shown` must match; with no dialog up they are
// -1, empty and "". The queue can begin with the active id, since a dialog that came up from it
// stays listed until it closes.
struct QueueStep {
    std::function<void(DialogTest&)> act;
    int active;
    std::vector<int> queue;
    std::string shown;
};
struct QueueCase {
    const char* name;
    std::vector<QueueStep> steps;
};

void DialogTest::RunCase(const QueueCase& c) {
    int n = 0;
    for (const QueueStep& s : c.steps) {
        ++n;
        s.act(*this);
        // Open and the taps run frames themselves, but a bare Modal().Show(id, ...) does not, so
        // this gives such a step its frame.
        Step();
        EXPECT_EQ(Modal().ActiveWindow(), s.active) << c.name << " step " << n;
        EXPECT_EQ(Modal().Queue(), s.queue) << c.name << " step " << n;
        EXPECT_EQ(ShownText(), s.shown) << c.name << " step " << n;
        const bool dimmed = Modal().Panel()->ActiveInHierarchy();
        EXPECT_EQ(dimmed, s.active != -1)
            << c.name << " step " << n << ": the background shows with a dialog";
    }
}

// In the first case A gets id 1 and is shown without entering the queue, while B gets 2 and waits.
// Closing A shows B with the queue still {2}, and closing B empties it and leaves -1.
TEST_F(DialogTest, DialogsWaitTheirTurnFirstInFirstOut) {
    const std::vector<QueueCase> cases = {
        {"two shows in a row: the second waits for the first to close",
         {{[](DialogTest& t) { t.Open("A"); }, 1, {}, "A"},
          {[](DialogTest& t) { t.Open("B"); }, 1, {2}, "A"},
          // B comes up from the queue and stays in it while it is on screen.
          {[](DialogTest& t) { t.TapButton("OK"); }, 2, {2}, "B"},
          {[](DialogTest& t) { t.TapButton("OK"); }, -1, {}, ""}}},
        {"three in a row come up in the order asked, background taps close them",
         {{[](DialogTest& t) { t.Open("A"); }, 1, {}, "A"},
          {[](DialogTest& t) { t.Open("B"); }, 1, {2}, "A"},
          {[](DialogTest& t) { t.Open("C"); }, 1, {2, 3}, "A"},
          {[](DialogTest& t) { t.Background(); }, 2, {2, 3}, "B"},
          {[](DialogTest& t) { t.Background(); }, 3, {3}, "C"},
          {[](DialogTest& t) { t.Background(); }, -1, {}, ""}}},
        {"hiding a waiting dialog only takes it out of the queue",
         {{[](DialogTest& t) { t.Open("A"); }, 1, {}, "A"},
          {[](DialogTest& t) { t.Open("B"); }, 1, {2}, "A"},
          {[](DialogTest& t) { t.Open("C"); }, 1, {2, 3}, "A"},
          {[](DialogTest& t) { t.Modal().Show(2, false); }, 1, {3}, "A"},
          {[](DialogTest& t) { t.TapButton("OK"); }, 3, {3}, "C"}}},
        {"a closed dialog shows again by its id",
         {{[](DialogTest& t) { t.Open("A"); }, 1, {}, "A"},
          {[](DialogTest& t) { t.TapButton("OK"); }, -1, {}, ""},
          {[](DialogTest& t) { t.Modal().Show(1, true); }, 1, {}, "A"}}},
        {"asking again for the dialog on screen lapses when it closes",
         {{[](DialogTest& t) { t.Open("A"); }, 1, {}, "A"},
          {[](DialogTest& t) { t.Modal().Show(1, true); }, 1, {1}, "A"},
          // Hiding takes the one queued entry of the id out with it.
          {[](DialogTest& t) { t.TapButton("OK"); }, -1, {}, ""}}},
    };
    for (const QueueCase& c : cases) {
        // The cases count their dialogs from 1, so the ids handed out by the case before have to
        // be cleared first.
        Modal().DestroyAll();
        Step();
        RunCase(c);
    }
}

TEST_F(DialogTest, AButtonRunsItsActionThenClosesAndADialogItOpensComesNext) {
    std::vector<ButtonInfo> buttons;
    buttons.emplace_back(
        "More",
        [this] {
            pressed_.push_back("More");
            // Open runs a frame inside the action while First is still up, so Second has to wait
            // in the queue and is shown once First closes.
            Open("Second");
        },
        -1);
    // The 7 is the button's id, by which EnableButtons picks it out below.
    buttons.emplace_back(
        "Stay", [this] { pressed_.push_back("Stay"); }, 7);
    const int first = Modal().Show("First", buttons);
    Step();
    EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"More", "Stay"}));
    TapButton("More");
    EXPECT_EQ(pressed_, std::vector<std::string>{"More"});
    EXPECT_EQ(ShownText(), "Second") << "opened from a button, it came up when the first had closed";
    EXPECT_NE(Modal().ActiveWindow(), first);
    TapButton("OK");
    EXPECT_EQ(ShownDialog(), nullptr);

    // A disabled button takes no tap and its dialog stays.
    Modal().Show(first, true);
    Modal().EnableButtons(first, false, {7});
    Step();
    // By now the list holds "More" and the "OK" of Second, so this is 2, and a tap on a disabled
    // button must leave it there.
    const std::size_t before = pressed_.size();
    TapButton("Stay");
    EXPECT_EQ(ShownText(), "First");
    EXPECT_EQ(pressed_.size(), before);
    // This call takes the dialog object and captions, where EnableButtons takes ids. No Step is
    // needed before the tap, which runs two frames of its own.
    Modal().EnableDialogBoxButtons(*ShownDialog(), true, {"Stay"});
    TapButton("Stay");
    EXPECT_EQ(pressed_.back(), "Stay");
    EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(DialogTest, OnlyATapThatBeganOnTheDimmedBackgroundClosesTheDialog) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        bool closes;
    };
    // The place of the touch-down decides, not that of the release: the last row ends on the box
    // and still closes, while the second ends on the background and does not.
    const Case cases[] = {
        {"down and up on the background", kBackground, kBackground, true},
        {"down on the box, up on the background", kBoxText, kBackground, false},
        {"down and up on the box", kBoxText, kBoxText, false},
        {"down on the background, up on the box", kBackground, kBoxText, true},
    };
    for (const Case& c : cases) {
        Modal().DestroyAll();
        Open("Question");
        ASSERT_EQ(ShownText(), "Question") << c.name;
        Press(c.down, c.up);
        EXPECT_EQ(ShownDialog() == nullptr, c.closes) << c.name;
        EXPECT_TRUE(pressed_.empty()) << c.name << ": the background runs no button";
    }

    // A finger that went down before the dialog came up lifts on the background: nothing closes.
    Modal().DestroyAll();
    Input::FingerDown(0, kBackground);
    Step();
    Open("Late");
    Input::FingerUp(0, kBackground);
    Step(2);
    EXPECT_EQ(ShownText(), "Late");

    // The background's actions can be replaced.
    int taps = 0;
    const int id = Modal().ActiveWindow();
    Modal().SetBackgroundClick(id, {[&taps] { ++taps; }});
    TapAt(kBackground);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ShownText(), "Late") << "without the hide action the dialog stays";
}

TEST_F(DialogTest, ButtonLinesAreClampedToOneToNine) {
    const std::vector<std::string> ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const int id = Open("Lines", ten);
    auto* grid = ShownDialog()->GetComponentInChildren<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // Below 1 becomes 1 and above 9 becomes 9: -3 gives 1 and 12 gives 9. The grid is read
    // straight after the call with no frame between, so the count has to be set at once.
    const struct {
        int asked;
        int set;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {9, 9}, {12, 9}};
    services::test::LogLines log;
    for (const auto& c : cases) {
        Modal().SetDialogLinesCount(id, c.asked);
        EXPECT_EQ(grid->constraintCount, c.set) << "asked " << c.asked;
    }
    EXPECT_EQ(log.Count("find dialog with id:" + std::to_string(id)), 6);

    // Two lines of ten buttons: two rows of five on screen.
    Modal().SetDialogLinesCount(id, 2);
    Step();
    // Centres in whole pixels: ten buttons must fall on 2 heights and 10 / 2 = 5 places across. A
    // button that is not on screen comes back from CentreOf as (-1, -1) and would add a row and a
    // column of its own.
    std::set<int> rows;
    std::set<int> columns;
    for (const std::string& b : ten) {
        const Vec2 c = CentreOf(b);
        rows.insert(static_cast<int>(c.y));
        columns.insert(static_cast<int>(c.x));
    }
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(columns.size(), 5u);

    // An id never made is reported, not looked up.
    Modal().SetDialogLinesCount(99, 2);
    EXPECT_EQ(log.Count("can't find dialog with id:99"), 1);
}

TEST_F(DialogTest, AfterDestroyAllTheNextDialogIsOneAndComesUpAtOnce) {
    Open("A");
    Open("B");
    ASSERT_EQ(Modal().Queue(), std::vector<int>{2});
    Modal().DestroyAll();
    Step();
    EXPECT_FALSE(Modal().HasWindow(1));
    EXPECT_FALSE(Modal().Panel()->ActiveSelf()) << "no dimmed background is left over nothing";
    EXPECT_EQ(Open("C"), 1);
    EXPECT_EQ(ShownText(), "C");
    EXPECT_TRUE(Modal().Queue().empty());

    // Destroying the dialog on screen brings up the one waiting.
    Open("D");
    // D waits as id 2 here, so losing dialog 1 has to move the queue on just as closing it does.
    Modal().DestroyDialog(1);
    Step();
    EXPECT_EQ(ShownText(), "D");
    EXPECT_FALSE(Modal().HasWindow(1));
    services::test::LogLines log;
    Modal().DestroyDialog(1);
    EXPECT_EQ(log.Count("Can't find dialog ID: 1"), 1);
}

TEST_F(DialogTest, TheDialogSystemEndsWithItsSceneAndTheNextUseStartsAfresh) {
    ModalWindow& first = Modal();
    EXPECT_EQ(first.Owner().Name(), "Canvas Debug");
    Open("A");
    // `first` must not be used past this load: the object it refers to goes with the scene, so the
    // lines below fetch the instance again through Modal().
    eng_.Scenes().Load("Other");
    Step(2);
    EXPECT_EQ(eng_.Find("Canvas Debug", true), nullptr);
    EXPECT_FALSE(Modal().HasWindow(1));
    EXPECT_EQ(Open("B"), 1);
    EXPECT_EQ(ShownText(), "B");
}

class PopUpTest : public DialogFixture {
protected:
    PopUpWindow& PopUps() { return PopUpWindow::instance(); }
    // Gives the question text of the first active child of the pop-up panel, passing over those
    // that wait or are hidden. The result is empty before the canvas exists and when nothing is
    // up. Panel and QuestionText have to exist under those names, as their lookups are used
    // without a null check.
    std::string ShownPopUp() const {
        const SceneObject* canvas = eng_.Find("Canvas Debug 2", true);
        if (!canvas) return {};
        for (const engine::Transform* t : canvas->GetTransform().Find("Panel")->Children()) {
            if (!t->Object().ActiveInHierarchy()) continue;
            return t->Find("QuestionText")->Object().GetComponent<engine::Text>()->GetText();
        }
        return {};
    }
};

// The frame counts bracket the deadlines. The first pop-up is up after 111 frames and gone by 123;
// the second is up at 178 and gone by 188. Had its 1 s run from Show, it would have been over
// before the first one's 2 s.
TEST_F(PopUpTest, APopUpHidesAfterItsGameSecondsAndTheNextThenTakesItsOwnTime) {
    PopUps().Show("first", 2.0f);
    PopUps().Show("second", 1.0f);
    Step();
    EXPECT_EQ(ShownPopUp(), "first");
    EXPECT_EQ(PopUps().Queue(), std::vector<int>{2});
    Step(110);
    EXPECT_EQ(ShownPopUp(), "first");
    Step(12);
    EXPECT_EQ(ShownPopUp(), "second") << "2 s of game time have passed";
    Step(55);
    EXPECT_EQ(ShownPopUp(), "second");
    Step(10);
    EXPECT_EQ(ShownPopUp(), "");
    EXPECT_EQ(PopUps().ActiveWindow(), -1);
    EXPECT_TRUE(PopUps().Queue().empty());
}

TEST_F(PopUpTest, APausedGameKeepsThePopUpUntilItResumes) {
    PopUps().Show("paused", 2.0f);
    Step();
    engine::Time::SetTimeScale(0.0f);
    // 300 frames are far more than the 123 by which a two-second pop-up is gone in the test above,
    // so a clock that ignored the time scale would have hidden it.
    Step(300);
    EXPECT_EQ(ShownPopUp(), "paused");
    engine::Time::SetTimeScale(1.0f);
    Step(125);
    EXPECT_EQ(ShownPopUp(), "");
}

TEST_F(PopUpTest, APopUpLeavesTapsToWhatLiesBelow) {
    int taps = 0;
    SceneObject& canvas = engine::CreateObject("Below");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& b = engine::CreateObject("BelowButton", &canvas.GetTransform());
    // Stretched over its canvas, the button lies under both tap points, so each tap that passes
    // the pop-up counts once.
    b.AddComponent<engine::RectTransform>().Stretch();
    b.AddComponent<engine::Image>();
    b.AddComponent<engine::Button>().onClick.Add([&taps] { ++taps; });
    PopUps().Show("over", 5.0f);
    Step();
    TapAt({640.0f, 110.0f});
    TapAt({640.0f, 500.0f});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(ShownPopUp(), "over");
}

}  // namespace
}  // namespace debug_dialogs::test
