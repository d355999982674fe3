// Both kits' button feedback on real taps: the press tween on the target, callbacks and the click
// sound, the per-class guard against nested handlers (and that a throwing callback does not leave it
// set), the disabled switch the garage uses, and no feedback from a button that does not react.

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "WidgetFixture.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/ButtonPush.hpp"
#include "core/ui/ClickSound.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Selectable.hpp"

namespace ui::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr engine::Vec2 kLeft{50.0f, 50.0f};
constexpr engine::Vec2 kRight{150.0f, 50.0f};

void ExpectScale(const SceneObject& o, Vec3 s) {
    const Vec3 got = o.GetTransform().LocalScale();
    EXPECT_NEAR(got.x, s.x, 1e-4f) << o.Name();
    EXPECT_NEAR(got.y, s.y, 1e-4f) << o.Name();
    EXPECT_NEAR(got.z, s.z, 1e-4f) << o.Name();
}

void SetTarget(ButtonPressTween& b, SceneObject& o) {
    b.scaleTarget = o.GetComponent<engine::RectTransform>();
}
void SetTarget(ButtonClickEvent& b, SceneObject& o) {
    b.scaleTarget = o;
}

/// The button class of the other kit.
template <class B>
using OtherKit = std::conditional_t<std::is_same_v<B, ButtonPressTween>, ButtonClickEvent, ButtonPressTween>;

template <class B>
class ButtonFeedbackTest : public WidgetTest {
protected:
    engine::Canvas* canvas_ = nullptr;

    void SetUp() override {
        WidgetTest::SetUp();
        canvas_ = &MakeCanvas();
    }
    /// A button of class T on a 40 x 40 widget centred at (`x`, 50).
    template <class T = B>
    T& Make(const std::string& name, float x) {
        return Widget(name, canvas_->GetTransform(), x).template AddComponent<T>();
    }
    /// Frames enough for a press tween to end and a click sound to be cleaned up.
    void Settle() { Step(12); }
};

using ButtonClasses = ::testing::Types<ButtonPressTween, ButtonClickEvent>;
TYPED_TEST_SUITE(ButtonFeedbackTest, ButtonClasses);

TYPED_TEST(ButtonFeedbackTest, PressScalesTheTargetAndTheClickRunsCallbacksThenTheSound) {
    TypeParam& button = this->template Make<>("play", kLeft.x);
    SceneObject& owner = button.Owner();
    owner.GetTransform().SetLocalScale({2.0f, 2.0f, 3.0f});
    std::vector<int> order;
    button.onClick.Add([&] { order.push_back(2); });
    button.onClick.Bind([&] { order.push_back(1); });  // scene-bound ones run first
    this->Step();

    this->Hold(kLeft, 6);
    ExpectScale(owner, {1.9f, 1.9f, 3.0f});  // z keeps the released scale
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    this->Lift(kLeft);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
    this->Settle();
    ExpectScale(owner, {2.0f, 2.0f, 3.0f});
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));

    // Without the sound the callbacks still run.
    button.sound = false;
    this->Tap(kLeft);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
}

TYPED_TEST(ButtonFeedbackTest, APressScalesTheChosenTargetInstead) {
    TypeParam& button = this->template Make<>("icon button", kLeft.x);
    SceneObject& icon = this->Widget("icon", button.Owner().GetTransform(), 0.0f);
    icon.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    SetTarget(button, icon);
    this->Hold(kLeft, 6);
    ExpectScale(icon, {0.475f, 0.475f, 1.0f});
    ExpectScale(button.Owner(), {1.0f, 1.0f, 1.0f});
    this->Lift(kLeft);
    this->Settle();
    ExpectScale(icon, {0.5f, 0.5f, 1.0f});
}

