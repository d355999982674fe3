// Ground streaming over the game's ground templates: segments placed and retired around a moving
// camera, decorations standing on the strips, restarts and the pools running dry.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/GroundSegments.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/ActivationDistance.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/GroundTemplates.hpp"

namespace {

using Entry = xmlClassTemplate::GroundObject::GroundObjectNode;

/// A straight segment from (x, y) to (x + length, y + rise).
Entry Line(float x, float y, float length, float rise = 0.0f) {
    return race::test::GroundSegment(x, y, length, rise, race::test::Climb::Straight, 12);
}

/// Continuous ground of `count` segments of `length` from x.
std::vector<Entry> Road(float x, int count, float length) {
    std::vector<Entry> out;
    // Each start is computed from x instead of being added up, so rounding does not pile up along
    // the road. Road(-60, 3, 40) starts segments at -60, -20 and 20 and ends at 60.
    for (int i = 0; i < count; ++i) out.push_back(Line(x + static_cast<float>(i) * length, 0.0f, length));
    return out;
}

class GroundActivationTest : public race::test::RaceTest {
protected:
    // Both pointers refer to components on engine objects; the fixture does not own them.
    engine::Camera* camera_ = nullptr;
    GroundActivation* ground_ = nullptr;

    void SetUp() override {
        RaceTest::SetUp();
        ground_templates::Register(eng_.GetTemplates());
        camera_ = &MakeCamera(0.0f, 0.0f);
        engine::SceneObject& obj = eng_.CreateObject("_Ground");
        ground_ = &obj.AddComponent<GroundActivation>();
        // The last argument is the number of segments in the pool: a list that needs eight at once
        // makes it grow by two. The templates have to be registered before this call.
        ground_->CreateStack(camera_->GetTransform(), 1, 6);
    }
    void MoveCamera(float x) {
        camera_->GetTransform().SetPosition({x, 0.0f, -10.0f});
        // Moving the transform alone streams nothing; segments are placed and retired when frames
        // run.
        Frames();
    }
    /// The x where each placed segment starts, in placing order.
    std::vector<float> Placed() const {
        std::vector<float> xs;
        for (const Ground* g : ground_->activeGrounds) xs.push_back(g->gNode->position.x);
        return xs;
    }
    std::vector<GroundDecor*> LiveDecorations() const {
        std::vector<GroundDecor*> out;
        for (GroundDecor* d : eng_.FindObjectsOfType<GroundDecor>()) {
            // Only decorations hanging under "Decor" are counted. Inactive ones are not filtered
            // out here, so tests that care check ActiveSelf themselves.
            if (d->Owner().GetTransform().Parent()->Object().Name() == "Decor") out.push_back(d);
        }
        return out;
    }
};

TEST_F(GroundActivationTest, ALongSegmentIsRetiredOnlyOnceItsEndHasPassed) {
    std::vector<Entry> entries = {Line(-100, 0, 300), Line(200, 0, 40), Line(240, 0, 40)};
    ground_->Restart(entries);
    EXPECT_EQ(Placed(), (std::vector<float>{-100}));  // placed at once, before any frame
    const float ad = ground_->distanceToActivate();
    // The reach is 12 * 1280 / 720 + 40, about 61.33 units to either side of the camera. From x 0
    // it covers the long segment but not the one starting at 200.
    EXPECT_NEAR(ad, 12.0f * 1280.0f / 720.0f + 40.0f, 1e-3f);

    // From 250 the reach goes back to about 188.67. The long segment ends at 200, so it stays,
    // although it started 350 units behind the camera.
    MoveCamera(250.0f);
    EXPECT_EQ(Placed(), (std::vector<float>{-100, 200, 240}));
    MoveCamera(200.0f + ad - 0.01f);  // the long segment's end is still within reach
    EXPECT_EQ(Placed().front(), -100.0f);
    // The end at 200 drops out of reach once the camera passes 200 + 61.33 = 261.33. The two moves
    // stand 0.01 on either side of that point.
    MoveCamera(200.0f + ad + 0.01f);
    EXPECT_EQ(Placed(), (std::vector<float>{200, 240}));
    EXPECT_EQ(ground_->lStack.size(), 1u);

    // Backing away brings it back from the left stack once its end is in reach again.
    MoveCamera(200.0f + ad - 0.01f);
    EXPECT_EQ(Placed().size(), 3u);
    // Far to the left the segments ahead return to the right stack, nearest on top.
    MoveCamera(-50.0f);
    // From -50 the reach ends at about 11.33, so the segments at 200 and 240 are taken back. The
    // one at 200 must lie at the back of rStack, because that is the next one to place when the
    // camera moves right again.
    EXPECT_EQ(Placed(), (std::vector<float>{-100}));
    ASSERT_EQ(ground_->rStack.size(), 2u);
    EXPECT_FLOAT_EQ(ground_->rStack.back()->position.x, 200.0f);
    // All these moves get by with the pool's own segments, since retired ones go back to it and
    // are used again.
    EXPECT_EQ(ground_->Grown(), 0);
}

TEST_F(GroundActivationTest, DecorationsStandOnTheStripInCountAndHeight) {
    // The road from -60 to 60 lies wholly within the reach of 61.33, so all three segments are
    // placed by Restart and the counts below can be multiplied by 3.
    std::vector<Entry> entries = Road(-60, 3, 40);
    ground_->Restart(entries);
    const GroundDecor& look = *ground_->groundDecor()->decorInstance();
    const float h = ground_templates::Look(1).stripHeight;
    const std::vector<GroundDecor*> decos = LiveDecorations();
    EXPECT_GE(static_cast<int>(decos.size()), 3 * look.minPerSegment);
    EXPECT_LE(static_cast<int>(decos.size()), 3 * look.maxPerSegment);
    EXPECT_EQ(ground_->groundDecor()->Placed(), static_cast<int>(decos.size()));
    for (const GroundDecor* d : decos) {
        const engine::Vec3 p = d->Owner().GetTransform().Position();
        // The ground is at y 0, so a decoration's height is directly a fraction of the strip's
        // height, between lowerCoef and upperCoef.
        EXPECT_GE(p.y, h * look.lowerCoef - 1e-4f);
        EXPECT_LE(p.y, h * look.upperCoef + 1e-4f);
        EXPECT_GT(p.x, -60.0f);
        EXPECT_LT(p.x, 60.0f);
        EXPECT_NEAR(engine::WrapDegrees(d->Owner().GetTransform().Rotation()), 0.0f, 1e-3f);
        const engine::SpriteRenderer* sr = d->sprite.Get();
        ASSERT_NE(sr, nullptr);
        EXPECT_NE(std::find(look.DecorNames.begin(), look.DecorNames.end(), sr->SpriteName()),
                  look.DecorNames.end());
    }
    EXPECT_EQ(ground_->groundDecor()->Misses(), 0);
}

TEST_F(GroundActivationTest, OnASlopeFallingToTheRightDecorationsTurnPast270Degrees) {
    std::vector<Entry> entries = {Line(-40, 10, 80, -30)};
    ground_->Restart(entries);
    const float h = ground_templates::Look(1).stripHeight;
    const std::vector<GroundDecor*> decos = LiveDecorations();
    ASSERT_FALSE(decos.empty());
    for (const GroundDecor* d : decos) {
        const engine::Transform& t = d->Owner().GetTransform();
        const float u = engine::WrapDegrees(t.Rotation());
        // Wrapped angles run from 0 up to 360, so a small clockwise turn reads as a large one. A
        // fall of 30 over 80 is atan(0.375), about 20.56 degrees, and shows as about 339.44.
        EXPECT_GT(u, 270.0f);
        EXPECT_NEAR(u, 360.0f - std::atan(30.0f / 80.0f) * engine::kRad2Deg, 0.5f);
        // This is the height of the straight slope under the decoration: 10 at x -40, -5 at x 0
        // and -20 at x 40.
        const float ground = 10.0f - 30.0f * (t.Position().x + 40.0f) / 80.0f;
        EXPECT_GE(t.Position().y, ground + h * d->lowerCoef - 0.05f);
        EXPECT_LE(t.Position().y, ground + h * d->upperCoef + 0.05f);
    }
}

TEST_F(GroundActivationTest, RestartRemovesThePlacedDecorationsBeforeStreamingTheNewList) {
    std::vector<Entry> first = Road(-60, 3, 40);
    ground_->Restart(first);
    const std::vector<GroundDecor*> before = LiveDecorations();
    std::vector<engine::Ref<engine::SceneObject>> old;
    for (GroundDecor* d : before) {
        if (d->Owner().ActiveSelf()) old.emplace_back(&d->Owner());
    }
    // Without active decorations from the first list there would be nothing to remove, and the
    // checks after the second Restart would prove nothing.
    ASSERT_FALSE(old.empty());

    std::vector<Entry> second = {Line(-30, 0, 60)};
    ground_->Restart(second);
    EXPECT_EQ(Placed(), (std::vector<float>{-30}));
    int active = 0;
    for (GroundDecor* d : LiveDecorations()) active += d->Owner().ActiveSelf() ? 1 : 0;
    // Placed() counts for the new list only, so a decoration left active from the first would make
    // the two numbers differ. With a single segment placed, the total also cannot exceed one
    // segment's maximum.
    EXPECT_EQ(active, ground_->groundDecor()->Placed());
    EXPECT_LE(active, ground_->groundDecor()->decorInstance()->maxPerSegment);
    EXPECT_EQ(ground_->groundDecor()->Grown(), 0);
}

TEST_F(GroundActivationTest, AnEmptyPoolGrowsByOneCopyWithAWarning) {
    race::test::LogLines log;
    // Eight segments of 15 units fill -60 to 60, all within reach at once. The pool holds six, so
    // two copies are made, each with its own warning.
    std::vector<Entry> entries = Road(-60, 8, 15);
    ground_->Restart(entries);
    EXPECT_EQ(Placed().size(), 8u);
    EXPECT_EQ(ground_->Grown(), 2);
    EXPECT_EQ(log.Count("Stack of ground nodes is empty!!! Create new one"), 2);
}

TEST_F(GroundActivationTest, ASegmentWithoutACurveIsLeftOutWithAnError) {
    race::test::LogLines log;
    std::vector<Entry> entries = Road(-60, 3, 40);
    // Zero steps and zero width are the two ways to have no curve. Both entries are skipped with
    // an error each, and the valid one before them is still placed.
    entries[1].elementNumber = 0;
    entries[2].P4.x = 0.0f;
    ground_->Restart(entries);
    EXPECT_EQ(Placed(), (std::vector<float>{-60}));
    EXPECT_EQ(log.Count("has no curve"), 2);
}

TEST_F(GroundActivationTest, DentingLowersTheGroundAroundAPoint) {
    std::vector<Entry> entries = Road(-60, 3, 40);
    ground_->Restart(entries);
    // The call is static and names no segment; the ground to dent is found from the point alone.
    GroundActivation::DestructGround({0.0f, 0.0f, 0.0f}, 4.0f, 0.5f);
    const auto hit = engine::Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 50.0f,
                                                engine::QueryFilter(engine::kAllLayers));
    ASSERT_TRUE(hit);
    // The ground was at y 0, so the ray must now travel more than one unit further down to hit it.
    EXPECT_LT(hit.point.y, -1.0f);
    // The second ray falls on the next segment, which spans 20 to 60, well away from the dent, and
    // must still find the ground at its old height.
    const auto far = engine::Physics2D::Raycast({30.0f, 10.0f}, {0.0f, -1.0f}, 50.0f,
                                                engine::QueryFilter(engine::kAllLayers));
    ASSERT_TRUE(far);
    EXPECT_NEAR(far.point.y, 0.0f, 1e-3f);
}

}  // namespace
