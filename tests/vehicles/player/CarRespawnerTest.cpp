// The revive: ground placement on flat ground and on slopes, the probe that finds no ground, the
// protection that outlasts its time while an enemy car stays within reach, and the blink.

#include <cmath>

#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/CarRespawner.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"

namespace vehicles::test {
namespace {

class CarRespawnerTest : public PlayerCarTest {
protected:
    /// A car 20 above ground through (0, 0) with the given slope (rise per unit), its layers noted.
    CarRespawner& Over(float slope) {
        engine::SceneObject& g = engine::CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints(
            {{-50.0f, -50.0f * slope}, {50.0f, 50.0f * slope}});
        car_ = &Place(0);
        car_->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        auto* r = car_->GetComponent<CarRespawner>();
        r->CheckLayers();
        return *r;
    }
    std::vector<int> Layers() const {
        std::vector<int> layers;
        std::vector<engine::Transform*> todo{&car_->GetTransform()};
        while (!todo.empty()) {
            engine::Transform* t = todo.back();
            todo.pop_back();
            layers.push_back(t->Object().Layer());
            for (engine::Transform* c : t->Children()) todo.push_back(c);
        }
        return layers;
    }
    bool Protected() const {
        const std::vector<int> layers = Layers();
        return std::all_of(layers.begin(), layers.end(), [](int l) { return l == GameLayers::CarRespawn(); });
    }
    float HullAlpha() const {
        return car_->GetTransform()
            .Find("Visual/Hull")
            ->Object()
            .GetComponent<engine::SpriteRenderer>()
            ->color.a;
    }

    Car2DController* car_ = nullptr;
};

TEST_F(CarRespawnerTest, TheCarIsPlacedFourAboveTheHigherProbeAndTiltedToTheSlope) {
    struct Case {
        float slope;
        float angle;
    };
    // A slope falling to the right by 1 over the probes' 2 units tilts the car clockwise by
    // arctan(1/2), about 26.57 degrees.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{-0.5f, 360.0f - 26.565f}, Case{0.5f, 26.565f}}) {
        SCOPED_TRACE(c.slope);
        CarRespawner& r = Over(c.slope);
        r.ToGround();
        const engine::Transform& t = car_->GetTransform();
        const float higher = std::max(-c.slope, c.slope);  // the higher of the probes at x -1 and +1
        EXPECT_NEAR(t.Position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(t.Position().y, higher + 4.0f, 1e-3f);
        EXPECT_NEAR(t.Rotation(), c.angle, 0.01f);
        engine::Destroy(car_->Owner());
        engine::Destroy(*engine::Find("Ground"));
        Frames();
    }
}

TEST_F(CarRespawnerTest, WithoutGroundTheCarKeepsItsHeightInsteadOfGoingToTheOrigin) {
    car_ = &Place(0);
    car_->GetTransform().SetPositionAndRotation({30.0f, 12.0f, 0.0f}, 40.0f);
    car_->GetComponent<CarRespawner>()->ToGround();
    EXPECT_EQ(car_->GetTransform().Position().x, 30.0f);
    EXPECT_EQ(car_->GetTransform().Position().y, 12.0f);
    EXPECT_EQ(car_->GetTransform().Rotation(), 0.0f);
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);

    // A car that fell through the ground finds it again from far above.
    FlatGround(0.0f);
    car_->GetTransform().SetPosition({30.0f, -6.0f, 0.0f});
    car_->GetComponent<CarRespawner>()->ToGround();
    EXPECT_NEAR(car_->GetTransform().Position().y, 4.0f, 1e-3f);
}

TEST_F(CarRespawnerTest, ProtectionLastsWhileAnEnemyIsWithinReachAndTheCarBlinks) {
    CarRespawner& r = Over(0.0f);
    const std::vector<int> own = Layers();
    const ModuleCar enemy = EnemyCarAt({3.0f, 1.8f});
    enemy.SetEnabled(false);
    r.Respawn();
    EXPECT_TRUE(r.Enabled());
    EXPECT_TRUE(Protected());
    Seconds(0.2);
    EXPECT_LT(HullAlpha(), 1.0f);
    Seconds(3.2);
    EXPECT_TRUE(Protected()) << "an enemy 3 units away keeps the protection on";
    EXPECT_TRUE(r.Enabled());
    enemy.root->GetTransform().SetPosition({12.0f, 1.8f, 0.0f});
    Steps(1);
    EXPECT_FALSE(Protected());
    EXPECT_EQ(Layers(), own);
    EXPECT_FALSE(r.Enabled());
    Seconds(0.5);  // the half blink running ends, then the sprites are opaque white
    EXPECT_EQ(HullAlpha(), 1.0f);
}

TEST_F(CarRespawnerTest, WithNoTimeAndNothingNearTheFirstStepEndsTheProtection) {
    CarRespawner& r = Over(0.0f);
    Frames();  // the car's first frame, as in a race
    r.timeToCanAppear = 0.0f;
    r.Respawn();
    Steps(1);
    EXPECT_FALSE(Protected());
    Frames(2);
    EXPECT_EQ(HullAlpha(), 1.0f);
}

TEST_F(CarRespawnerTest, LayersAreNotedOnceSoALaterCheckKeepsTheFirstLayers) {
    CarRespawner& r = Over(0.0f);
    car_->GetTransform().Find("Mouth")->Object().SetLayer(GameLayers::Boost());
    r.CheckLayers();
    r.Respawn();
    r.ReturnToNormalState();
    EXPECT_EQ(car_->GetTransform().Find("Mouth")->Object().Layer(), GameLayers::Car());
}

}  // namespace
}  // namespace vehicles::test
