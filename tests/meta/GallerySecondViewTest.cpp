// The level gallery's second view and its first-visit tutorial: the rules as tables (the pulse,
// the tutorial's rule, the choice of view, swipes, a pack's name, the lamp), then the view played
// headless: the chain that fades once, the badges, swipes, taps on open and closed icons, a start,
// the coins-and-fuel request and the tutorial's steps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GalleryFixture.hpp"
#include "core/audio/Audio.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/ClickSound.hpp"
#include "engine/Localization.hpp"
#include "engine/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "meta/LevelGalleryModel.hpp"
#include "meta/SecondGalleryRules.hpp"
#include "meta/TutorialLevels.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "meta/menu/MenuLogic.hpp"
#include "race/FakeDoors.hpp"
#include "services/ServiceFakes.hpp"

namespace gallery::test {
namespace {

using second_gallery::Pulse;

// --- rules ---------------------------------------------------------------------------------------

TEST(SecondGalleryRules, PulseRisesToItsTopFallsAndRisesOnceMore) {
    // The loop keeps each factor for which Step returned true. The step that ends the pulse
    // returns false and is not recorded.
    Pulse p;
    std::vector<float> factors;
    while (p.Step()) factors.push_back(p.factor);
    // Peaks at exactly 1.2, twice; back to 1 between them; never beyond either bound.
    int peaks = 0;
    int bottoms = 0;
    for (float f : factors) {
        EXPECT_GE(f, 0.98f);
        EXPECT_LE(f, 1.2f);
        // The exact comparison works because the steps are clamped to the bounds and not merely
        // brought near them.
        peaks += f == Pulse::kPulseTop;
        bottoms += f == 1.0f;
    }
    EXPECT_EQ(peaks, 2);
    EXPECT_EQ(bottoms, 1);
    // 14 frames up (13 steps of 0.015 and one clamped), 14 down to the bottom, twice.
    EXPECT_EQ(factors.size(), 14u + 14u + 14u + 13u);
    // Thirteen steps of 0.015 reach 1.195 and the fourteenth is clamped to 1.2, which is index 13.
    // The way down mirrors it and reaches 1 at index 27. The last descent ends the pulse on its
    // fourteenth step, so the final value recorded is 1.005 and 1 is counted only once.
    EXPECT_FLOAT_EQ(factors[13], 1.2f);
    EXPECT_FLOAT_EQ(factors[27], 1.0f);
    EXPECT_NEAR(factors.back(), 1.005f, 1e-3f);
    EXPECT_FALSE(p.Step()) << "an ended pulse stays ended";
}

TEST(SecondGalleryRules, ViewChoiceTable) {
    struct Case {
        int setting;
        std::optional<int> pref;
        int view;
    };
    // A preference of 1 or 2 wins over the setting. Any other preference is passed over for the
    // setting, and a setting outside the two views falls back to view 1.
    const Case cases[] = {{1, std::nullopt, 1},
                          {2, std::nullopt, 2},
                          {7, std::nullopt, 1},
                          {1, 2, 2},
                          {2, 1, 1},
                          {2, 0, 2},
                          {1, 9, 1},
                          {0, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(second_gallery::ChooseView(c.setting, c.pref), c.view);
}

TEST(SecondGalleryRules, SwipesOfATwentiethDoNothing) {
    struct Case {
        float from, to;
        int pack, step;
    };
    // A 1280 wide screen: a twentieth is 64 pixels.
    const Case cases[] = {{700, 636, 1, 0}, {636, 700, 2, 0}, {700, 635, 1, 1}, {635, 700, 2, -1},
                          {900, 100, 4, 0}, {100, 900, 1, 0}, {900, 100, 3, 1}, {100, 900, 4, -1}};
    // A finger moving left shows the next pack (+1), moving right the one before (-1). Exactly 64
    // pixels is still nothing and 65 is a swipe. At pack 4 there is no next and at pack 1 none
    // before, so even 800 pixels give 0 there.
    for (const Case& c : cases)
        EXPECT_EQ(second_gallery::SwipeStep(c.from, c.to, 1280.0f, c.pack), c.step)
            << c.from << " to " << c.to;
}

TEST(SecondGalleryRules, PackFromNameTable) {
    EXPECT_EQ(second_gallery::PackFromName("1"), 1);
    EXPECT_EQ(second_gallery::PackFromName("4"), 4);
    // The whole name has to be a number from 1 to 4. Leading blanks, trailing letters and a number
    // too large for an int all give no pack, not a part of the number.
    for (const char* bad : {"", "0", "5", "-1", "pack1", "1a", " 2", "99999999999"})
        EXPECT_EQ(second_gallery::PackFromName(bad), std::nullopt) << "'" << bad << "'";
}

TEST(SecondGalleryRules, LampSwingsBetweenItsEndsWithoutChatter) {
    float angle = 0.0f;
    bool left = true;
    float lo = 0.0f;
    float hi = 0.0f;
    int flips = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool was = left;
        // The step changes the direction through its second argument, so the value kept from
        // before the call shows whether the lamp has just turned.
        angle = second_gallery::SwingStep(angle, left);
        flips += was != left;
        lo = std::min(lo, angle);
        hi = std::max(hi, angle);
    }
    EXPECT_NEAR(hi, 5.1f, 0.05f);
    EXPECT_NEAR(lo, -5.1f, 0.05f);
    // 2000 steps of 0.1 degree over a swing of about 10.2: about 19 ends, each turned once.
    EXPECT_GE(flips, 18);
    // The upper bound is what catches chatter: a lamp turning again right after reaching an end
    // would flip many more times over the same 2000 steps.
    EXPECT_LE(flips, 21);
}

// --- the view, headless --------------------------------------------------------------------------

class SecondViewTest : public GalleryTest {
protected:
    // Each test begins in the pack view. The developer flag is static, so it is cleared both here
    // and in TearDown, and a test that sets it cannot affect the next one.
    void SetUp() override {
        GalleryTest::SetUp();
        engine::PlayerPrefs::SetInt(second_gallery::kViewPreference, second_gallery::kPackView);
        MenuDebugTools::requested = false;
    }
    void TearDown() override {
        MenuDebugTools::requested = false;
        GalleryTest::TearDown();
    }
    // Opens the gallery afresh, which also makes it read whatever records and preferences a test
    // has just set. The assertion ends only this helper when it fails, not the test that called
    // it.
    void OpenPacks() {
        eng_.Scenes().Load("Levels");
        Step(2);
        ASSERT_NE(Model(), nullptr) << "the second view did not open";
    }
    LevelGalleryModel* Model() const { return eng_.FindObjectOfType<LevelGalleryModel>(); }
    LevelGalleryView* PackView() const { return eng_.FindObjectOfType<LevelGalleryView>(); }
    // The icon is dereferenced unchecked, so the pack view must be open and must hold an icon with
    // that pack and level.
    LevelIconCheck& Icon(int pack, int level) const {
        return *Object("icon_" + std::to_string(pack) + "_" + std::to_string(level))
                    ->GetComponent<LevelIconCheck>();
    }
    float PanelX() const { return PackView()->scrollPanel->anchoredPosition.x; }
    float CarAlpha() const { return Object("carIcon")->GetComponent<engine::CanvasGroup>()->alpha; }
    // A step after each touch event lets the gallery see the press, the move and the release in
    // separate frames. The height stays the same, so only the horizontal way counts.
    void Swipe(float from, float to) {
        engine::Input::FingerDown(0, {from, 400.0f});
        Step();
        engine::Input::FingerMove(0, {to, 400.0f});
        Step();
        engine::Input::FingerUp(0, {to, 400.0f});
        Step();
    }
    /// Until the car icon's move has ended.
    void SettleCar() {
        // Both conditions are needed, since the icon may still be fading in when the move is over.
        // The limit of 200 steps keeps a car that never lands from hanging the run; the tests
        // check the outcome themselves.
        for (int i = 0; i < 200 && (Model()->isTeleporting() || CarAlpha() < 1.0f); ++i) Step();
        Step(2);  // the callbacks run one end of frame after the car has landed
    }
};

TEST_F(SecondViewTest, NeedTutorialTable) {
    struct Case {
        int pack, level, pref;
        bool need;
    };
    // The tutorial is due only on 1-1 and only while the preference is 0. Any other stored value,
    // such as 2, counts as already seen.
    const Case cases[] = {
        {1, 1, 0, true},  {1, 1, 1, false}, {1, 2, 0, false},
        {2, 1, 0, false}, {4, 9, 0, false}, {1, 1, 2, false},
    };
    for (const Case& c : cases) {
        Progress::levels().active_pack = static_cast<Progress::byte>(c.pack);
        Progress::levels().active_level = static_cast<Progress::byte>(c.level);
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, c.pref);
        EXPECT_EQ(TutorialLevels::needTutorial(), c.need) << c.pack << "-" << c.level << " pref " << c.pref;
        EXPECT_EQ(LevelGalleryTutorial::needTutorial(), c.need) << "the two galleries share the rule";
    }
}

TEST_F(SecondViewTest, TheSettingOrThePreferenceChoosesTheView) {
    // SetUp has chosen the pack view, so the strip is asked for explicitly first. The changed
    // preference takes effect at the next opening.
    engine::PlayerPrefs::SetInt(second_gallery::kViewPreference, second_gallery::kStripView);
    Open();
    EXPECT_EQ(Model(), nullptr);
    engine::PlayerPrefs::SetInt(second_gallery::kViewPreference, second_gallery::kPackView);
    OpenPacks();
    EXPECT_EQ(View(), nullptr) << "the live strip is not built beside it";
}

TEST_F(SecondViewTest, AChainFadesOnceWhenItsLevelHasOpened) {
    OpenLevels(1, 2);
    // Both levels are open, but only 1-1 is marked as having lost its chain. That mark alone makes
    // 1-2 fade and 1-1 not.
    Progress::levels().Pack(1).Level(1).lgChainDropped = true;
    Progress::levels().Pack(1).Level(2).tickets = "a|b";
    Activate(1, 1);
    OpenPacks();
    EXPECT_FALSE(Icon(1, 1).ChainFading());
    EXPECT_EQ(Icon(1, 1).chainSprite->alpha, 0.0f) << "an open level seen before shows no chain";
    EXPECT_TRUE(Icon(1, 2).ChainFading());
    // The mark is written when the fade starts, not when it ends, so a player who leaves halfway
    // does not see it again.
    EXPECT_TRUE(Progress::levels().Pack(1).Level(2).lgChainDropped) << "saved as dropped at once";
    ASSERT_NE(Icon(1, 2).ticketsObject.Get(), nullptr);
    EXPECT_EQ(Icon(1, 2).ticketsObject->Name(), "tickets_2") << "two boxes, the two-box badge";
    EXPECT_EQ(Icon(1, 3).ticketsObject.Get(), nullptr);
    EXPECT_FLOAT_EQ(Icon(1, 3).spriteLight->color.a, second_gallery::kDimAlpha)
        << "a closed icon's light is off";
    Step(30);
    EXPECT_FALSE(Icon(1, 2).ChainFading());
    // The fade may stop slightly below zero, so this check allows it. An icon drawn open from the
    // start has exactly 0, as the next visit shows.
    EXPECT_LE(Icon(1, 2).chainSprite->alpha, 0.0f);
    // The next visit draws it open at once.
    OpenPacks();
    EXPECT_FALSE(Icon(1, 2).ChainFading());
    EXPECT_EQ(Icon(1, 2).chainSprite->alpha, 0.0f);
}

TEST_F(SecondViewTest, FreshRecordsOpenPackOneAndItsFirstLevel) {
    // With the tutorial marked as seen, the gallery places the car itself. On a first visit it
    // leaves that to the tutorial and the car stays invisible.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    OpenPacks();
    // Nothing was opened beforehand, so it is the gallery that writes the first pack and level
    // into the fresh record.
    EXPECT_TRUE(Progress::levels().Pack(1).isOpen);
    EXPECT_TRUE(Progress::levels().Pack(1).Level(1).isOpen);
    EXPECT_EQ(Game::currentState(), State::Levels);
    SettleCar();
    EXPECT_FLOAT_EQ(CarAlpha(), 1.0f) << "the car icon lands on 1-1";
    EXPECT_TRUE(Icon(1, 1).Swinging());
}

TEST_F(SecondViewTest, SwipesLongerThanATwentiethShowOnePack) {
    OpenPacks();
    SettleCar();
    const float step = PackView()->PackStep();
    Swipe(700.0f, 636.0f);  // exactly a twentieth of 1280
    EXPECT_EQ(Model()->activePack, 1);
    Swipe(700.0f, 100.0f);
    EXPECT_EQ(Model()->activePack, 2) << "one press scrolls one pack however far it goes";
    // Showing pack 2 means that the panel stands one pack's width to the left.
    EXPECT_FLOAT_EQ(PanelX(), -step);
    Swipe(100.0f, 700.0f);
    // The first swipe back returns to pack 1. The second has nowhere to go and must leave the
    // number alone.
    Swipe(100.0f, 700.0f);
    EXPECT_EQ(Model()->activePack, 1) << "none before pack 1";
    // Nothing while the overlay of the coins-and-fuel window stands, nor while the garage is open.
    PackView()->SetTransperent(true);
    Swipe(700.0f, 100.0f);
    EXPECT_EQ(Model()->activePack, 1);
    PackView()->SetTransperent(false);
    {
        // The fake lives only inside these braces, so the garage counts as open for this one swipe
        // and the buttons after it work again.
        race::test::FakeShop garage;
        garage.open = [] { return true; };
        Swipe(700.0f, 100.0f);
        EXPECT_EQ(Model()->activePack, 1);
    }
    Tap("btn_right");
    EXPECT_EQ(Model()->activePack, 2);
    Tap("btn_back");
    EXPECT_EQ(Loads(Game::kPreloaderScene), 1) << "the back button leaves for the menu";
    EXPECT_EQ(Progress::levels().active_level, 1) << "and keeps the level the car stands on";
}

TEST_F(SecondViewTest, ItsButtonsGiveTheSecondKitsPressFeedbackAndClick) {
    OpenPacks();
    SettleCar();
    for (const char* name : {"icon_1_1", "btn_back", "coins", "btn_garage", "btn_left", "btn_right"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Object(name), nullptr);
        EXPECT_NE(Object(name)->GetComponent<ButtonClickEvent>(), nullptr);
        EXPECT_EQ(Object(name)->GetComponent<ButtonPressTween>(), nullptr);
    }
    // The point is taken before the press, because the button shrinks while held. The release uses
    // the same point and so counts as a click on it.
    const engine::Vec2 arrow = CentreOf("btn_right");
    engine::Input::FingerDown(0, arrow);
    // Six steps of holding bring the button to 0.95 of its size, still without a sound: the click
    // belongs to the release.
    Step(6);
    EXPECT_FLOAT_EQ(Object("btn_right")->GetTransform().LocalScale().x, 0.95f);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    engine::Input::FingerUp(0, arrow);
    Step();
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
}

TEST_F(SecondViewTest, AClosedIconRefusesAndAnOpenOneStartsThroughThePreloader) {
    OpenLevels(1, 3);
    Activate(1, 1);
    OpenPacks();
    SettleCar();
    Tap("icon_1_5");
    // Sixty steps give a move or a charge that was wrongly begun time to show. Level 5 is closed,
    // so neither may happen.
    Step(60);
    EXPECT_FALSE(Model()->isTeleporting());
    EXPECT_EQ(Progress::gameEnergy().energy, 50);
    // A tap on an open icon first sends the car there and starts the level only after it has
    // landed, so the active level is checked before the load.
    Tap("icon_1_3");
    EXPECT_TRUE(Model()->isTeleporting());
    Tap("icon_1_2");  // another open icon while the car moves: nothing
    SettleCar();
    EXPECT_EQ(Progress::levels().active_level, 3);
    EXPECT_TRUE(Icon(1, 3).Swinging());
    EXPECT_FALSE(Icon(1, 1).Swinging()) << "the lamp the car left stops";
    Step(90);
    EXPECT_EQ(Loads(Game::kPreloaderScene), 1);
    // 50 - 5 = 45: neither the closed icon nor the one tapped during the move has cost anything.
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45) << "one start's fuel, once";
}

TEST_F(SecondViewTest, ShortFuelAsksForTheWindowAndTheOverlayAlwaysClears) {
    // Two fuel is less than the 5 of a start, so the tap leads to the request and not to the
    // preloader.
    SetFuel(2);
    OpenPacks();
    SettleCar();
    Tap("icon_1_1");
    EXPECT_TRUE(Shown("TransperentLoader"));
    EXPECT_EQ(Loads(Game::kPreloaderScene), 0);
    // The stand-in (the no-video panel) is the window here: the overlay stays while it stands.
    Step(80);
    EXPECT_TRUE(Shown("TransperentLoader"));
    // Clearing the flag stands for the player closing the panel. The overlay has to notice this by
    // itself, as nothing else tells it here.
    NoVideoAvailable::IsActive = false;
    Step(2);
    EXPECT_FALSE(Shown("TransperentLoader")) << "the window closed: the overlay goes and swipes come back";
    // A window that never calls back nor comes.
    race::test::FakeShop silentWindow;
    Tap("fuel");
    EXPECT_TRUE(Shown("TransperentLoader"));
    Step(80);
    EXPECT_FALSE(Shown("TransperentLoader"));
}

TEST_F(SecondViewTest, APackObjectNotNamedByANumberIsLoggedNotACrash) {
    OpenPacks();
    std::vector<std::string> errors;
    // The listener holds the list by reference, so it is removed before the list goes out of
    // scope. Other log types are ignored, which lets the count below mean errors alone.
    const auto id = engine::Debug::OnLog().Add([&](const std::string& text, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    // The icon takes its pack from its parent's name, so a parent that is not named by a number
    // leaves it without one.
    engine::SceneObject& parent = engine::CreateObject("abc", &PackView()->scrollPanel->GetTransform());
    engine::SceneObject& o = engine::CreateObject("stray", &parent.GetTransform());
    LevelIconCheck& icon = o.AddComponent<LevelIconCheck>();
    engine::Debug::OnLog().Remove(id);
    EXPECT_EQ(icon._pack, 0);
    ASSERT_EQ(errors.size(), 1u);
    // An icon with pack 0 belongs to no level. The click and the step after it have no expectation
    // of their own: getting past them is the test.
    icon.OnClick();
    Step();
}

TEST_F(SecondViewTest, DeveloperKeysOnlyInADevelopersRun) {
    OpenPacks();
    PressKey(engine::Key::Num3);
    // The tools may already be enabled for this run without the test's request. The check for
    // ignored keys only applies when they are not.
    if (!MenuDebugTools::Enabled()) {
        EXPECT_EQ(Model()->activePack, 1) << "a player's game ignores the keys";
    }
    MenuDebugTools::requested = true;
    // The view is not reopened after the flag changes, so the keys must ask for permission at each
    // press.
    PressKey(engine::Key::Num3);
    EXPECT_EQ(Model()->activePack, 3);
}

TEST_F(SecondViewTest, TheFirstVisitTutorialHighlightsAndMovesTheCarOntoTheFirstLevel) {
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 0);
    OpenPacks();
    Step(60);
    EXPECT_FLOAT_EQ(CarAlpha(), 0.0f) << "the gallery leaves the first move to the tutorial";
    EXPECT_TRUE(Shown("clickHolder"));
    EXPECT_TRUE(Shown("transperent"));
    Swipe(700.0f, 100.0f);
    EXPECT_EQ(Model()->activePack, 1) << "no swipes under the tutorial's darkening";
    Tap("clickHolder");
    // The visit is recorded as soon as the holder is tapped, before the steps have played, so a
    // player who leaves midway does not get the tutorial again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelGalleryTutorial::kPreference), 1);
    auto* tutorial = eng_.FindObjectOfType<TutorialLevels>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(Shown("caption_1"));
    // The scaling starts some time after the tap, so the test waits first for its start and then
    // for its end. Waiting for the end alone would pass at once, before anything had moved. Both
    // waits are capped at 200 steps.
    for (int i = 0; i < 200 && !tutorial->scaling; ++i) Step();
    EXPECT_TRUE(tutorial->scaling);
    for (int i = 0; i < 200 && tutorial->scaling; ++i) Step();
    Step(2);
    EXPECT_TRUE(Shown("caption_2"));
    // The icon has to be raised to the tutorial's depth to stand out from the darkening.
    EXPECT_GE(Object("icon_1_1")->GetComponent<engine::Image>()->depth, second_gallery::kTutorialDepth);
    SettleCar();
    EXPECT_FLOAT_EQ(CarAlpha(), 1.0f);
    EXPECT_FALSE(Icon(1, 1).Swinging()) << "the tutorial's move starts no swing";
    // The hand is called for directly, so the test does not depend on when the tutorial would show
    // it.
    tutorial->ScaleHand();
    EXPECT_TRUE(Shown("hand"));
    Tap("icon_1_1");
    Step(90);
    EXPECT_EQ(Loads(Game::kPreloaderScene), 1) << "the first level starts from its icon";
}

TEST_F(SecondViewTest, EveryLabelFitsInEveryLanguage) {
    // The first visit's tutorial is built too; its hidden captions are measured with the rest.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 0);
    engine::LanguageManager::Reset();
    // An empty list leaves the device with no language of its own, so the machine that runs the
    // test cannot influence the result. The last line takes this override away again.
    engine::LanguageManager::SetDeviceLocales(std::vector<std::string>{});
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage(code));
        // The gallery is opened anew for each language so that its labels are built with that
        // language's texts.
        OpenPacks();
        // The log is captured before the check runs, so the lines it writes about misfits can be
        // shown with the failure.
        const services::test::LogLines log;
        const int misfits = LabelCheck::CheckAll(true);
        std::string lines;
        for (const std::string& l : log.Lines()) lines += l + "\n";
        EXPECT_EQ(misfits, 0) << lines;
    }
    engine::LanguageManager::Reset();
    engine::LanguageManager::SetDeviceLocales(std::nullopt);
}

}  // namespace
}  // namespace gallery::test
