// The level gallery as a player meets it: cells from the records, a start with its fuel and label,
// each kind of start at the economy data's cost, short fuel, closed cells, swipes between packs,
// the arena's place, the boss faces, the daily bonus's turn and the hand tutorial of the first
// visit.

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "meta/DailyView.hpp"
#include "meta/GalleryFixture.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/LevelGalleryPackScroll.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/FakeDoors.hpp"
#include "services/ServiceFakes.hpp"

namespace gallery::test {
namespace {

using services::test::LogLines;

/// The texts on screen that read `text`.
int TextsReading(const engine::Engine& eng, const std::string& text) {
    int n = 0;
    for (const auto& o : eng.Objects()) {
        const engine::Text* t = o->GetComponent<engine::Text>();
        // Hidden objects do not count and the whole string must match, so looking for "-5" finds
        // neither "-50" nor a "-5" on an inactive window.
        if (t && o->ActiveInHierarchy() && t->GetText() == text) ++n;
    }
    return n;
}

bool Interactable(const CellContainer& cell) {
    return cell.button->Interactable();
}

// The flow runs from records to cells to one tap. The tap takes the fuel and sets the active level
// at once, while the race loads only after a delay, so the test checks the state right after the
// tap and again around the hundredth frame.
TEST_F(GalleryTest, AnOpenCellTakesOneStartAndLoadsTheRaceAHundredFramesLater) {
    OpenLevels(1, 3);
    Activate(1, 3);
    Open();
    EXPECT_EQ(Cell(1, 3).state, CellContainer::State::Active);
    EXPECT_TRUE(Shown("cell_1_3/car_0")) << "the player's car stands on the active level";
    EXPECT_EQ(Cell(1, 4).state, CellContainer::State::Closed);
    EXPECT_TRUE(Interactable(Cell(1, 1)));
    EXPECT_EQ(TextOf("txtEnergy"), "50");

    Tap("cell_1_2");
    // 50 - 5 = 45 has to show in three places: the energy logic, the progress record and the text
    // on screen. A take that reached only one of them would leave the others stale.
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45);
    EXPECT_EQ(Progress::gameEnergy().energy, 45);
    EXPECT_EQ(TextOf("txtEnergy"), "45");
    EXPECT_EQ(Progress::levels().active_level, 2);
    EXPECT_FALSE(Progress::shop().endlessLevel);
    EXPECT_FALSE(Interactable(Cell(1, 1))) << "no second start during the first";
    EXPECT_EQ(TextsReading(eng_, "-5"), 1) << "the floating label";
    // The delay is pinned from both sides: nothing has loaded after 99 frames, and the single step
    // that follows brings the load.
    Step(99);
    EXPECT_EQ(Loads("Race"), 0);
    Step();
    EXPECT_EQ(Loads("Race"), 1) << "the hundredth frame after the tap";
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45) << "one start, one take";
}

TEST_F(GalleryTest, EachKindOfStartShowsAndTakesTheEconomyDataOfItsKind) {
    // The shipped economy settings with other start costs, as a changed data file gives them.
    const PriceConfig shipped = PriceConfig::instance();
    pugi::xml_document economy;
    // `reset` with a document makes a deep copy, so the edits below change only this local tree
    // and not the settings the assets hold.
    economy.reset(eng_.GetAssets().Settings(PriceConfig::ISNSettingsAssetName));
    pugi::xml_node energy = economy.child("PriceConfig").child("energy");
    // The three costs differ from each other and from the usual 5, so a start charged at the wrong
    // kind's cost gives a wrong remainder.
    energy.child("eachStart").text().set(7);
    energy.child("eachArenaStart").text().set(13);
    energy.child("eachMissionStart").text().set(11);
    PriceConfig::instance() = PriceConfig::FromXml(economy);
    for (int p = 1; p <= 2; ++p) OpenLevels(p, 9);
    Activate(1, 7);
    struct Case {
        const char* opens;  // the window the start is in, or nothing for a cell
        const char* start;
        int cost;
    };
    for (const Case c : {Case{nullptr, "cell_1_3", 7}, Case{"arena_2", "btnBrifingGo", 13},
                         Case{"MissionsBtn_active", "MissionBriffingStart", 11}}) {
        SCOPED_TRACE(c.start);
        // Fuel is refilled on each pass, so the remainders do not depend on the order of the
        // cases: 50 - 7 = 43, 50 - 13 = 37 and 50 - 11 = 39.
        SetFuel(50);
        Open();
        if (c.opens) Tap(c.opens);
        const std::string shown = "-" + std::to_string(c.cost);
        if (c.opens) {
            EXPECT_EQ(TextOf(std::string(c.start) + "/cost/n"), shown) << "the button's figure";
        }
        // Counted before the tap because a window's button already shows the same figure. For the
        // arena "-13" is on the button, so the floating label has to add one to that count rather
        // than be the only match.
        const int labels = TextsReading(eng_, shown);
        Tap(c.start);
        EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50 - c.cost) << "taken";
        EXPECT_EQ(TextsReading(eng_, shown), labels + 1) << "the floating label";
        // An arena or mission start must not leave its own cost in use. If 13 stayed behind, the
        // next ordinary cell would be judged and charged by it.
        EXPECT_EQ(GameEnergyLogic::instance().energyConfig().eachStart, 7) << "the ordinary cost is back";
        EXPECT_EQ(PriceConfig::instance().energy.eachStart, 7) << "the data stays as the file has it";
        // Lets the load that this start has pending come due before the next pass opens the
        // gallery again.
        Step(100);
    }
    // The price config is one shared instance, so the copy taken at the top goes back here;
    // otherwise later tests in the same process would run with costs of 7, 13 and 11. The checks
    // above are EXPECTs, which do not return early, so a failed one still reaches this line.
    PriceConfig::instance() = shipped;
}

