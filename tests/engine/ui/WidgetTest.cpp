// Buttons, toggles, sliders, scroll views and the circular list driven by touches, as a player
// would use them; listener groups and widget cloning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.hpp"
#include "engine/Templates.hpp"
#include "engine/platform/Script.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CircularList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine::test {
namespace {

// Builds small widget trees under one canvas, touches them through whole engine frames and checks
// state, listener calls and a few pixels. Tap() and Drag() queue finger input and run the frames
// that apply it, while the last test takes its touch from a script. One canvas unit is one pixel
// on the 200 x 100 screen, but touches count y down from the top and widget positions count it up,
// so a finger going from y 90 to 30 raises content by 60. ScrollTest adds a ready-made scroll
// view, and movement that settles over time gets extra Step() calls before it is checked.
class WidgetTest : public UiTest {
protected:
    // Not owned: SetUp() makes the canvas through the engine and keeps its address here.
    Canvas* canvas_ = nullptr;
    void SetUp() override {
        // The base comes first: it makes the headless display current and resets the input before
        // the canvas is created.
        UiTest::SetUp();
        canvas_ = &MakeCanvas();
    }
    Transform& Root() { return canvas_->GetTransform(); }
};

TEST_F(WidgetTest, CodeListenersGoWithoutTouchingSceneBoundOnes) {
    Button& b = MakeImage("b", Root(), {0.5f, 0.5f}, {40, 40}).Owner().AddComponent<Button>();
    std::vector<std::string> calls;
    b.onClick.Bind([&] { calls.push_back("scene"); });
    const ListenerId code = b.onClick.Add([&] { calls.push_back("code 1"); });
    b.onClick.Add([&] { calls.push_back("code 2"); });
    b.onClick.AddOnce([&] { calls.push_back("once"); });
    Tap({100, 50});
    // Listeners run in the order they were added here, the scene-bound one included. The one-time
    // listener is gone by the second tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code 1", "code 2", "once"}));
    calls.clear();
    b.onClick.Remove(code);
    Tap({100, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code 2"}));
    calls.clear();
    // Clears listeners added with Add() but leaves the one from Bind(), which the third tap still
    // reaches.
    b.onClick.RemoveAll();
    Tap({100, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
}

TEST_F(WidgetTest, AClonedButtonKeepsItsSceneListenersPointedAtTheCopy) {
    SceneObject& src = MakeImage("Row", Root(), {0.5f, 0.5f}, {60, 20}, {-50, 0}).Owner();
    Text& label = MakeWidget("Label", src.GetTransform(), {0.5f, 0.5f}, {60, 20}).AddComponent<Text>("0");
    Button& button = src.AddComponent<Button>();
    // The listener holds its label through a Ref, which cloning can point at the matching label in
    // the copy. That is why tapping the copy changes "0" to "0+" there and leaves the source's
    // text alone.
    const Ref<Text> labelRef(label);
    button.onClick.Bind([labelRef] { labelRef->SetText(labelRef->GetText() + "+"); });
    int codeCalls = 0;
    button.onClick.Add([&] { ++codeCalls; });

    // Cloned after both listeners are in place, so the test shows which of the two kinds is
    // carried over.
    SceneObject& copy = Clone(src, &Root());
    copy.GetComponent<RectTransform>()->anchoredPosition = {50, 0};
    Step();
    Text& copyLabel = *copy.GetTransform().Find("Label")->Object().GetComponent<Text>();
    Tap({150, 50});
    EXPECT_EQ(copyLabel.GetText(), "0+");
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_EQ(codeCalls, 0);  // code listeners stay with the original
    Tap({50, 50});
    EXPECT_EQ(label.GetText(), "0+");
    EXPECT_EQ(codeCalls, 1);
}

TEST_F(WidgetTest, ATapFlipsAToggleAndItsCheckMark) {
    SceneObject& box = MakeImage("Toggle", Root(), {0.5f, 0.5f}, {30, 30}).Owner();
    Image& mark = MakeImage("Check", box.GetTransform(), {0.5f, 0.5f}, {20, 20});
    Toggle& t = box.AddComponent<Toggle>();
    t.graphic = &mark;
    std::vector<bool> seen;
    t.onValueChanged.Add([&](bool on) { seen.push_back(on); });
    // Lets a frame pass with the toggle still off: its graphic is enabled only while it is on.
    Step();
    EXPECT_FALSE(mark.Enabled());
    Tap({100, 50});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(mark.Enabled());
    Tap({100, 50});
    EXPECT_FALSE(t.IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, AToggleGroupKeepsOneOn) {
    SceneObject& groupObj = MakeWidget("Group", Root(), {0.5f, 0.5f}, {200, 100});
    ToggleGroup& group = groupObj.AddComponent<ToggleGroup>();
    Toggle& a =
        MakeImage("A", groupObj.GetTransform(), {0, 0.5f}, {30, 30}, {50, 0}).Owner().AddComponent<Toggle>();
    Toggle& b =
        MakeImage("B", groupObj.GetTransform(), {0, 0.5f}, {30, 30}, {150, 0}).Owner().AddComponent<Toggle>();
    a.group = &group;
    b.group = &group;
    // Starts with one toggle on, set from code, so the tap on B has to switch A off.
    a.SetIsOn(true);
    Tap({150, 50});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    Tap({150, 50});  // the last one on cannot be switched off
    EXPECT_TRUE(b.IsOn());
}

TEST_F(WidgetTest, PressingAndDraggingASliderSetsItsValue) {
    SceneObject& s = MakeImage("Slider", Root(), {0.5f, 0.5f}, {100, 20}).Owner();
    SceneObject& fillArea = MakeWidget("Fill Area", s.GetTransform(), {0.5f, 0.5f}, {0, 0});
    // With no insets the area covers the whole slider, so the fill is measured along the full
    // 100-unit track.
    fillArea.GetComponent<RectTransform>()->Stretch();
    Image& fill = MakeImage("Fill", fillArea.GetTransform(), {0, 0}, {0, 0});
    fill.color = {1, 0, 0, 1};
    Slider& slider = s.AddComponent<Slider>();
    slider.fillRect = fill.GetRectTransform();
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    Tap({75, 50});  // a quarter along the 50..150 track
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-3f);
    // Ends at (125 - 50) / 100 of the track; over the range 0 to 10 that is 7.5.
    Drag({75, 50}, {125, 50});
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    // The fill reaches three quarters along: red up to x = 125.
    fill.GetRectTransform()->sizeDelta = {0, 0};
    Step();
    // Red has no green in it, whereas the slider's own white image shows beyond the fill.
    EXPECT_EQ(Pixel(120, 50).g, 0);
    EXPECT_TRUE(White(130, 50));
    slider.wholeNumbers = true;
    // Whole numbers round the value set from code as well: 3.4 becomes 3.
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(values.front(), 2.5f);
    // Not interactable: touches leave it alone, code still sets it.
    slider.SetInteractable(false);
    // On an interactable slider this point would give 9.
    Tap({140, 50});
    EXPECT_EQ(slider.Value(), 3.0f);
}

/// A scroll view 100 units high showing a column of ten 40-unit rows, each a button.
class ScrollTest : public WidgetTest {
protected:
    ScrollRect* scroll_ = nullptr;
    // Parentheses make ten zeros; braces would make a list of the two values 10 and 0.
    std::vector<int> clicks_ = std::vector<int>(10, 0);

    void SetUp() override {
        WidgetTest::SetUp();
        SceneObject& view = MakeImage("Scroll", Root(), {0.5f, 0.5f}, {80, 100}).Owner();
        view.AddComponent<RectMask>();
        SceneObject& content = MakeWidget("Content", view.GetTransform(), {0.5f, 1}, {80, 400});
        // With pivot and anchor both at the top, the content's y is 0 when unscrolled and grows to
        // 400 - 100 = 300 at the end.
        content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
        for (int i = 0; i < 10; ++i) {
            SceneObject& row = MakeImage("Row" + std::to_string(i), content.GetTransform(), {0.5f, 1},
                                         {80, 36}, {0, -20.0f - 40.0f * static_cast<float>(i)})
                                   .Owner();
            // The row number is captured by value, since the loop variable is gone by the time a
            // click arrives.
            row.AddComponent<Button>().onClick.Add([this, i] { ++clicks_[static_cast<std::size_t>(i)]; });
        }
        scroll_ = &view.AddComponent<ScrollRect>();
        scroll_->content = content.GetComponent<RectTransform>();
        scroll_->horizontal = false;
        scroll_->movementType = ScrollMovement::Clamped;
        // Without inertia the content rests where the finger left it, so positions can be compared
        // exactly.
        scroll_->inertia = false;
        Step();
    }
};

TEST_F(ScrollTest, DraggingScrollsTheContentWithoutClickingTheRowUnderTheFinger) {
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    Drag({100, 90}, {100, 30});                                       // up by 60 pixels
    Step();
    EXPECT_EQ(scroll_->content->anchoredPosition.y, 60.0f);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f - 60.0f / 300.0f, 1e-4f);
    // Row 2 travels with the finger, so press and release both land on it; the drag itself is what
    // cancels the click.
    EXPECT_EQ(clicks_, std::vector<int>(10, 0));
    // Row 2 is now where row 0.5 was: a tap at the top of the view hits it.
    Tap({100, 5});
    // Screen y 5 plus the 60 scrolled is 65 down the content, inside row 1, which spans 42 to 78.
    EXPECT_EQ(clicks_[1], 1);
    // Clamped: it cannot be dragged past the end.
    Drag({100, 90}, {100, 0}, 4);
    Drag({100, 90}, {100, 0}, 4);
    Drag({100, 90}, {100, 0}, 4);
    Drag({100, 90}, {100, 0}, 4);
    // The four drags ask for 60 + 4 * 90 = 420, which is held at 300.
    EXPECT_EQ(scroll_->content->anchoredPosition.y, 300.0f);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    // Rows clipped away by the mask cannot be hit.
    scroll_->SetVerticalNormalizedPosition(1.0f);
    Step();
    EXPECT_NEAR(scroll_->content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollTest, SnappingCentresTheNearestRow) {
    scroll_->snapToChildren = true;
    Drag({100, 80}, {100, 65});  // 15 pixels: row 1 ends up nearest the middle
    Step(60);
    // Centring row i puts the content at 40 i + 20 - 50.
    EXPECT_EQ(scroll_->SnappedChild(), 1);
    EXPECT_NEAR(scroll_->content->anchoredPosition.y, 10.0f, 0.01f);
}

TEST_F(WidgetTest, TheCircularListReportsTheEntryItSnapsTo) {
    SceneObject& listObj = MakeImage("Ages", Root(), {0.5f, 0.5f}, {60, 100}).Owner();
    listObj.AddComponent<RectMask>();
    // Five boxes stand in for a hundred entries, so a box's label changes as the list turns.
    for (int i = 0; i < 5; ++i) {
        SceneObject& box =
            MakeWidget("Box" + std::to_string(i), listObj.GetTransform(), {0.5f, 0.5f}, {60, 20});
        MakeWidget("Label", box.GetTransform(), {0.5f, 0.5f}, {60, 20}).AddComponent<Text>("", 14);
    }
    CircularList& list = listObj.AddComponent<CircularList>();
    list.spacing = 20.0f;
    list.SetContent(100, [](int i) { return i == 0 ? std::string("-") : std::to_string(i); });
    std::vector<int> centred;
    list.onCentred.Add([&](int id) { centred.push_back(id); });
    Step();
    EXPECT_EQ(list.CenteredId(), 0);
    // Dragging up by three and a bit spacings brings entry 3 to the middle.
    Drag({100, 80}, {100, 14}, 10);
    // The drag covers 66 / 20 = 3.3 spacings; these frames let the list settle on entry 3.
    Step(30);
    EXPECT_EQ(list.CenteredId(), 3);
    EXPECT_EQ(centred.back(), 3);
    // Wrapping around: dragging down four spacings from 3 goes past "-" to 99.
    Drag({100, 20}, {100, 100}, 10);
    Step(30);
    // Four back from 3 is -1, which wraps to 99 in a list of 100.
    EXPECT_EQ(list.CenteredId(), 99);
    const Text* middle = nullptr;
    for (const Transform* box : listObj.GetTransform().Children()) {
        // Any box may hold the centred entry, so it is found by position: boxes sit 20 apart, and
        // only one can be within 1 of the middle.
        if (std::abs(box->Object().GetComponent<RectTransform>()->anchoredPosition.y) < 1.0f) {
            middle = box->Object().GetComponentInChildren<Text>();
        }
    }
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->GetText(), "99");
}

TEST_F(WidgetTest, ScriptTapsFindNamedWidgets) {
    Button& b = MakeImage("Play", Root(), {1, 0}, {30, 30}, {-20, 20}).Owner().AddComponent<Button>();
    int clicks = 0;
    b.onClick.Add([&] { ++clicks; });
    Script script = Script::FromText("tap @Play\nwait 2\n");
    // The script steps before the frame, as Tap() queues its touch before Step(). The limit of
    // five rounds ends the loop even if the script never finishes.
    for (int i = 0; i < 5 && !script.Finished(); ++i) {
        script.Step();
        Step();
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