TYPED_TEST(ButtonFeedbackTest, WhileOneHandlerRunsOtherButtonsOfItsClassAreIgnored) {
    TypeParam& a = this->template Make<>("a", kLeft.x);
    TypeParam& b = this->template Make<>("b", kRight.x);
    auto& other = this->template Make<OtherKit<TypeParam>>("other kit", 100.0f);
    int bClicks = 0;
    int otherClicks = 0;
    b.onClick.Add([&] { ++bClicks; });
    other.onClick.Add([&] { ++otherClicks; });
    a.onClick.Add([&] {
        EXPECT_EQ(TypeParam::current, &a);
        b.OnPointerDown({});
        b.OnPointerClick({});
        other.OnPointerClick({});  // the other class has a guard of its own
    });
    this->Tap(kLeft);
    this->Settle();
    EXPECT_EQ(bClicks, 0);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(b.Owner().template GetComponent<engine::TweenScale>(), nullptr);
    EXPECT_EQ(TypeParam::current, nullptr);

    // Handlers that follow one another in one dispatch do not overlap: two fingers in one frame
    // press and click both buttons.
    engine::Input::FingerDown(1, kLeft);
    engine::Input::FingerDown(2, kRight);
    this->Step(6);
    ExpectScale(a.Owner(), {0.95f, 0.95f, 1.0f});
    ExpectScale(b.Owner(), {0.95f, 0.95f, 1.0f});
    engine::Input::FingerUp(1, kLeft);
    engine::Input::FingerUp(2, kRight);
    this->Step();
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(otherClicks, 2);
}

TYPED_TEST(ButtonFeedbackTest, AThrowingCallbackIsLoggedAndTheNextClickWorks) {
    TypeParam& a = this->template Make<>("a", kLeft.x);
    TypeParam& b = this->template Make<>("b", kRight.x);
    bool fail = true;
    int aClicks = 0;
    int bClicks = 0;
    a.onClick.Add([&] {
        if (fail) throw std::runtime_error("shop closed");
        ++aClicks;
    });
    b.onClick.Add([&] { ++bClicks; });

    this->Tap(kLeft);
    EXPECT_TRUE(this->Logged("shop closed"));
    EXPECT_EQ(this->Logged(engine::LogType::Error), 1);
    EXPECT_EQ(TypeParam::current, nullptr);
    this->Tap(kRight);
    EXPECT_EQ(bClicks, 1);
    fail = false;
    this->Tap(kLeft);
    EXPECT_EQ(aClicks, 1);
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
}

TYPED_TEST(ButtonFeedbackTest, ADisabledButtonDoesNotScale) {
    TypeParam& button = this->template Make<>("buy", kLeft.x);
    button.SetEnabled(false);
    this->Hold(kLeft, 6);
    ExpectScale(button.Owner(), {1.0f, 1.0f, 1.0f});
    this->Lift(kLeft);
    button.OnPointerDown({});  // a press from code does nothing either
    this->Settle();
    ExpectScale(button.Owner(), {1.0f, 1.0f, 1.0f});

    button.SetEnabled(true);
    this->Hold(kLeft, 6);
    ExpectScale(button.Owner(), {0.95f, 0.95f, 1.0f});
    this->Lift(kLeft);
}

TYPED_TEST(ButtonFeedbackTest, AButtonThatDoesNotReactGivesNoFeedbackButStillComesBack) {
    TypeParam& feedback = this->template Make<>("locked", kLeft.x);
    engine::Button& button = feedback.Owner().template AddComponent<engine::Button>();
    int clicks = 0;
    feedback.onClick.Add([&] { ++clicks; });
    button.SetInteractable(false);
    this->Hold(kLeft, 6);
    ExpectScale(feedback.Owner(), {1.0f, 1.0f, 1.0f});
    this->Lift(kLeft);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));

    // Locked while held down: the click is lost, the release still brings the button back.
    button.SetInteractable(true);
    this->Hold(kLeft, 6);
    ExpectScale(feedback.Owner(), {0.95f, 0.95f, 1.0f});
    button.SetInteractable(false);
    this->Lift(kLeft);
    this->Settle();
    ExpectScale(feedback.Owner(), {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
}

TEST_F(WidgetTest, ButtonPushPlaysTheClickWhenItsButtonIsClicked) {
    engine::Canvas& canvas = MakeCanvas();
    SceneObject& o = Widget("close", canvas.GetTransform(), kLeft.x);
    engine::Button& button = o.AddComponent<engine::Button>();
    const engine::Ref<ButtonPush> push = o.AddComponent<ButtonPush>();
    button.onClick.Bind([push] {
        if (push) push->OnClick();
    });
    Tap(kRight);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    Tap(kLeft);
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
}

}  // namespace
}  // namespace ui::test
