// Gadgets: which slot shows which gadget, the ram shown once, the shield that refunds hits until it
// is used up, the harvester's own ram and load, and the bomb regenerator run by the race.

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"
#include "vehicles/pool/CollectibleItem.hpp"

namespace vehicles::test {
namespace {

// Each test puts a started player's car on flat ground, switches gadgets by slot number on its
// gadget module and lets frames or seconds pass. The results are read back from the gadget
// objects, the health barrel and the calls the recording race kept. Waiting matters, because the
// shield answers a hit only on a later frame, and gadgets appear and leave over time. The
// harvester tests build car 2 instead of using the helper for car 0.
class GadgetsTest : public PlayerCarTest {
protected:
    GadgetsTest() { FlatGround(); }

    /// A started car 0 with health maximum 100 and no gadgets.
    Car2DController& Car() {
        Car2DController& car = Started(Record(0));
        return car;
    }
    // Slot 3 must have been activated first, since both the shield object and its component are
    // dereferenced unchecked. The reference stays usable after the shield is used up, because its
    // object is only deactivated.
    static CarShield& ShieldOf(Car2DController& car) {
        return *car.GadgetModule().Shield->GetComponent<CarShield>();
    }
    // Reads the main barrel alone; bonus health is kept apart in HealthBoost and is not part of
    // this number.
    static float Health(Car2DController& car) { return car.HealthModule()._Barrel().Value(); }
};

TEST_F(GadgetsTest, OnlySlotThreeGivesTheShield) {
    Car2DController& car = Car();
    Car2DGadgetsModule& gadgets = car.GadgetModule();
    // The position in the list is the slot: 0 magnet, 1 ram, 2 turbo, 3 shield, 4 bomb
    // regenerator.
    gadgets.ActivateGadget(std::vector<bool>{false, false, false, true, false});
    ASSERT_TRUE(gadgets.Shield);
    EXPECT_TRUE(gadgets.Shield->ActiveSelf());
    EXPECT_EQ(gadgets.Shield->GetTransform().Parent(), &car.GetTransform());
    EXPECT_FALSE(gadgets.Magnet);
    EXPECT_FALSE(gadgets.Ram);
    EXPECT_FALSE(gadgets.Turbo);
    // A slot that is off makes no regenerator call at all, not even one with false.
    EXPECT_TRUE(player_->regargers.empty());
}

TEST_F(GadgetsTest, TheMagnetGadgetBringsDownARubyOutOfTheWheelsReachAndGoesAwayWhenTakenOff) {
    Car2DController& car = Car();
    engine::Engine::Get().GetTemplates().Instantiate("Pickup_Rubin", {4.0f, 7.0f, 0.0f}, 0.0f);
    Car2DGadgetsModule& gadgets = car.GadgetModule();
    gadgets.ActivateGadget(0, true);
    ASSERT_TRUE(gadgets.Magnet);
    ASSERT_NE(gadgets.Magnet->GetComponent<MagnetScript>(), nullptr);
    Seconds(1.0);
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(player_->collected.size(), 1u);
    EXPECT_EQ(player_->collected[0].kind, RaceCalls::enItem::Rubin);
    gadgets.DisactivateGadget(0);
    EXPECT_FALSE(gadgets.BoughtGadgets[0]);
    // The flag is already cleared at this point, while the object gets half a second to go away.
    Seconds(0.5);
    EXPECT_FALSE(gadgets.Magnet->ActiveSelf());
}

TEST_F(GadgetsTest, TheRamIsMadeOnceAndItsFlagCanBeClearedWithoutHidingIt) {
    Car2DController& car = Car();
    Car2DGadgetsModule& gadgets = car.GadgetModule();
    gadgets.ActivateGadget(1, true);
    ASSERT_TRUE(gadgets.Ram);
    EXPECT_EQ(gadgets.Ram->Name(), "CarRam(Clone)");
    auto* anim = gadgets.Ram->GetComponent<engine::AnimationPlayer>();
    EXPECT_TRUE(anim->IsPlaying());  // its entrance
    Seconds(0.5);
    EXPECT_FALSE(anim->IsPlaying());
    // Kept to show that a second activation reuses this object and does not instantiate another.
    engine::SceneObject* first = gadgets.Ram.Get();
    gadgets.ActivateGadget(Car2DGadgetsModule::Gadgets::ram);
    EXPECT_EQ(gadgets.Ram.Get(), first);
    EXPECT_FALSE(anim->IsPlaying());  // already shown: no second entrance
    // Activating with false clears only the flag. Taking the ram off the car needs
    // DisactivateGadget, which plays its animation before hiding it.
    gadgets.ActivateGadget(1, false);
    EXPECT_FALSE(gadgets.BoughtGadgets[1]);
    EXPECT_TRUE(first->ActiveSelf());
    gadgets.DisactivateGadget(1);
    Seconds(0.5);
    EXPECT_FALSE(first->ActiveSelf());  // hidden once its entrance ran backwards

    // Slot 7 lies outside the five flags; the call must neither fail nor grow the list.
    gadgets.DisactivateGadget(7);
    EXPECT_EQ(gadgets.BoughtGadgets.size(), 5u);
}

TEST_F(GadgetsTest, TheHarvesterGetsItsOwnRamAndTheTurboRegeneratorRefills) {
    // The shop's selected car is set to match the record before the car is built. It is shared
    // state, so the last line puts it back to 0; the checks between are all EXPECTs, so a failed
    // one still reaches that line.
    Progress::shop().NowSelectCarNeedForMe = 2;
    Car2DController& car = Started(Record(2));
    Car2DGadgetsModule& gadgets = car.GadgetModule();
    gadgets.ActivateGadget(std::vector<bool>{true, true, true, false, true});
    EXPECT_EQ(gadgets.Ram->Name(), "harwesterRam(Clone)");
    EXPECT_EQ(gadgets.Magnet->GetTransform().LocalPosition(), (engine::Vec3{1.0f, -0.18f, 0.0f}));
    EXPECT_EQ(gadgets.Turbo->GetTransform().LocalPosition(), (engine::Vec3{0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(player_->regargers, std::vector<bool>{true});
    Barrel& turbo = car.TurboModule()._Barrel();
    EXPECT_TRUE(turbo.Restore);
    turbo.Value(0.0f);
    Seconds(12.5);  // half of the 25 seconds a full refill takes
    // The tolerance of 2 percent of the maximum equals half a second of a 25 second refill.
    EXPECT_NEAR(turbo.Value(), turbo.MaxValue * 0.5f, turbo.MaxValue * 0.02f);
    gadgets.DisactivateGadget(4);
    // The list is a history of calls, not a state: true from the activation, then false from
    // taking slot 4 off.
    EXPECT_EQ(player_->regargers, (std::vector<bool>{true, false}));
    Progress::shop().NowSelectCarNeedForMe = 0;
}

TEST_F(GadgetsTest, TheShieldRefundsHitsUntilItsOwnValueIsGone) {
    Car2DController& car = Car();
    car.GadgetModule().ActivateGadget(3, true);
    CarShield& shield = ShieldOf(car);
    EXPECT_EQ(shield.MaxValue, 50.0f);  // half the health maximum of 100
    EXPECT_EQ(shield.Value(), 50.0f);
    car.HealthModule().ChangeHealth(-20.0f);
    // The hit first lowers health to 80. The shield gives the 20 back when the frame runs and pays
    // from its own value, 50 - 20 = 30.
    Frames();
    EXPECT_EQ(Health(car), 100.0f);
    EXPECT_EQ(shield.Value(), 30.0f);
    const auto* sprite = shield.Owner().GetComponentInChildren<engine::SpriteRenderer>();
    // With 30 of 50 left the alpha is 0.9, so it is not the plain fraction 0.6.
    EXPECT_NEAR(sprite->color.a, 0.9f, 1e-5f);
    // Only 30 is left against a hit of 40, yet the whole 40 is refunded. The missing 10 is not
    // passed on to the car, and the shield is spent.
    car.HealthModule().ChangeHealth(-40.0f);
    Frames();
    EXPECT_EQ(Health(car), 100.0f);
    EXPECT_FALSE(shield.Owner().ActiveSelf());
    car.HealthModule().ChangeHealth(-10.0f);
    Frames();
    EXPECT_EQ(Health(car), 90.0f);  // no shield left
}

TEST_F(GadgetsTest, AHitTheShieldGivesBackLeavesNoDamageOnTheHull) {
    Car2DController& car = Car();
    car.GadgetModule().ActivateGadget(3, true);
    engine::SceneObject& damage = car.GetTransform().Find("Visual/Damage")->Object();
    car.HealthModule().ChangeHealth(-45.0f);  // 55 percent: a damaged hull, had it stayed
    Seconds(0.5);
    EXPECT_EQ(Health(car), 100.0f);
    // 50 - 45 leaves 5, so the shield is still active after this hit.
    EXPECT_EQ(ShieldOf(car).Value(), 5.0f);
    EXPECT_FALSE(damage.ActiveSelf()) << "the refund reached the damage look too";
    ShieldOf(car).Owner().SetActive(false);  // the shield gone, the next hit shows
    car.HealthModule().ChangeHealth(-45.0f);
    Seconds(0.5);
    EXPECT_TRUE(damage.ActiveSelf());
}

TEST_F(GadgetsTest, TheShieldTakesHealthAndBonusLossesOfOneFrameTogether) {
    Car2DController& car = Car();
    car.AddExtraHealth(20.0f);
    // Lets the bonus settle before the shield goes on, so that its arrival is not part of what the
    // shield compares.
    Seconds(0.5);
    car.GadgetModule().ActivateGadget(3, true);  // sees the pool as it is now
    CarShield& shield = ShieldOf(car);
    Car2DHealthModule& health = car.HealthModule();
    // Both pools drop before a frame runs, the bonus from 20 to 15 and health from 100 to 90. The
    // shield restores both and pays 5 + 10, leaving 50 - 15 = 35.
    health.HealthBoost(health.HealthBoost() - 5.0f);
    health._Barrel().Value(health._Barrel().Value() - 10.0f);
    Frames();
    EXPECT_EQ(Health(car), 100.0f);
    EXPECT_FLOAT_EQ(health.HealthBoost(), 20.0f);
    EXPECT_EQ(shield.Value(), 35.0f);
}

TEST_F(GadgetsTest, AHitLargerThanTheHealthKillsTheCarEvenWithAFullShield) {
    Car2DController& car = Car();
    car.GadgetModule().ActivateGadget(3, true);
    int died = 0;
    car.OnDie.Add([&] { ++died; });
    car.HealthModule().ChangeHealth(-150.0f);
    // Checked without running a frame: death comes inside ChangeHealth, before the shield has had
    // a turn to refund anything.
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(car.Owner().ActiveSelf());
}

TEST_F(GadgetsTest, TheHarvestersLoadHidesWhenItIsFreedAndComesBackThreeRealSecondsLater) {
    // Started would free the car at once, so it is placed and set up by hand to be held first.
    Car2DController& car = Place(2);
    car.Init(Record(2));
    engine::SceneObject& load = car.GetTransform().Find("Visual/Mass")->Object();
    car.isKinematic(true);
    Frames(30);
    EXPECT_TRUE(load.ActiveSelf());
    car.isKinematic(false);
    Frames(2);
    EXPECT_FALSE(load.ActiveSelf());
    // With game time stopped the load can return only if its wait counts real time. The checks at
    // 2.9 and 3.1 seconds enclose the three second mark.
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.9);
    EXPECT_FALSE(load.ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(load.ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace vehicles::test
