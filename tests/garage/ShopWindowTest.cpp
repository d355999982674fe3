// The coins-and-fuel window over a scene, as a player uses it: the free rubies by the highest open
// pack, the cooldown after the third claim and its end, the fuel packs at exactly their price and
// one ruby short, the close (its button and Back) that always runs the caller's close action and
// takes the window away; and the social follow panel: a quick double tap pays once, the check mark
// comes 1.5 real seconds later while the game's time stands still.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEnergyLogic.hpp"
#include "core/PriceConfig.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Localization.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/ui/Selectable.hpp"
#include "garage/GarageFixture.hpp"
#include "garage/ShopCanvasWindowScene.hpp"
#include "garage/ShopWindowView.hpp"
#include "garage/SubscribeController.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/ServiceFakes.hpp"
#include "services/social/SocialTemplates.hpp"

namespace garage::test {
namespace {

/// The garage's fixture on an empty scene of the gallery's state: the developer scene's
/// immediate-mode button in the middle of the screen would take the window's taps too.
class WindowStandTest : public GarageTest {
protected:
    // The state is set after the scene has loaded and run a frame, so the windows that the tests
    // open find the game in Levels.
    void SetUp() override {
        GarageTest::SetUp();
        eng_.Scenes().Register("WindowStand", [] {});
        eng_.Scenes().Load("WindowStand");
        Step();
        Game::OnStateChange(Game::gameState::Levels);
    }
};

class ShopWindowTest : public WindowStandTest {
protected:
    // Zero claim counters start every test at the beginning of a claim cycle, away from any
    // cooldown. Finite fuel is needed because the tests compare exact amounts.
    void SetUp() override {
        WindowStandTest::SetUp();
        Progress::shop().ClicTimerForRuby = 0;
        Progress::shop().ClicTimerForFuel = 0;
        Progress::gameEnergy().isInfinite = false;
    }

