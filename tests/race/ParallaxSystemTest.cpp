// The parallax background on the camera: which location's layers it shows, how each layer slides
// against the camera's movement, that two copies leapfrog to cover the screen, and that nothing
// moves while the game is paused.

#include <gtest/gtest.h>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/ParallaxSystem.hpp"
#include "race/level/ParallaxTemplates.hpp"

namespace {

using engine::Vec3;

// Gives each test a camera at the origin and helpers that run frames after a change, so the
// assertions read layers the system has already moved. A test has to register its templates before
// calling Make.
class ParallaxTest : public race::test::RaceTest {
protected:
    engine::Camera* camera_ = nullptr;

    void SetUp() override {
        RaceTest::SetUp();
        camera_ = &MakeCamera(0.0f, 0.0f);
    }
    void TearDown() override {
        // The time scale is set through a static call and outlives the fixture. Restoring it here,
        // not in the test body, also covers a test that leaves early on a failed ASSERT while
        // paused.
        engine::Time::SetTimeScale(1.0f);
        RaceTest::TearDown();
    }
    ParallaxSystem* Make(int location) {
        ParallaxSystem* p = ParallaxSystem::Create(camera_->GetTransform(), location);
        Frames();
        return p;
    }
    void MoveCamera(float dx, float dy = 0.0f) {
        // The arguments are a step, not a target, so repeated calls add up: two calls with 10
        // leave the camera 20 further right.
        camera_->GetTransform().Translate({dx, dy, 0.0f});
        Frames();
    }
    /// A location template of two layers: one hanging on the camera, one standing in the world.
    void RegisterTestLocation() {
        eng_.GetTemplates().Register(ParallaxSystem::kTemplate,
                                     [](engine::SceneObject& root) { root.AddComponent<ParallaxSystem>(); });
        eng_.GetTemplates().Register("decor_1", [](engine::SceneObject& root) {
            auto& info = root.AddComponent<ParallaxInformation>();
            // The two ends of the range: at 0 a layer keeps its place relative to the camera, at 1
            // it keeps its place in the world.
            for (const float speed : {0.0f, 1.0f}) {
                engine::SceneObject& layer = engine::CreateObject("Layer", &root.GetTransform());
                engine::SceneObject& tile = engine::CreateObject("Tile", &layer.GetTransform());
                tile.AddComponent<engine::SpriteRenderer>("parallax_1", "hills");  // 40 units wide
                ParallaxSystem::DecorPart part;
                // A template fills the first slot only. The second belongs to the side-by-side
                // copy, which the system adds itself.
                part.Decor[0] = &layer;
                part.DecorSpeed = {speed, speed};
                info.LocationComponent.push_back(part);
            }
        });
    }
};

TEST_F(ParallaxTest, TheLocationIsThePacksTheArenasOrTheFirst) {
    parallax_templates::Register(eng_.GetTemplates());
    // Numbers on either side of the known locations, 0 and 6 here, fall back to location 1, while
    // 3 is taken as it is.
    EXPECT_EQ(Make(0)->location, 1);
    EXPECT_EQ(Make(6)->location, 1);
    EXPECT_EQ(Make(3)->location, 3);
    // The arena flag outranks the argument: 2 is a usable location by itself, yet 5 comes out.
    Progress::shop().endlessLevel = true;
    EXPECT_EQ(Make(2)->location, 5);
    Progress::shop().endlessLevel = false;
}

TEST_F(ParallaxTest, EachLayerGetsACopySideBySideOnTheCamera) {
    parallax_templates::Register(eng_.GetTemplates());
    const ParallaxSystem* p = Make(2);
    ASSERT_EQ(p->LocationComponent.size(), 4u);
    EXPECT_EQ(p->GetTransform().Parent(), &camera_->GetTransform());
    for (std::size_t k = 0; k < p->LocationComponent.size(); ++k) {
        const ParallaxSystem::DecorPart& part = p->LocationComponent[k];
        // Both pointers are dereferenced below, so a missing copy has to stop the test here.
        ASSERT_TRUE(part.Decor[0] && part.Decor[1]);
        // The sky is one picture 100 wide, every other layer two of 40.
        const float half = k == 0 ? 50.0f : 40.0f;
        EXPECT_NEAR(part.distanceLeft, -half, 0.01f);
        EXPECT_NEAR(part.distanceRight, half, 0.01f);
        // The centres lie two half widths apart, so the edges touch: a copy at 0 covers -40 to 40
        // and its neighbour 40 to 120. The absolute value allows the copy to stand on either side.
        EXPECT_NEAR(std::fabs(part.Decor[1]->GetTransform().Position().x -
                              part.Decor[0]->GetTransform().Position().x),
                    2.0f * half, 0.01f);
        EXPECT_EQ(part.Decor[1]->GetTransform().Parent(), part.Decor[0]->GetTransform().Parent());
    }
}

TEST_F(ParallaxTest, AMissingLocationTemplateLeavesNoLayersAndNoErrors) {
    race::test::LogLines log;
    // Registers the system's own template but none for the layers of location 4, so creation
    // succeeds and the layer list stays empty.
    eng_.GetTemplates().Register(ParallaxSystem::kTemplate,
                                 [](engine::SceneObject& root) { root.AddComponent<ParallaxSystem>(); });
    const ParallaxSystem* p = Make(4);
    MoveCamera(10.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->LocationComponent.empty());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ParallaxTest, SpeedZeroHangsOnTheScreenAndSpeedOneStandsInTheWorld) {
    RegisterTestLocation();
    const ParallaxSystem* p = Make(1);
    ASSERT_EQ(p->LocationComponent.size(), 2u);
    const engine::SceneObject& onScreen = *p->LocationComponent[0].Decor[0];
    const engine::SceneObject& inWorld = *p->LocationComponent[1].Decor[0];
    const Vec3 screen0 = onScreen.GetTransform().Position() - camera_->GetTransform().Position();
    const Vec3 world0 = inWorld.GetTransform().Position();
    // Adds up to 15 across and 2.5 up, so both axes are checked.
    for (int i = 0; i < 5; ++i) MoveCamera(3.0f, 0.5f);
    const Vec3 screen1 = onScreen.GetTransform().Position() - camera_->GetTransform().Position();
    EXPECT_NEAR(screen1.x, screen0.x, 1e-3f);
    EXPECT_NEAR(screen1.y, screen0.y, 1e-3f);
    EXPECT_NEAR(inWorld.GetTransform().Position().x, world0.x, 1e-3f);
    EXPECT_NEAR(inWorld.GetTransform().Position().y, world0.y, 1e-3f);
}

TEST_F(ParallaxTest, NothingSlidesWhilePausedAndThePauseIsMadeUpAfter) {
    parallax_templates::Register(eng_.GetTemplates());
    const ParallaxSystem* p = Make(1);
    const engine::SceneObject& hills = *p->LocationComponent[2].Decor[0];  // slides at 0.2
    const float before = hills.GetTransform().LocalPosition().x;
    engine::Time::SetTimeScale(0.0f);
    MoveCamera(10.0f);
    MoveCamera(10.0f);
    // The local position is relative to the camera's side of the hierarchy, so an unchanged value
    // means the hills travelled along with the camera.
    EXPECT_FLOAT_EQ(hills.GetTransform().LocalPosition().x, before);
    engine::Time::SetTimeScale(1.0f);
    Frames();
    // The camera moved 20 during the pause, and the first running frames apply all of it: 20 * 0.2
    // = 4 to the left. Dropping the paused movement would leave the layer at its old offset.
    EXPECT_NEAR(hills.GetTransform().LocalPosition().x, before - 20.0f * 0.2f, 1e-3f);
}

TEST_F(ParallaxTest, TwoCopiesLeapfrogToCoverTheScreenAllAlong) {
    parallax_templates::Register(eng_.GetTemplates());
    const ParallaxSystem* p = Make(3);
    // Goes 600 units right and then 300 back. A layer sliding at 0.2 shifts by 120 on the way out,
    // more than a copy's width of 80, so copies have to change sides.
    for (int step = 0; step < 200; ++step) {
        MoveCamera(step < 150 ? 4.0f : -6.0f);
        const engine::Rect view = camera_->WorldRect();
        // Starts at 1 because the sky's copies are 100 wide and would not meet the spacing of 80
        // checked below.
        for (std::size_t k = 1; k < p->LocationComponent.size(); ++k) {
            const ParallaxSystem::DecorPart& part = p->LocationComponent[k];
            float lo = 1e9f, hi = -1e9f;
            for (const auto& copy : part.Decor) {
                const float x = copy->GetTransform().Position().x;
                // distanceLeft is negative, so adding it gives the left edge: a copy at 10 starts
                // at -30.
                lo = std::min(lo, x + part.distanceLeft);
                hi = std::max(hi, x + part.distanceRight);
            }
            const float a = part.Decor[0]->GetTransform().Position().x;
            const float b = part.Decor[1]->GetTransform().Position().x;
            // With the copies exactly one width apart there is no gap between them, so comparing
            // the two outer edges with the view is enough to prove it covered.
            EXPECT_NEAR(std::fabs(a - b), 80.0f, 0.01f) << "layer " << k << " step " << step;
            EXPECT_LE(lo, view.x + 0.05f) << "layer " << k << " step " << step;
            EXPECT_GE(hi, view.x + view.w - 0.05f) << "layer " << k << " step " << step;
        }
    }
}

}  // namespace
