// The garage's screen: the rows' bars and price buttons by level, the maximum rule, the TV's picture
// by pack, the bomb icons and blueprints kept within their counts, the rollers and cogs of the
// opening, and the glow of the garage buttons elsewhere (ShopEffect) by what is affordable.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GarageFixture.hpp"
#include "core/Texts.hpp"
#include "engine/ui/Image.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopEffect.hpp"
#include "garage/ShopSettings.hpp"
#include "race/hud/RaceShopHooks.hpp"

namespace garage::test {
namespace {

// Puts the garage's view into chosen states and reads its widgets back. Some tests call the view's
// setters directly; others write the Progress record first and then load the scene, refresh or
// step, so that the view takes the record up. Cases inside a test run on shared state, so a
// refused value is judged by what the call before it left showing. The opening is caught in motion
// instead of waited out, and the glow is tried on a button made for it, without opening the
// garage.
class GarageViewTest : public GarageTest {};

// A level and the bar expected for it. The top level is not a fill of 1 on the same kind of image:
// the type itself changes to Sliced.
struct ProgressCase {
    int level;
    engine::ImageType type;
    float fill;
};

TEST_F(GarageViewTest, ARowsBarFillsByLevelAndIsFullAtTheTop) {
    Open();
    UpgControl& row = View().upgValue[0];
    const ProgressCase cases[] = {
        {0, engine::ImageType::Filled, 0.0f},  {1, engine::ImageType::Filled, 0.17f},
        {2, engine::ImageType::Filled, 0.4f},  {3, engine::ImageType::Filled, 0.63f},
        {4, engine::ImageType::Filled, 0.85f}, {5, engine::ImageType::Sliced, 1.0f}};
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.level);
        row.SetProgress(c.level);
        EXPECT_EQ(row.gradient->type, c.type);
        EXPECT_FLOAT_EQ(row.gradient->fillAmount, c.fill);
        // The direction of filling has a meaning only for a Filled image, so level 5 is not asked
        // for it.
        if (c.type == engine::ImageType::Filled) {
            EXPECT_EQ(row.gradient->fillMethod, engine::FillMethod::Horizontal);
        }
    }
    // A level outside 0 to 5 changes nothing.
    row.SetProgress(2);
    // Level 2 stands as the mark here because it differs from both ends: clamping -1 to 0 would
    // show 0.0, and clamping 6 to 5 would show a Sliced bar at 1.0, so either would be noticed.
    for (int bad : {-1, 6, 100}) {
        row.SetProgress(bad);
        EXPECT_FLOAT_EQ(row.gradient->fillAmount, 0.4f) << bad;
        EXPECT_EQ(row.gradient->type, engine::ImageType::Filled) << bad;
    }
}

struct PriceCase {
    const char* name;
    int car;
    int level;
    bool maximum;
};

TEST_F(GarageViewTest, ARowShowsTheNextPriceBelowTheTopAndTheMaximumAtItOrOnAPremiumCar) {
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    // The level goes into the red car's record in every case. The tank at 0 and the harvester at 2
    // are below the top and still expect the maximum, which therefore comes from the car chosen.
    const PriceCase cases[] = {
        {"red car, level 0", 0, 0, false}, {"red car, level 4", 0, 4, false},
        {"red car, level 5", 0, 5, true},  {"tank", 1, 0, true},
        {"harvester", 2, 2, true},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::Shop& shop = Progress::shop();
        shop.Cars[0] = {};
        shop.Cars[0].turboActLev = c.level;
        shop.activeCar = c.car;
        shop.currency = 0;
        // Loading the scene again after the record is written gives each case a garage opened on
        // its own record, not the one the previous case left open.
        eng_.Scenes().Load(TestGarageInitializer::kScene);
        Step();
        Open();
        if (!Model().isUpg) TapShown("tab_upgrades");
        const UpgControl& row = View().upgValue[1];
        // Prices are indexed by the level they lead to: level 0 shows turbo[1] and level 4 shows
        // turbo[5]. The maximum is decided first, so level 5 never reads turbo[6].
        EXPECT_EQ(row.priceLabel->GetText(),
                  c.maximum ? Texts::Get("MAXIMUM")
                            : std::to_string(table.turbo[static_cast<std::size_t>(c.level + 1)]));
        // The ruby belongs to a price, so it goes when the word for the maximum takes the price's
        // place.
        EXPECT_EQ(row.rubyIcon->Enabled(), !c.maximum);
        const engine::Color face = row.buyBtn->GetComponent<engine::Image>()->color;
        const engine::Color want = c.maximum ? ShopView::kOrange : ShopView::kBlue;
        EXPECT_FLOAT_EQ(face.r, want.r);
        EXPECT_FLOAT_EQ(face.b, want.b);
    }
}