    /// Opens the window through the door the race and the menus use.
    void OpenWindow(bool coins, int* closed = nullptr) {
        // The action keeps only the pointer, so the caller's counter must live until the window
        // has closed.
        RaceShopHooks::ShowBuyCanvasWindow(coins, [closed] {
            if (closed) ++*closed;
        });
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks may fail as well.
        ASSERT_TRUE(StepUntil([this] { return Shown("mainPanel"); })) << "the window did not open";
    }
    // Also false when no active object has the path or when it carries no button, so a true result
    // shows that the button is there and usable.
    bool Interactable(const std::string& path) const {
        const engine::SceneObject* o = ActiveNamed(path);
        const auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Interactable();
    }
    /// The caption reads `seconds` left or one second less.
    static bool OneOf(const std::string& caption, int seconds) {
        return caption == VideoRewards::Countdown(seconds) || caption == VideoRewards::Countdown(seconds - 1);
    }
    // Sets all four packs and not just the wanted one: OpenPack(2) opens 1 and 2 and closes 3 and
    // 4. A test can therefore call it again with any number. A pack counts as open through its
    // first level.
    static void OpenPack(int pack) {
        for (int p = 1; p <= 4; ++p) Progress::levels().Pack(p).Level(1).isOpen = p <= pack;
    }
};

TEST_F(ShopWindowTest, FreeRubiesPayByTheHighestOpenPack) {
    struct Case {
        int pack;
        int rubies;
    };
    // The rubies do not add up over the open packs: with packs 1 to 3 open the offer is 300, the
    // amount of the highest one.
    for (const Case c : {Case{1, 100}, Case{2, 250}, Case{3, 300}, Case{4, 350}}) {
        SCOPED_TRACE("pack " + std::to_string(c.pack));
        OpenPack(c.pack);
        // A balance other than zero shows that the claim adds to it: pack 2 must leave 260, not
        // 250.
        Progress::shop().currency = 10;
        // Without this reset the claims of the first three cases would start the cooldown, and the
        // pack 4 case would be refused.
        Progress::shop().ClicTimerForRuby = 0;
        int closed = 0;
        OpenWindow(true, &closed);
        EXPECT_EQ(TextOf("coins_1/amount"), "+" + std::to_string(c.rubies));
        TapShown("coins_1/1");
        EXPECT_EQ(Progress::shop().currency, 10 + c.rubies);
        EXPECT_EQ(StoredShop().currency, 10 + c.rubies) << "saved at once";
        EXPECT_EQ(StoredShop().ClicTimerForRuby, 1);
        // The record changes within the tap, while the label is checked only after another frame.
        Step();
        EXPECT_EQ(TextOf("coins"), std::to_string(10 + c.rubies)) << "the top bar follows";
        TapShown("shopwindow_close");
        // The close action has run once by the time the tap returns, before the wait for the
        // window to disappear.
        EXPECT_EQ(closed, 1);
        // The next case opens the window again and must not find the old one still under that
        // name.
        ASSERT_TRUE(StepUntil([this] { return !Object(ShopWindowView::kObjectName); })) << "the window went";
    }
}

TEST_F(ShopWindowTest, TheThirdClaimStartsTheCooldownAndItsEndFreesTheOffer) {
    OpenPack(3);
    Progress::shop().currency = 0;
    OpenWindow(true);
    // Pack 3 pays 300 a claim, so three claims give 900 and use up the cycle.
    for (int claim = 1; claim <= 3; ++claim) TapShown("coins_1/1");
    EXPECT_EQ(Progress::shop().currency, 900);
    Step();
    const int cooldown = PriceConfig::instance().currency.timeForRuby;
    ASSERT_GT(cooldown, 3600);
    EXPECT_FALSE(Interactable("coins_1/1"));
    // The claim's moment is kept to the second: the frame after it reads the whole cooldown or a
    // second less.
    EXPECT_TRUE(OneOf(TextOf("coins_1/1"), cooldown)) << TextOf("coins_1/1");
    // The tap lands on a button that is not interactable, and the balance has to stay at 900.
    TapShown("coins_1/1");
    EXPECT_EQ(Progress::shop().currency, 900) << "no fourth claim during the cooldown";

    // Moves the clock to five seconds before the end. The 6 seconds added further down make
    // cooldown + 1 in all, so the end has surely passed even with the claim's moment cut to a
    // whole second.
    AdvanceUtc(cooldown - 5.0);
    Step();
    EXPECT_TRUE(OneOf(TextOf("coins_1/1"), 5)) << TextOf("coins_1/1");
    AdvanceUtc(6.0);
    Step();
    EXPECT_EQ(TextOf("coins_1/1"), Texts::Get("FREE"));
    EXPECT_TRUE(Interactable("coins_1/1"));
    // The stored counter is back at 0 although nothing has been claimed yet, so the end of the
    // cooldown itself resets it.
    EXPECT_EQ(StoredShop().ClicTimerForRuby, 0) << "the cycle starts again";
    TapShown("coins_1/1");
    // The claim after the cooldown pays the full 300 again: 900 + 300.
    EXPECT_EQ(Progress::shop().currency, 1200);
}

TEST_F(ShopWindowTest, AFuelPackCostsExactlyItsPriceAndOneRubyShortOpensTheCoinsPanel) {
    const std::vector<int> prices = GameEnergyLogic::Prices();
    const std::vector<int> values = GameEnergyLogic::Values();
    struct Case {
        int pack;
        int shortBy;
    };
    // Each pack is tried on both sides of its limit: with exactly the price the buy leaves 0
    // rubies, with one less it is refused.
    for (const Case c : {Case{3, 0}, Case{3, 1}, Case{4, 0}, Case{4, 1}}) {
        // Packs count from 1 and the price and value lists from 0: pack 3 uses index 2.
        const auto i = static_cast<std::size_t>(c.pack - 1);
        SCOPED_TRACE("pack " + std::to_string(c.pack) + " short by " + std::to_string(c.shortBy));
        Progress::shop().currency = prices[i] - c.shortBy;
        OpenWindow(false);
        // Read again in every case, because the fuel bought in an earlier case stays in the tank.
        const int fuel = GameEnergyLogic::GetEnergy();
        const std::string n = std::to_string(c.pack);
        EXPECT_EQ(TextOf("fuel_" + n + "/" + n), std::to_string(prices[i]));
        EXPECT_EQ(TextOf("fuel_" + n + "/amount"), "+" + std::to_string(values[i]));
        TapShown("fuel_" + n + "/" + n);
        if (c.shortBy == 0) {
            EXPECT_EQ(Progress::shop().currency, 0);
            EXPECT_EQ(StoredShop().currency, 0) << "the rubies paid are saved with the fuel";
            EXPECT_EQ(GameEnergyLogic::GetEnergy(), fuel + values[i]);
            EXPECT_TRUE(Shown("getFuelContent"));
        } else {
            // The balance is still the price less one ruby, so the refused buy took nothing.
            EXPECT_EQ(Progress::shop().currency, prices[i] - 1);
            EXPECT_EQ(GameEnergyLogic::GetEnergy(), fuel);
            EXPECT_TRUE(Shown("getCoinsContent")) << "short of rubies: the coins panel";
            EXPECT_FALSE(Shown("getFuelContent"));
        }
        // Back closes the window from either panel, and the next case starts with a new one.
        PressBack();
        ASSERT_TRUE(StepUntil([this] { return !Object(ShopWindowView::kObjectName); }));
    }
}

TEST_F(ShopWindowTest, TheFirstFuelOfferIsThePackWhenFullElseTheRefillGauge) {
    // Adding a whole maximum fills the tank whatever it held before.
    GameEnergyLogic::AddFuel(GameEnergyLogic::instance().energyConfig().maximum);
    OpenWindow(false);
    EXPECT_TRUE(Shown("fuel_1/1"));
    EXPECT_FALSE(Shown("fuelIndicatorIcon"));
    TapShown("shopwindow_close");
    ASSERT_TRUE(StepUntil([this] { return !Object(ShopWindowView::kObjectName); }));

    // A tank emptied by starts: the gauge and the clock in the first offer's place.
    while (GameEnergyLogic::isEnergyFull() || GameEnergyLogic::isEnoughForRace()) {
        // Each successful call uses up the fuel of one start. The break ends the loop if a start
        // is refused while its condition still holds, which would otherwise repeat forever.
        if (!GameEnergyLogic::GetFuelForRace()) break;
    }
    // The second half means something only with a tank below full, so the test stops here if
    // emptying it failed.
    ASSERT_FALSE(GameEnergyLogic::isEnergyFull());
    OpenWindow(false);
    Step(3);
    EXPECT_FALSE(Shown("fuel_1/1"));
    EXPECT_TRUE(Shown("fuelIndicatorIcon"));
    EXPECT_TRUE(Shown("fuelTimer"));
    EXPECT_EQ(TextOf("fuelTimer"), GameEnergyLogic::NextFuelTimer());
}

TEST_F(ShopWindowTest, BackClosesTheWindowOverTheGarageAndTheGarageKeepsTheRubies) {
    Progress::shop().currency = 5;
    // With only pack 1 open the claim pays 100, which makes 5 + 100 = 105 below.
    OpenPack(1);
    Open();
    TapShown("shop_add_rubies");
    ASSERT_TRUE(StepUntil([this] { return Shown("mainPanel"); }));
    TapShown("coins_1/1");
    PressBack();
    ASSERT_TRUE(StepUntil([this] { return !Object(ShopWindowView::kObjectName); }));
    EXPECT_TRUE(IsOpen()) << "Back closed the window, not the garage";
    // The garage was open before the claim, so its model has to pick up the new balance while it
    // stands under the window.
    EXPECT_EQ(Model().Coins(), 105) << "the garage took the rubies the window gave";
    Step();
    EXPECT_EQ(TextOf("coins"), "105");
}

TEST_F(ShopWindowTest, OverTheGalleryTheWindowHoldsTheSwipesUntilItCloses) {
    RegisterSocialTemplates(eng_.GetTemplates());
    EndlessLevelInfo::Register(eng_.GetTemplates());
    RegisterCoreScenes(eng_.Scenes());
    RegisterMetaScenes(eng_.Scenes());
    RegisterGalleryScenes(eng_.Scenes());
    // This flag marks a daily bonus as due. It is cleared before the gallery loads, so that the
    // visit starts with none waiting.
    Progress::shop().NeedForDB = false;
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    eng_.Scenes().Load(kGalleryScene);
    Step(3);
    const auto* view = eng_.FindObjectOfType<LevelGalleryCanvasView>();
    ASSERT_NE(view, nullptr);
    // One finger goes 400 to the left in four moves with a frame after each, so the game sees a
    // drag and not a jump. The same gesture is used under the window and after it, which leaves
    // the window as the only difference.
    const auto drag = [this] {
        const engine::Vec2 from{640.0f, 150.0f};
        engine::Input::FingerDown(0, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::FingerMove(0, from + engine::Vec2{-100.0f * static_cast<float>(i), 0.0f});
            Step();
        }
        engine::Input::FingerUp(0, from + engine::Vec2{-400.0f, 0.0f});
        Step();
    };
    const int pack = view->activePack;
    TapShown("btn_more_fuel");
    ASSERT_TRUE(StepUntil([this] { return Shown("getFuelContent"); }));
    drag();
    EXPECT_EQ(view->activePack, pack) << "the window takes the swipe";
    TapShown("shopwindow_close");
    ASSERT_TRUE(StepUntil([this] { return !Object(ShopWindowView::kObjectName); }));
    // The window leaves no inner state behind; the swipe that follows shows that the gallery has
    // its input back.
    EXPECT_TRUE(Game::instance().innerStates.empty());
    drag();
    // A drag to the left leads to the next pack, hence plus one.
    EXPECT_EQ(view->activePack, pack + 1) << "closed, the gallery swipes again";
}

class SubscribeTest : public WindowStandTest {
protected:
    // Shared with the recording browser, which is handed over to the platform in SetUp, so the
    // test can still read the opened pages.
    std::shared_ptr<std::vector<std::string>> opened_ = std::make_shared<std::vector<std::string>>();
    // Installed while the fixture is being constructed, so it already records before SetUp begins.
    std::shared_ptr<services::test::RecordingAnalytics::Log> analytics_ =
        services::test::RecordingAnalytics::Install();

