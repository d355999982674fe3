// The garage reads in every shipped language: its fixed labels, and every name, description and
// price text its rows and panels are given, fit their widgets with the font they are drawn in.

#include <optional>
#include <string>
#include <vector>

#include "GarageFixture.hpp"
#include "core/Texts.hpp"
#include "engine/Localization.hpp"
#include "garage/Confirm_ticket_window.hpp"
#include "garage/GarageRules.hpp"
#include "meta/dev/LabelCheck.hpp"

namespace garage::test {
namespace {

using GarageLabelsTest = InEachLanguage<GarageTest>;

TEST_P(GarageLabelsTest, EveryLabelAndEveryTextItIsGivenFits) {
    ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage(GetParam()));
    Open();
    EXPECT_EQ(LabelCheck::CheckAll(true), 0);

    // What the rows and the confirm panel are given: the names, the longest build time, the
    // maximum and bought captions on a price button, every description.
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        const std::string n = std::to_string(kind + 1);
        ExpectFits("upgrade_" + n + "/name", View().GetNameUpgOrGad(true, kind));
        ExpectFits("upgrade_" + n + "/" + n, Texts::Get("MAXIMUM"));
    }
    TapShown("tab_gadgets");
    Step();
    for (int slot = 0; slot < kGadgets; ++slot) {
        const std::string n = std::to_string(slot + 1);
        ExpectFits("gadget_" + n + "/name", View().GetNameUpgOrGad(false, slot));
        ExpectFits("gadget_" + n + "/description", Texts::Fill("CRAFTED IN * MIN", "45"));
    }
    TapShown("gadget_1/1");
    Step(20);
    for (int i = 0; i < kUpgradeKinds + kGadgets; ++i) {
        const bool upg = i < kUpgradeKinds;
        const int index = upg ? i : i - kUpgradeKinds;
        ExpectFits("bluePrintItemName", View().GetNameUpgOrGad(upg, index));
        ExpectFits("bluePrintItemDescription", View().GetDescriptionUpgOrGad(upg, index));
    }
    ExpectFits("confirm_buy", Texts::Get("BUY"));
    ExpectFits("Build", Texts::Get("BUILD"));
    TapShown("confirm_close");
    Step(20);
    for (int slot = 0; slot < kGadgets; ++slot) {
        const std::string n = std::to_string(slot + 1);
        View().SetGadgetBought(slot);
        engine::Text* bought = Label("gadget_" + n + "/" + n);
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(bought->GetText(), Texts::Get("BOUGHT"));
        EXPECT_EQ(LabelCheck::Problem(*bought), "") << GetParam() << " " << bought->GetText();
    }

    // The carousel: every step's name, and the button's three captions.
    TapShown("tab_premium");
    ASSERT_TRUE(StepUntil([this] { return !View().Moving(); }));
    EXPECT_EQ(LabelCheck::CheckAll(true), 0);
    for (int step = 0; step < kPremiumSteps; ++step) ExpectFits("premiumName", View().PremiumName(step));
    View().currentStep = 0;
    View().ChangePremium(0);
    for (const char* key : {"EQUIP", "UNEQUIP"}) ExpectFits("premium_buy", Texts::Get(key));
    ExpectFits("premium_buy", ShopView::GetPriceForPremium(0));

    // The ticket dialog with a four-digit price.
    eng_.GetTemplates().Instantiate(Confirm_ticket_window::kTemplate);
    Step(2);
    EXPECT_EQ(LabelCheck::CheckAll(true), 0);
    ExpectFits("descriptionText", Texts::Fill("Give this gift for * tickets?", "1000"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GarageLabelsTest, ::testing::ValuesIn(kLanguages), LanguageTestName);

}  // namespace
}  // namespace garage::test
