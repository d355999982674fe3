// Gadgets: paid at once, crafted on the UTC clock with a reminder, completed when the gadgets page
// next runs its countdowns, shortened by a video, and never paid twice.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Notifications.hpp"
#include "garage/GarageFixture.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopSettings.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"

namespace garage::test {
namespace {

class GadgetsTest : public GarageTest {
protected:
    /// Pays gadget `slot` (0 to 4) on the gadgets page.
    void Pay(int slot) {
        if (Model().isUpg) TapShown("tab_gadgets");
        const std::string n = std::to_string(slot + 1);
        TapShown("gadget_" + n + "/" + n);
        TapShown("confirm_buy");
    }
    static int Price(int slot) {
        return ShopSettings::GetShopData().gadgetsPrices[static_cast<std::size_t>(slot)];
    }
    static int Minutes(int slot) {
        return ShopSettings::GetCrafting().minutes[static_cast<std::size_t>(slot)];
    }
    static bool Bought(int slot) {
        return Progress::shop().Cars[0].boughtGadgets[static_cast<std::size_t>(slot)];
    }
    /// The reminders scheduled under a gadget's name.
    static int Reminders(int slot) {
        int n = 0;
        for (const auto& e : Progress::notifications().notifications)
            n += e.name == kGadgetNotificationNames[static_cast<std::size_t>(slot)] ? 1 : 0;
        return n;
    }
};

TEST_F(GadgetsTest, APaymentStartsTheCraftAndItsReminderAndIsSavedAtOnce) {
    const int slot = 2;
    Progress::shop().currency = Price(slot) + 7;
    Open();
    const DateTime before = DateTime::UtcNow();
    Pay(slot);
    const DateTime paidAt = Progress::shop().Gadget3Time;
    EXPECT_EQ(Progress::shop().currency, 7);
    EXPECT_TRUE(paidAt >= before && paidAt <= DateTime::UtcNow()) << "the craft starts at the payment";
    EXPECT_FALSE(Bought(slot)) << "bought only once crafted";
    EXPECT_EQ(StoredShop().currency, 7);
    EXPECT_EQ(StoredShop().Gadget3Time, paidAt);
    // The countdown shows the whole craft, and one reminder is due when it ends.
    EXPECT_EQ(TextOf("clock/timer"), std::to_string(Minutes(slot)) + ":00");
    EXPECT_EQ(Reminders(slot), 1);
    const auto pending = engine::platform::Notifications().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "channel3");
    EXPECT_EQ(pending[0].text, "Your gadget is built. Let's use it!");
}

TEST_F(GadgetsTest, ACraftingGadgetIsNotPaidAgain) {
    const int slot = 0;
    Progress::shop().currency = 3 * Price(slot);
    Open();
    Pay(slot);
    const DateTime start = Progress::shop().Gadget1Time;
    AdvanceUtc(60.0);
    // The slot's button lies under its countdown; the model refuses a second payment all the same.
    Model().OnGadgetClick(*ActiveNamed("gadget_1/1"));
    Model().Buy();
    EXPECT_EQ(Progress::shop().currency, 2 * Price(slot));
    EXPECT_EQ(Progress::shop().Gadget1Time, start);
    EXPECT_EQ(Reminders(slot), 1);
}

TEST_F(GadgetsTest, ACraftCompletesWhenTheGadgetsPageShowsAfterItsTimeEvenWithTheGarageClosedMeanwhile) {
    const int slot = 4;
    Progress::shop().currency = Price(slot);
    Open();
    Pay(slot);
    TapShown("shop_close");
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    AdvanceUtc(Minutes(slot) * 60.0 + 1.0);
    EXPECT_FALSE(Bought(slot));
    Open();
    if (Model().isUpg) TapShown("tab_gadgets");
    EXPECT_TRUE(Bought(slot));
    EXPECT_EQ(Reminders(slot), 0) << "the reminder went with the craft";
    EXPECT_EQ(TextOf("gadget_5/5"), "BOUGHT");
    EXPECT_TRUE(Shown("BombRecharger"));
    for (const auto& car : StoredShop().Cars) EXPECT_TRUE(car.boughtGadgets[slot]);
}

TEST_F(GadgetsTest, ARunningCountdownCompletesTheCraftWhenItReachesZero) {
    const int slot = 1;
    Progress::shop().currency = Price(slot);
    Open();
    Pay(slot);
    AdvanceUtc(Minutes(slot) * 60.0 - 2.0);
    ASSERT_TRUE(StepUntil([] { return Bought(1); }, 600)) << "the countdown ran out without completing";
    EXPECT_FALSE(Shown("countdown_2"));
}

TEST_F(GadgetsTest, AVideoTakesItsMinutesOffARunningCraftOnly) {
    const int slot = 3;  // the longest craft
    Progress::shop().currency = Price(slot) + Price(0);
    Open();
    Pay(slot);
    const DateTime start = Progress::shop().Gadget4Time;
    const int cut = ShopSettings::GetCrafting().minusTimeByVideo;
    TapShown("video_4");
    EXPECT_EQ(Progress::shop().Gadget4Time.Ticks(), start.Ticks() - cut * DateTime::TicksPerMinute);
    EXPECT_EQ(StoredShop().Gadget4Time, Progress::shop().Gadget4Time);
    // A craft whose time left is below the cut completes at the restart after the video.
    AdvanceUtc((Minutes(slot) - cut - 5) * 60.0);
    TapShown("video_4");
    EXPECT_TRUE(Bought(slot));
    // A slot never paid keeps its empty moment (it does not wrap below the first date).
    View().GadgetPressVideo(1);
    EXPECT_EQ(Progress::shop().Gadget1Time, DateTime::MinValue());
}

TEST_F(GadgetsTest, TheGadgetsPreviewShowsOnTheCarWhileItsPanelIsOpen) {
    Progress::shop().currency = Price(3);
    Open();
    if (Model().isUpg) TapShown("tab_gadgets");
    TapShown("gadget_4/4");
    Car2DGadgetsModule& module = Model().Preview(0)->GadgetModule();
    ASSERT_TRUE(module.Shield);
    EXPECT_TRUE(module.Shield->ActiveSelf());
    TapShown("confirm_close");
    EXPECT_FALSE(module.BoughtGadgets[3]);
}

}  // namespace
}  // namespace garage::test
