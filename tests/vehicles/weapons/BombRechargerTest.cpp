// The bomb regenerator's indicator: one bomb every 12.2 real seconds while it is shown, the game
// paused or not, and a fresh wait each time it is shown again.

#include "engine/Time.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/VehiclesFixture.hpp"
#include "vehicles/weapons/BombRecharger.hpp"

namespace vehicles::test {
namespace {

class BombRechargerTest : public VehiclesTest {
protected:
    BombRechargerTest() {
        FlatGround();
        car_ = PlayerCar();
        Barrel& bombs = car_.weapon->_Barrel();
        bombs.MaxValue = 10.0f;
        bombs.Value(0.0f);
        indicator_ = &engine::CreateObject("recharger");
        indicator_->SetActive(false);
        // What the race hands the HUD: one more bomb for the player's car.
        indicator_->AddComponent<BombRecharger>().callback = [weapon = car_.weapon] {
            if (weapon) weapon->Increase(1);
        };
    }
    float Bombs() const { return car_.weapon->_Barrel().Value(); }

    ModuleCar car_;
    engine::SceneObject* indicator_ = nullptr;
};

TEST_F(BombRechargerTest, ThirtySecondsOfPauseWithTheIndicatorShownAddTwoBombs) {
    indicator_->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    Seconds(12.1);
    EXPECT_EQ(Bombs(), 0.0f);
    Seconds(0.15);
    EXPECT_EQ(Bombs(), 1.0f) << "at 12.2 s";
    Seconds(30.0 - 12.25);
    EXPECT_EQ(Bombs(), 2.0f) << "at 24.4 s, and none more before 30 s";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BombRechargerTest, HidingStopsTheWaitAndShowingAgainStartsItFromTheBeginning) {
    indicator_->SetActive(true);
    Seconds(10.0);
    indicator_->SetActive(false);
    Seconds(5.0);
    EXPECT_EQ(Bombs(), 0.0f);
    indicator_->SetActive(true);
    auto& recharger = *indicator_->GetComponent<BombRecharger>();
    recharger.SetEnabled(false);  // switched off and on: still one wait
    recharger.SetEnabled(true);
    Seconds(12.0);
    EXPECT_EQ(Bombs(), 0.0f);
    Seconds(0.3);
    EXPECT_EQ(Bombs(), 1.0f);
    // Without a callback it only animates.
    recharger.callback = nullptr;
    Seconds(13.0);
    EXPECT_EQ(Bombs(), 1.0f);
}

}  // namespace
}  // namespace vehicles::test
