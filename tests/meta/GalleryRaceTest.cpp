// The gallery and the race together, as the game plays them: a level started from its cell,
// finished, and left for the gallery, which opens the next level; a special mission started from
// the briefing, won (its reward paid once) or lost (no reward), and one started after an arena.

#include <string>

#include "engine/ui/Text.hpp"
#include "meta/CellContainer.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/RaceSceneFixture.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "services/social/SocialTemplates.hpp"

namespace gallery::test {
namespace {

using Type = Progress::MissionType;

class GalleryRaceTest : public race::test::RaceSceneTest {
protected:
    void SetUp() override {
        RaceSceneTest::SetUp();
        RegisterSocialTemplates(eng_.GetTemplates());
        RegisterGalleryScenes(eng_.Scenes());
        eng_.Scenes().Register(Game::kPreloaderScene, [] {});
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
        Progress::shop().NeedForDB = false;
        Progress::shop().restoreBoost = 0;
    }
    void OpenGallery() {
        eng_.Scenes().Load("Levels");
        ASSERT_TRUE(StepUntil([this] { return eng_.FindObjectOfType<LevelGalleryCanvasView>() != nullptr; }));
        Step();
    }
    /// Waits for the race the gallery started to hand over, then through its offer and countdown.
    void RaceStarted() {
        ASSERT_TRUE(StepUntil([] {
            const RaceLogic* r = RaceLogic::Find();
            return r && r->car && r->gui;
        }));
        Go();
    }
    bool InGallery() { return eng_.Scenes().ActiveName() == "Levels"; }
    /// Opens missions with 1-7, a kills mission ready, and starts it from the gallery's briefing.
    void StartMission() {
        for (int l = 1; l <= 7; ++l) Activate(1, l);
        Progress::shop().ActiveMissionType = Type::Kills;
        Progress::shop().SpecialMissionsOpenTime = DateTime::MinValue();
        OpenGallery();
        Tap("MissionsBtn_active");
        Tap("MissionBriffingStart");
        ASSERT_TRUE(Progress::shop().MissionLevel);
    }
};

TEST_F(GalleryRaceTest, ALevelStartedFromItsCellEndsBackInTheGalleryWithTheNextOneOpen) {
    Activate(1, 1);
    Activate(1, 2);
    OpenGallery();
    Tap("cell_1_2");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45);
    RaceStarted();
    EXPECT_EQ(Logic().pack, 1);
    EXPECT_EQ(Logic().level, 2);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 45) << "the race takes no fuel of its own";
    CrossFinish();
    ASSERT_TRUE(StepUntil([this] { return Shown("finish_levels"); }, 600));
    Seconds(4.0);
    Tap("finish_levels");
    ASSERT_TRUE(StepUntil([this] { return InGallery(); }, 600));
    Step(2);
    const CellContainer* next = Object("cell_1_3")->GetComponent<CellContainer>();
    EXPECT_EQ(next->state, CellContainer::State::Active) << "the level after the one won";
    EXPECT_EQ(Game::p_currentState, Game::gameState::Levels);
}

TEST_F(GalleryRaceTest, AWonMissionPaysItsRewardOnceAndALostOneNothing) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        StartMission();
        const int goal = Progress::shop().MissionNumToAnd;
        const int reward = Progress::shop().MissionReward;
        ASSERT_GT(goal, 0);
        RaceStarted();
        const int before = Progress::shop().currency;
        if (win) {
            Logic().tally.MissionEnemyKilledInLev = goal;
        } else {
            KillCar();
        }
        ASSERT_TRUE(
            StepUntil([this] { return Shown("windows_finish_arena") || Shown("windows_gameover"); }, 900));
        const int run = Logic().tally.Total(false);
        EXPECT_EQ(Progress::shop().currency, before + run + (win ? reward : 0));
        Logic().GameOver();
        Logic().ShowWinWindowMissions();
        Seconds(3.0);
        EXPECT_EQ(Progress::shop().currency, before + run + (win ? reward : 0))
            << "one reward for one mission";
        Tap(win ? "arena_levels" : "gameover_levels");
        ASSERT_TRUE(StepUntil([this] { return InGallery(); }, 600));
        Step(2);
        EXPECT_TRUE(Shown("Missions_reloading")) << "the mission's cooldown runs";
        EXPECT_FALSE(Progress::shop().MissionLevel);
    }
}

TEST_F(GalleryRaceTest, AMissionStartedAfterAnArenaIsNoArenaRun) {
    // An arena played (or only opened) last leaves its flag in the shop record.
    Progress::shop().endlessLevel = true;
    StartMission();
    EXPECT_FALSE(Progress::shop().endlessLevel);
    RaceStarted();
    Logic().tally.MissionEnemyKilledInLev = Progress::shop().MissionNumToAnd;
    ASSERT_TRUE(StepUntil([this] { return Shown("windows_finish_arena"); }, 900));
    Step(2);
    const engine::Text* title = Gui().windows_finish_arena->level.Get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "LEVEL 1") << "the won mission's window is not titled with the arena";
}

}  // namespace
}  // namespace gallery::test
