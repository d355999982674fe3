// Cutting textured triangles at whole-number texture coordinates, so SDL (which clamps them) can
// draw a repeating texture: every piece lies in one repeat, the area is kept, and each point keeps
// the texture coordinate it had, less the whole repeats.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../TestEngine.hpp"
#include "engine/Log.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine::test {
namespace {

struct SplitCase {
    const char* name;
    Vec2 p[3];
    Vec2 uv[3];
    int minPieces;  // triangles expected at least
};

/// The texture coordinate the original triangle gives at point `q` (barycentric interpolation).
Vec2 UvAt(const SplitCase& c, Vec2 q) {
    const Vec2 a = c.p[0], b = c.p[1], d = c.p[2];
    const float den = (b.y - d.y) * (a.x - d.x) + (d.x - b.x) * (a.y - d.y);
    const float w0 = ((b.y - d.y) * (q.x - d.x) + (d.x - b.x) * (q.y - d.y)) / den;
    const float w1 = ((d.y - a.y) * (q.x - d.x) + (a.x - d.x) * (q.y - d.y)) / den;
    const float w2 = 1.0f - w0 - w1;
    return {c.uv[0].x * w0 + c.uv[1].x * w1 + c.uv[2].x * w2,
            c.uv[0].y * w0 + c.uv[1].y * w1 + c.uv[2].y * w2};
}

class SeamSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SeamSplit, PiecesStayInOneRepeatAndKeepAreaAndMapping) {
    const SplitCase& c = GetParam();
    MeshData in;
    in.vertices = {c.p[0], c.p[1], c.p[2]};
    in.uvs = {c.uv[0], c.uv[1], c.uv[2]};
    in.triangles = {0, 1, 2};
    MeshData out;
    SplitAtTextureSeams(in, out);

    ASSERT_GE(static_cast<int>(out.triangles.size() / 3), c.minPieces);
    EXPECT_NEAR(out.Area(), in.Area(), 1e-3f * in.Area());
    ASSERT_EQ(out.uvs.size(), out.vertices.size());
    for (std::size_t t = 0; t < out.triangles.size(); t += 3) {
        // The three corners of a piece share one repeat: their coordinates differ from the
        // original by the same whole numbers.
        Vec2 shift{};
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(out.triangles[t + k]);
            const Vec2 uv = out.uvs[i];
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
            const Vec2 orig = UvAt(c, out.vertices[i]);
            const Vec2 d = orig - uv;
            EXPECT_NEAR(d.x, std::round(d.x), 1e-3f) << c.name;
            EXPECT_NEAR(d.y, std::round(d.y), 1e-3f) << c.name;
            if (k == 0) shift = {std::round(d.x), std::round(d.y)};
            EXPECT_EQ(std::round(d.x), shift.x);
            EXPECT_EQ(std::round(d.y), shift.y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeamSplit,
    ::testing::Values(
        SplitCase{
            "inside_one_repeat", {{0, 0}, {1, 0}, {0, 1}}, {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}}, 1},
        SplitCase{"exactly_one_repeat", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}, 1},
        SplitCase{"three_repeats_along_u", {{0, 0}, {3, 0}, {0, 1}}, {{0, 0}, {3, 0}, {0, 1}}, 3},
        SplitCase{"negative_coordinates",
                  {{0, 0}, {2, 0}, {0, 2}},
                  {{-1.5f, -0.5f}, {0.5f, -0.5f}, {-1.5f, 1.5f}},
                  4},
        SplitCase{"both_axes", {{0, 0}, {4, 0}, {4, 3}}, {{0.2f, 0.3f}, {2.7f, 0.3f}, {2.7f, 2.1f}}, 6},
        SplitCase{"rotated_uvs", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1.5f, 1.5f}, {-1.5f, 1.5f}}, 4},
        SplitCase{
            "large_offset", {{0, 0}, {1, 0}, {0, 1}}, {{100.5f, 7.2f}, {101.5f, 7.2f}, {100.5f, 7.9f}}, 2}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SeamSplitErrors, BadIndicesAndDegenerateTrianglesAreSkipped) {
    Debug::SetEcho(false);
    MeshData in;
    in.vertices = {{0, 0}, {2, 0}, {0, 2}, {5, 5}};
    in.uvs = {{0, 0}, {2, 0}, {0, 2}, {0, 0}};
    in.triangles = {0, 1, 9, 0, 1, 2, 3, 3, 3, -1, 0, 1, 0};
    const int errorsBefore = Debug::Count(LogType::Warning);
    MeshData out;
    SplitAtTextureSeams(in, out);
    Debug::SetEcho(true);
    EXPECT_NEAR(out.Area(), 2.0f, 1e-4f);
    EXPECT_EQ(out.triangles.size() % 3, 0u);
    EXPECT_GT(Debug::Count(LogType::Warning), errorsBefore);
}

// Coordinates from a broken ground segment (a depth of inf or 1e30, points near 1e38) once ran
// the cell loop past the int range; such triangles are skipped next to a good one that is kept.
TEST(SeamSplitErrors, TrianglesWithCoordinatesBeyondTheCellRangeAreSkipped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec2 far[] = {{1e30f, 0.0f}, {0.0f, -1e30f}, {inf, 0.0f},
                        {0.0f, nan},   {3e38f, 3e38f}, {-2e9f, 0.0f}};
    for (const Vec2 uv : far) {
        Debug::SetEcho(false);
        MeshData in;
        in.vertices = {{0, 0}, {2, 0}, {0, 2}, {0, 0}, {1, 0}, {0, 1}};
        in.uvs = {{0, 0}, uv, {0, 1}, {0, 0}, {1, 0}, {0, 1}};
        in.triangles = {0, 1, 2, 3, 4, 5};
        const int before = Debug::Count(LogType::Warning);
        MeshData out;
        SplitAtTextureSeams(in, out);
        Debug::SetEcho(true);
        EXPECT_NEAR(out.Area(), 0.5f, 1e-4f) << uv.x << ", " << uv.y;
        EXPECT_EQ(Debug::Count(LogType::Warning), before + 1);
    }
}

}  // namespace
}  // namespace engine::test