TEST_F(GarageViewTest, TheTvShowsThePictureOfThePackAndTheFourthBeyond) {
    // Packs 1 to 3 have pictures of their own. The fourth serves the rest, and pack 0 belongs to
    // that rest: it does not fall to the first picture.
    const std::pair<int, const char*> cases[] = {{1, "tv_back_1"}, {2, "tv_back_2"}, {3, "tv_back_3"},
                                                 {4, "tv_back_4"}, {7, "tv_back_4"}, {0, "tv_back_4"}};
    Open();
    for (const auto& [pack, picture] : cases) {
        View().SetTVBackgroung(pack);
        EXPECT_EQ(View().TVBackground->SpriteName(), picture) << pack;
    }
}

TEST_F(GarageViewTest, BombIconsAndBlueprintsStayWithinTheirCounts) {
    Open();
    ShopView& view = View();
    // Icons count from 1 and sprites from 0, so icon 3 is bomb_2 and the last one, kBombIcons, is
    // bomb_5. One call must change all three images.
    view.ChangeBombIcon(3);
    EXPECT_EQ(view.BombIconSprite->SpriteName(), "bomb_2");
    EXPECT_EQ(view.BombIconSprite2->SpriteName(), "bomb_2");
    EXPECT_EQ(view.BombIconSprite3->SpriteName(), "bomb_2");
    // 0 and kBombIcons + 1 lie just outside the range on either side. A refused number leaves
    // bomb_2 from the call above.
    for (int bad : {0, -4, kBombIcons + 1, 99}) {
        view.ChangeBombIcon(bad);
        EXPECT_EQ(view.BombIconSprite->SpriteName(), "bomb_2") << bad << " keeps the icon shown";
    }
    view.ChangeBombIcon(kBombIcons);
    EXPECT_EQ(view.BombIconSprite->SpriteName(), "bomb_5");

    // The blueprint of the next level: one of seven, none for a level out of range.
    const auto blueprintShown = [&view] {
        // Gives the index of the active blueprint, or -1 when none is active.
        int shown = -1;
        for (int i = 0; i < kBombBlueprints; ++i) {
            if (view.bombsBlueprint[static_cast<std::size_t>(i)]->ActiveSelf()) shown = i;
        }
        return shown;
    };
    // The picture is that of level + 1: level 0 shows index 1 and level 5 shows index 6, the last
    // of the seven. Level 6 would need index 7 and -3 would need -2, so all are hidden. The record
    // is written directly, hence the refresh call after it.
    for (const auto& [level, shown] : {std::pair{0, 1}, {4, 5}, {5, 6}, {6, -1}, {-3, -1}}) {
        Progress::shop().Cars[0].weaponActLev = level;
        view.RefreshUpgradeImages(4);
        EXPECT_EQ(blueprintShown(), shown) << level;
    }
}

TEST_F(GarageViewTest, TheRollersAndCogsTurnWhileTheGarageOpensAndCloses) {
    GUI_shop::instance().ShowShop({});
    // Waits only for the model to report the shop open, which happens while the rollers still
    // move; waiting for IsOpen() here would miss the turning.
    ASSERT_TRUE(StepUntil([this] {
        const GUI_shop* shop = GUI_shop::Find();
        return shop && shop->Model && shop->Model->isShopOpen;
    }));
    EXPECT_TRUE(View().Turning());
    EXPECT_NE(ActiveNamed("rollerLeft/shutter"), nullptr) << "the rollers cover the garage as it opens";
    // Both angles are taken before the step because neighbouring cogs turn opposite ways: wheel 0
    // must gain angle and wheel 1 must lose it.
    const float before = View().cogWheels[0]->GetTransform().LocalRotation();
    const float odd = View().cogWheels[1]->GetTransform().LocalRotation();
    Step();
    EXPECT_GT(View().cogWheels[0]->GetTransform().LocalRotation(), before);
    EXPECT_LT(View().cogWheels[1]->GetTransform().LocalRotation(), odd);
    ASSERT_TRUE(StepUntil([this] { return IsOpen(); }));
    EXPECT_FALSE(View().Turning()) << "the cogs stop once the rollers are up";
    EXPECT_EQ(ActiveNamed("rollerLeft/shutter"), nullptr);
    EXPECT_EQ(ActiveNamed("rollerRight/shutter"), nullptr);
    TapShown("shop_close");
    ASSERT_TRUE(StepUntil([this] { return ActiveNamed("rollerRight/shutter") != nullptr; }))
        << "the rollers come down";
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
}