TEST_F(GalleryTest, ACellIsJudgedByAStoryStartsCostAfterAnArenaRun) {
    // Back from an arena, its result window has left the arena's cost in use (for its Restart):
    // 7 units pay a story start all the same.
    OpenLevels(1, 3);
    Activate(1, gallery_rules::kArenaLevel);
    SetFuel(7);
    // The cost in use is static state that outlives a scene. It is set before the gallery opens,
    // as an arena's result window would have left it.
    GameEnergyLogic::SetStartCost(game_rules::RunKind::Arena);
    Open();
    Tap("cell_1_3");
    // 7 - 5 = 2: the start goes through and is charged at the story cost.
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 2);
    EXPECT_EQ(TextsReading(eng_, "-5"), 1) << "the floating label";
    Step(100);
    EXPECT_EQ(Loads("Race"), 1);
    // Leaves the static start cost at the story value for whatever test runs next.
    GameEnergyLogic::SetStartCost(game_rules::RunKind::Story);
}

TEST_F(GalleryTest, ShortFuelTakesNothingAndAsksForTheFuelWindow) {
    OpenLevels(1, 2);
    Activate(1, 1);
    SetFuel(3);
    int asked = 0;
    race::test::FakeShop garage;
    // The lambda holds `asked` by reference; `asked` is declared before `garage`, so it outlives
    // the callback. The flag has to be false, since the window wanted is the one for fuel and not
    // for coins.
    garage.buyCanvas = [&asked](bool coins, std::function<void()>) {
        EXPECT_FALSE(coins);
        ++asked;
    };
    Open();
    Tap("cell_1_2");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 3);
    EXPECT_EQ(Progress::levels().active_level, 2) << "the tapped cell is the active level all the same";
    // A refused start must leave the cells usable, unlike an accepted one, which locks them until
    // the race loads.
    EXPECT_TRUE(Interactable(Cell(1, 1)));
    // Without the garage in the build the gallery opens the no-video panel itself.
    engine::Installed<RaceShopCalls>::Uninstall();
    Tap("cell_1_1");
    Step(2);
    EXPECT_EQ(Loads(NoVideoAvailable::kSceneName), 1);
    // 120 frames is past the hundred-frame delay of a real start, so a race wrongly queued by
    // either tap would have loaded by now.
    Step(120);
    EXPECT_EQ(Loads("Race"), 0);
}

TEST_F(GalleryTest, AClosedCellStartsNothingAndOnlyOverwritesTheRunFlags) {
    OpenLevels(1, 2);
    Activate(1, 2);
    Progress::shop().endlessLevel = true;
    Progress::shop().MissionLevel = true;
    Open();
    // Both flags are set again after opening, so the false values below can only come from the tap
    // and not from the gallery's own opening.
    Progress::shop().endlessLevel = true;
    Progress::shop().MissionLevel = true;
    Tap("cell_1_5");
    EXPECT_FALSE(Progress::shop().endlessLevel);
    EXPECT_FALSE(Progress::shop().MissionLevel);
    // A closed cell does not become the active level. An open cell does, even when the fuel is too
    // short to start it.
    EXPECT_EQ(Progress::levels().active_level, 2);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 50);
    Step(120);
    EXPECT_EQ(Loads("Race"), 0);
}