    void SetUp() override {
        WindowStandTest::SetUp();
        engine::platform::SetBrowser(std::make_unique<services::test::RecordingBrowser>(opened_));
        // The networks start as not followed and the balance at 0 before the panel is created, so
        // the balance later equals the sum of the prizes paid.
        Progress::settings().SubsYouTube = false;
        Progress::settings().SubsFaceBook = false;
        Progress::settings().SubsInstagram = false;
        Progress::shop().currency = 0;
        eng_.GetTemplates().Instantiate(SubscribeController::kTemplate, nullptr, true);
        Step();
        TapShown("btnFollow");
        ASSERT_TRUE(Shown("SubscribePanel"));
    }
    void TearDown() override {
        // Takes the recording browser out before the base fixture is torn down, so it does not
        // stay installed for later tests.
        engine::platform::SetBrowser(nullptr);
        GarageTest::TearDown();
    }
    bool CheckShown(const std::string& button) const { return ActiveNamed(button + "/check") != nullptr; }
};

TEST_F(SubscribeTest, AQuickDoubleTapPaysOnceAndEveryTapOpensThePage) {
    const SubscribeSettings settings = SubscribeSettings::Load();
    // With a prize of 0 the check for a single payment would pass even if nothing were paid.
    ASSERT_GT(settings.youTubePrize, 0);
    // From here the game's time stands still, so a check mark timed by it would never appear.
    engine::Time::SetTimeScale(0.0f);
    TapShown("btnYouTube");
    TapShown("btnYouTube");
    EXPECT_EQ(Progress::shop().currency, settings.youTubePrize);
    EXPECT_TRUE(Progress::settings().SubsYouTube);
    EXPECT_EQ(StoredShop().currency, settings.youTubePrize) << "the prize is saved at once";
    // The page is recorded twice while the prize is paid once: the second tap still opens the
    // page, and only the payment is held back.
    EXPECT_EQ(*opened_, (std::vector<std::string>{settings.youTubePage, settings.youTubePage}));
    ASSERT_EQ(analytics_->events.size(), 2u);
    EXPECT_EQ(analytics_->events[0].name, "subscribed");
    EXPECT_EQ(analytics_->events[0].parameters.at("subscribed"), "youtube");
    EXPECT_NE(settings.youTubePage.find(".invalid/"), std::string::npos);

    // The check mark 1.5 real seconds after the tap, with the game's time stopped.
    EXPECT_FALSE(CheckShown("btnYouTube"));
    // The two waits enclose the delay: at 60 frames a second, 80 frames are about 1.33 seconds and
    // 100 are about 1.67, on either side of 1.5.
    Step(80);
    EXPECT_FALSE(CheckShown("btnYouTube"));
    Step(20);
    EXPECT_TRUE(CheckShown("btnYouTube"));
    EXPECT_FALSE(CheckShown("btnFaceBook"));

    // The other networks pay their own prizes once each.
    TapShown("btnInstagram");
    TapShown("btnFaceBook");
    // The second Instagram tap comes after one on another network, so each network must remember
    // its own payment; remembering just the last button pressed would pay again here.
    TapShown("btnInstagram");
    EXPECT_EQ(Progress::shop().currency,
              settings.youTubePrize + settings.faceBookPrize + settings.instagramPrize);
    TapShown("btnCloseFollow");
    EXPECT_FALSE(Shown("SubscribePanel"));
}

/// Every label of the window and of the follow panel fits in every shipped language, with the
/// longest texts they are given: a cooldown of hours, a four-digit price and prize.
using WindowLabelsTest = InEachLanguage<WindowStandTest>;

TEST_P(WindowLabelsTest, EveryLabelAndEveryTextItIsGivenFits) {
    // The language is changed before the window opens, so its labels are filled with texts in the
    // language under test.
    ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage(GetParam()));
    Progress::gameEnergy().isInfinite = false;
    RaceShopHooks::ShowBuyCanvasWindow(true);
    ASSERT_TRUE(StepUntil([this] { return Shown("mainPanel"); }));
    // The result must be 0 for the window as it first stands; the longer texts are then tried one
    // by one.
    EXPECT_EQ(LabelCheck::CheckAll(true), 0);
    // 23 hours, 59 minutes and 59 seconds, the longest countdown that stays under a day.
    ExpectFits("coins_1/1", VideoRewards::Countdown(23 * 3600 + 59 * 60 + 59));
    // The highest amount of free rubies, paid when pack 4 is open.
    ExpectFits("coins_1/amount", "+350");
    // The fuel offers are checked only after their tab has been opened.
    TapShown("tab_fuel");
    ExpectFits("fuel_4/4", "20000");
    ExpectFits("fuel_2/2", VideoRewards::Countdown(PriceConfig::instance().currency.timeForFuel));
    ExpectFits("coins", "999999");
    ExpectFits("fuelCount", "9999");
    eng_.GetTemplates().Instantiate(SubscribeController::kTemplate, nullptr, true);
    Step();
    TapShown("btnFollow");
    // Repeated because the follow panel's labels were not on screen at the first check.
    EXPECT_EQ(LabelCheck::CheckAll(true), 0);
}

// Runs the test once for each entry of kLanguages, with the language as part of its name.
INSTANTIATE_TEST_SUITE_P(Languages, WindowLabelsTest, ::testing::ValuesIn(kLanguages), LanguageTestName);

}  // namespace
}  // namespace garage::test
