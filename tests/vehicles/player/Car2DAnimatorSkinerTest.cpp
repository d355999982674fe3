// Car skins: the damage degrees, the queue of skin changes in arrival order (one a frame in the
// fast form, 0.2 real seconds with a flag pulse in the slow form, also at time scale 0), the slow
// hull change going up and back, and the damage skin beside the queue.

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"

namespace vehicles::test {
namespace {

using Skin = Car2DAnimatorSkiner;

class SkinTest : public PlayerCarTest {
protected:
    SkinTest() : car_(Place(0)) {
        skins_ = &car_.AnimationSkiner();
        skins_->Init();
    }
    std::string Shown(const char* part) const {
        const auto* r = car_.GetTransform().Find(part)->Object().GetComponent<engine::SpriteRenderer>();
        return r->SpriteName();
    }
    bool Flag(const char* name) const { return skins_->CarAnimator->GetBool(name); }

    Car2DController& car_;
    Skin* skins_ = nullptr;
};

TEST_F(SkinTest, DamageDegreesFollowTheHealthPercent) {
    for (const auto& [percent, degree] :
         {std::pair{29.9f, 2}, {30.0f, 1}, {59.9f, 1}, {60.0f, 0}, {100.0f, 0}}) {
        EXPECT_EQ(Skin::GetDegreeDamage(percent), degree) << percent;
    }
    skins_->DamageHull(20.0f);
    EXPECT_TRUE(Flag(Skin::kDamaged));
    Seconds(0.25);
    EXPECT_FALSE(Flag(Skin::kDamaged));  // pulsed for 0.2 real seconds
    EXPECT_TRUE(car_.GetTransform().Find("Visual/Damage")->Object().ActiveSelf());
    EXPECT_EQ(Shown("Visual/Damage"), "car0_damage_2");
    skins_->DamageHull(45.0f);
    Seconds(0.25);
    EXPECT_EQ(Shown("Visual/Damage"), "car0_damage_1");
    skins_->DamageHull(100.0f);
    Seconds(0.25);
    EXPECT_FALSE(car_.GetTransform().Find("Visual/Damage")->Object().ActiveSelf());
}

TEST_F(SkinTest, FastCallsRunInArrivalOrderOneAFrame) {
    skins_->ChangeHull(3, true);
    skins_->ChangeEngine(4, true);
    skins_->ChangeTurbo(6, true);
    skins_->ChangeWheels(2, true);
    skins_->ChangeHull(5, true);
    EXPECT_TRUE(skins_->isWorking);
    ASSERT_EQ(skins_->Calls.size(), 4u);  // the first runs, the rest wait
    Frames();
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_3");
    EXPECT_EQ(Shown("Visual/Engine"), "car0_engine_0");
    Frames();
    EXPECT_EQ(Shown("Visual/Engine"), "car0_engine_4");
    Frames(2);
    EXPECT_EQ(Shown("Visual/Exhaust"), "car0_turbo_6");
    EXPECT_EQ(Shown("Wheel_0/Sprite"), "car0_wheel_2");
    EXPECT_EQ(Shown("Wheel_1/Sprite"), "car0_wheel_2");
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_3");
    Frames();
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_5");
    EXPECT_FALSE(skins_->isWorking);
    EXPECT_TRUE(skins_->Calls.empty());
}

TEST_F(SkinTest, TheSlowHullChangeGoesUpWithChangeHullAndBackWithHullBack) {
    skins_->ChangeHull(2, false);
    ASSERT_EQ(skins_->Calls.size(), 1u);  // PreHullChange at 2 runs, HullUpgrades waits
    EXPECT_STREQ(skins_->Calls[0].animname, Skin::kHullClip);
    EXPECT_EQ(skins_->Calls[0].progress, 2);
    EXPECT_STREQ(skins_->Calls[0].boolname, Skin::kChangeHull);
    Frames();
    EXPECT_TRUE(car_.GetTransform().Find("Visual/Sparkles")->Object().ActiveSelf());
    Seconds(0.3);
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_2");
    EXPECT_FALSE(car_.GetTransform().Find("Visual/Sparkles")->Object().ActiveSelf());

    skins_->ChangeHull(1, false);
    ASSERT_EQ(skins_->Calls.size(), 1u);
    EXPECT_EQ(skins_->Calls[0].progress, 1);
    EXPECT_STREQ(skins_->Calls[0].boolname, Skin::kHullBack);
    Frames();
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_2");  // "PreHullChange" at 1 + 1
    Seconds(0.3);
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_1");
    EXPECT_EQ(skins_->currHealthProgress, 1);
    skins_->ChangeHull(4, true);
    EXPECT_EQ(skins_->currHealthProgress, 1);  // the fast form leaves it
}

TEST_F(SkinTest, ASlowCallTakesTwoTenthsOfARealSecondAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    skins_->ChangeEngine(3, false);
    EXPECT_TRUE(Flag(Skin::kChangeEngine));
    Frames(11);  // 0.18 s
    EXPECT_EQ(Shown("Visual/Engine"), "car0_engine_0");
    EXPECT_TRUE(Flag(Skin::kChangeEngine));
    Frames(2);
    EXPECT_EQ(Shown("Visual/Engine"), "car0_engine_3");
    EXPECT_FALSE(Flag(Skin::kChangeEngine));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SkinTest, ADamageSkinDuringQueuedChangesLeavesTheQueueInOrder) {
    skins_->ChangeHull(1, false);
    skins_->ChangeWheels(3, false);
    Frames(2);
    skins_->DamageHull(10.0f);
    EXPECT_TRUE(skins_->DamageWorking());
    // Each queued change starts only when the one before it ends: never two at once.
    std::vector<std::string> hull;
    for (int i = 0; i < 60; ++i) {
        Frames();
        EXPECT_LE(skins_->Calls.size(), 2u);
        hull.push_back(Shown("Visual/Hull") + "/" + Shown("Wheel_0/Sprite"));
    }
    EXPECT_FALSE(skins_->isWorking);
    EXPECT_FALSE(skins_->DamageWorking());
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_1");
    EXPECT_EQ(Shown("Wheel_0/Sprite"), "car0_wheel_3");
    EXPECT_EQ(Shown("Visual/Damage"), "car0_damage_2");
    // The wheels changed only after the hull had.
    const auto wheels =
        std::find_if(hull.begin(), hull.end(), [](const std::string& s) { return s.ends_with("_3"); });
    ASSERT_NE(wheels, hull.end());
    EXPECT_TRUE(wheels->starts_with("car0_hull_1"));
}

TEST_F(SkinTest, WithoutAnAnimatorOrWhileHiddenTheSkinsDoNothing) {
    engine::SceneObject& bare = engine::CreateObject("Bare");
    auto& lone = bare.AddComponent<Skin>();
    lone.Init();
    lone.OnTurbo(true);
    lone.ChangeHull(2, true);
    Frames(2);
    EXPECT_FALSE(lone.isWorking);

    car_.Owner().SetActive(false);
    skins_->DamageHull(10.0f);
    EXPECT_FALSE(skins_->DamageWorking());
    // A change asked for while hidden waits and runs with the next one.
    skins_->ChangeHull(4, true);
    car_.Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_0");
    skins_->ChangeEngine(2, true);
    Frames(3);
    EXPECT_EQ(Shown("Visual/Hull"), "car0_hull_4");
    EXPECT_EQ(Shown("Visual/Engine"), "car0_engine_2");
}

}  // namespace
}  // namespace vehicles::test
