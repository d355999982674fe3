// An enemy's exhaust flame: shown in the frame its turbo drops, never when it rises, and one
// subscription however often the flame is switched off and on.

#include "engine/render/Renderer.hpp"
#include "vehicles/EnemyFixture.hpp"
#include "vehicles/pool/CarEffects.hpp"

namespace vehicles::test {
namespace {

class TurboEffectTest : public EnemyTest {
protected:
    TurboEffectTest() {
        Pool::Init();
        ai = &Enemy(1, 1, 0.0f, nullptr);
        // The flame behind the shown body of the enemy template.
        engine::Transform* flame = ShownBody(*ai)->GetTransform().Find("Flame");
        effect = flame ? flame->Object().GetComponent<TurboEffect>() : nullptr;
        Frames();
    }
    bool Shown() const { return effect->fire->Enabled(); }

    Car2DAIController* ai = nullptr;
    TurboEffect* effect = nullptr;
};

TEST_F(TurboEffectTest, TheFlameShowsInTheFrameTheTurboDropsOnly) {
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(Shown());
    ai->OnTurboChanged(0.8f);
    Frames(2);
    EXPECT_FALSE(Shown());
    ai->OnTurboChanged(0.7f);
    Frames();
    EXPECT_TRUE(Shown()) << "0.8 to 0.7";
    Frames();
    EXPECT_FALSE(Shown()) << "only for that frame";
    ai->OnTurboChanged(1.0f);
    Frames();
    EXPECT_FALSE(Shown()) << "a rise shows nothing";
    ai->OnTurboChanged(0.0f);
    Frames();
    EXPECT_FALSE(Shown()) << "an empty tank shows nothing";
}

TEST_F(TurboEffectTest, SwitchedOffAndOnItListensOnceAndSwitchedOffNotAtAll) {
    ASSERT_NE(effect, nullptr);
    const std::size_t listeners = ai->OnTurboChanged.Count();
    for (int i = 0; i < 3; ++i) {
        effect->Owner().SetActive(false);
        EXPECT_EQ(ai->OnTurboChanged.Count(), listeners - 1);
        effect->Owner().SetActive(true);
    }
    EXPECT_EQ(ai->OnTurboChanged.Count(), listeners);
}

}  // namespace
}  // namespace vehicles::test
