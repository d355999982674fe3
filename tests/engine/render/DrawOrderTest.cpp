// What ends up on screen: sprites where the camera puts them, in sorting order, meshes with a
// repeating texture, several cameras, screen passes, and a screenshot file with the same pixels.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "RenderTestUtil.hpp"
#include "engine/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::test {
namespace {

// Renders frames on a small headless display and reads single pixels back to see what won each
// spot. The tests make a camera, place tinted squares or a mesh, call DrawFrame, and only then
// sample with Pixel and compare through IsColor. The default camera puts the origin at (160, 90)
// with 20 pixels per unit, so world (x, y) lands at (160 + 20x, 90 - 20y). Sorting layers and the
// render pipeline are reached through static calls, and what a test changes there takes effect in
// the next frame it draws.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// A white square sprite of `units` world units, tinted.
SpriteRenderer& Square(Engine& eng, Vec3 at, float units, Color tint) {
    SceneObject& o = eng.CreateObject("Square");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale({units / 0.16f, units / 0.16f, 1.0f});  // the sprite is 0.16 units wide
    auto& r = o.AddComponent<SpriteRenderer>("ui", "white");
    // The sprite itself is white, so the tint is exactly the colour the pixel checks look for.
    r.color = tint;
    return r;
}

// Compares red, green and blue, each less than 8 steps of 255 apart, and leaves alpha out. The
// slack absorbs rounding: 200/255 scaled back may truncate to 199 and still matches a drawn 200.
bool IsColor(SDL_Color c, Color want) {
    const auto near = [](Uint8 v, float w) {
        return std::abs(static_cast<int>(v) - static_cast<int>(w * 255)) < 8;
    };
    return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

TEST_F(DrawTest, SpriteLandsWhereTheCameraMapsIt) {
    MakeCamera();
    Square(eng_, {3.0f, 2.0f, 0.0f}, 1.0f, kRed);  // 20 px square centred at (220, 50)
    DrawFrame();
    // The square covers x 210 to 230 and y 40 to 60. (213, 43) is near its top left corner, which
    // checks the size as well as the centre, and (236, 50) lies 6 pixels past its right edge.
    EXPECT_TRUE(IsColor(Pixel(220, 50), kRed));
    EXPECT_TRUE(IsColor(Pixel(213, 43), kRed));
    EXPECT_TRUE(IsColor(Pixel(160, 90), Display::kClearColor));
    EXPECT_TRUE(IsColor(Pixel(236, 50), Display::kClearColor));
}

TEST_F(DrawTest, SpritesAreMadeAgainForTheNewRendererOfAResizedDisplay) {
    MakeCamera();
    Square(eng_, {3.0f, 2.0f, 0.0f}, 1.0f, kRed);
    DrawFrame();
    display_->Resize(640, 360);  // headless: a new surface and renderer, 40 pixels per unit
    DrawFrame();
    // The centre is now (320, 180), so the square moves to (320 + 3 * 40, 180 - 2 * 40) = (440,
    // 100). Its old place at (220, 50) must show background.
    EXPECT_TRUE(IsColor(Pixel(440, 100), kRed));
    EXPECT_TRUE(IsColor(Pixel(220, 50), Display::kClearColor));
}

TEST_F(DrawTest, ScreenshotFileHoldsTheDrawnSprite) {
    MakeCamera();
    Square(eng_, {-4.0f, -2.0f, 0.0f}, 1.0f, kBlue);  // centred at (80, 130)
    const auto file = dir_.Path() / "shot.png";
    // The call only asks for the picture; the file exists once the frame has been drawn and
    // presented, hence the check that nothing is there yet.
    display_->SaveScreenshot(file);  // of the next frame
    EXPECT_FALSE(std::filesystem::exists(file));
    DrawFrame();
    display_->Present();
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    // A loaded PNG may have another pixel layout, so it is converted to four bytes per pixel in R,
    // G, B, A order, which the lambda below relies on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, kW);
    EXPECT_EQ(img->h, kH);
    const auto at = [img](int x, int y) {
        // Rows are stepped by pitch, which counts bytes and may be more than width * 4 because of
        // padding.
        const Uint8* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(IsColor(at(80, 130), kBlue));
    EXPECT_TRUE(IsColor(at(100, 130), Display::kClearColor));
    SDL_FreeSurface(img);
}

// Two overlapping sprites, A made before B, and whether A should end up on top. As B wins a full
// tie, a case with aOnTop set shows that the layer, order or z really decided.
struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

class SortingOrder : public DrawTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, DecidesWhichOverlappingSpriteIsOnTop) {
    const OrderCase& c = GetParam();
    MakeCamera();
    auto& a = Square(eng_, {0, 0, c.zA}, 1.0f, kRed);  // A is made first
    a.SetSortingLayerName(c.layerA);
    a.SetSortingOrder(c.orderA);
    // A quarter unit is 5 pixels: A covers x 150 to 170 and B 155 to 175, so x 162 lies in both
    // and shows whichever was drawn last.
    auto& b = Square(eng_, {0.25f, 0, c.zB}, 1.0f, kBlue);
    b.SetSortingLayerName(c.layerB);
    b.SetSortingOrder(c.orderB);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(162, 90), c.aOnTop ? kRed : kBlue));
}

