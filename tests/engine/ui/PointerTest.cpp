// Pointer routing through real frames: touches fed to engine::Input reach the topmost hit area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiCollider.hpp"
#include "engine/ui/WidgetDepth.hpp"

namespace engine::test {
namespace {

/// Writes every pointer notice it gets into a shared log as "name:notice".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public DragOverHandler,
                 public DragOutHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnDragOver(const PointerEvent&) override { Note("dragover"); }
    void OnDragOut(const PointerEvent&) override { Note("dragout"); }

private:
    void Note(const char* what) { log_->push_back(Name() + ":" + what); }
    std::vector<std::string>* log_;
};

class PointerTest : public UiTest {
protected:
    std::vector<std::string> log_;

    /// A recording image at `x` (pixels from the left) of the canvas, 40 x 40, centred vertically.
    Image& Target(const std::string& name, Transform& parent, float x) {
        Image& img = MakeImage(name, parent, {0, 0.5f}, {40, 40}, {x, 0});
        img.Owner().AddComponent<Recorder>(log_);
        return img;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log_) n += e == entry ? 1 : 0;
        return n;
    }
};

TEST_F(PointerTest, TheTopmostHitAreaTakesTheTap) {
    Canvas& canvas = MakeCanvas();
    Target("below", canvas.GetTransform(), 50);
    Target("above", canvas.GetTransform(), 60);  // later in the hierarchy: drawn over "below"
    Tap({65, 50});                               // inside both
    EXPECT_EQ(log_, (std::vector<std::string>{"above:enter", "above:down", "above:up", "above:click",
                                              "above:exit"}));

    // A canvas of a higher sort order is above both.
    log_.clear();
    Canvas& top = MakeCanvas("Top", 5);
    Target("overlay", top.GetTransform(), 70);
    Tap({65, 50});
    EXPECT_EQ(Count("overlay:click"), 1);
    EXPECT_EQ(Count("above:click"), 0);
}

TEST_F(PointerTest, SwitchedOffHitAreasAreSkipped) {
    Canvas& canvas = MakeCanvas();
    Target("below", canvas.GetTransform(), 50);
    Image& above = Target("above", canvas.GetTransform(), 50);
    above.raycastTarget = false;
    Tap({50, 50});
    EXPECT_EQ(Count("below:click"), 1);
    EXPECT_EQ(Count("above:click"), 0);

    // A canvas group that does not block hits lets them through too.
    above.raycastTarget = true;
    above.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(Count("below:click"), 2);
    // And a canvas without hits takes none at all.
    canvas.raycasts = false;
    Tap({50, 50});
    EXPECT_EQ(Count("below:click"), 2);
}

TEST_F(PointerTest, DraggingOffCancelsTheClickEvenWhenComingBack) {
    Canvas& canvas = MakeCanvas();
    Target("a", canvas.GetTransform(), 20);
    Target("b", canvas.GetTransform(), 120);
    Input::FingerDown(0, {40, 50});
    Step();
    Input::FingerMove(0, {140, 50});  // onto b
    Step();
    Input::FingerMove(0, {40, 50});  // back onto a
    Step();
    Input::FingerUp(0, {40, 50});
    Step();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"a:enter", "a:down", "a:dragout", "a:exit", "b:enter", "b:dragover",
                                        "b:dragout", "b:exit", "a:enter", "a:dragover", "a:up", "a:exit"}));
    EXPECT_EQ(Count("a:click"), 0);
}

