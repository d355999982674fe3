// The pickup effects on the player's car: the beam's three phases in game time, frozen while the
// game is paused, and the flip rings' start sizes and half-second fade.

#include "engine/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/CarEffects.hpp"
#include "vehicles/pool/PoolFixture.hpp"

namespace vehicles::test {
namespace {

// Takes pickup effects out of the pool over a plain car object, or builds one by hand, and reads
// sizes, colours and on/off state after a set number of frames. To run an effect with another
// time, a test switches the pooled copy off, changes _Time and calls Pool::Animate again, because
// a run uses the time it finds when it starts. Time is steered with the engine's global time
// scale, which tests put back to 1 themselves.
class CarEffectsTest : public PoolTest {
protected:
    CarEffectsTest() {
        Pool::Init();
        car_ = &engine::CreateObject("Car");
    }
    engine::SceneObject* car_ = nullptr;
};

TEST_F(CarEffectsTest, TheBeamGrowsHoldsAndShrinksInThirdsOfItsTimeAndStandsStillWhilePaused) {
    engine::SceneObject* fx = Pool::Animate(Pool::Bonus::health, car_->GetTransform());
    ASSERT_NE(fx, nullptr);
    auto* beam = fx->GetComponent<BoostEffect>();
    ASSERT_NE(beam, nullptr);
    const engine::Transform& line = beam->_Line->GetTransform();
    const float full = beam->lineMaxScale.x;
    ASSERT_GT(full, 0.0f);
    Seconds(1.25);
    ASSERT_FALSE(fx->ActiveSelf()) << "the template's run is 1.2 s";
    // This one is 1.5 s: 0.5 s per phase.
    beam->_Time = 1.5f;
    // The checks below go on using beam and line from the first run, so they count on the pool
    // handing out the same copy again.
    fx = Pool::Animate(Pool::Bonus::health, car_->GetTransform());
    EXPECT_LT(line.LocalScale().x, 0.05f * full) << "the last run ended shrunk";
    // Halfway through the 0.5 s of growth, so the line must be clearly above its start and still
    // below full size.
    Seconds(0.25);
    EXPECT_GT(line.LocalScale().x, 0.2f * full);
    EXPECT_LT(line.LocalScale().x, full);
    engine::Time::SetTimeScale(0.0f);
    const float held = line.LocalScale().x;
    const engine::Vec3 mote = beam->Particles[0]->GetTransform().LocalPosition();
    // Twice the length of the whole run: a beam that followed real time would be gone by now.
    Seconds(3.0);
    EXPECT_EQ(line.LocalScale().x, held) << "paused";
    EXPECT_EQ(beam->Particles[0]->GetTransform().LocalPosition(), mote);
    EXPECT_TRUE(fx->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    // Game time is now 0.25 + 0.35 = 0.6 s, which is 0.1 s into the hold; the paused 3 s do not
    // count.
    Seconds(0.35);
    EXPECT_NEAR(line.LocalScale().x, full, 1e-3f) << "grown after half a second";
    EXPECT_TRUE(beam->Particles[0]->ActiveSelf()) << "motes rain during the hold";
    // 1.1 s of game time, 0.1 s into the shrink.
    Seconds(0.5);
    EXPECT_FALSE(beam->Particles[0]->ActiveSelf()) << "hidden for the shrink";
    EXPECT_TRUE(fx->ActiveSelf());
    Seconds(0.52);
    EXPECT_FALSE(fx->ActiveSelf()) << "back in the pool after 1.5 s";
    EXPECT_LT(line.LocalScale().x, 1e-3f);
    // Checked after two runs of the same copy: starting again must not add a second set of motes.
    EXPECT_EQ(beam->Particles.size(), static_cast<std::size_t>(beam->ParticlesNumber) + 1);
}

TEST_F(CarEffectsTest, ABeamWithoutTimeSaysSoAndGoesBackAtOnce) {
    engine::SceneObject* fx = Pool::Animate(Pool::Bonus::turbo, car_->GetTransform());
    fx->SetActive(false);
    fx->GetComponent<BoostEffect>()->_Time = 0.0f;
    // With game time standing still, the effect can only go back because its time is zero, not
    // because time ran out.
    engine::Time::SetTimeScale(0.0f);
    fx = Pool::Animate(Pool::Bonus::turbo, car_->GetTransform());
    Frames(2);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);
}

TEST_F(CarEffectsTest, FlipRingsStartNestedAndTheSmallestStartsAgainAtFullSize) {
    engine::SceneObject& fx = engine::CreateObject("Flip");
    // Kept off while it is put together: the rings are made inside SetActive(true), so every field
    // must be set before that call.
    fx.SetActive(false);
    engine::SceneObject& ring = engine::CreateObject("Ring", &fx.GetTransform());
    ring.AddComponent<engine::SpriteRenderer>("fx", "flip_ring");
    auto& flip = fx.AddComponent<FlipEffect>();
    flip._Time = 1.0f;
    flip.CircleSpeed = 0.0f;  // no shrinking, so the start sizes show
    flip._Circle = ring;
    fx.SetActive(true);
    // Three rings are made and the template serves as the fourth. No frame is run here, so the
    // first restart has also happened by the time SetActive returns.
    ASSERT_EQ(flip.Circles.size(), 4u);
    // Made at 0.7, 0.4, 0.1 and the template's 1; the one at 0.1 started again in the first frame.
    const float expected[] = {0.7f, 0.4f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(flip.Circles[i]->GetTransform().LocalScale().x, expected[i], 1e-5f) << i;
    }
    EXPECT_EQ(flip.Circles[3].Get(), &ring) << "the template is the last ring";
    EXPECT_TRUE(flip.Particles.empty()) << "no mote template, no motes";
}

TEST_F(CarEffectsTest, TheFlipFadesOutInHalfASecondWhateverItsTime) {
    for (const float time : {0.3f, 2.0f}) {
        engine::SceneObject* fx = Pool::Animate(Pool::Bonus::flip, car_->GetTransform());
        fx->SetActive(false);
        fx->GetComponent<FlipEffect>()->_Time = time;
        fx = Pool::Animate(Pool::Bonus::flip, car_->GetTransform());
        // The run ends at _Time plus 0.5 s. For 0.3 that is 0.8 s, so the effect is on at 0.7 and
        // off at 0.9; for 2.0 it is on at 2.4 and off at 2.6.
        Seconds(time + 0.4);
        EXPECT_TRUE(fx->ActiveSelf()) << time;
        Seconds(0.2);
        EXPECT_FALSE(fx->ActiveSelf()) << time;
        for (const auto& sprite : fx->GetComponent<FlipEffect>()->CircleSprites) {
            EXPECT_LT(sprite->color.a, 1e-3f) << "faded out";
        }
    }
}

}  // namespace
}  // namespace vehicles::test
