// The main menu and the comics intro, played headless as a player would: the hidden debug taps,
// the reset with its confirmation, where Play leads, the games-service sign-in mark, the settings
// window under the Back key, and the comics' schedule on the real clock.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "MetaFixture.hpp"
#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "core/ui/ClickSound.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "meta/comics/ComicsController.hpp"
#include "meta/menu/MenuLogic.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "services/consent/GDPR_Controller.hpp"
#include "services/debug/DebugFacade.hpp"
#include "services/debug/GameCheats.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/PlayerPicture.hpp"

namespace meta::test {
namespace {

using engine::PlayerPrefs;

// Drives the real menu and comics scenes frame by frame: each test prepares progress or stored
// preferences, loads a scene, taps named objects and reads back the scene, the progress and the
// log. Several facts under test live in statics that outlive a scene, so SetUp puts them in a
// known state before a menu is loaded. Preferences have to be written before loading, which is why
// OpenMenuWith runs its callback first. Where saving matters, a test alters the value in memory or
// reloads all fields from the store, so that a value held merely in memory cannot pass. ComicsTest
// builds on the same setup.
class MenuTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        MenuLogic::isGCConectionFirst = true;
        MenuDebugTools::requested = false;
        // The base SetUp has already registered the meta scenes, but the core registration that
        // follows brings its own "Menu". The meta scenes are therefore registered a second time,
        // and the order of these calls decides which menu the tests load.
        RegisterCoreScenes(eng_.Scenes());
        RegisterMetaScenes(eng_.Scenes());  // its "Menu" replaces the plain one
        RegisterGalleryScenes(eng_.Scenes());
    }
    void TearDown() override {
        // These statics would carry over into whatever test runs next in the process, so they are
        // put back before the base fixture takes the engine down.
        MenuDebugTools::requested = false;
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        MetaTest::TearDown();
    }
    void OpenMenu() {
        Load("Menu");
        Step(2);
    }
    // Looks the canvas up on each call, so it finds the current one after a reload. It
    // dereferences the result unchecked: a menu has to be loaded first.
    MenuViewCanvas& View() { return *eng_.FindObjectOfType<MenuViewCanvas>(); }
    std::string Active() { return eng_.Scenes().ActiveName(); }
    /// Loads the menu from a store that holds `prefs` first.
    void OpenMenuWith(const std::function<void()>& prefs) {
        prefs();
        OpenMenu();
    }
};