TEST_F(PointerTest, TwoFingersPressTwoButtonsAtOnce) {
    Canvas& canvas = MakeCanvas();
    SceneObject& left = MakeImage("left", canvas.GetTransform(), {0, 0.5f}, {40, 40}, {40, 0}).Owner();
    SceneObject& right = MakeImage("right", canvas.GetTransform(), {0, 0.5f}, {40, 40}, {140, 0}).Owner();
    int leftClicks = 0;
    int rightClicks = 0;
    left.AddComponent<Button>().onClick.Add([&] { ++leftClicks; });
    right.AddComponent<Button>().onClick.Add([&] { ++rightClicks; });
    Input::FingerDown(1, {40, 50});
    Input::FingerDown(2, {140, 50});
    Step();
    EXPECT_EQ(left.GetComponent<Button>()->State(), SelectionState::Pressed);
    EXPECT_EQ(right.GetComponent<Button>()->State(), SelectionState::Pressed);
    Input::FingerUp(2, {140, 50});
    Step();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    Input::FingerUp(1, {40, 50});
    Step();
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(PointerTest, ButtonsClickOnlyWhileInteractable) {
    Canvas& canvas = MakeCanvas();
    Image& img = MakeImage("b", canvas.GetTransform(), {0.5f, 0.5f}, {40, 40});
    Button& button = img.Owner().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    button.SetInteractable(false);
    Tap({100, 50});
    EXPECT_EQ(clicks, 0);
    Step();
    EXPECT_EQ(img.Tint(), button.colors.disabled);
    button.SetInteractable(true);
    SceneObject& group = eng_.CreateObject("group", &canvas.GetTransform());
    group.AddComponent<CanvasGroup>().interactable = false;
    img.Owner().GetTransform().SetParent(&group.GetTransform(), false);
    Tap({100, 50});
    EXPECT_EQ(clicks, 0);
    group.GetComponent<CanvasGroup>()->interactable = true;
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReturnClicksTheDefaultButtonNothingCovers) {
    // A window with a default button and one without, and a blocker over the window; the
    // default button's window opens over another default button.
    Canvas& canvas = MakeCanvas();
    const auto button = [&](const std::string& name, Transform& parent, float x, bool isDefault,
                            int& clicks) -> Button& {
        Button& b = MakeImage(name, parent, {0, 0.5f}, {40, 40}, {x, 0}).Owner().AddComponent<Button>();
        b.isDefault = isDefault;
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    };
    int under = 0;
    int plain = 0;
    int go = 0;
    button("under", canvas.GetTransform(), 150, true, under);
    button("plain", canvas.GetTransform(), 50, false, plain);
    Canvas& window = MakeCanvas("Window", 5);
    Button& goButton = button("go", window.GetTransform(), 150, true, go);
    Image& blocker = MakeImage("blocker", window.GetTransform(), {0.5f, 0.5f}, {200, 100});
    const auto pressReturn = [this] {
        Input::KeyDown(Key::Return);
        Step();
        Input::KeyUp(Key::Return);
        Step();
    };
    pressReturn();
    EXPECT_EQ(go + under + plain, 0) << "the blocker covers every button";
    blocker.Owner().SetActive(false);
    pressReturn();
    EXPECT_EQ(go, 1);
    EXPECT_EQ(under, 0) << "the window's button covers the one under it";
    EXPECT_FALSE(Input::KeyTaken(Key::Return));
    // Held, the press is the taken one: a listener reading Return as held leaves it be.
    Input::KeyDown(Key::Return);
    Step();
    EXPECT_EQ(go, 2);
    EXPECT_TRUE(Input::KeyTaken(Key::Return));
    Step(3);
    EXPECT_EQ(go, 2) << "one click per press";
    Input::KeyUp(Key::Return);
    Step();
    goButton.SetInteractable(false);
    pressReturn();
    EXPECT_EQ(go, 2);
    EXPECT_EQ(under, 0) << "the window's face still covers it";
    window.Owner().SetActive(false);
    pressReturn();
    EXPECT_EQ(under, 1);
    EXPECT_EQ(plain, 0);
}

TEST_F(PointerTest, ATapTargetDecidesItsObjectsHitsAndCanBeSwitchedOff) {
    Canvas& canvas = MakeCanvas();
    Target("below", canvas.GetTransform(), 60);
    Image& above = Target("above", canvas.GetTransform(), 60);
    UiCollider& collider = above.Owner().AddComponent<UiCollider>();
    Tap({60, 50});
    EXPECT_EQ(Count("above:click"), 1);

    // Off, the object takes no taps although its image is a hit area: they reach what is below.
    collider.SetEnabled(false);
    Tap({60, 50});
    EXPECT_EQ(Count("above:click"), 1);
    EXPECT_EQ(Count("below:click"), 1);

    // A circle takes the middle of the rectangle but not its corners.
    collider.SetEnabled(true);
    collider.shape = UiCollider::Shape::Circle;
    log_.clear();
    Tap({60 + 18, 50 + 18});
    Tap({60 + 12, 50 - 12});
    EXPECT_EQ(log_, (std::vector<std::string>{"below:enter", "below:down", "below:up", "below:click",
                                              "below:exit", "above:enter", "above:down", "above:up",
                                              "above:click", "above:exit"}));
}

TEST_F(PointerTest, ARaisedSubtreeTakesTapsUntilItsDepthsAreRestored) {
    Canvas& canvas = MakeCanvas();
    // A button (a face with an icon on it) under a full overlay that swallows taps.
    Image& button = Target("button", canvas.GetTransform(), 60);
    Image& icon = MakeImage("icon", button.GetTransform(), {0.5f, 0.5f}, {10, 10});
    icon.raycastTarget = false;
    Image& hidden = MakeImage("hidden", button.GetTransform(), {0.5f, 0.5f}, {10, 10});
    hidden.Owner().SetActive(false);
    Target("overlay", canvas.GetTransform(), 60);
    icon.depth = 3;

    DepthRaise raise;
    raise.Raise(button.Owner(), 20, false);
    raise.Raise(button.Owner(), 20, false);  // a second raise keeps the first remembered depths
    EXPECT_EQ(button.depth, 40);
    EXPECT_EQ(icon.depth, 43);
    EXPECT_EQ(hidden.depth, 0);  // hidden widgets only with includeInactive
    Tap({60, 50});
    EXPECT_EQ(Count("button:click"), 1);
    EXPECT_EQ(Count("overlay:click"), 0);

    raise.Restore();
    EXPECT_EQ(button.depth, 0);
    EXPECT_EQ(icon.depth, 3);
    EXPECT_TRUE(raise.Empty());
    Tap({60, 50});
    EXPECT_EQ(Count("overlay:click"), 1);

    AddDepth(button.Owner(), 5, true);
    EXPECT_EQ(hidden.depth, 5);
    EXPECT_EQ(icon.depth, 8);
}

}  // namespace
}  // namespace engine::test
