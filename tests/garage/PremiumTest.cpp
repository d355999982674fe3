// The garage's premium carousel played through its widgets: the six steps wrap both ways, the
// harvester is bought with exactly 50000 rubies and selected, the arena prize is given once and
// selects the tank, the bundle's switch and the preview always agree, and the parts go on and off
// the car shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.hpp"
#include "core/Texts.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopViewParts.hpp"
#include "vehicles/Car2DController.hpp"

namespace garage::test {
namespace {

class PremiumTest : public GarageTest {
protected:
    /// Opens the garage and its premium panel, and waits for the panel to stand.
    void OpenPremium() {
        Open();
        TapShown("tab_premium");
        ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));
    }
    /// Steps the carousel with its arrows until it shows `step`.
    void GoTo(int step) {
        for (int i = 0; i < kPremiumSteps && View().currentStep != step; ++i) TapShown("premium_next");
        ASSERT_EQ(View().currentStep, step);
    }
    /// The sprites the preview of `car` shows whose names hold `part` ("wheel", "turbo").
    std::string Look(int car, const std::string& part) const {
        const Car2DController* preview = Model().Preview(car);
        if (!preview) return "<no preview>";
        std::vector<engine::SpriteRenderer*> renderers;
        preview->Owner().GetComponentsInChildren(renderers, false);
        std::string names;
        for (const engine::SpriteRenderer* r : renderers) {
            if (r->Enabled() && r->SpriteName().find(part) != std::string::npos)
                names += r->SpriteName() + " ";
        }
        return names;
    }
    /// Whether car `car`'s preview object is the one shown.
    bool PreviewShown(int car) const {
        const Car2DController* preview = Model().Preview(car);
        return preview && preview->Owner().ActiveInHierarchy();
    }
    /// Only the preview of `car` is shown and it is the car selected, in the model and the record.
    void ExpectSelected(int car) {
        EXPECT_EQ(Model().CurrentCar(), car);
        for (int c = 0; c < kCars; ++c) EXPECT_EQ(PreviewShown(c), c == car) << "preview " << c;
        EXPECT_EQ(Progress::shop().activeCar, car);
        EXPECT_EQ(StoredShop().activeCar, car) << "saved";
    }
    static void WinArenas() {
        Progress::Levels& levels = Progress::levels();
        levels.winArena1 = levels.winArena2 = levels.winArena3 = levels.winArena4 = true;
    }
};

struct WrapCase {
    int from;
    int d;
    int to;
};

TEST_F(PremiumTest, TheCarouselWrapsBothWaysAndShowsEachStepsItem) {
    OpenPremium();
    const WrapCase cases[] = {{0, -1, 5}, {5, 1, 0}, {0, 1, 1}, {3, -1, 2}, {4, 1, 5}, {2, 0, 2}};
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.d));
        View().currentStep = c.from;
        View().ChangePremium(c.d);
        EXPECT_EQ(View().currentStep, c.to);
        EXPECT_EQ(View().currentPremium, kStepItems[static_cast<std::size_t>(c.to)]);
        EXPECT_EQ(Shown("newMarker"), c.to == 0);
        for (int s = 0; s < kPremiumSteps; ++s) {
            EXPECT_EQ(Shown("item_" + std::to_string(s)), s == c.to) << "icon " << s;
            EXPECT_EQ(Shown("state_" + std::to_string(s)), s == c.to) << "stand " << s;
        }
    }
    // The arrows wrap too.
    View().currentStep = 0;
    View().ChangePremium(0);
    TapShown("premium_prev");
    EXPECT_EQ(View().currentStep, 5);
    EXPECT_EQ(TextOf("premiumName"), Texts::Get("GOD MODE"));
    TapShown("premium_next");
    EXPECT_EQ(TextOf("premiumName"), Texts::Get("HARVESTER"));
}

TEST_F(PremiumTest, AnItemTheArenasGiveShowsThePointerUntilItIsOwned) {
    OpenPremium();
    GoTo(0);
    EXPECT_EQ(TextOf("premium_buy"), "50000");
    EXPECT_FALSE(Shown("premium_arena"));
    for (int step = 1; step < kPremiumSteps; ++step) {
        GoTo(step);
        EXPECT_FALSE(Shown("premium_buy")) << step;
        EXPECT_TRUE(Shown("premium_arena")) << step;
    }
}

