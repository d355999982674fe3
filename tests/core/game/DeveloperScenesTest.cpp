// The core's developer scenes as the game registers them: the example manager that changes scenes
// through the preloader, and the pool example whose effects and scraps go back into the pool.

#include <gtest/gtest.h>

#include "core/ParticlePoolExample.hpp"
#include "core/SceneModel.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game::test {
namespace {

using Pool = ParticlePoolExample;

// Adds a count over the pool, which shows whether a copy is in use or back, since pooled copies
// are switched off and not destroyed.
class DeveloperScenesTest : public GameTest {
protected:
    /// How many copies of the pool name are switched on.
    static int Active(const Pool& pool, const char* name) {
        int n = 0;
        // Empty entries are skipped: the condition covers both the pointer and its active flag
        // before the choice of 1 or 0.
        for (const auto& copy : pool.allObjectsWithName(name)) n += copy && copy->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(DeveloperScenesTest, TheGameExampleStartsItsManagerWhichLoadsThroughThePreloader) {
    eng_.Scenes().Load("GameExample");
    Frames(2);
    EXPECT_TRUE(log_.HasPrefix("Start"));
    EXPECT_TRUE(log_.HasPrefix("create _Game"));
    GAMEexample& game = GAMEexample::instance();
    EXPECT_EQ(game.preloaderSceneName().value_or(""), "Preloader");

    // The change takes two steps: the preloader is active after one frame, and the wanted scene
    // within three more.
    game.LoadLevel("Menu");
    Frames(1);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Preloader");
    EXPECT_TRUE(log_.HasPrefix("OnLevelWasLoaded Preloader"));
    Frames(3);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    EXPECT_TRUE(log_.HasPrefix("OnLevelWasLoaded Menu"));
    // Comparing addresses shows that the same manager survived both loads and was not made anew.
    EXPECT_EQ(&GAMEexample::instance(), &game) << "the manager outlives the scenes";
}

TEST_F(DeveloperScenesTest, ThePoolExamplesEffectsAndScrapsReturnToThePool) {
    eng_.Scenes().Load("ParticlePoolExample");
    Frames(2);
    Pool& pool = Pool::instance();
    ASSERT_EQ(pool.allObjectsWithName(Pool::kParticle).size(), 5u);
    ASSERT_EQ(pool.allObjectsWithName(Pool::kScrap).size(), 5u);
    // The copies are made in advance and start switched off, so any active one later was taken by
    // a spawn.
    EXPECT_EQ(Active(pool, Pool::kParticle), 0);

    engine::SceneObject* burst = pool.SpawnExplosion(Pool::Explosion::Large, {1.0f, 2.0f, 0.0f});
    ASSERT_NE(burst, nullptr);
    // The burst needs a frame before its particles can be counted.
    Frames(1);
    EXPECT_EQ(burst->GetComponent<engine::ParticleSystem>()->ParticleCount(), 48);
    EXPECT_EQ(Active(pool, Pool::kParticle), 1);
    Seconds(1.5);
    EXPECT_FALSE(burst->ActiveSelf()) << "back in the pool once its particles are gone";

    const engine::Vec3 from{0.0f, 0.0f, 0.0f};
    engine::SceneObject* scrap = pool.ThrowScrap(Pool::Scrups::Plate, from);
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(scrap->GetComponent<engine::SpriteRenderer>()->SpriteName(), "scrap_plate");
    // The three waits follow one throw: above the start at 0.1 seconds, below it at 1.5, and gone
    // by 2.2. The life time must therefore end between the last two.
    Seconds(0.1);
    EXPECT_GT(scrap->GetTransform().Position().y, from.y) << "thrown upwards";
    Seconds(1.4);
    EXPECT_LT(scrap->GetTransform().Position().y, from.y) << "then pulled down";
    EXPECT_NE(scrap->GetTransform().Position().x, from.x);
    EXPECT_TRUE(scrap->ActiveSelf());
    Seconds(0.7);
    EXPECT_FALSE(scrap->ActiveSelf()) << "its life time is over";
    EXPECT_EQ(pool.allObjectsWithName(Pool::kScrap).size(), 5u) << "nothing made, nothing destroyed";
}

}  // namespace
}  // namespace game::test
