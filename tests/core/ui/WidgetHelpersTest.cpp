// The smaller interface helpers on real frames: hover and press scaling with and without the idle
// pulse, the show animation, and the underline following a text's layout.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WidgetFixture.hpp"
#include "core/ui/AnimScale0.hpp"
#include "core/ui/ButtonAnimatorController.hpp"
#include "core/ui/Underline.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Text.hpp"

namespace ui::test {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kOn{100.0f, 50.0f};
constexpr Vec2 kOff{20.0f, 50.0f};

float ScaleX(const SceneObject& o) {
    return o.GetTransform().LocalScale().x;
}

class HelpersTest : public WidgetTest {
protected:
    engine::Canvas* canvas_ = nullptr;
    void SetUp() override {
        WidgetTest::SetUp();
        canvas_ = &MakeCanvas();
    }
};

TEST_F(HelpersTest, WithoutThePulseTheElementScalesOnlyOnPointerNotices) {
    SceneObject& o = Widget("menu button", canvas_->GetTransform(), kOn.x);
    o.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ButtonAnimatorController& c = o.AddComponent<ButtonAnimatorController>();
    Step(30);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));

    // A finger pressed elsewhere and moved over it: hover scale, held while it stays.
    Hold(kOff, 1);
    engine::Input::FingerMove(0, kOn);
    Step(30);
    EXPECT_FLOAT_EQ(ScaleX(o), 2.1f);
    engine::Input::FingerMove(0, kOff);
    Step();
    EXPECT_FLOAT_EQ(ScaleX(o), 2.0f);
    Lift(kOff);

    // Pressed on it: the press scale, until it is disabled.
    Hold(kOn, 30);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.9f);
    EXPECT_TRUE(c.flag);  // only the pulse uses it
    c.SetEnabled(false);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));
    Lift(kOn);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{2.0f, 2.0f, 1.0f}));
}

TEST_F(HelpersTest, ThePulseFollowsItsCurveFreezesWhilePressedAndStopsWhenDisabled) {
    eng_.BeginBuild();  // fields set before it is enabled, as a scene sets them
    SceneObject& o = Widget("play", canvas_->GetTransform(), kOn.x);
    ButtonAnimatorController& c = o.AddComponent<ButtonAnimatorController>();
    c.isAnimation = true;
    c.Curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f);
    eng_.EndBuild();

    Step(30);  // half a pulse
    EXPECT_NEAR(ScaleX(o), 1.25f, 0.02f);
    Hold(kOn, 30);
    EXPECT_FALSE(c.flag);
    EXPECT_FLOAT_EQ(ScaleX(o), 0.95f);
    Lift(kOn);
    EXPECT_TRUE(c.flag);
    Step(20);  // the pulse starts over after its 0.1 s wait
    EXPECT_GT(ScaleX(o), 1.02f);

    // Time scale 0 holds the pulse (it runs on game time).
    engine::Time::SetTimeScale(0.0f);
    const float held = ScaleX(o);
    Step(20);
    EXPECT_FLOAT_EQ(ScaleX(o), held);
    engine::Time::SetTimeScale(1.0f);

    c.SetEnabled(false);
    Step(30);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f);
    c.SetEnabled(true);
    Step(30);
    EXPECT_NEAR(ScaleX(o), 1.25f, 0.02f);
}