TEST_F(PremiumTest, TheHarvesterIsBoughtWithExactlyItsPriceAndSelected) {
    for (const int rubies : {kHarvesterPrice - 1, kHarvesterPrice}) {
        SCOPED_TRACE(rubies);
        Progress::Shop& shop = Progress::shop();
        shop.currency = rubies;
        shop.BuyHarwester = false;
        shop.EqipHarwester = false;
        shop.activeCar = 0;
        eng_.Scenes().Load(TestGarageInitializer::kScene);
        Step();
        OpenPremium();
        GoTo(0);
        TapShown("premium_buy");
        Step(2);
        if (rubies < kHarvesterPrice) {
            EXPECT_FALSE(Progress::shop().BuyHarwester);
            EXPECT_EQ(Progress::shop().currency, rubies);
            EXPECT_EQ(Model().CurrentCar(), 0);
            continue;
        }
        EXPECT_EQ(Model().Coins(), 0);
        EXPECT_EQ(TextOf("coins"), "0");
        const Progress::Shop stored = StoredShop();
        EXPECT_TRUE(stored.BuyHarwester);
        EXPECT_TRUE(stored.EqipHarwester);
        EXPECT_EQ(stored.currency, 0);
        EXPECT_TRUE(stored.Cars[2].bought);
        ExpectSelected(2);
        EXPECT_EQ(TextOf("premium_buy"), Texts::Get("UNEQUIP"));
        // Unequipped it returns to the red car; equipped again it costs nothing.
        TapShown("premium_buy");
        ExpectSelected(0);
        EXPECT_EQ(TextOf("premium_buy"), Texts::Get("EQUIP"));
        TapShown("premium_buy");
        ExpectSelected(2);
        EXPECT_EQ(StoredShop().currency, 0);
    }
}

TEST_F(PremiumTest, TheArenaPrizeIsGivenOnceAndSelectsTheTank) {
    WinArenas();
    Open();
    ExpectSelected(1);
    const Progress::Shop stored = StoredShop();
    for (std::size_t item = 0; item < Progress::Shop::kPremiumItems; ++item) {
        for (std::size_t car = 0; car < Progress::Shop::kCars; ++car) {
            EXPECT_TRUE(stored.Cars[car].premiumBougth[item]) << "car " << car << " item " << item;
            EXPECT_TRUE(stored.Cars[car].premiumEquipped[item]) << "car " << car << " item " << item;
        }
    }
    EXPECT_TRUE(stored.Cars[1].bought);
    EXPECT_TRUE(Progress::levels().TakeVazivuvizurrArena);
    ASSERT_TRUE(StepUntil([this] { return Look(1, "wheel").find("car1_wheel_6") != std::string::npos; }))
        << "the tank wears the antigravs: " << Look(1, "wheel");

    // Unequipped, and opened again: nothing is given a second time.
    TapShown("tab_premium");
    ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));
    GoTo(1);
    TapShown("premium_buy");
    ExpectSelected(0);
    TapShown("shop_close");
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    Open();
    ExpectSelected(0);
}

TEST_F(PremiumTest, TheBundleSelectsItsCarThroughThePreviewWhicheverCarWasShown) {
    WinArenas();
    Progress::shop().currency = kHarvesterPrice;
    Open();  // the prize: everything owned and equipped, the tank selected
    TapShown("tab_premium");
    ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));

    // One part off while the tank shows: the bundle is off, and equipping it keeps the tank
    // selected and shown (it does not toggle the car shown away from the car it selects).
    GoTo(3);
    TapShown("premium_buy");
    GoTo(5);
    EXPECT_EQ(TextOf("premium_buy"), Texts::Get("EQUIP"));
    TapShown("premium_buy");
    ExpectSelected(1);
    EXPECT_TRUE(Model().PremiumEquipped(kBundleItem));
    EXPECT_TRUE(StoredShop().Cars[0].premiumEquipped[kAntigravsItem]) << "saved";
    ASSERT_TRUE(StepUntil([this] { return Look(1, "wheel").find("car1_wheel_6") != std::string::npos; }))
        << Look(1, "wheel");

    // Unequipped: the red car, bare.
    EXPECT_EQ(TextOf("premium_buy"), Texts::Get("UNEQUIP"));
    TapShown("premium_buy");
    ExpectSelected(0);
    for (int item = kTankItem; item <= kBundleItem; ++item)
        EXPECT_FALSE(Model().PremiumEquipped(item)) << item;
    EXPECT_FALSE(StoredShop().Cars[0].premiumEquipped[kSuperGunItem]) << "saved";
    const Car2DController* car0 = Model().Preview(0);
    ASSERT_NE(car0, nullptr);
    if (const engine::Transform* turret = car0->GetTransform().Find(Car2DController::kTurel)) {
        EXPECT_FALSE(turret->Object().ActiveSelf()) << "the super gun went";
    }
    ASSERT_TRUE(StepUntil([this] { return Look(0, "wheel").find("car0_wheel_0") != std::string::npos; }))
        << Look(0, "wheel");

    // From the harvester, the bundle equips onto the tank.
    GoTo(0);
    TapShown("premium_buy");
    ExpectSelected(2);
    GoTo(5);
    TapShown("premium_buy");
    ExpectSelected(1);
}

