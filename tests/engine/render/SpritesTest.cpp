// Sprite collections from SVG files: what the root element declares, broken and missing files,
// packing into atlases, and 9-sliced drawing.

#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.hpp"
#include "engine/Log.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"

namespace engine::test {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(SpriteLibraryTest, ReadsDeclaredValuesAndSurvivesBrokenAndMissingFiles) {
    TempDir assets;
    const auto dir = assets.Path() / "sprites" / "test";
    Write(dir / "box.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="50px" height="20" data-ppu="10" data-pivot="0 1")"
          R"( data-border="1 2 3 4"><rect width="50" height="20" fill="#f00"/></svg>)");
    Write(dir / "plain.svg", R"(<svg viewBox="0 0 64 32"><rect width="64" height="32"/></svg>)");
    Write(dir / "broken.svg", "<svg width=");
    Write(dir / "sizeless.svg", "<svg><rect width='3' height='3'/></svg>");
    Write(dir / "notes.txt", "not a sprite");

    Debug::SetEcho(false);
    const int errors = Debug::Count(LogType::Error);
    SpriteLibrary lib(assets.Path() / "sprites");
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 2);  // broken and sizeless

    const Sprite* box = lib.Find("test", "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->svgSize, (Vec2{50, 20}));
    EXPECT_EQ(box->WorldSize(), (Vec2{5, 2}));
    EXPECT_EQ(box->pivot, (Vec2{0, 1}));
    EXPECT_EQ(box->border.left, 1.0f);
    EXPECT_EQ(box->border.top, 4.0f);
    const Sprite* plain = lib.Find("test", "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->WorldSize(), (Vec2{0.64f, 0.32f}));
    EXPECT_EQ(plain->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(plain->border.Any());
    EXPECT_EQ(lib.Collection("test")->sprites.size(), 2u);

    EXPECT_EQ(lib.Find("test", "nothing"), nullptr);
    EXPECT_EQ(lib.Find("test", "nothing"), nullptr);
    EXPECT_EQ(lib.Find("nowhere", "box"), nullptr);
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 4);  // each missing name once
    Debug::SetEcho(true);
}

TEST_F(DrawTest, EverySpriteIsPackedWithoutOverlapAndRepackedWhenQualityChanges) {
    auto& lib = RenderPipeline::Get().Sprites();
    lib.Prepare(*display_->Renderer(), 720);
    std::vector<const Sprite*> all;
    for (const auto& name : lib.CollectionNames()) {
        for (const auto& s : lib.Collection(name)->sprites) all.push_back(s.get());
    }
    ASSERT_GE(all.size(), 10u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sprite& a = *all[i];
        ASSERT_NE(a.texture, nullptr) << a.name;
        EXPECT_LE(a.rect.x + a.rect.w, a.textureSize.x);
        EXPECT_LE(a.rect.y + a.rect.h, a.textureSize.y);
        EXPECT_NEAR(a.rect.w, a.svgSize.x * SpriteLibrary::kDefaultQuality, 1.0f) << a.name;
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Sprite& b = *all[j];
            if (a.texture != b.texture) continue;
            SDL_Rect overlap;
            EXPECT_FALSE(SDL_IntersectRect(&a.rect, &b.rect, &overlap)) << a.name << " and " << b.name;
        }
    }
    const int before = all[0]->rect.w;
    lib.SetQuality(SpriteLibrary::kDefaultQuality * 2.0f);
    lib.Prepare(*display_->Renderer(), 720);
    EXPECT_NEAR(all[0]->rect.w, 2 * before, 2);
}

TEST_F(DrawTest, MissingSpriteDrawsNothingAndIsNeverVisible) {
    MakeCamera();
    Debug::SetEcho(false);
    auto& r = eng_.CreateObject("Ghost").AddComponent<SpriteRenderer>("cars", "no_such_car");
    DrawFrame();
    Debug::SetEcho(true);
    EXPECT_EQ(r.GetSprite(), nullptr);
    EXPECT_FALSE(r.IsVisible());
    EXPECT_EQ(RenderPipeline::Get().RenderersDrawn(), 0);
}

TEST_F(DrawTest, SlicedDrawingKeepsBordersThinWhenStretched) {
    RenderPipeline::Get().Sprites().Prepare(*display_->Renderer(), kH);
    const Sprite* panel = FindSprite("ui", "panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->border.Any());
    SDL_Renderer* r = display_->Renderer();
    // Four times the panel's 96 units wide: stretched plainly its 6-unit outline becomes 24 px.
    display_->Clear();
    DrawSprite(*r, *panel, {0, 0, 384, 180}, {});
    SDL_RenderFlush(r);
    const SDL_Color plain = Pixel(18, 90);
    display_->Clear();
    DrawSpriteSliced(*r, *panel, {0, 0, 384, 180}, {}, 1.0f);
    SDL_RenderFlush(r);
    const SDL_Color sliced = Pixel(18, 90);
    const SDL_Color edge = Pixel(5, 90);
    EXPECT_LT(plain.r, 80);    // inside the fat outline
    EXPECT_GT(sliced.r, 200);  // already on the light panel face
    EXPECT_LT(edge.r, 120);    // the outline is still there, at its own width
}

}  // namespace
}  // namespace engine::test