TEST_F(HelpersTest, AnimScale0PlaysTheShowClipOnRealTimeEachTimeItIsSwitchedOn) {
    SceneObject& panel = Widget("window", canvas_->GetTransform(), kOn.x);
    panel.SetActive(false);
    auto clip = std::make_shared<engine::AnimationClip>("show");
    clip->AddCurve("", engine::AnimProperty::ScaleX, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    engine::AnimationPlayer& player = panel.AddComponent<engine::AnimationPlayer>();
    player.AddClip(clip);
    panel.AddComponent<AnimScale0>().anim = player;

    engine::Time::SetTimeScale(0.0f);  // a paused game
    panel.SetActive(true);
    Step(15);
    EXPECT_NEAR(ScaleX(panel), 0.5f, 0.04f);
    Step(30);
    EXPECT_FLOAT_EQ(ScaleX(panel), 1.0f);
    panel.SetActive(false);
    panel.SetActive(true);
    Step(3);
    EXPECT_LT(ScaleX(panel), 0.2f);

    // One without an animation says so and does nothing.
    SceneObject& bare = Widget("bare", canvas_->GetTransform(), kOff.x);
    bare.AddComponent<AnimScale0>();
    EXPECT_TRUE(Logged("AnimScale0 on \"bare\" has no animation"));
}

class UnderlineTest : public WidgetTest {
protected:
    engine::Text* text_ = nullptr;
    Underline* underline_ = nullptr;

    /// A text on a canvas of two pixels per unit, underlined from `start` to `end`.
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Canvas& canvas = MakeCanvas();
        canvas.scaleFactor = 2.0f;
        SceneObject& o = MakeWidget("label", canvas.GetTransform(), {0.5f, 0.5f}, {90.0f, 30.0f});
        text_ = &o.AddComponent<engine::Text>("Hello world", 12);
        text_->color = {1.0f, 0.0f, 0.0f, 1.0f};
        underline_ = &o.AddComponent<Underline>();
        underline_->underlineStart = 0;
        underline_->underlineEnd = 5;
        Step();
    }
    SceneObject* Line() const {
        engine::Transform* t = text_->Owner().GetTransform().Find("Underline");
        return t ? &t->Object() : nullptr;
    }
    engine::RectTransform& LineRect() const { return *Line()->GetComponent<engine::RectTransform>(); }
    /// A point of the text's layout on screen.
    Vec2 OnScreen(Vec2 local) const { return text_->GetRectTransform()->Node()->toScreen.Apply(local); }
};

TEST_F(UnderlineTest, TheLineSitsUnderTheCharactersInTheTextColour) {
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(Line()->GetComponent<engine::Image>()->color, text_->color);
    EXPECT_EQ(LineRect().anchorMin, text_->GetRectTransform()->pivot);
    EXPECT_EQ(LineRect().anchorMax, text_->GetRectTransform()->pivot);

    const auto& chars = text_->Characters();
    const float h = text_->Lines().front().height;
    const Vec2 from = OnScreen(chars[0].cursor);
    const Vec2 to = OnScreen(chars[5].cursor);
    const Vec2 lineBottom = OnScreen({chars[0].cursor.x, chars[0].cursor.y - h});
    const engine::Rect r = LineRect().ScreenRect();
    EXPECT_NEAR(r.x, from.x, 0.01f);
    EXPECT_NEAR(r.x + r.w, to.x, 0.01f);
    EXPECT_NEAR(r.y + r.h / 2.0f, lineBottom.y, 0.01f);
    EXPECT_NEAR(r.h, h / 10.0f * 2.0f, 0.01f);  // two pixels per unit
    // And it is drawn there.
    const engine::Rect pixel{r.x + r.w / 2.0f, r.y + r.h / 2.0f, 0.0f, 0.0f};
    const SDL_Color c = Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 60);
}

TEST_F(UnderlineTest, IndicesOutsideTheLayoutLeaveTheLineWhereItWas) {
    const int count = static_cast<int>(text_->Characters().size());
    const Vec2 position = LineRect().anchoredPosition;
    const Vec2 size = LineRect().sizeDelta;
    struct Case {
        int start;
        int end;
    };
    for (const Case k : {Case{0, count}, Case{0, count + 3}, Case{5, 5}, Case{6, 2}, Case{-1, 3}}) {
        SCOPED_TRACE(testing::Message() << k.start << ".." << k.end);
        underline_->underlineStart = k.start;
        underline_->underlineEnd = k.end;
        Step();
        EXPECT_EQ(LineRect().anchoredPosition, position);
        EXPECT_EQ(LineRect().sizeDelta, size);
    }
    // An empty text has no characters: the line stays too.
    underline_->underlineStart = 0;
    underline_->underlineEnd = 5;
    text_->SetText("");
    Step();
    EXPECT_EQ(LineRect().anchoredPosition, position);

    // Back inside the layout, it follows again.
    text_->SetText("Hi there world");
    underline_->underlineStart = 3;
    underline_->underlineEnd = 8;
    Step();
    EXPECT_NE(LineRect().anchoredPosition, position);
}

}  // namespace
}  // namespace ui::test