TEST_F(PremiumTest, ThePartsGoOnAndOffTheCarShown) {
    WinArenas();
    Open();
    TapShown("tab_premium");
    ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));
    GoTo(1);
    TapShown("premium_buy");  // back to the red car
    ExpectSelected(0);
    ASSERT_TRUE(StepUntil([this] { return Look(0, "wheel").find("car0_wheel_6") != std::string::npos; }))
        << "the antigravs stay on the red car: " << Look(0, "wheel");
    GoTo(3);  // the antigravs
    TapShown("premium_buy");
    EXPECT_FALSE(Model().PremiumEquipped(kAntigravsItem));
    EXPECT_FALSE(StoredShop().Cars[0].premiumEquipped[kAntigravsItem]);
    ASSERT_TRUE(StepUntil([this] { return Look(0, "wheel").find("car0_wheel_0") != std::string::npos; }))
        << "the car's own wheels of level 0: " << Look(0, "wheel");
    EXPECT_FALSE(Model().PremiumEquipped(kBundleItem)) << "one part off: the bundle is off";
}

TEST_F(PremiumTest, TheShortcutsLeadToTheirStepsAndHideOnceTheItemIsOwned) {
    Open();
    View().currentStep = 3;
    TapShown("shortcut_gun");
    EXPECT_EQ(View().currentStep, 2);
    ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));
    TapShown("shortcut_turbo");
    EXPECT_EQ(View().currentStep, 4);
    EXPECT_EQ(Game::instance().innerStates.size(), 1u) << "one premium entry on the Back stack";
    PressBack();
    ASSERT_TRUE(StepUntil([this] { return !Shown("premiumPanel"); }));
    EXPECT_TRUE(Shown("upgradesPanel") || Shown("gadgetsPanel"));

    WinArenas();
    TapShown("shop_close");
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    Open();
    Step();
    EXPECT_FALSE(Shown("shortcut_gun"));
    EXPECT_FALSE(Shown("shortcut_turbo"));
}

TEST_F(PremiumTest, TheFirstVisitSlidesTheCarouselUntilItIsTapped) {
    ASSERT_TRUE(Progress::shop().isFirst);
    OpenPremium();
    const int start = View().currentStep;
    Step(static_cast<int>(kSlideDelay * 60.0f) + 10);
    EXPECT_EQ(View().currentStep, (start + 1) % kPremiumSteps);
    Step(static_cast<int>(kSlideEvery * 60.0f));
    EXPECT_EQ(View().currentStep, (start + 2) % kPremiumSteps);
    TapShown("premium_slide");
    EXPECT_FALSE(Progress::shop().isFirst);
    EXPECT_FALSE(Shown("premium_slide"));
    const int stopped = View().currentStep;
    Step(static_cast<int>(kSlideEvery * 60.0f) * 2);
    EXPECT_EQ(View().currentStep, stopped);
}

TEST_F(PremiumTest, ThePremiumRequestOpensOnTheLastStepOrKeepsTheStep) {
    Progress::shop().premiumShop = true;
    GUI_shop::instance().ShowPremiumShop({}, 0);
    ASSERT_TRUE(StepUntil([this] { return IsOpen(); }));
    EXPECT_TRUE(Shown("premiumPanel"));
    EXPECT_EQ(View().currentStep, kPremiumSteps - 1);
    // Its close closes the whole garage, and the state goes back at the next close of the entry.
    TapShown("premium_close");
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    EXPECT_FALSE(Progress::shop().premiumShop);
    View().currentStep = 2;
    Progress::shop().premiumShop = true;
    GUI_shop::instance().ShowPremiumShop({}, 1);
    EXPECT_EQ(View().currentStep, 2);
}

}  // namespace
}  // namespace garage::test
