// Curves, clips, the clip player, the animator and tweens, run by real engine frames; at time
// scale 0 only what runs on real time moves.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TestEngine.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace engine::test {
namespace {

// The time scale is set through a static call and belongs to no single test, so a scale of 0 left
// behind would freeze game time for whatever runs next. Restoring it in TearDown also covers a
// test that stops early at a failed ASSERT.
class AnimationTest : public EngineTest {
protected:
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST(CurveTest, ConstantLinearAndSmoothKeys) {
    const AnimationCurve steps = AnimationCurve::Steps({0, 10, 20});
    // Steps puts its values one second apart from time 0, here at 0, 1 and 2. Each holds until the
    // next key, and times outside the keys take the nearest end: -1 gives 0 and 5 gives 20.
    EXPECT_EQ(steps.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(steps.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(steps.Evaluate(5.0f), 20.0f);
    // From (0, 0) to (2, 4) the slope is 2, so time 0.5 gives 1.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // flat at the ends
    EXPECT_GT(smooth.Evaluate(0.9f), 0.9f);
    // A smooth middle key takes the slope of its neighbours: straight through three keys in a line.
    const AnimationCurve through({{0, 0}, {1, 1}, {2, 2}});
    // The slope at the middle key is (2 - 0) / (2 - 0) = 1. Were it flat, with a flat last key,
    // the value here would be about 1.16, outside the 0.05 allowed.
    EXPECT_NEAR(through.Evaluate(1.25f), 1.25f, 0.05f);
}

/// A clip in which second t shows skin t: the sprite, a scale step and an active flag per second.
std::shared_ptr<AnimationClip> SkinClip() {
    auto clip = std::make_shared<AnimationClip>("HullUpgrades");
    std::vector<SpriteKey> keys;
    // Seven keys for seconds 0 to 6 inclusive; the last one sets the clip's length to 6, not 7.
    for (int i = 0; i <= 6; ++i) keys.push_back({static_cast<float>(i), "cars/hull_" + std::to_string(i)});
    clip->AddSprites("Body", keys);
    // Needs one value for each sprite key, since the tests expect second t to show a scale of 1 +
    // 0.1 * t.
    clip->AddCurve("Body", AnimProperty::ScaleX,
                   AnimationCurve::Steps({1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f}));
    // Paths start below the object that holds the player: "Body" is its child and "Premium" a
    // child of that. The flag is 1 at second 6 alone.
    clip->AddCurve("Body/Premium", AnimProperty::Active, AnimationCurve::Steps({0, 0, 0, 0, 0, 0, 1}));
    return clip;
}

TEST_F(AnimationTest, SamplingASkinClipAtWholeSecondsShowsThatSkin) {
    // The names and the nesting must match the clip's paths, or the curves find nothing to drive.
    SceneObject& car = eng_.CreateObject("Car");
    SceneObject& body = eng_.CreateObject("Body", &car.GetTransform());
    Image& img = body.AddComponent<Image>();
    SceneObject& premium = eng_.CreateObject("Premium", &body.GetTransform());
    premium.SetActive(false);
    AnimationPlayer& player = car.AddComponent<AnimationPlayer>();
    player.AddClip(SkinClip());
    EXPECT_EQ(player.Length("HullUpgrades"), 6.0f);
    // The order jumps back and forth on purpose: a sample must not depend on the one before it.
    // Going from 6 to 5 also checks that the active flag is switched off again, not just on.
    for (int level : {3, 0, 6, 5}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(player.Sample("HullUpgrades", static_cast<float>(level)));
        Frames(2);  // held: frames do not move it
        // A key such as "cars/hull_3" is split at the slash into the collection "cars" and the
        // sprite "hull_3".
        EXPECT_EQ(img.SpriteName(), "hull_" + std::to_string(level));
        EXPECT_EQ(img.SpriteCollection(), "cars");
        EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1.0f + 0.1f * static_cast<float>(level));
        EXPECT_EQ(premium.ActiveSelf(), level == 6);
        EXPECT_FALSE(player.IsPlaying());
    }
    // The freeze of the skin changer: time set, played, speed 0; it stays there.
    AnimationState* s = player.State("HullUpgrades");
    // Play keeps the time already set on the state; starting over at 0 would show hull_0. The
    // speed drops to 0 after Play, with no frame between, so the clip never advances from second
    // 2.
    s->speed = 1.0f;
    s->time = 2.0f;
    player.Play("HullUpgrades");
    s->speed = 0.0f;
    Frames(30);
    EXPECT_EQ(img.SpriteName(), "hull_2");
    // An unknown clip name is reported by the return value.
    EXPECT_FALSE(player.Sample("Missing", 1.0f));
}

TEST_F(AnimationTest, PlayingForwardAndBackwardEndsWithOneShotCallbacks) {
    SceneObject& panel = eng_.CreateObject("Panel");
    auto clip = std::make_shared<AnimationClip>("show");
    // The empty path means the player's own object. The clip takes half a second, or 30 frames, so
    // 15 frames reach x = 50.
    clip->AddCurve("", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 100));
    AnimationPlayer& player = panel.AddComponent<AnimationPlayer>();
    player.AddClip(clip);
    int once = 0;
    std::vector<std::string> finished;
    // This handler stays registered and hears the end of both playbacks, while the one from
    // AddFinishedOnce is dropped after its first call.
    player.onFinished.Add([&](const std::string& name) { finished.push_back(name); });
    player.AddFinishedOnce([&] { ++once; });
    player.PlayForward("show");
    Frames(15);
    EXPECT_NEAR(panel.GetTransform().LocalPosition().x, 50.0f, 0.5f);
    // 35 frames in all, five more than the clip needs: the pose must stop exactly on the last key
    // and not run past it.
    Frames(20);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 100.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(once, 1);
    player.PlayBackward("show");
    // Read before any frame runs: playing backward begins at the clip's end, without a jump to its
    // start.
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 100.0f);
    Frames(35);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(once, 1);  // one-shot: it ran for the first playback only
    EXPECT_EQ(finished, (std::vector<std::string>{"show", "show"}));
}

TEST_F(AnimationTest, AtTimeScaleZeroOnlyRealTimeClipsAndTweensMove) {
    SceneObject& a = eng_.CreateObject("RealTime");
    SceneObject& b = eng_.CreateObject("GameTime");
    auto clip = std::make_shared<AnimationClip>("spin");
    clip->AddCurve("", AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 90));
    // Both players share one clip object, yet one moves while the other stands still, so playback
    // time belongs to the player and not to the clip.
    AnimationPlayer& real = a.AddComponent<AnimationPlayer>();
    real.unscaledTime = true;
    real.AddClip(clip);
    AnimationPlayer& game = b.AddComponent<AnimationPlayer>();
    game.AddClip(clip);
    Time::SetTimeScale(0.0f);
    real.Play("spin");
    game.Play("spin");
    // A tween ignores the time scale unless told otherwise, so this one is left as it is and the
    // scale tween below has to opt in to game time.
    TweenPosition& rt = TweenPosition::Begin(a, 1.0f, {10, 0, 0});
    TweenScale& gt = TweenScale::Begin(b, 1.0f, {2, 2, 1});
    gt.ignoreTimeScale = false;
    int realDone = 0;
    int gameDone = 0;
    rt.onFinished.AddOnce([&] { ++realDone; });
    gt.onFinished.AddOnce([&] { ++gameDone; });
    // Half a second of real time: half of the 90 degree turn is 45, and half of the way to x = 10
    // is 5.
    Frames(30);
    EXPECT_NEAR(a.GetTransform().LocalRotation(), 45.0f, 1.0f);
    EXPECT_NEAR(a.GetTransform().LocalPosition().x, 5.0f, 0.2f);
    EXPECT_EQ(b.GetTransform().LocalRotation(), 0.0f);
    EXPECT_EQ(b.GetTransform().LocalScale().x, 1.0f);
    // 70 frames in all, past the one second that the real-time clip and tween last.
    Frames(40);
    EXPECT_EQ(realDone, 1);
    EXPECT_FALSE(rt.IsPlaying());
    EXPECT_EQ(a.GetTransform().LocalPosition().x, 10.0f);
    EXPECT_EQ(gameDone, 0);
    // Game time comes back: the game-time ones run now.
    Time::SetTimeScale(1.0f);
    Frames(70);
    EXPECT_EQ(gameDone, 1);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalRotation(), 90.0f);
    EXPECT_EQ(realDone, 1);
}

