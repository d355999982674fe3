// The launcher on the player's module car: a bomb thrown backward and up with the car's velocity,
// the ammunition gauge, shots refused when empty or off, whole-bomb refills, and the nearest
// registered target in range.

#include "VehiclesFixture.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace vehicles::test {
namespace {

// Runs the launcher without the bomb pool: the constructor parks one inactive bomb far from the
// car and the tests hand it to Fire themselves. A shot that goes off therefore shows in three
// places, namely the bomb switched on and moved, an entry in shots_ from ShootCallback, and one
// less on the gauge. A refused shot must leave all three alone.
class WeaponModuleTest : public VehiclesTest {
protected:
    WeaponModuleTest() {
        FlatGround();
        car_ = PlayerCar();
        weapon_ = car_.weapon.Get();
        weapon_->ShootCallback = [this](engine::SceneObject& shot) { shots_.emplace_back(shot); };
        engine::SceneObject& bomb = engine::CreateObject("Bomb_0");
        bomb.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        bomb_ = &bomb.AddComponent<engine::Rigidbody2D>();
        bomb_->SetMass(0.5f);
        bomb.GetTransform().SetPosition({-50.0f, 30.0f});
        bomb.SetActive(false);
    }
    ModuleCar car_;
    Car2DWeaponModuleBase* weapon_ = nullptr;
    engine::Rigidbody2D* bomb_ = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> shots_;
};

TEST_F(WeaponModuleTest, ABombLeavesBackwardAndUpWithTheCarsVelocityAndCountsOff) {
    const engine::Vec2 carVelocity{12.0f, 0.0f};
    car_.root->GetComponent<engine::Rigidbody2D>()->SetVelocity(carVelocity);
    EXPECT_EQ(weapon_->_Barrel().Value(), 3.0f);  // from the tuning
    const engine::Vec2 muzzle = car_.root->GetTransform().Position().xy() + engine::Vec2{-1.3f, 1.3f};
    weapon_->Fire(*bomb_, muzzle, {-1.0f, 1.0f});
    EXPECT_TRUE(bomb_->Owner().ActiveSelf());
    EXPECT_EQ(bomb_->Owner().GetTransform().Position().xy(), muzzle);
    // Straight after Fire the bomb has just the car's velocity. The throw is a force, which
    // changes the velocity at the next physics step, so the push is checked after Steps(1).
    EXPECT_EQ(bomb_->Velocity(), carVelocity);
    ASSERT_EQ(shots_.size(), 1u);
    EXPECT_EQ(shots_[0].Get(), &bomb_->Owner());
    EXPECT_EQ(weapon_->_Barrel().Value(), 2.0f);
    // StartPower 400 each way for one step on 0.5: 16 units per second back and up.
    Steps(1);
    EXPECT_NEAR(bomb_->Velocity().x, 12.0f - 16.0f, 0.1f);
    EXPECT_NEAR(bomb_->Velocity().y, 16.0f - 9.81f * 0.02f, 0.1f);
}

TEST_F(WeaponModuleTest, ShotsNeedAmmunitionAndAModuleThatIsOn) {
    weapon_->_Barrel().Value(1.0f);
    weapon_->Fire(*bomb_, {0.0f, 5.0f}, {-1.0f, 1.0f}, 10.0f);
    EXPECT_EQ(weapon_->_Barrel().Value(), 0.0f);
    // Parked again by hand, so that either of the two refused shots below, first with an empty
    // gauge and then with the module off, would show as a bomb switched on or moved.
    bomb_->Owner().SetActive(false);
    bomb_->Owner().GetTransform().SetPosition({-50.0f, 30.0f});
    weapon_->Fire(*bomb_, {0.0f, 5.0f}, {-1.0f, 1.0f});
    weapon_->_Barrel().Value(4.0f);
    weapon_->moduleEnabled(false);
    weapon_->Fire(*bomb_, {0.0f, 5.0f}, {-1.0f, 1.0f});
    EXPECT_FALSE(bomb_->Owner().ActiveSelf());
    EXPECT_EQ(bomb_->Owner().GetTransform().Position().xy(), (engine::Vec2{-50.0f, 30.0f}));
    EXPECT_EQ(shots_.size(), 1u);
    EXPECT_EQ(weapon_->_Barrel().Value(), 4.0f);
}

TEST_F(WeaponModuleTest, WholeBombsAreAddedUpToTheRackOnlyWhileOn) {
    weapon_->_Barrel().Value(4.0f);
    // 4 + 3 would be 7, but the rack holds 5.
    weapon_->Increase(3);
    EXPECT_EQ(weapon_->_Barrel().Value(), 5.0f);
    weapon_->moduleEnabled(false);
    weapon_->_Barrel().Value(1.0f);
    weapon_->Increase(3);
    EXPECT_EQ(weapon_->_Barrel().Value(), 1.0f);
}

TEST_F(WeaponModuleTest, TheNearestRegisteredTargetInRangeIsChosen) {
    auto target = [](float x) -> engine::SceneObject& {
        engine::SceneObject& t = engine::CreateObject("Target");
        t.GetTransform().SetPosition({x, 1.8f, 7.0f});  // z does not count
        return t;
    };
    const float at = car_.root->GetTransform().Position().x;
    engine::SceneObject& far = target(at + 30.0f);
    engine::SceneObject& near = target(at - 10.0f);
    engine::SceneObject& farthest = target(at + 50.0f);
    for (engine::SceneObject* t : {&far, &near, &farthest}) weapon_->AddTarget(*t);
    // The targets lie 30, 10 and 50 away, so a range of 40 leaves two to choose from and a range
    // of 5 leaves none. The nearest was registered second, so taking the first in range would
    // fail.
    weapon_->Distance = 40.0f;
    EXPECT_EQ(weapon_->Target(), &near);
    weapon_->Distance = 5.0f;
    EXPECT_EQ(weapon_->Target(), nullptr);
    weapon_->Distance = 40.0f;
    // Registering a target twice keeps two entries. One RemoveTarget takes one of them, leaving 3
    // of 4, and the target can still be chosen until the second call.
    weapon_->AddTarget(near);
    EXPECT_EQ(weapon_->Target(), &near);
    weapon_->RemoveTarget(near);
    EXPECT_EQ(weapon_->Targets.size(), 3u);
    EXPECT_EQ(weapon_->Target(), &near);
    weapon_->RemoveTarget(near);
    EXPECT_EQ(weapon_->Target(), &far);
    // Destroyed without RemoveTarget: the launcher has to pass over the dead entry. The remaining
    // target is 50 away, beyond the range of 40, so the answer is null.
    engine::Destroy(far);
    Frames();
    EXPECT_EQ(weapon_->Target(), nullptr);
}

}  // namespace
}  // namespace vehicles::test
