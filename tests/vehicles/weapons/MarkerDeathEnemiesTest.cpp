// The enemy death marker: the ten parents it looks at, bosses spared unless asked, the reward
// flag, the player's car dying with no revive offer, and the marker levels lay on a chasm's floor.

#include <string>

#include "engine/physics/Collider2D.hpp"
#include "vehicles/weapons/BonusFixture.hpp"
#include "vehicles/weapons/MarkerDeathEnemies.hpp"

namespace vehicles::test {
namespace {

// Most tests call ScanTarget directly with a transform deep in a hierarchy, as if that part had
// touched the marker; the last two let physics find the overlap instead.
class MarkerTest : public BonusTest {
protected:
    MarkerTest() { marker = &engine::CreateObject("Marker").AddComponent<MarkerDeathEnemies>(); }

    /// An object `depth` levels below `top` (1 is a child of it).
    static engine::Transform& Below(engine::SceneObject& top, int depth) {
        // Each new part hangs under the one before, and the deepest is returned; a depth of 0
        // would give `top` itself. The names hold neither "Enemy" nor "BOSS", so the scan climbs
        // past them.
        engine::Transform* t = &top.GetTransform();
        for (int i = 0; i < depth; ++i)
            t = &engine::CreateObject("part " + std::to_string(i), t).GetTransform();
        return *t;
    }

    MarkerDeathEnemies* marker = nullptr;
};

TEST_F(MarkerTest, AnEnemyThreeLevelsUpDiesButNotElevenUp) {
    Car2DAIController& close = ListedEnemy(0.0f, 100.0f);
    Car2DAIController& deep = ListedEnemy(20.0f, 100.0f);
    // The scan recognises an enemy by its name, so the test first makes sure the template's name
    // has the word in it.
    ASSERT_NE(close.Owner().Name().find("Enemy"), std::string::npos);
    // Eleven levels is one parent too far and ten is the last that counts, so the same car
    // survives this call and dies in the later one.
    marker->ScanTarget(Below(deep.Owner(), 11));
    EXPECT_TRUE(deep.Owner().ActiveSelf());
    marker->ScanTarget(Below(close.Owner(), 3));
    EXPECT_FALSE(close.Owner().ActiveSelf());
    EXPECT_TRUE(bonusRace->kills.empty()) << "no reward unless the marker gives one";
    EXPECT_EQ(bonusRace->enemies->size(), 1u) << "only taken off the active enemies";
    marker->GiveReward = true;
    marker->ScanTarget(Below(deep.Owner(), 10));
    EXPECT_FALSE(deep.Owner().ActiveSelf());
    EXPECT_EQ(bonusRace->kills.size(), 1u);
}

TEST_F(MarkerTest, ABossIsSparedUnlessTheMarkerKillsBosses) {
    Car2DAIController& boss = ListedEnemy(0.0f, 500.0f, 4);
    // The new name is what marks the car as a boss for the scan.
    boss.Owner().SetName("BOSS 1");
    marker->ScanTarget(Below(boss.Owner(), 2));
    EXPECT_TRUE(boss.Owner().ActiveSelf());
    marker->KillBosses = true;
    marker->ScanTarget(Below(boss.Owner(), 2));
    EXPECT_FALSE(boss.Owner().ActiveSelf());
}

TEST_F(MarkerTest, AnEnemyNameWithoutACarEndsTheScanQuietly) {
    engine::SceneObject& sign = engine::CreateObject("Enemy sign");
    engine::SceneObject& player = engine::CreateObject("Car_Player_0");
    // From the part upwards the scan meets the enemy name first and the player's name after it.
    // Going on past a sign that has no controller would reach the player's name and treat it as
    // the player's car.
    sign.GetTransform().SetParent(&player.GetTransform());
    marker->ScanTarget(Below(sign, 1));
    EXPECT_FALSE(bonusRace->restoreShown) << "the scan stopped at the enemy name";
}

TEST_F(MarkerTest, ThePlayersCarDrivingInDiesWithNoReviveOffer) {
    ModuleCar player = Player(0.0f);
    player.root->SetName("Car_Player_0");
    player.SetEnabled(true);
    engine::SceneObject& zone = engine::CreateObject("Kill zone");
    // The box covers x from -2 to 2 and y from 0 to 3, around the player's car at 0, so the
    // overlap exists from the start and the steps let physics report it.
    zone.GetTransform().SetPosition({0.0f, 1.5f});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4.0f, 3.0f});
    box.SetTrigger(true);
    zone.AddComponent<MarkerDeathEnemies>();
    Steps(2);
    EXPECT_TRUE(bonusRace->restoreShown);
    EXPECT_LE(player.health->_Barrel().Value(), 0.0f);
}

TEST_F(MarkerTest, TheLevelsMarkerOnAChasmFloorTakesEnemiesAndBossesThatFallInAndPaysForThem) {
    // The zone and its flags come from the template, not from the fixture's own marker. Its centre
    // is at 30, so the cars at 24 and 36 test 6 units to either side, and the one at 45 must lie
    // outside.
    ASSERT_NE(eng_.GetTemplates().Instantiate("DeathMarker", {30.0f, 0.0f, 0.0f}, 0.0f), nullptr);
    Car2DAIController& enemy = ListedEnemy(24.0f, 100.0f);
    Car2DAIController& boss = ListedEnemy(36.0f, 500.0f, 4);
    boss.Owner().SetName("BOSS 1");
    Car2DAIController& beside = ListedEnemy(45.0f, 100.0f);
    Steps(3);
    EXPECT_FALSE(enemy.Owner().ActiveSelf());
    EXPECT_FALSE(boss.Owner().ActiveSelf()) << "the level's marker takes bosses too";
    EXPECT_TRUE(beside.Owner().ActiveSelf()) << "past the zone's end";
    EXPECT_EQ(bonusRace->kills.size(), 2u) << "each pays its reward";
}

}  // namespace
}  // namespace vehicles::test