struct GlowCase {
    const char* name;
    int car;
    int rubies;
    /// Gadget slots bought, as bits, and the level of every kind (of the active car's record).
    unsigned bought;
    int level;
    bool lit;
};

TEST_F(GarageViewTest, TheGarageButtonGlowsExactlyWhenSomethingIsAffordableForTheActiveCar) {
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    const int cheapestGadget = *std::min_element(table.gadgetsPrices.begin(), table.gadgetsPrices.end());
    int cheapestLevel1 = ShopSettings::kUnavailable;
    for (int kind = 0; kind < kUpgradeKinds; ++kind)
        cheapestLevel1 = std::min(cheapestLevel1, table.Row(kind)[1]);
    // The least sum that buys anything at level 0 with no gadgets. Holding exactly this much
    // lights the glow, and one ruby less does not.
    const int cheapest = std::min(cheapestGadget, cheapestLevel1);
    const GlowCase cases[] = {
        {"nothing held", 0, 0, 0u, 0, false},
        {"the cheapest thing", 0, cheapest, 0u, 0, true},
        {"one short", 0, cheapest - 1, 0u, 0, false},
        {"all bought and maxed, rich", 0, 10000000, 0x1fu, kMaxLevel, false},
        {"maxed, one gadget left", 0, 10000000, 0x0fu, kMaxLevel, true},
        {"the tank, all bought and maxed", 1, 10000000, 0x1fu, kMaxLevel, false},
        {"the tank, a gadget left", 1, 10000000, 0x1eu, kMaxLevel, true},
    };
    engine::SceneObject& button = engine::CreateObject("btnShop");
    engine::SceneObject& light = GarageGlow(button);
    // The effect is asked for by the light but belongs to the button; asking again must return the
    // same one, not add a second.
    ShopEffect& glow = ShopEffect::For(light);
    EXPECT_EQ(&ShopEffect::For(light), &glow) << "one effect per button";
    EXPECT_EQ(&glow.Owner(), &button);
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::Shop& shop = Progress::shop();
        shop.activeCar = c.car;
        shop.currency = c.rubies;
        // Every car is first given all gadgets and top levels, so nothing left to buy on an idle
        // car can account for a lit glow.
        for (auto& car : shop.Cars) {
            car = {};
            for (std::size_t i = 0; i < Progress::Shop::kGadgets; ++i) car.boughtGadgets[i] = true;
            for (int kind = 0; kind < kUpgradeKinds; ++kind) SetLevel(car, kind, kMaxLevel);
        }
        // Only the active car then takes the case's state. Bit i stands for slot i: 0x0f leaves
        // slot 4 unbought, 0x1e leaves slot 0, and 0x1f leaves none.
        Progress::Shop::CarInfo& active = shop.Cars[static_cast<std::size_t>(c.car)];
        for (std::size_t i = 0; i < Progress::Shop::kGadgets; ++i)
            active.boughtGadgets[i] = (c.bought >> i) & 1u;
        for (int kind = 0; kind < kUpgradeKinds; ++kind) SetLevel(active, kind, c.level);
        // CheckPrices() answers from the record at once, while the light is read only after a
        // frame has passed.
        EXPECT_EQ(ShopEffect::CheckPrices(), c.lit);
        Step();
        EXPECT_EQ(glow.Effect->ActiveSelf(), c.lit);
    }
}

}  // namespace
}  // namespace garage::test