// The cases bracket the threshold from both sides. The count keeps falling past it, so 16 taps
// leave it one lower than 15 do, yet there is still a single GameCheats. It falls in a player's
// build too, where nothing opens.
TEST_F(MenuTest, TheHiddenEntryOpensOnTheFifteenthTapOfADeveloperBuildOnly) {
    struct Case {
        const char* name;
        bool developer;
        int taps;
        bool opened;
    };
    const Case cases[] = {
        {"14 taps do nothing", true, 14, false},
        {"the 15th opens the entry", true, 15, true},
        {"the 16th opens nothing more", true, 16, true},
        {"a player's build ignores the taps", false, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDebugTools::requested = c.developer;
        OpenMenu();
        Tap("btnSettings");
        Step(30);
        ASSERT_TRUE(Shown("background"));
        // The corner lies under the window's shade: the taps reach it once the window is closed.
        Tap("btnCloseSettings");
        Step(30);
        for (int i = 0; i < c.taps; ++i) Tap("btnCheat");
        EXPECT_EQ(View().tapsToDebug, MenuLogic::kTapsToDebug - c.taps);
        EXPECT_EQ(eng_.FindObjectsOfType<GameCheats>().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(Object(Varnolt::DebugModule::DebugFacade::kObjectName) != nullptr, c.opened);
        EXPECT_FALSE(Shown("background"));
        // The next case counts GameCheats afresh and the last one expects none, so an opened entry
        // must not linger. The frame after this lets the destruction finish.
        if (auto* panel = Object(Varnolt::DebugModule::DebugFacade::kObjectName)) engine::Destroy(*panel);
        Step();
    }
}

// Starts from values that differ from the defaults, so each later check can tell a reset from an
// untouched field. The No branch runs first and must leave the 5000 rubies alone; then the
// question is asked again and answered with Yes.
TEST_F(MenuTest, ResetAsksFirstThenEmptiesProgressAndKeepsTheSoundDefaults) {
    OpenMenuWith([] {
        Progress::shop().currency = 5000;
        Progress::levels().Pack(1).Level(2).isOpen = true;
        Progress::settings().isMusic = false;
        Progress::settings().showComics = false;
        Progress::Save();
        PlayerPrefs::SetString(LocalizationManager::kKeyForSaving, "de-DE");
        PlayerPrefs::SetInt("TutorialLevels", 1);
    });
    EXPECT_TRUE(View().toggleMusic.Get()->IsOn()) << "music off shows as a muted switch";
    Tap("btnSettings");
    Step(30);
    Tap("btnResetGame");
    EXPECT_TRUE(Shown("btnResetGameYes"));
    EXPECT_TRUE(Shown("btnResetGameNo"));
    EXPECT_FALSE(Shown("btnResetGame"));
    Tap("btnResetGameNo");
    EXPECT_TRUE(Shown("btnResetGame"));
    EXPECT_FALSE(Shown("btnResetGameYes"));
    EXPECT_EQ(Progress::shop().currency, 5000) << "No keeps everything";

    Tap("btnResetGame");
    Tap("btnResetGameYes");
    // The reset loads the menu anew, which takes frames; from here on View() finds the new canvas,
    // and its music switch must show the restored default.
    Step(3);
    EXPECT_EQ(Active(), "Menu") << "the menu is loaded again";
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialLevels")) << "the store was emptied";
    EXPECT_EQ(Progress::shop().currency, Progress::Shop{}.currency);
    EXPECT_FALSE(Progress::levels().Pack(1).Level(2).isOpen);
    EXPECT_TRUE(Progress::settings().isMusic);
    EXPECT_TRUE(Progress::settings().isSound);
    EXPECT_TRUE(Progress::settings().showComics);
    EXPECT_TRUE(Progress::shop().PreSplash) << "the privacy notice counts as seen";
    EXPECT_EQ(LocalizationManager::instance().currentlyLanguageCode(), "en-US") << "the default language";
    EXPECT_FALSE(View().toggleMusic.Get()->IsOn());
    // What was written is the reset: read back from the store.
    Progress::LoadAllFields(Progress::instance());
    EXPECT_EQ(Progress::shop().currency, Progress::Shop{}.currency);
    EXPECT_TRUE(Progress::shop().PreSplash);
}

// Both ways out of the menu start from the same button; the flag in the live progress picks one.
// The comics are entered directly, while the gallery is named in nextLev for the preloader to
// bring in.
TEST_F(MenuTest, PlayShowsTheComicsOnceThenTheGallery) {
    struct Case {
        const char* name;
        bool showComics;
        const char* scene;
    };
    const Case cases[] = {
        {"a new player gets the comics, without the preloader", true, "Comics"},
        {"afterwards the gallery, through the preloader", false, "Preloader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::settings().showComics = c.showComics;
        OpenMenu();
        Tap("btnPlay");
        // The transition falls first; a second press meanwhile changes nothing.
        EXPECT_TRUE(Shown("ForMenu"));
        Tap("btnPlay");
        EXPECT_EQ(Active(), "Menu");
        // Stops at the first frame in which the menu is no longer active, so a scene that soon
        // hands over to another, as the preloader does, is still caught. The limit of 60 frames
        // makes a transition that never ends fail the check below instead of hanging.
        for (int i = 0; i < 60 && Active() == "Menu"; ++i) Step();
        EXPECT_EQ(Active(), c.scene);
        if (!c.showComics) {
            EXPECT_EQ(Game::instance().nextLev, MenuRoutes::AfterComics());
        }
    }
    EXPECT_EQ(MenuRoutes::AfterComics(), "Levels");
}

TEST_F(MenuTest, PlayBreathesWhileTheMenuWaitsShrinksUnderTheFingerAndClicks) {
    OpenMenu();
    const engine::Transform& play = Object("btnPlay")->GetTransform();
    float largest = 0.0f;
    // Samples the scale over 90 frames, 1.5 s at 60 frames a second, and keeps the peak, because a
    // single frame could fall anywhere in the pulse. The peak has to lie above 1.02 and no higher
    // than 1.05, with a small allowance for rounding.
    for (int i = 0; i < 90; ++i) {
        Step();
        largest = std::max(largest, play.LocalScale().x);
    }
    EXPECT_GT(largest, 1.02f) << "the idle pulse swells the button";
    EXPECT_LE(largest, 1.05f + 1e-4f);
    // Held, the pulse stops and the button sits at its pressed size; nothing sounds yet.
    const engine::Vec2 centre = CentreOf("btnPlay");
    // Pressed and released by hand instead of through Tap, so the held state can be examined in
    // between. The centre is taken before the press, and the release at the same point completes
    // the click.
    engine::Input::FingerDown(0, centre);
    Step(3);
    EXPECT_FLOAT_EQ(play.LocalScale().x, 0.95f);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    engine::Input::FingerUp(0, centre);
    Step();
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
    EXPECT_TRUE(Shown("ForMenu")) << "the click still starts the way into the game";
}

TEST_F(MenuTest, MoreGamesOpensTheMakersStorePageAndASignInAsksForThePlayersPicture) {
    // Collects log lines from before the menu loads, so the count of zero for the address further
    // down covers the loading as well as the taps.
    services::test::LogLines logs;
    OpenMenu();
    Tap("btnMoreGames");
    EXPECT_EQ(logs.Count("Open URL: https://play.store.invalid/store/apps/dev?id=varnolt"), 1)
        << "recorded, not opened, when headless";
    EXPECT_EQ(Active(), "Menu");

    EXPECT_TRUE(View().profilePic.empty());
    Progress::shop().forFB = false;
    Tap("btnFBLogin");
    EXPECT_EQ(View().profilePic, player_picture::kDefault) << "no games service here: the default picture";
    EXPECT_EQ(logs.Count("Player picture: no games service"), 1);
    EXPECT_EQ(logs.Count("games.brumblemaw.invalid"), 0) << "the address stays out of the log";
    View().fetchProfilePic("");
    EXPECT_EQ(logs.Count("Player picture: no address"), 1);
}

// Only a stored 0 prevents the start; an absent mark, -1 and 1 all allow it. The -2 belongs to the
// table alone and is never written to the preferences.
TEST_F(MenuTest, AStoredSignInMarkOfZeroSkipsTheGamesServiceStart) {
    struct Case {
        const char* name;
        int mark;  // -2: never stored
        bool started;
    };
    const Case cases[] = {
        {"never asked", -2, true},
        {"stored -1", -1, true},
        {"signed in before", 1, true},
        {"declined: 0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three things decide whether the service starts: its own state, the first-visit flag and
        // the stored mark. All are reset for each case, otherwise the first start would block the
        // later ones.
        GameCenter::ResetForTests();
        MenuLogic::isGCConectionFirst = true;
        PlayerPrefs::DeleteAll();
        if (c.mark != -2) PlayerPrefs::SetInt(Game::kGpConnectKey, c.mark);
        OpenMenu();
        EXPECT_EQ(GameCenter::isInited(), c.started);
        // The flag is used up only by an actual start: after a declined sign-in it is still true.
        EXPECT_EQ(MenuLogic::isGCConectionFirst, !c.started);
    }
    // Once per run: a later visit does not start it again.
    GameCenter::ResetForTests();
    OpenMenu();
    EXPECT_FALSE(GameCenter::isInited());
}

// The open window is a single entry in innerStates. Credits and languages swap panels inside it
// and are closed by their own buttons, so one Back at the end takes the whole window away.
TEST_F(MenuTest, TheSettingsWindowFollowsTheBackStack) {
    OpenMenu();
    Tap("btnSettings");
    Step(30);
    ASSERT_TRUE(Shown("background"));
    // An assertion that ends the test, since back() on an empty container in the next check would
    // be undefined.
    ASSERT_EQ(Game::instance().innerStates.size(), 1u);
    EXPECT_EQ(Game::instance().innerStates.back().inner_id, MenuViewCanvas::kSettingsId);
    Tap("btnCredits");
    EXPECT_TRUE(Shown("creditsPanel"));
    EXPECT_FALSE(Shown("settingsPanel"));
    Step(10);
    Tap("btnCloseCredits");
    EXPECT_TRUE(Shown("settingsPanel"));
    Tap("btnLanguage");
    EXPECT_TRUE(Shown("languagePanel"));
    Tap("flag_fr-FR");
    EXPECT_EQ(LocalizationManager::instance().currentlyLanguageCode(), "fr-FR");
    Tap("btnCloseLanguage");
    EXPECT_EQ(View().iconLanguage.Get()->SpriteName(), "fr-FR");
    PressBack();
    Step(30);
    EXPECT_FALSE(Shown("background")) << "Back closes the window";
    EXPECT_TRUE(Game::instance().innerStates.empty());
    EXPECT_EQ(Active(), "Menu") << "and only the window";
}

TEST_F(MenuTest, TheMusicSwitchStoresItsOppositeAtOnce) {
    OpenMenu();
    Tap("btnSettings");
    Step(30);
    Tap("toggleMusic");
    EXPECT_FALSE(Progress::settings().isMusic) << "a switch turned on mutes";
    Tap("toggleSound");
    EXPECT_FALSE(Progress::settings().isSound);
    // Sets the value in memory to the opposite of what should be stored; only a reload from the
    // store can turn it back to false.
    Progress::settings().isMusic = true;
    Progress::LoadAllFields(Progress::instance());
    EXPECT_FALSE(Progress::settings().isMusic) << "stored at once";
}

TEST_F(MenuTest, TheConsentButtonStaysHiddenAndNeverLoadsTheStartUpOverTheMenu) {
    OpenMenu();
    EXPECT_FALSE(Shown("btnGDPR"));
    // Called directly because the hidden button cannot be tapped. The 40 frames give a scene load,
    // if one were started, time to show.
    View().ShowWindow();
    Step(40);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(eng_.FindObjectOfType<GDPR_Controller>(true), nullptr) << "the start-up scene was not loaded";
    EXPECT_EQ(Game::p_currentState, Game::gameState::Menu);
}

// The inset applies at one exact width: 2436 moves the left side to 50 and the right to -50, while
// 2435 and 1280 leave both at 0.
TEST_F(MenuTest, OnlyAScreen2436PixelsWideMovesTheSidesIn) {
    for (const int width : {2436, 2435, 1280}) {
        SCOPED_TRACE(width);
        const std::unique_ptr<engine::Display> screen = engine::Display::CreateHeadless(width, 1125);
        engine::Display::SetCurrent(screen.get());
        engine::SceneObject& o = engine::CreateObject("insets");
        ForIphoneGUI& gui = o.AddComponent<ForIphoneGUI>();
        engine::RectTransform& left = engine::CreateObject("l").AddComponent<engine::RectTransform>();
        engine::RectTransform& right = engine::CreateObject("r").AddComponent<engine::RectTransform>();
        gui.left = engine::Ref<engine::RectTransform>(left);
        gui.right = engine::Ref<engine::RectTransform>(right);
        Frames();
        const float in = width == ForIphoneGUI::kWideScreen ? 50.0f : 0.0f;
        EXPECT_EQ(left.anchoredPosition.x, in);
        EXPECT_EQ(right.anchoredPosition.x, -in);
        // The loop owns the substitute display, so the fixture's own is made current again before
        // the iteration ends and the pointer would dangle.
        engine::Display::SetCurrent(display_.get());
        for (auto* d : {&o, &left.Owner(), &right.Owner()}) engine::Destroy(*d);
        Frames();
    }
}

class ComicsTest : public MenuTest {
protected:
    // A panel counts as appeared as soon as its alpha leaves zero, not once it is fully opaque. An
    // index outside contentList throws through at().
    bool Appeared(int panel) {
        auto* c = eng_.FindObjectOfType<ComicsController>();
        engine::SceneObject* p = c->contentList.at(static_cast<std::size_t>(panel)).Get();
        return p->GetComponentInChildren<engine::CanvasGroup>(true)->alpha > 0.0f;
    }
};

TEST_F(ComicsTest, ThePanelsComeOnTheRealClockAndOnlyTheLastLetsThePlayerGo) {
    Progress::settings().showComics = true;
    Load("Comics");
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Game::p_currentState, Game::gameState::Comics);
    // Appearance moments in seconds, in frames of 1/60 s of real time; game time stands still.
    const int starts[] = {1, 3, 5, 7, 8};
    // Counts the frames already run, beginning with the two from Load. For panel 0, due is 60: 55
    // steps lead to frame 57, where it is still hidden, Back takes two more, and 8 steps reach 67,
    // where it shows. For panel 1 the next stretch is 180 - 3 - 67 = 110 steps. A helper that ran
    // a different number of frames would shift every check after it.
    int frame = 2;
    for (int panel = 0; panel < 5; ++panel) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        const int due = starts[panel] * 60;
        Step(due - 3 - frame);
        frame = due - 3;
        EXPECT_FALSE(Appeared(panel));
        PressBack();  // ignored until the last panel stands
        frame += 2;
        Step(8);
        frame += 8;
        EXPECT_TRUE(Appeared(panel));
        if (panel < 4) {
            EXPECT_EQ(Active(), "Comics");
        }
    }
    EXPECT_TRUE(eng_.FindObjectOfType<ComicsController>()->isShownToEnd);
    EXPECT_TRUE(Progress::settings().showComics);
    PressBack();
    EXPECT_FALSE(Progress::settings().showComics);
    EXPECT_EQ(Game::instance().nextLev, MenuRoutes::AfterComics());
    Progress::settings().showComics = true;
    Progress::LoadAllFields(Progress::instance());
    EXPECT_FALSE(Progress::settings().showComics) << "stored at once";
}

TEST_F(ComicsTest, ATapOnTheLastPanelLeavesOnlyOnceItStands) {
    Load("Comics");
    Tap("Panel4");
    // Seven seconds make 420 frames, which with the two of Load stay short of the last panel's
    // start at frame 480. The 60 steps further down pass it, even without counting the frames of
    // the taps.
    Step(60 * 7);
    Tap("Panel4");
    EXPECT_EQ(Active(), "Comics") << "not before it stands";
    EXPECT_TRUE(Progress::settings().showComics);
    Step(60);
    Tap("Panel4");
    EXPECT_FALSE(Progress::settings().showComics);
    EXPECT_EQ(Game::instance().nextLev, MenuRoutes::AfterComics());
}

}  // namespace
}  // namespace meta::test
