// The terrain segment: its Bezier top edge, the bottom edge per style, the triangle layout, the
// texture coordinates per style on a 256x128 texture, the collider and the snapping surface strip.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "race/level/EasyHill2DNode.hpp"
#include "race/level/LevelLimits.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

using engine::Vec2;

/// An asset folder holding one 256x128 texture, "fixture/tex".
class TerrainTest : public ::testing::Test {
protected:
    // Both folders are declared ahead of eng_, so they are destroyed after it; the engine is given
    // their paths in SetUp and must not outlive them.
    engine::test::TempDir data_;
    engine::test::TempDir saved_;
    std::unique_ptr<engine::Engine> eng_;

    // The texture file is written before the engine is created. Its 256x128 size matters, because
    // the expected texture coordinates further down are worked out from that 2:1 shape.
    void SetUp() override {
        std::filesystem::create_directories(data_.Path() / "sprites/fixture");
        std::ofstream(data_.Path() / "sprites/fixture/tex.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"128\" viewBox=\"0 0 256 "
               "128\">"
               "<rect width=\"256\" height=\"128\" fill=\"#6cc04a\"/></svg>";
        engine::EngineOptions o;
        o.assetsDir = data_.Path();
        o.dataDir = saved_.Path();
        eng_ = std::make_unique<engine::Engine>(std::move(o));
        engine::Debug::SetEcho(false);  // no layer table in this folder: the built-in one is used
        GameLayers::Load();
        engine::Debug::SetEcho(true);
    }
    // The engine goes first, then the layer table that GameLayers::Load filled. The table is
    // reached through static calls, not through eng_, so resetting the engine pointer alone would
    // not stand in for the second step.
    void TearDown() override {
        eng_.reset();
        engine::Layers::Reset();
    }

    /// A segment at `at` with control points p2..p4 (p1 at its origin), built at once.
    EasyHill2DNode& Segment(Vec2 at, Vec2 p2, Vec2 p3, Vec2 p4, int steps = 10,
                            GroundStyle style = GroundStyle::BEZIER) {
        engine::SceneObject& obj = eng_->CreateObject("Segment");
        obj.GetTransform().SetPosition({at.x, at.y, 0.0f});
        // The object is switched off while it is put together, so that control points, step count
        // and style are all set when activation builds the mesh. Built any earlier, the mesh would
        // come from the default fields.
        obj.SetActive(false);
        obj.AddComponent<engine::MeshRenderer>().SetTexture("fixture", "tex");
        auto& n = obj.AddComponent<EasyHill2DNode>();
        n.p2 = p2;
        n.p3 = p3;
        n.p4 = p4;
        n.elementNumber = steps;
        n.groundStyle = style;
        obj.SetActive(true);  // created: calculateMesh
        return n;
    }
};

// Ten steps give 11 curve points, and the doubled first point makes 12. Each point has a top and a
// bottom vertex, hence 24, and the 11 strips between neighbouring points take two triangles each,
// hence 22.
TEST_F(TerrainTest, TenStepsGiveTwelvePointsTwentyFourVerticesAndTwentyTwoTriangles) {
    const EasyHill2DNode& n = Segment({0, 0}, {10, 5}, {20, 5}, {30, 0});
    EXPECT_EQ(n.physicsVertices.size(), 12u);
    EXPECT_EQ(n.physicsVertices[0], n.physicsVertices[1]);
    const engine::MeshData& m = n.Mesh();
    EXPECT_EQ(m.vertices.size(), 24u);
    ASSERT_EQ(m.triangles.size(), 72u);
    int filled = 0;
    // The index array has room for 24 triangles (72 / 3) but only 22 are used. Unused slots stay
    // 0, 0, 0, which draws nothing, so they are told apart by having all three indices zero.
    for (std::size_t i = 0; i < m.triangles.size(); i += 3) {
        const bool zero = m.triangles[i] == 0 && m.triangles[i + 1] == 0 && m.triangles[i + 2] == 0;
        filled += zero ? 0 : 1;
    }
    EXPECT_EQ(filled, 22);
    // Even vertices lie on the top edge and odd ones on the bottom edge. The first strip therefore
    // uses vertices 0 to 3, split into the triangles 0-3-1 and 0-2-3; swapping two indices in one
    // of them would turn its winding round.
    EXPECT_EQ(m.triangles[0], 0);
    EXPECT_EQ(m.triangles[1], 3);
    EXPECT_EQ(m.triangles[2], 1);
    EXPECT_EQ(m.triangles[3], 0);
    EXPECT_EQ(m.triangles[4], 2);
    EXPECT_EQ(m.triangles[5], 3);
}

// Control points are offsets from the object, while physicsVertices are in world space: an object
// at x 100 with p4.x = 50 ends at 150.
TEST_F(TerrainTest, ASegmentSpansItsControlPointsInTheWorld) {
    const EasyHill2DNode& n = Segment({100, 0}, {15, 0}, {35, 10}, {50, 10});
    EXPECT_FLOAT_EQ(n.physicsVertices.front().x, 100.0f);
    EXPECT_FLOAT_EQ(n.physicsVertices.back().x, 150.0f);
    EXPECT_FLOAT_EQ(n.physicsVertices.back().y, 10.0f);
    // Mesh and collider are local to the segment's object.
    const auto* edge = n.GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_FLOAT_EQ(edge->Points().front().x, 0.0f);
    EXPECT_FLOAT_EQ(edge->Points().back().x, 50.0f);
    EXPECT_EQ(edge->Points().size(), 11u);  // the doubled first point is dropped
    // Cars drive on it: a ray from above finds the curve.
    const auto hit = engine::Physics2D::Raycast({125.0f, 30.0f}, {0.0f, -1.0f}, 100.0f,
                                                engine::QueryFilter(engine::kAllLayers));
    ASSERT_TRUE(hit);
    // The ray falls at world x 125, which is local x 25. At t = 0.5 the curve gives x = (0 + 3*15
    // + 3*35 + 50) / 8 = 25 and y = (0 + 0 + 3*10 + 10) / 8 = 5, so the hit should be close to y
    // 5. The tolerance leaves room for the collider being made of straight pieces.
    EXPECT_NEAR(hit.point.y,
                EasyHill2DNode::getBezierCoordinates({0, 0}, {15, 0}, {35, 10}, {50, 10}, 0.5f).y, 0.2f);
}

TEST_F(TerrainTest, BottomEdgePerStyle) {
    const EasyHill2DNode& bezier = Segment({0, 0}, {10, 8}, {20, -4}, {30, 2});
    bezier.Owner().GetComponent<EasyHill2DNode>()->segmentHeight = 100.0f;
    // In this style the bottom edge is the top edge shifted straight down: x is unchanged and y is
    // 100 lower at each point, however the curve bends.
    for (std::size_t i = 0; i < bezier.physicsVertices.size(); ++i) {
        EXPECT_FLOAT_EQ(bezier.groundVertices[i].x, bezier.physicsVertices[i].x);
        EXPECT_NEAR(bezier.physicsVertices[i].y - bezier.groundVertices[i].y, 100.0f, 1e-4f);
    }

    EasyHill2DNode& straight = Segment({0, 10}, {10, 8}, {20, -4}, {30, 2}, 10, GroundStyle::STRAIGHT);
    straight.segmentHeight = -20.0f;
    // Segment has already built the mesh with the default depth, so a changed segmentHeight shows
    // in groundVertices only after another calculateMesh.
    straight.calculateMesh();
    for (std::size_t i = 0; i < straight.physicsVertices.size(); ++i) {
        EXPECT_FLOAT_EQ(straight.groundVertices[i].y, -10.0f);  // the object's y + segmentHeight
        // A Bezier curve stays within the hull of its control points. The lowest of them is local
        // y -4, world y 6, so the top edge cannot dip below the flat bottom at -10.
        EXPECT_GE(straight.physicsVertices[i].y, -10.0f);
    }

    EasyHill2DNode& pipe = Segment({0, 0}, {10, 0}, {20, 0}, {30, 0}, 10, GroundStyle::PIPE);
    pipe.segmentHeight = 3.0f;
    pipe.calculateMesh();
    // Along a flat curve running right the normal points down; the doubled first point has none.
    EXPECT_EQ(pipe.groundVertices[0], pipe.physicsVertices[0]);
    // PIPE moves each point along the curve's normal by segmentHeight. On this flat curve that
    // changes y only, from 0 to -3, and leaves x alone.
    for (std::size_t i = 1; i < pipe.physicsVertices.size(); ++i) {
        EXPECT_NEAR(pipe.groundVertices[i].x, pipe.physicsVertices[i].x, 1e-4f);
        EXPECT_NEAR(pipe.groundVertices[i].y, -3.0f, 1e-4f);
    }
}

TEST_F(TerrainTest, TextureCoordinatesPerStyleOnA256By128Texture) {
    // Three steps give five points with the doubled first one, so ten vertices: index 8 is the
    // last top vertex and index 9 the last bottom one. Evenly spaced control points make x grow
    // evenly with t, which puts the points at local x 0, 0, 10, 20 and 30.
    EasyHill2DNode& n = Segment({40, 6}, {10, 0}, {20, 0}, {30, 0}, 3);
    n.segmentHeight = 4.0f;

    n.textureStyle = TextureStyle::FIXED_WIDTH;
    n.calculateMesh();
    // FIXED_WIDTH writes both repeat fields itself. One texture height covers the depth of 4, so
    // one texture width covers 2 * 4 = 8 world units, and world x 70 gives u = 70 / 8 = 8.75.
    EXPECT_FLOAT_EQ(n.textureRepeatHeight, 1.0f);
    EXPECT_FLOAT_EQ(n.textureRepeatWidth, 256.0f / 128.0f * 4.0f);
    const engine::MeshData& m = n.Mesh();
    // The last top vertex is local x 30, world x 70: u = 70 x (128 / 256) / 4.
    EXPECT_FLOAT_EQ(m.uvs[8].x, 70.0f * 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(m.uvs[8].y, 0.0f);
    EXPECT_FLOAT_EQ(m.uvs[9].y, -1.0f);

    n.textureStyle = TextureStyle::STRETCH;
    // STRETCH reads the repeat fields instead of writing them, so the values left behind by
    // FIXED_WIDTH have to be replaced before the rebuild.
    n.textureRepeatWidth = 3.0f;
    n.textureRepeatHeight = 2.0f;
    n.calculateMesh();
    EXPECT_FLOAT_EQ(n.Mesh().uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(n.Mesh().uvs[8].x, 3.0f);
    // Vertex 4 is the top of the point at local x 10, a third of the way along the 30 units, so u
    // is a third of 3, which is 1. The object's world position plays no part in this style.
    EXPECT_NEAR(n.Mesh().uvs[4].x, 3.0f * 10.0f / 30.0f, 1e-5f);
    EXPECT_FLOAT_EQ(n.Mesh().uvs[9].y, -2.0f);

    // CONSTANT takes the repeat height as given and derives the width from the texture's shape: 5
    // * 256 / 128 = 10. Both coordinates follow the world position, so the pattern runs on
    // unbroken where two segments meet.
    n.textureStyle = TextureStyle::CONSTANT;
    n.textureRepeatHeight = 5.0f;
    n.calculateMesh();
    EXPECT_FLOAT_EQ(n.textureRepeatWidth, 10.0f);
    // World x 70, world y 6 at the top and 2 at the bottom.
    EXPECT_FLOAT_EQ(n.Mesh().uvs[8].x, 7.0f);
    EXPECT_FLOAT_EQ(n.Mesh().uvs[8].y, 6.0f / 5.0f);
    EXPECT_FLOAT_EQ(n.Mesh().uvs[9].y, 2.0f / 5.0f);
}

TEST_F(TerrainTest, ASnappingStripTakesItsParentsCurveAndKeepsItsOwnOffsetAndThickness) {
    EasyHill2DNode& parent = Segment({0, 0}, {10, 0}, {20, 0}, {30, 0}, 6);
    engine::SceneObject& stripObj = eng_->CreateObject("Strip", &parent.GetTransform());
    // The x offset of 5 is there to be removed: snapping sets local x back to 0 but keeps the
    // strip's own y of 0.4.
    stripObj.GetTransform().SetLocalPosition({5.0f, 0.4f, 0.0f});
    stripObj.SetActive(false);
    auto& strip = stripObj.AddComponent<EasyHill2DNode>();
    strip.snapToParent = true;
    strip.groundCollider = false;
    strip.segmentHeight = 1.5f;
    stripObj.SetActive(true);

    // Position, curve and step count of the parent all change after the strip was built, so a
    // strip still holding its first copy of the curve fails the checks below.
    parent.Owner().GetTransform().SetPosition({200.0f, 3.0f, 0.0f});
    parent.p2 = {10, 6};
    parent.p3 = {30, 6};
    parent.p4 = {40, -2};
    parent.elementNumber = 8;
    parent.calculateMesh();
    // SnapChildren comes after the parent's new shape is complete. It hands curve and step count
    // to the strip and rebuilds it, with no calculateMesh call on the strip itself.
    parent.SnapChildren();

    EXPECT_FLOAT_EQ(stripObj.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(stripObj.GetTransform().LocalPosition().y, 0.4f);
    EXPECT_EQ(strip.elementNumber, 8);
    EXPECT_EQ(strip.p4, (Vec2{40, -2}));
    ASSERT_EQ(strip.physicsVertices.size(), parent.physicsVertices.size());
    for (std::size_t i = 0; i < strip.physicsVertices.size(); ++i) {
        EXPECT_NEAR(strip.physicsVertices[i].x, parent.physicsVertices[i].x, 1e-4f);
        EXPECT_NEAR(strip.physicsVertices[i].y, parent.physicsVertices[i].y + 0.4f, 1e-4f);
        // The thickness is the strip's own segmentHeight of 1.5, not the parent's depth.
        EXPECT_NEAR(strip.physicsVertices[i].y - strip.groundVertices[i].y, 1.5f, 1e-4f);
    }
    // Without groundCollider no collider is made.
    EXPECT_EQ(stripObj.GetComponent<engine::EdgeCollider2D>(), nullptr);
}

TEST_F(TerrainTest, ASegmentWithoutACurveStaysEmptyInsteadOfNaN) {
    const EasyHill2DNode& noSteps = Segment({0, 0}, {10, 0}, {20, 0}, {30, 0}, 0);
    EXPECT_TRUE(noSteps.Mesh().vertices.empty());
    // The collider component is still added to a segment without a curve; it just holds no shapes.
    // Callers can therefore fetch it without expecting null here.
    EXPECT_EQ(noSteps.GetComponent<engine::EdgeCollider2D>()->ShapeCount(), 0);
    // All four control points share x 0, so the segment has height but no width, and it must stay
    // empty even though its step count is valid.
    const EasyHill2DNode& noWidth = Segment({0, 0}, {0, 3}, {0, 6}, {0, 9}, 10);
    EXPECT_TRUE(noWidth.Mesh().vertices.empty());
    EXPECT_FALSE(engine::Physics2D::Raycast({0.0f, 20.0f}, {0.0f, -1.0f}, 100.0f,
                                            engine::QueryFilter(engine::kAllLayers)));
}

// Values from a broken level: a step count of 2^31-1 grew the mesh without end; a depth of inf or
// 1e30, or points near 1e38, gave vertices beyond what the renderer and the physics take.
TEST_F(TerrainTest, StepsAreHeldAtTheLimitAndASegmentOutOfRangeStaysEmpty) {
    engine::Debug::SetEcho(false);
    const EasyHill2DNode& many = Segment({0, 0}, {10, 0}, {20, 0}, {30, 0}, std::numeric_limits<int>::max());
    // The limit is written back into elementNumber, so the field and the built mesh agree. The
    // point count is the limit plus one for the end of the curve and one for the doubled first
    // point.
    EXPECT_EQ(many.elementNumber, level_limits::kMaxElementNumber);
    EXPECT_EQ(many.physicsVertices.size(), static_cast<std::size_t>(level_limits::kMaxElementNumber) + 2);

    struct Case {
        const char* name;
        Vec2 at;
        Vec2 p4;
        float height;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Only the first and third case hold values that are not finite. 1e30 and 3e38 still fit in a
    // float, whose largest value is about 3.4e38, so a test for finite numbers would let them
    // through and a range is needed. Not-a-number fails each ordered comparison, so a bare
    // "greater than the limit" check would miss it.
    const Case cases[] = {
        {"infinite depth", {0, 0}, {30, 0}, inf},
        {"depth of 1e30", {0, 0}, {30, 0}, 1e30f},
        {"depth not a number", {0, 0}, {30, 0}, std::numeric_limits<float>::quiet_NaN()},
        {"start near 1e38", {3e38f, 0}, {30, 0}, 45.0f},
        {"end near 1e38", {0, 0}, {30, -3e38f}, 45.0f},
    };
    for (const Case& c : cases) {
        engine::SceneObject& obj = eng_->CreateObject(c.name);
        obj.GetTransform().SetPosition({c.at.x, c.at.y, 0.0f});
        obj.SetActive(false);
        obj.AddComponent<engine::MeshRenderer>().SetTexture("fixture", "tex");
        auto& n = obj.AddComponent<EasyHill2DNode>();
        n.p2 = {10, 0};
        n.p3 = {20, 0};
        n.p4 = c.p4;
        n.segmentHeight = c.height;
        // This style divides by segmentHeight to get texture coordinates, so a bad depth could
        // spoil those as well as the vertices.
        n.textureStyle = TextureStyle::FIXED_WIDTH;
        obj.SetActive(true);
        EXPECT_TRUE(n.Mesh().vertices.empty()) << c.name;
        EXPECT_EQ(n.GetComponent<engine::EdgeCollider2D>()->ShapeCount(), 0) << c.name;
    }
    // One frame runs while all the refused segments are still in the scene. It has no expectation
    // of its own; getting through it is the check.
    eng_->Frame(1.0 / 60.0);
    engine::Debug::SetEcho(true);
}

}  // namespace
