// The garage model through its screen: upgrade purchases charge the next level's price and are saved
// at once, the tank and the harvester stay at the top level, and the garage opens on the gadgets page
// only when an unbought gadget is affordable.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameEnergyLogic.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "garage/GarageFixture.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopSettings.hpp"
#include "vehicles/Car2DController.hpp"

namespace garage::test {
namespace {

// Drives the garage through its real screen and checks each result in up to three places: the live
// record in Progress::shop(), the model or its labels, and the stored copy from StoredShop(). A
// test writes the record first and opens the garage afterwards, because the model takes its values
// from the record at that point. The table-driven tests load the scene again for each case, so
// that nothing the garage held in the previous case survives. The last two tests go to the model
// directly, for the preview car's bodies and for fuel pack numbers that no button offers.
class ShopModelTest : public GarageTest {};

struct PurchaseCase {
    const char* name;
    int kind;
    // The level held before the buy. It must lie below kMaxLevel, because the test reads the price
    // at entry level + 1.
    int level;
    /// Rubies given over the price of the next level (negative: short).
    int extra;
    bool bought;
};

TEST_F(ShopModelTest, ABuyChargesTheNextLevelsEntryOnlyWhenTheRubiesSuffice) {
    const PurchaseCase cases[] = {
        {"armour 0 to 1 charges entry 1", 0, 0, 500, true},
        {"turbo 1 to 2 with exactly its price leaves 0", 1, 1, 0, true},
        {"wheels 4 to 5 charges entry 5", 2, 4, 10, true},
        {"engine 2 to 3 one ruby short", 3, 2, -1, false},
        {"bombs 3 to 4 with nothing", 4, 3, -1000000, false},
    };
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::Shop& shop = Progress::shop();
        // Clears what the previous case bought, so that only the kind under test has a level.
        shop.Cars[0] = {};
        SetLevel(shop.Cars[0], c.kind, c.level);
        // Entry n is the price of reaching level n: for the turbo at level 1 this reads entry 2.
        const int price = table.Row(c.kind)[static_cast<std::size_t>(c.level + 1)];
        // The clamp turns the huge negative extra of the bombs case into 0 rubies instead of a
        // negative balance.
        shop.currency = std::max(0, price + c.extra);
        // A copy taken before the buy, since shop refers to the live record that the purchase
        // changes.
        const int rubies = shop.currency;
        // A fresh scene: the garage loads the record again.
        eng_.Scenes().Load(TestGarageInitializer::kScene);
        Step();
        Open();
        BuyLevel(c.kind);
        Step(2);  // a refused buy's no-video request ends
        const int level = Level(Progress::shop().Cars[0], c.kind);
        if (c.bought) {
            EXPECT_EQ(level, c.level + 1);
            EXPECT_EQ(Progress::shop().currency, rubies - price);
            // After a buy the label already shows the following price: turbo 1 to 2 must show
            // entry 3. At the top level no entry is read, and the label must be MAX.
            EXPECT_EQ(View().upgValue[static_cast<std::size_t>(c.kind)].priceLabel->GetText(),
                      c.level + 1 == kMaxLevel
                          ? std::string("MAX")
                          : std::to_string(table.Row(c.kind)[static_cast<std::size_t>(c.level + 2)]));
            // Saved the moment it was bought.
            const Progress::Shop stored = StoredShop();
            EXPECT_EQ(stored.currency, rubies - price);
            EXPECT_EQ(Level(stored.Cars[0], c.kind), c.level + 1);
        } else {
            EXPECT_EQ(level, c.level);
            EXPECT_EQ(Progress::shop().currency, rubies);
            EXPECT_TRUE(Shown("confirmPanel")) << "a refused buy leaves the panel open";
        }
    }
}

TEST_F(ShopModelTest, AKindAtTheTopLevelShowsTheMaximumAndIgnoresItsButton) {
    Progress::shop().Cars[0].engineActLev = kMaxLevel;
    Progress::shop().currency = 100000;
    Open();
    // With 100000 rubies and an unbought gadget the garage may open on the gadgets page, where the
    // upgrade buttons are not shown.
    if (!Model().isUpg) TapShown("tab_upgrades");
    // Object names count from 1 while kinds count from 0, so the engine, kind 3, is upgrade_4/4.
    EXPECT_EQ(TextOf("upgrade_4/4"), "MAX");
    TapShown("upgrade_4/4");
    EXPECT_FALSE(Shown("confirmPanel"));
    EXPECT_EQ(Progress::shop().currency, 100000);
}

TEST_F(ShopModelTest, AfterAnySaveTheTankAndTheHarvesterHaveEveryKindAtTheTop) {
    Progress::Shop& shop = Progress::shop();
    // Both cars start with a kind below the top, so the loop below can pass only if the levels
    // were raised.
    shop.Cars[1].healthActLev = 2;
    shop.Cars[2].weaponActLev = 0;
    shop.currency = 5000;
    Open();
    // The purchase is for car 0 and serves here as the save that raises the other two cars.
    BuyLevel(0);
    for (int car : {1, 2}) {
        for (int kind = 0; kind < kUpgradeKinds; ++kind) {
            EXPECT_EQ(Level(Progress::shop().Cars[static_cast<std::size_t>(car)], kind), kMaxLevel)
                << "car " << car << " kind " << kind;
        }
    }
    // Car 0 gains just the level it paid for, which shows that the raise does not reach the
    // player's ordinary car.
    EXPECT_EQ(Level(Progress::shop().Cars[0], 0), 1);
}

struct PageCase {
    const char* name;
    int rubies;
    /// Gadget slots already bought, as bits.
    unsigned bought;
    bool gadgetsPage;
};

TEST_F(ShopModelTest, TheGarageOpensOnTheGadgetsPageOnlyWhenAnUnboughtGadgetIsAffordable) {
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    // Taken from the table so that the first two cases sit on either side of the limit: one ruby
    // less affords nothing, the exact price is enough.
    const int cheapest = *std::min_element(table.gadgetsPrices.begin(), table.gadgetsPrices.end());
    const PageCase cases[] = {
        {"nothing affordable", cheapest - 1, 0u, false},
        {"the cheapest affordable", cheapest, 0u, true},
        {"rich, every gadget bought", 1000000, 0x1fu, false},
        {"rich, one gadget left", 1000000, 0x0fu, true},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::Shop& shop = Progress::shop();
        shop.currency = c.rubies;
        // Bit i stands for slot i: 0x0f marks slots 0 to 3 as bought and leaves slot 4 for sale.
        for (std::size_t i = 0; i < Progress::Shop::kGadgets; ++i)
            shop.Cars[0].boughtGadgets[i] = (c.bought >> i) & 1u;
        eng_.Scenes().Load(TestGarageInitializer::kScene);
        Step();
        Open();
        // The model's flag and both panels are checked together, so a page switch that updates
        // only one of them fails.
        EXPECT_EQ(!Model().isUpg, c.gadgetsPage);
        EXPECT_EQ(Shown("gadgetsPanel"), c.gadgetsPage);
        EXPECT_EQ(Shown("upgradesPanel"), !c.gadgetsPage);
    }
}

TEST_F(ShopModelTest, RubiesWonAfterTheFirstOpeningShowAtTheNext) {
    Progress::shop().currency = 10;
    Open();
    TapShown("shop_close");
    // The content must be gone before the second Open(), otherwise the test would still be looking
    // at the first opening.
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    // Changed without loading the scene again, so 910 can reach the model only if opening reads
    // the record anew.
    Progress::shop().currency = 910;
    Open();
    EXPECT_EQ(Model().Coins(), 910);
    EXPECT_EQ(TextOf("coins"), "910");
}

TEST_F(ShopModelTest, ThePreviewCarHasNoWheelBodiesAndStandsStill) {
    Open();
    Car2DController* preview = Model().Preview(0);
    ASSERT_NE(preview, nullptr);
    std::vector<engine::Rigidbody2D*> bodies;
    preview->Owner().GetComponentsInChildren(bodies, true);
    ASSERT_EQ(bodies.size(), 1u) << "only the body itself";
    // A kinematic body is not pulled down by gravity, which keeps the car in place without wheels
    // to stand on.
    EXPECT_TRUE(bodies.front()->IsKinematic());
    EXPECT_TRUE(preview->WheelsRigitbodies().empty());
    const engine::Vec3 at = preview->GetTransform().Position();
    Step(120);
    // Compared exactly: after 120 frames even a slight sinking would show.
    EXPECT_EQ(preview->GetTransform().Position().y, at.y);
}

TEST_F(ShopModelTest, AFuelPackOutsideTheFourIsRefused) {
    Progress::shop().currency = 100000;
    Open();
    // The values -1 and 4 lie just outside the valid indices 0 to 3. The balance check after the
    // loop shows that a refusal costs nothing.
    for (int num : {-1, 4, 1000}) EXPECT_FALSE(Model().AddFuelForCoins(num)) << num;
    EXPECT_EQ(Progress::shop().currency, 100000);
    // A valid pack with the same balance goes through, so the refusals above came from the index
    // and not from a lack of rubies.
    EXPECT_TRUE(Model().AddFuelForCoins(0));
    EXPECT_EQ(Progress::shop().currency, 100000 - GameEnergyLogic::Prices()[0]);
}

}  // namespace
}  // namespace garage::test