TEST_F(AnimationTest, TweensEaseDriveWidgetsAndCanBeCancelled) {
    SceneObject& canvas = eng_.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& w = eng_.CreateObject("Widget", &canvas.GetTransform());
    w.AddComponent<RectTransform>();
    Image& img = w.AddComponent<Image>();
    // Position tweens move a widget's anchored position.
    TweenPosition& move = TweenPosition::Begin(w, 1.0f, {0, 100, 0});
    // Setting the ease after Begin still counts, as no frame has run yet. At half time InQuad
    // gives 0.5 * 0.5 = 0.25, so y is 25 and not 50.
    move.ease = Ease::InQuad;
    Frames(30);
    EXPECT_NEAR(w.GetComponent<RectTransform>()->anchoredPosition.y, 25.0f, 1.0f);
    // Cancelling leaves the widget where the tween had brought it, neither back at the start nor
    // at the target.
    Tweener::Cancel(w);
    Frames(30);
    EXPECT_NEAR(w.GetComponent<RectTransform>()->anchoredPosition.y, 25.0f, 1.0f);
    EXPECT_FALSE(move.IsPlaying());
    // Colour and alpha: the alpha goes to a canvas group once there is one.
    TweenColor::Begin(w, 0.5f, {1, 0, 0, 1});
    Frames(40);
    EXPECT_EQ(img.color, (Color{1, 0, 0, 1}));
    // The group must exist before the fade begins. The image's own alpha staying at 1 shows that
    // the fade went to the group alone.
    CanvasGroup& group = w.AddComponent<CanvasGroup>();
    TweenAlpha& fade = TweenAlpha::Begin(w, 0.5f, 0.0f);
    Frames(40);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(img.color.a, 1.0f);
    // Played in reverse it goes back; a ping-pong keeps going.
    fade.PlayReverse();
    Frames(40);
    EXPECT_EQ(group.alpha, 1.0f);
    TweenRotation& spin = TweenRotation::Begin(w, 0.5f, 180.0f);
    spin.style = TweenStyle::PingPong;
    Frames(45);  // 0.75 s: out and a half back
    EXPECT_NEAR(w.GetTransform().LocalRotation(), 90.0f, 4.0f);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(AnimationTest, AnimatorFollowsBoolsAndTriggers) {
    SceneObject& car = eng_.CreateObject("Car");
    auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
    // Each clip holds its own constant height, 0, 5 or 9, so the object's y tells which state is
    // posing it.
    idle->AddCurve("", AnimProperty::PositionY, AnimationCurve::Constant(0, 1, 0));
    auto turbo = std::make_shared<AnimationClip>("turbo", WrapMode::Loop);
    turbo->AddCurve("", AnimProperty::PositionY, AnimationCurve::Constant(0, 1, 5));
    // Unlike the other two this clip does not loop: it ends after 0.2 s, or 12 frames, which lets
    // the exit transition fire.
    auto flash = std::make_shared<AnimationClip>("flash");
    flash->AddCurve("", AnimProperty::PositionY, AnimationCurve::Constant(0, 0.2f, 9));
    Animator& anim = car.AddComponent<Animator>();
    // The state added first is the one the animator starts in; nothing calls Play before the check
    // for "Idle".
    anim.AddState({"Idle", idle});
    anim.AddState({"Turbo", turbo});
    anim.AddState({"Flash", flash});
    anim.AddBool("UseTurbo");
    anim.AddTrigger("Damaged");
    anim.AddTransition({"Idle", "Turbo", {{"UseTurbo", true}}});
    anim.AddTransition({"Turbo", "Idle", {{"UseTurbo", false}}});
    // An empty source name matches whatever state is current, so the trigger works from Turbo
    // here.
    anim.AddTransition({"", "Flash", {{"Damaged"}}});
    // No conditions, only an exit time: Flash is left once its normalized time reaches 1.
    anim.AddTransition({"Flash", "Idle", {}, true, 1.0f});
    Frames(2);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    anim.SetBool("UseTurbo", true);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Turbo");
    EXPECT_EQ(car.GetTransform().LocalPosition().y, 5.0f);
    anim.SetTrigger("Damaged");
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Flash");
    Frames(3);
    EXPECT_EQ(anim.CurrentState(), "Flash");  // the trigger was used up, it does not restart
    EXPECT_EQ(car.GetTransform().LocalPosition().y, 9.0f);
    // Cleared while Flash still runs; otherwise Idle would pass straight on to Turbo once the
    // flash had ended.
    anim.SetBool("UseTurbo", false);
    Frames(15);  // past the flash's end
    EXPECT_EQ(anim.CurrentState(), "Idle");
    anim.SetBool("UseTurbo", true);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), "Turbo");
    // UseTurbo is still true, so the time is read before another frame can take the animator back
    // to Turbo.
    EXPECT_TRUE(anim.Play("Idle", 0.5f));
    EXPECT_NEAR(anim.NormalizedTime(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