// The cases fix the precedence: layer first, then order within the layer, then z, where the
// smaller value is nearer, then creation. In order_beats_z, A is nearer at -5 but B has order 1
// against 0, so B is on top.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(OrderCase{"same_everything_later_wins", "Default", 0, 0, "Default", 0, 0, false},
                      OrderCase{"higher_order_wins", "Default", 3, 0, "Default", 1, 0, true},
                      OrderCase{"layer_beats_order", "GUI", -5, 0, "Particles", 50, 0, true},
                      OrderCase{"background_behind_default", "Default", 0, 0, "Background", 9, 0, true},
                      OrderCase{"ground_behind_default", "Ground", 0, 0, "Default", 0, 0, false},
                      OrderCase{"nearer_z_wins", "Default", 0, -1, "Default", 0, 2, true},
                      OrderCase{"order_beats_z", "Default", 0, -5, "Default", 1, 5, false}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(DrawTest, LayersCanBeDefinedAndMoved) {
    EXPECT_LT(SortingLayers::Order("Particles"), SortingLayers::Order("GUI"));
    Debug::SetEcho(false);
    const int fresh = SortingLayers::Order("MadeUpLayer");  // unknown: defined in front of the rest
    Debug::SetEcho(true);
    EXPECT_GT(fresh, SortingLayers::Order("UI"));
    MakeCamera();
    auto& a = Square(eng_, {0, 0, 0}, 1.0f, kRed);
    a.SetSortingLayerName("MadeUpLayer");
    Square(eng_, {0.25f, 0, 0}, 1.0f, kBlue);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(162, 90), kRed));
    // Only the layer moves; the sprite keeps its layer name and is not touched. The next frame
    // must therefore sort by the new position, which puts red behind the blue one.
    SortingLayers::Define("MadeUpLayer", -100);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(162, 90), kBlue));
}

TEST_F(DrawTest, MeshTextureRepeatsAcrossSeams) {
    MakeCamera();
    // A quad 8 units wide with four repeats of the ground tile: each repeat is 2 units (40 px).
    MeshData m;
    m.vertices = {{-4, -2}, {4, -2}, {4, 2}, {-4, 2}};
    m.uvs = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    auto& mesh = eng_.CreateObject("Mesh").AddComponent<MeshRenderer>();
    mesh.SetTexture("world", "ground");
    mesh.SetMesh(m);
    // Both triangles span u 0 to 4 and are cut at u 1, 2 and 3, so more than the original two come
    // out.
    EXPECT_GT(mesh.SplitMesh().triangles.size(), m.triangles.size());
    DrawFrame();
    // The same point of each repeat shows the same texel; the tile's grass top is green and its
    // dirt bottom brown, so the texture is not smeared or clamped.
    int same = 0;
    // The quad starts at x 80. This takes 14 samples, x 82 to 121 in steps of 3, and compares each
    // with the points 40, 80 and 120 pixels further right; two of the 14 may differ.
    for (int x = 82; x < 122; x += 3) {
        const SDL_Color first = Pixel(x, 110);
        bool all = true;
        for (int rep = 1; rep < 4; ++rep) {
            const SDL_Color c = Pixel(x + 40 * rep, 110);
            all = all && std::abs(c.r - first.r) < 24 && std::abs(c.g - first.g) < 24 &&
                  std::abs(c.b - first.b) < 24;
        }
        same += all ? 1 : 0;
    }
    EXPECT_GE(same, 12);
    // The quad covers y 50 to 130 with v 0 at the bottom, so y 60 is near the top of the tile and
    // y 126 near its bottom. A texture drawn upside down would swap them.
    const SDL_Color top = Pixel(100, 60);
    EXPECT_GT(top.g, top.r);
    const SDL_Color bottom = Pixel(100, 126);
    EXPECT_GT(bottom.r, bottom.b);
}