TEST_F(GalleryTest, EachLevelShowsTheBadgeOfItsTicketBoxes) {
    OpenLevels(1, 4);
    Activate(1, 1);
    Progress::PackInfo& pack = Progress::levels().Pack(1);
    // The badge follows the number of entries between the bars and not their values: "4" is one
    // box and shows badge 1, while "1|2|3" is three boxes and shows badge 3.
    pack.Level(2).tickets = "4";
    pack.Level(3).tickets = "1|2|3";
    pack.Level(4).tickets = "1|2|3|4";
    // The log is captured from before the gallery opens, because the complaint about the four
    // boxes of level 4 is written while the cells are set up.
    LogLines log;
    Open();
    struct Case {
        int level;
        int badge;  // 0: none
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 3}, Case{4, 3}}) {
        // All three badges are looked at for each level, so a cell showing two at once fails as
        // well as one showing the wrong one. Four boxes are capped at badge 3.
        for (int b = 1; b <= 3; ++b) {
            const std::string badge = "cell_1_" + std::to_string(c.level) + "/boxes_" + std::to_string(b);
            EXPECT_EQ(Shown(badge), b == c.badge) << badge;
        }
    }
    EXPECT_EQ(log.Count("VYK Error!!! boxesCollected > 3 == 4"), 1);
}

/// A finger dragged over the sky above a pack's cells.
class SwipeTest : public GalleryTest {
protected:
    // Press, four equal moves and release each get their own frame, so the view sees a drag and
    // not a jump. With dx = -296 the finger moves 74 to the left per frame.
    void Drag(float dx, engine::Vec2 from = {640.0f, 150.0f}) {
        engine::Input::FingerDown(0, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::FingerMove(0, from + engine::Vec2{dx * static_cast<float>(i) / 4.0f, 0.0f});
            Step();
        }
        engine::Input::FingerUp(0, from + engine::Vec2{dx, 0.0f});
        Step();
    }
};

TEST_F(SwipeTest, ADragLongerThanAFifthOfTheScreenScrollsOnePack) {
    OpenLevels(2, 3);
    OpenLevels(3, 3);
    Activate(2, 3);
    Open();
    LevelGalleryCanvasView& view = *View();
    const float atPack2 = StripX();
    const float fifth = 1280.0f * gallery_rules::kSwipeShare;
    Drag(-fifth);
    // The limit is strict: a drag of exactly the share is still too short, and the next one, 40
    // longer, scrolls. The drags work on one view, so each starts from the pack the last one left.
    EXPECT_EQ(view.activePack, 2) << "exactly a fifth scrolls nothing";
    Drag(-fifth - 40.0f);
    EXPECT_EQ(view.activePack, 3);
    EXPECT_LT(StripX(), atPack2) << "the strip follows the pack, also between two middle packs";
    Drag(-1000.0f);
    EXPECT_EQ(view.activePack, 4) << "one press scrolls once, however far it goes";
    Drag(-400.0f);
    EXPECT_EQ(view.activePack, 4) << "nothing beyond pack 4";
    Drag(400.0f);
    EXPECT_EQ(view.activePack, 3) << "a drag to the right goes towards pack 1";
    // A drag that starts on a cell scrolls as well, and the cell is not tapped.
    const engine::Vec2 cell = CentreOf("cell_3_2");
    // The cell's centre is taken only now, since the strip moves the cells with each scroll. Cell
    // 3-2 is open, so a tap getting through would have changed the active level from 3 to 2.
    Drag(400.0f, cell);
    EXPECT_EQ(view.activePack, 2);
    EXPECT_EQ(Progress::levels().active_level, 3);
    // From pack 2 the first call reaches pack 1 and the other two must do nothing, which shows
    // that the left end holds for direct calls too.
    for (int i = 0; i < 3; ++i) view.ScrollToLeft();
    EXPECT_EQ(view.activePack, 1);
    EXPECT_EQ(StripX(), gallery_rules::kFirstScreenX);
}

TEST_F(GalleryTest, AfterAnArenaTheStripStandsAtItAndItsCellIsLit) {
    OpenLevels(1, 9);
    OpenLevels(2, 9);
    Activate(2, gallery_rules::kArenaLevel);
    Progress::shop().endlessLevel = true;
    Open();
    EXPECT_EQ(StripX(), 1760.0f);
    // The arena's cell is not lit as the gallery opens but within the next four frames, so its
    // state is checked on both sides of that wait.
    EXPECT_NE(Arena(2).state, CellContainerArena::State::Active);
    Step(4);
    EXPECT_EQ(Arena(2).state, CellContainerArena::State::Active);
    EXPECT_EQ(Arena(1).state, CellContainerArena::State::Available);
    EXPECT_EQ(Arena(3).state, CellContainerArena::State::Closed);
    EXPECT_TRUE(Shown("arena_2/Active"));
    EXPECT_EQ(TextOf("arena_2/arenanamer1"), "ARENA 2");
    EXPECT_FALSE(Progress::shop().MissionLevel);
    EXPECT_FALSE(Shown("cell_2_9/Active")) << "after an arena run no level cell holds the car";
}

