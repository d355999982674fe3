// Sprite collections from SVG files: what the root element declares, broken and missing files read
// only when their collection is first asked for, pictures made when first drawn at the size drawn
// (finer when drawn larger), packed without overlap, plain rectangles drawn as fills, pictures cut
// down to what they show, scene lists rasterised over drawn frames, and 9-sliced drawing.

#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.hpp"
#include "engine/Log.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/ShelfPacker.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::test {
namespace {

bool IsClear(SDL_Color c) {
    const auto near = [](Uint8 v, float w) {
        return std::abs(static_cast<int>(v) - static_cast<int>(w * 255)) < 8;
    };
    return near(c.r, Display::kClearColor.r) && near(c.g, Display::kClearColor.g) &&
           near(c.b, Display::kClearColor.b);
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A 100 by 60 unit picture: transparent above y 20, a red disc on a blue band, and 30 units of
/// plain green below (a band big enough to be cut off as a fill).
constexpr const char* kHill =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60" data-ppu="10">)"
    R"(<rect x="0" y="20" width="100" height="10" fill="#0000ff"/><circle cx="50" cy="25" r="5" fill="#ff0000"/>)"
    R"(<path d="M0 30 L100 30 L100 60 L0 60 Z" fill="#00ff00"/></svg>)";

/// An engine whose assets are a folder of test sprites, drawing on a 320x180 headless display.
class LibraryTest : public ::testing::Test {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 180;

    TempDir dir_;
    std::unique_ptr<Display> display_ = Display::CreateHeadless(kW, kH);
    std::unique_ptr<Engine> eng_;
    SpriteLibrary* lib_ = nullptr;

    std::filesystem::path Root() const { return dir_.Path() / "assets" / "sprites"; }
    /// Makes the engine once the sprites are written, and prepares its library for the display.
    void Make() {
        EngineOptions o = TestOptions(dir_);
        o.assetsDir = dir_.Path() / "assets";
        eng_ = std::make_unique<Engine>(std::move(o));
        Display::SetCurrent(display_.get());
        lib_ = &RenderPipeline::Get().Sprites();
        lib_->Prepare(*display_->Renderer(), kH);
    }
    void TearDown() override {
        eng_.reset();
        Display::SetCurrent(nullptr);
    }
    SDL_Color Pixel(int x, int y) const {
        Uint8 bytes[4] = {0, 0, 0, 0};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(display_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, bytes, 4);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

TEST(SpriteLibraryTest, ReadsDeclaredValuesAndSurvivesBrokenAndMissingFiles) {
    TempDir assets;
    const auto dir = assets.Path() / "sprites" / "test";
    Write(dir / "box.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="50px" height="20" data-ppu="10" data-pivot="0 1")"
          R"( data-border="1 2 3 4"><rect width="50" height="20" fill="#f00"/></svg>)");
    Write(dir / "plain.svg", R"(<svg viewBox="0 0 64 32"><path d="M0 0 L64 32"/></svg>)");
    Write(dir / "broken.svg", "<svg width=");
    Write(dir / "sizeless.svg", "<svg><rect width='3' height='3'/></svg>");
    Write(dir / "notes.txt", "not a sprite");
    Write(assets.Path() / "sprites" / "other" / "broken.svg", "<svg");

    Debug::SetEcho(false);
    const int errors = Debug::Count(LogType::Error);
    SpriteLibrary lib(assets.Path() / "sprites");
    EXPECT_EQ(Debug::Count(LogType::Error), errors);  // nothing is read yet

    const Sprite* box = lib.Find("test", "box");
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 2);  // broken and sizeless; "other" is still unread
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->svgSize, (Vec2{50, 20}));
    EXPECT_EQ(box->WorldSize(), (Vec2{5, 2}));
    EXPECT_EQ(box->pivot, (Vec2{0, 1}));
    EXPECT_EQ(box->border.left, 1.0f);
    EXPECT_EQ(box->border.top, 4.0f);
    EXPECT_TRUE(box->Flat());
    const Sprite* plain = lib.Find("test", "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->WorldSize(), (Vec2{0.64f, 0.32f}));
    EXPECT_EQ(plain->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(plain->border.Any());
    EXPECT_FALSE(plain->Flat());
    EXPECT_EQ(lib.Collection("test")->sprites.size(), 2u);
    EXPECT_EQ(lib.RasterCount(), 0);

    EXPECT_EQ(lib.Find("test", "nothing"), nullptr);
    EXPECT_EQ(lib.Find("test", "nothing"), nullptr);
    EXPECT_EQ(lib.Find("nowhere", "box"), nullptr);
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 4);  // each missing name once
    EXPECT_EQ(lib.Collection("other")->sprites.size(), 0u);
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 5);
    Debug::SetEcho(true);
}

TEST(SpriteLibraryTest, OnlyPlainOpaqueRectanglesMakeAFlatSprite) {
    struct Case {
        const char* body;
        bool flat;
    };
    const Case cases[] = {
        {R"(<rect x="0" y="0" width="10" height="5" fill="#102030"/><rect y="5" width="10" height="5" fill="#abc"/>)",
         true},
        {R"(<!-- a note --><rect width="10" height="10" fill="#ffffff"/>)", true},
        {R"(<rect width="10" height="10" fill="#ffffff" rx="2"/>)", false},
        {R"(<rect width="10" height="10" fill="#ffffff" opacity="0.5"/>)", false},
        {R"(<rect width="10" height="10" fill="#ffffff" stroke="#000"/>)", false},
        {R"(<rect width="10" height="10" fill="red"/>)", false},
        {R"(<rect width="10" height="10"/>)", false},
        {R"(<rect width="50%" height="10" fill="#ffffff"/>)", false},
        {R"(<g><rect width="10" height="10" fill="#ffffff"/></g>)", false},
        {R"(<rect width="10" height="10" fill="#ffffff"/><circle r="2" fill="#000"/>)", false},
    };
    TempDir assets;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Write(assets.Path() / "sprites" / "t" / ("s" + std::to_string(i) + ".svg"),
              std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") +
                  cases[i].body + "</svg>");
    }
    SpriteLibrary lib(assets.Path() / "sprites");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Sprite* s = lib.Find("t", "s" + std::to_string(i));
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s->Flat(), cases[i].flat) << cases[i].body;
    }
    const Sprite* bands = lib.Find("t", "s0");
    ASSERT_EQ(bands->fills.size(), 2u);
    EXPECT_EQ(bands->fills[1].rect.y, 5.0f);
    EXPECT_NEAR(bands->fills[1].color.r, 0xaa / 255.0f, 1e-4f);
}

TEST_F(DrawTest, OnlyDrawnSpritesArePackedAtTheSizeDrawnWithoutOverlap) {
    SpriteLibrary& lib = RenderPipeline::Get().Sprites();
    lib.Prepare(*display_->Renderer(), kH);
    std::vector<Sprite*> drawn;
    int index = 0;
    for (const auto& name : lib.CollectionNames()) {
        for (const auto& s : lib.Collection(name)->sprites) {
            if (s->Flat() || index++ % 7 != 0) continue;
            // Each at its own size on screen, a few pixels to a few hundred.
            const float scale = 0.05f + 0.1f * static_cast<float>(drawn.size() % 12);
            DrawSprite(*display_->Renderer(), *s, {0, 0, s->svgSize.x * scale, s->svgSize.y * scale}, {});
            ASSERT_NE(s->texture, nullptr) << s->name;
            EXPECT_GE(s->rasterScale, scale) << s->name;
            EXPECT_LT(s->rasterScale, scale * 1.1f + 2.0f / s->svgSize.x) << s->name;
            drawn.push_back(s.get());
        }
    }
    ASSERT_GE(drawn.size(), 40u);
    EXPECT_EQ(lib.RasterCount(), static_cast<std::int64_t>(drawn.size()));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Sprite& a = *drawn[i];
        EXPECT_LE(a.rect.x + a.rect.w, a.textureSize.x);
        EXPECT_LE(a.rect.y + a.rect.h, a.textureSize.y);
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Sprite& b = *drawn[j];
            if (a.texture != b.texture) continue;
            SDL_Rect overlap;
            EXPECT_FALSE(SDL_IntersectRect(&a.rect, &b.rect, &overlap)) << a.name << " and " << b.name;
        }
    }
    // Sprites never drawn have no picture.
    for (const auto& name : lib.CollectionNames()) {
        for (const auto& s : lib.Collection(name)->sprites) {
            if (std::find(drawn.begin(), drawn.end(), s.get()) == drawn.end()) {
                EXPECT_EQ(s->texture, nullptr);
            }
        }
    }
}

TEST_F(LibraryTest, ASpriteDrawnLargerIsMadeFinerAndNotAgainWhenDrawnSmaller) {
    for (const char* collection : {"t", "u"}) {
        Write(
            Root() / collection / "disc.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="18" fill="#f00"/></svg>)");
    }
    Make();
    Sprite* disc = lib_->Find("t", "disc");
    ASSERT_NE(disc, nullptr);
    ASSERT_TRUE(lib_->Require(*disc, 0.5f));
    EXPECT_EQ(disc->rect.w, 20);
    ASSERT_TRUE(lib_->Require(*disc, 0.4f));
    ASSERT_TRUE(lib_->Require(*disc, 0.5f));
    EXPECT_EQ(lib_->RasterCount(), 1);
    ASSERT_TRUE(lib_->Require(*disc, 2.0f));  // drawn at four times the size: a picture of 80
    EXPECT_EQ(lib_->RasterCount(), 2);
    EXPECT_GE(disc->rect.w, 80);
    EXPECT_LE(disc->rect.w, 88);
    ASSERT_TRUE(lib_->Require(*disc, 1.0f));
    EXPECT_EQ(lib_->RasterCount(), 2);
    // A widget that pops in from nothing is made at the size it is usually shown at.
    Sprite* popping = lib_->Find("u", "disc");
    ASSERT_NE(popping, nullptr);
    ASSERT_TRUE(lib_->Require(*popping, 0.01f, false, 1.0f));
    EXPECT_EQ(popping->rect.w, 40);
    // A new screen height makes every picture again, as it is next drawn.
    lib_->Prepare(*display_->Renderer(), kH * 2);
    EXPECT_EQ(disc->texture, nullptr);
    EXPECT_EQ(lib_->AtlasCount(), 0);
}

TEST_F(LibraryTest, FlatSpritesAreFilledAndMirrored) {
    // Left half red, right half blue.
    Write(
        Root() / "t" / "halves.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="10" height="10" fill="#ff0000"/>)"
        R"(<rect x="10" width="10" height="10" fill="#0000ff"/></svg>)");
    Make();
    Sprite* halves = lib_->Find("t", "halves");
    ASSERT_TRUE(halves && halves->Flat());
    SDL_Renderer* r = display_->Renderer();
    display_->Clear();
    DrawSprite(*r, *halves, {0, 0, 200, 100}, {});
    DrawSprite(*r, *halves, {0, 100, 200, 60}, {1, 1, 1, 1}, true);
    SDL_RenderFlush(r);
    EXPECT_EQ(halves->texture, nullptr);  // no picture was made
    EXPECT_GT(Pixel(50, 50).r, 250);
    EXPECT_GT(Pixel(150, 50).b, 250);
    EXPECT_GT(Pixel(50, 130).b, 250);  // mirrored: blue on the left
    EXPECT_GT(Pixel(150, 130).r, 250);
    // Turned, it is drawn from a picture.
    DrawSprite(*r, *halves, {0, 0, 200, 100}, {}, false, false, 30.0);
    EXPECT_NE(halves->texture, nullptr);
}

TEST_F(LibraryTest, ACutPictureDrawsLikeTheWholeOne) {
    Write(Root() / "t" / "hill.svg", kHill);
    Make();
    Sprite* hill = lib_->Find("t", "hill");
    ASSERT_NE(hill, nullptr);
    SDL_Renderer* r = display_->Renderer();
    const SDL_FRect dst{10, 20, 300, 180};  // 3 pixels per unit
    const auto draw = [&](bool flipX, double angle) {
        display_->Clear();
        DrawSprite(*r, *hill, dst, {}, flipX, false, angle);
        SDL_RenderFlush(r);
        std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4);
        return pixels;
    };
    // Alike when each pixel's colour is found within a pixel of the same place in the other picture.
    const auto unlike = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        const auto near = [](Uint32 p, Uint32 q) {
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) >
                    40)
                    return false;
            }
            return true;
        };
        int count = 0;
        for (int y = 1; y + 1 < kH; ++y) {
            for (int x = 1; x + 1 < kW; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = near(a[y * kW + x], b[(y + dy) * kW + x + dx]);
                }
                if (!found) ++count;
            }
        }
        return count;
    };
    for (const bool flipX : {false, true}) {
        for (const double angle : {0.0, 20.0}) {
            const auto cut = draw(flipX, angle);
            EXPECT_FALSE(hill->whole);
            EXPECT_FALSE(hill->bottomBand.Empty());
            // The picture is the 10 units of band and disc and the band's overlap, not the 60.
            EXPECT_LT(hill->rect.h, 3 * 14);
            EXPECT_NEAR(hill->picture.y, 20.0f / 60.0f, 0.02f);
            ASSERT_TRUE(lib_->Require(*hill, 3.0f));  // whole, for a widget
            EXPECT_TRUE(hill->whole);
            const auto whole = draw(flipX, angle);
            EXPECT_TRUE(hill->whole);  // a whole picture serves a cut one
            EXPECT_LE(unlike(cut, whole) + unlike(whole, cut), kW * kH / 200) << flipX << " " << angle;
            lib_->Prepare(*display_->Renderer(), kH + 1);  // start again from no picture
            lib_->Prepare(*display_->Renderer(), kH);
        }
    }
}

TEST_F(DrawTest, AListedSceneIsRasterisedOverDrawnFramesOnly) {
    MakeCamera();
    SpriteLibrary& lib = RenderPipeline::Get().Sprites();
    lib.SetSceneSprites("Listed",
                        {{"items"}, {"hud/heart"}, {"cars/wheel", 100.0f}, {"enemies/enemy_1_*", 100.0f}});
    eng_.Scenes().Register("Listed", [] {});
    eng_.Scenes().Load("Listed");
    DrawFrame();  // the load comes at the end of this frame
    EXPECT_TRUE(lib.Busy());
    for (int i = 0; i < 20 && lib.Busy(); ++i) DrawFrame();
    EXPECT_FALSE(lib.Busy());
    for (const auto& s : lib.Collection("items")->sprites) EXPECT_TRUE(s->Flat() || s->texture) << s->name;
    const Sprite* heart = lib.Find("hud", "heart");
    EXPECT_NEAR(heart->rasterScale, 0.25f, 0.03f);  // a canvas sprite at this 180-line screen's scale
    const Sprite* wheel = lib.Find("cars", "wheel");
    EXPECT_GE(wheel->rasterScale * wheel->pixelsPerUnit, 25.0f);  // 100 pixels per unit at 720 lines
    EXPECT_NE(lib.Find("enemies", "enemy_1_2")->texture, nullptr);
    EXPECT_EQ(lib.Find("enemies", "enemy_2_0")->texture, nullptr);
    EXPECT_EQ(lib.Find("enemies", "enemy_10_0")->texture, nullptr);
    // A headless run drawing on demand waits for no sprite.
    lib.Want(std::vector<SpriteNeed>{{"world"}});
    display_->SetDrawOnDemand(true);
    display_->BeginFrame();
    Frames(1);
    EXPECT_FALSE(lib.Busy());
}

TEST_F(DrawTest, AWorldCoveredByALoadingScreenIsOnlyGotReady) {
    MakeCamera();
    SceneObject& o = eng_.CreateObject("Wheel");
    o.GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
    auto& wheel = o.AddComponent<SpriteRenderer>("cars", "wheel");
    SceneObject& screen = eng_.CreateObject("Loading");
    screen.SetActive(false);
    Canvas& canvas = screen.AddComponent<Canvas>();
    canvas.coversWorld = true;
    screen.SetActive(true);
    DrawFrame();
    ASSERT_NE(wheel.GetSprite(), nullptr);
    EXPECT_NE(wheel.GetSprite()->texture, nullptr);  // made, at the size it will be drawn
    const float made = wheel.GetSprite()->rasterScale;
    EXPECT_EQ(RenderPipeline::Get().RenderersDrawn(), 0);
    EXPECT_TRUE(IsClear(Pixel(kW / 2, kH / 2)));
    screen.SetActive(false);
    DrawFrame();
    EXPECT_EQ(RenderPipeline::Get().RenderersDrawn(), 1);
    EXPECT_FALSE(IsClear(Pixel(kW / 2, kH / 2)));
    EXPECT_EQ(wheel.GetSprite()->rasterScale, made);  // not made again
}

TEST_F(DrawTest, DrawStatsCountThePixelsOfAFrameClippedToTheScreen) {
    struct Counting {
        Counting() {
            DrawStats::Get().Reset();
            DrawStats::SetCounting(true);
        }
        ~Counting() { DrawStats::SetCounting(false); }
    } counting;
    DrawStats::SetScreen(kW, kH);
    DrawStats::Rect({-20, -20, 40, 40}, true);        // a quarter of it on screen
    DrawStats::Rect({100, 50, 20, 20}, false, 90.0);  // turned, still 400
    const float w = kW;
    const float h = kH;
    const SDL_Vertex corner[3] = {{{0, 0}, {}, {}}, {{2 * w, 0}, {}, {}}, {{0, 2 * h}, {}, {}}};
    DrawStats::Triangles(corner, 3, nullptr, 0, true);  // the whole screen and more
    const DrawStats& s = DrawStats::Get();
    EXPECT_EQ(s.draws, 3);
    EXPECT_NEAR(s.pixels, 400 + 400 + w * h, 1.0);
    EXPECT_NEAR(s.blendedPixels, 400 + w * h, 1.0);

    // A frame: the clear and a 20-pixel square (a plain white sprite, filled).
    MakeCamera();
    SceneObject& o = eng_.CreateObject("Square");
    o.GetTransform().SetLocalScale({1.0f / 0.16f, 1.0f / 0.16f, 1.0f});
    o.AddComponent<SpriteRenderer>("ui", "white");
    DrawStats::Get().Reset();
    DrawFrame();
    EXPECT_EQ(s.clears, 1);
    EXPECT_EQ(s.draws, 1);
    EXPECT_NEAR(s.pixels, 400.0, 1.0);
    EXPECT_EQ(s.blendedPixels, 0.0);
}

TEST(ShelfPackerTest, PacksBoxesWithoutOverlapOntoAsFewPagesAsItNeeds) {
    ShelfPacker packer(256);
    EXPECT_FALSE(packer.Add(257, 10));
    EXPECT_FALSE(packer.Add(0, 10));
    struct Box {
        ShelfPacker::Place at;
        int w;
        int h;
    };
    std::vector<Box> boxes;
    int area = 0;
    for (int i = 0; i < 300; ++i) {
        const int w = 8 + (i * 37) % 60;
        const int h = 8 + (i * 53) % 50;
        const auto at = packer.Add(w, h);
        ASSERT_TRUE(at);
        EXPECT_LE(at->x + w, 256);
        EXPECT_LE(at->y + h, 256);
        boxes.push_back({*at, w, h});
        area += w * h;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            const bool apart = a.at.page != b.at.page || a.at.x + a.w <= b.at.x || b.at.x + b.w <= a.at.x ||
                               a.at.y + a.h <= b.at.y || b.at.y + b.h <= a.at.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Shelves waste some room, not most of it.
    EXPECT_LE(packer.Pages(), area / (256 * 256) * 2 + 1);
    packer.Clear();
    EXPECT_EQ(packer.Pages(), 0);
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
    Sprite* panel = FindSprite("ui", "panel");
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
