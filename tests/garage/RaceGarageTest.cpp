// The garage from a race: the finish window's garage button opens it over the window, a level bought
// there is worn by the car of the next race, and closing it returns to the window.

#include <gtest/gtest.h>

#include <string>

#include "engine/Installed.hpp"
#include "engine/Transform.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/GarageScene.hpp"
#include "garage/ShopEffect.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"
#include "race/RaceSceneFixture.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/CarsValues.hpp"

namespace garage::test {
namespace {

// Plays one race to its finish, buys armour in the garage opened from there, and starts the next
// race to see the level on the car. The race fixture supplies the engine and the taps; this class
// adds the garage's scene and its own wait for the garage to stand open. The Progress record
// carries the purchase from the garage to the next race, and the game state shows which window is
// in charge.
class RaceGarageTest : public race::test::RaceSceneTest {
protected:
    void SetUp() override {
        RaceSceneTest::SetUp();
        RegisterGarage(eng_.Scenes());
    }
    // The installed shop calls are removed before the race is taken down, so they do not outlast
    // the test.
    void TearDown() override {
        engine::Installed<RaceShopCalls>::Uninstall();
        RaceSceneTest::TearDown();
    }
    /// Taps the active `child` of a parent so named ("upgrade_1/1").
    void TapRow(const std::string& parent, const std::string& child) {
        // A child's name such as "1" need not be unique, so the parent's name must match too. The
        // method returns straight after the tap, since a tap may change the list being walked.
        for (const auto& o : eng_.Objects()) {
            const engine::Transform* up = o->GetTransform().Parent();
            if (!o->ActiveInHierarchy() || o->Name() != child || !up || up->Object().Name() != parent)
                continue;
            Tap(*o->GetComponent<engine::RectTransform>()->ScreenCenter());
            return;
        }
        ADD_FAILURE() << parent << "/" << child << " is not shown";
    }
    // An open model is not enough: it reports open while the rollers still move, so setup must be
    // over and the view at rest before anything is tapped.
    bool GarageOpen() const {
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = shop ? shop->Model.Get() : nullptr;
        const ShopView* view = model ? model->_shopView.Get() : nullptr;
        return model && model->isShopOpen && !shop->initing && view && !view->Moving();
    }
};

TEST_F(RaceGarageTest, AnArmourLevelBoughtAtTheFinishIsWornInTheNextRace) {
    Enter(1, 1);
    Go();
    CrossFinish();
    ASSERT_TRUE(StepUntil([this] { return Shown("finish_shop"); }, 900)) << "no finish window";
    Seconds(4.0);  // the window counts the rubies up
    // The garage button glows exactly while something is affordable.
    const auto glowing = [this] {
        // A missing button or a missing glow counts as unlit.
        const engine::SceneObject* button = Object("finish_shop");
        const engine::Transform* glow = button ? button->GetTransform().Find("glow") : nullptr;
        return glow && glow->Object().ActiveInHierarchy();
    };
    Progress::shop().currency = 0;
    Step();
    EXPECT_FALSE(glowing()) << "nothing affordable";
    // Exactly the price of armour 1, which is why the purchase below leaves 0.
    Progress::shop().currency = 1250;
    Step();
    EXPECT_TRUE(glowing()) << "armour 1 is affordable";
    Tap("finish_shop");
    ASSERT_TRUE(StepUntil([this] { return GarageOpen(); })) << "the garage did not open";
    EXPECT_EQ(Game::p_currentState, Game::gameState::Shop);
    if (!GUI_shop::Find()->Model->isUpg) Tap("tab_upgrades");
    TapRow("upgrade_1", "1");
    Tap("confirm_buy");
    EXPECT_EQ(Progress::shop().Cars[0].healthActLev, 1);
    EXPECT_EQ(Progress::shop().currency, 0);
    Tap("shop_close");
    // The state returns with the tap itself, while the garage's content takes longer to go; the
    // wait that follows keeps the next tap from coming too early.
    EXPECT_EQ(Game::p_currentState, Game::gameState::Finish) << "back to the finish window";
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));

    Tap("finish_next");
    ASSERT_TRUE(StepUntil([this] { return Game::p_currentState == Game::gameState::PreRace; }, 900));
    Go();
    const auto table = CarsValues::Data::GetCarSettings(0);
    ASSERT_TRUE(table);
    // Health starts at level 1, so level 1 reads Health[0].
    EXPECT_EQ(Car().HealthModule()._Barrel().MaxValue, table->Health[0])
        << "the next race's car has armour 1";
}

}  // namespace
}  // namespace garage::test