TEST_F(GalleryTest, TheBossFacesGoForTheBossesBehindThePlayer) {
    struct Case {
        int pack;
        int level;
        // A face stays while the player is still at its boss's level (1-9 shows all four) and goes
        // once the next pack is reached (2-1 hides the first). No pack follows the fourth, so this
        // flag tells whether the last boss is beaten.
        bool win36;
        bool b9, b18, b27, b36;
    };
    for (const Case c :
         {Case{1, 9, false, true, true, true, true}, Case{2, 1, false, false, true, true, true},
          Case{3, 1, false, false, false, true, true}, Case{4, 1, false, false, false, false, true},
          Case{4, 9, true, false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "furthest " << c.pack << "-" << c.level);
        Progress::levels().Max_Active_Pack = static_cast<Progress::byte>(c.pack);
        Progress::levels().Max_Active_Level = static_cast<Progress::byte>(c.level);
        Progress::levels().Win_36_Lvl = c.win36;
        Open();
        Step();
        EXPECT_EQ(Shown("boss_1"), c.b9);
        EXPECT_EQ(Shown("boss_2"), c.b18);
        EXPECT_EQ(Shown("boss_3"), c.b27);
        EXPECT_EQ(Shown("boss_4"), c.b36);
    }
    // The flag is changed while the gallery is open: the marker follows it on the next frame,
    // without the scene being opened again.
    Progress::shop().premiumShopforFirst = true;
    Step();
    EXPECT_TRUE(Shown("marker"));
    Tap("btn_premium");
    EXPECT_FALSE(Progress::shop().premiumShopforFirst);
    EXPECT_TRUE(Progress::shop().premiumShop);
    Step();
    EXPECT_FALSE(Shown("marker"));
}

TEST_F(GalleryTest, ANewPlayersBonusOpensOnTheSecondVisit) {
    Progress::shop().NeedForDB = true;
    Progress::levels().dayEnded = 0;
    Progress::levels().DAILYBONUS = 0;
    Open();
    EXPECT_FALSE(eng_.Scenes().IsLoaded(DailyView::kScene));
    // With no day ended, the first visit only raises this counter from 0 to 1; the visit after it
    // opens the window.
    EXPECT_EQ(Progress::levels().DAILYBONUS, 1);
    Open();
    Step();
    EXPECT_TRUE(eng_.Scenes().IsLoaded(DailyView::kScene));
    // Enabled again while the window's scene is loaded, the gallery loads no second one.
    engine::SceneObject& gallery = View()->Owner();
    gallery.SetActive(false);
    gallery.SetActive(true);
    Step(2);
    std::vector<DailyView*> windows;
    eng_.FindObjectsOfType(windows, true);
    EXPECT_EQ(windows.size(), 1u);
    // A streak under way opens it at the first visit.
    Progress::shop().NeedForDB = true;
    // The counter is 0 again, as on the first visit above, so it is the ended days that let the
    // window open without waiting for a second visit.
    Progress::levels().dayEnded = 2;
    Progress::levels().DAILYBONUS = 0;
    Open();
    Step();
    EXPECT_TRUE(eng_.Scenes().IsLoaded(DailyView::kScene));
}

TEST_F(GalleryTest, TheHandTutorialStartsLevelOneOnceEvenWithTooLittleFuel) {
    // One amount pays the cost of 5 and the other does not, yet both passes must end in a loaded
    // race.
    for (const int fuel : {50, 2}) {
        SCOPED_TRACE(testing::Message() << fuel << " fuel");
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 0);
        Activate(1, 1);
        SetFuel(fuel);
        // Drops the loads recorded so far; otherwise the second pass would count the first pass's
        // race as well.
        loads_.clear();
        Open();
        EXPECT_TRUE(Shown("LevelGalleryTutorial"));
        EXPECT_FALSE(Interactable(Cell(1, 1))) << "the tutorial leads";
        Step();
        EXPECT_FALSE(Shown("txtEnergy"));
        EXPECT_FALSE(Shown("fuelIcon"));
        EXPECT_EQ(TextOf("LevelGalleryTutorial/panel/energy"), std::to_string(fuel));
        EXPECT_EQ(TextOf("LevelGalleryTutorial/panel/textRaceCosts"), "A RACE COSTS 5 FUEL");
        Tap("btn_tutorial");
        // The second tap must change nothing: 50 goes to 45 and not to 40, and a single race
        // loads. With 2 fuel nothing is taken and the start is free.
        Tap("btn_tutorial");
        EXPECT_EQ(GameEnergyLogic::GetEnergy(), fuel >= 5 ? fuel - 5 : fuel);
        Step(100);
        EXPECT_EQ(Loads("Race"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelGalleryTutorial::kPreference), 1);
        EXPECT_EQ(Progress::levels().active_pack, 1);
        EXPECT_EQ(Progress::levels().active_level, 1);
    }
    // Done once, it never shows again; nor to a player at another level while the flag is 0.
    Open();
    Step();
    EXPECT_FALSE(Shown("LevelGalleryTutorial"));
    // The flag alone does not bring the tutorial back: with it at 0 again, the active level 1-2
    // keeps the tutorial away and the cells stay usable.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 0);
    OpenLevels(1, 2);
    Activate(1, 2);
    Open();
    Step();
    EXPECT_FALSE(Shown("LevelGalleryTutorial"));
    EXPECT_TRUE(Interactable(Cell(1, 1)));
}