TEST_F(DrawTest, SecondCameraDrawsIntoItsViewportOnTop) {
    MakeCamera();
    auto& mini = MakeCamera(9.0f);
    mini.depth = 1.0f;
    mini.viewport = {240, 0, 80, 45};
    // Without its own clear, the main camera's background would still show at (250, 5). The check
    // at (230, 5), left of the viewport, shows that the clear stays inside it.
    mini.clearViewport = true;
    mini.background = {0, 0, 0, 1};
    Square(eng_, {0, 0, 0}, 2.0f, kRed);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(160, 90), kRed));         // main view
    EXPECT_TRUE(IsColor(Pixel(280, 22), kRed));         // minimap centre: 2 units are 5 px there
    EXPECT_TRUE(IsColor(Pixel(250, 5), {0, 0, 0, 1}));  // minimap background
    EXPECT_TRUE(IsColor(Pixel(230, 5), Display::kClearColor));
}

TEST_F(DrawTest, ScreenPassesDrawAfterCamerasInOrder) {
    MakeCamera();
    Square(eng_, {0, 0, 0}, 1.0f, kRed);
    std::vector<int> calls;
    auto& pipeline = RenderPipeline::Get();
    const auto fill = [](SDL_Renderer& r, Uint8 g) {
        SDL_SetRenderDrawColor(&r, 0, g, 0, 255);
        const SDL_Rect rect{150, 80, 20, 20};
        SDL_RenderFillRect(&r, &rect);
    };
    // Passes are added out of order on purpose, and both fills cover the same rectangle, right
    // over the red square. Green 200 at its centre means that order 10 painted after order 5 and
    // both after the camera. The lambdas refer to locals of this test, so frames must be drawn
    // before it returns.
    pipeline.AddScreenPass(10, [&](SDL_Renderer& r) {
        calls.push_back(10);
        fill(r, 200);
    });
    // Had the removed pass still run, -1 would appear in calls.
    const ScreenPassId gone = pipeline.AddScreenPass(0, [&](SDL_Renderer&) { calls.push_back(-1); });
    pipeline.AddScreenPass(RenderPipeline::kImmediateGuiOrder, [&](SDL_Renderer&) { calls.push_back(99); });
    pipeline.AddScreenPass(5, [&](SDL_Renderer& r) {
        calls.push_back(5);
        fill(r, 100);
    });
    pipeline.RemoveScreenPass(gone);
    DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{5, 10, 99}));
    EXPECT_TRUE(IsColor(Pixel(160, 90), {0, 200.0f / 255, 0, 1}));
}

TEST_F(DrawTest, ACameraWithAScreenOrderDrawsBetweenTheScreenPassesAndIsNeverTheMain) {
    Camera& world = MakeCamera();
    Square(eng_, {0, 0, 0}, 1.0f, kRed);
    // The world camera sees only x -8 to 8, so this square can reach the screen through the
    // preview camera alone.
    Square(eng_, {100, 0, 0}, 2.0f, kBlue);
    auto& pipeline = RenderPipeline::Get();
    // A window drawn over everything at order 10, with the camera's view on it at order 11.
    pipeline.AddScreenPass(10, [](SDL_Renderer& r) {
        SDL_SetRenderDrawColor(&r, 0, 200, 0, 255);
        SDL_RenderFillRect(&r, nullptr);
    });
    SceneObject& eye = eng_.CreateObject("Preview");
    eye.GetTransform().SetPosition({100, 0, 0});
    Camera& preview = eye.AddComponent<Camera>();
    preview.SetScreenOrder(11);
    preview.orthographicSize = 4.5f;
    preview.viewport = {240, 0, 80, 45};
    preview.depth = -5.0f;
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(160, 90), {0, 200.0f / 255, 0, 1})) << "the world camera lies under the window";
    EXPECT_TRUE(IsColor(Pixel(280, 22), kBlue)) << "the preview draws over the window";
    EXPECT_EQ(Camera::Main(), &world) << "even with the lowest depth";
    // A disabled camera must take its screen pass along, leaving the green of the window in its
    // viewport.
    preview.SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(280, 22), {0, 200.0f / 255, 0, 1})) << "its pass goes with it";
    preview.SetEnabled(true);
    // With no screen order it draws among the world cameras again, before any screen pass, so the
    // window covers it.
    preview.SetScreenOrder(std::nullopt);
    DrawFrame();
    EXPECT_TRUE(IsColor(Pixel(280, 22), {0, 200.0f / 255, 0, 1}))
        << "back with the world cameras, under the window";
}

}  // namespace
}  // namespace engine::test