TEST_F(GalleryTest, BackGoesToTheMenuAndTheSocialWindowsCloseClearsItsFlag) {
    Open();
    Progress::shop().fb_price_ned = true;
    // The argument tells the two kinds of close apart: only `true` clears the social flag.
    View()->CLOSEBTN(false);
    EXPECT_TRUE(Progress::shop().fb_price_ned);
    View()->CLOSEBTN(true);
    EXPECT_FALSE(Progress::shop().fb_price_ned);
    const engine::SceneObject* close = Object("Close");
    ASSERT_NE(close, nullptr) << "the social window lies in the gallery";
    // Exactly one handler: a second binding would run the close twice for one click.
    EXPECT_EQ(close->GetComponent<engine::Button>()->onClick.BoundCount(), 1u);
    EXPECT_EQ(Game::p_currentState, State::Levels);
    Tap("btn_back");
    Step(3);
    EXPECT_EQ(Loads(Game::kPreloaderScene), 1) << "through the preloader";
}

TEST_F(GalleryTest, TheRewardVideoButtonsShowAndATapClaimsThroughTheAdvertStandIn) {
    OpenLevels(1, 3);
    Open();
    EXPECT_TRUE(Shown("btnRuby"));
    EXPECT_TRUE(Shown("btnFuel"));
    const int rubies = Progress::shop().currency;
    Tap("btnRuby");
    EXPECT_EQ(Progress::shop().currency, rubies + 100) << "only pack 1 is open";
    EXPECT_EQ(Progress::shop().ClicTimerForRuby, 1);
    const int fuel = GameEnergyLogic::GetEnergy();
    Tap("btnFuel");
    // The expected gain is read from the game's own table, so the check holds when the amounts
    // there change.
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), fuel + GameEnergyLogic::Values()[1]);
    EXPECT_EQ(Progress::shop().ClicTimerForFuel, 1);
    EXPECT_EQ(Loads(NoVideoAvailable::kSceneName), 0) << "the stand-in always has a video";

    // The reward component hides both as it wakes again; the gallery shows them once more.
    engine::SceneObject& pair = *Object("VideoButtons");
    pair.SetActive(false);
    EXPECT_FALSE(Shown("btnRuby"));
    pair.SetActive(true);
    EXPECT_TRUE(Shown("btnRuby"));
    EXPECT_TRUE(Shown("btnFuel"));

    // The third ruby claim starts the cooldown: the button goes, its caption counts down; the
    // gallery does not bring it back while the wait runs, and the fuel button stays.
    Tap("btnRuby");
    Tap("btnRuby");
    EXPECT_EQ(Progress::shop().currency, rubies + 300);
    Step(3);
    EXPECT_FALSE(Shown("btnRuby"));
    EXPECT_TRUE(Shown("reward_btnRuby/tab/caption"));
    // Only the colon is checked, because the time left depends on when the test runs.
    EXPECT_NE(TextOf("reward_btnRuby/tab/caption").find(':'), std::string::npos)
        << "a countdown, not " << TextOf("reward_btnRuby/tab/caption");
    EXPECT_TRUE(Shown("btnFuel"));
    // The button is hidden by now, so the tap goes to the place where it was.
    Tap(CentreOf("btnRuby"));
    EXPECT_EQ(Progress::shop().currency, rubies + 300) << "no claim while it cools down";
}

}  // namespace
}  // namespace gallery::test
