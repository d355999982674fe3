// The atlas packer: splits, atlas overflow, skipped textures, texture rectangles, the saved PNG and
// the circle cut.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/atlas/AtlasCreator.hpp"
#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"

namespace {

using Textures = std::vector<std::shared_ptr<RgbaTexture>>;
constexpr float kSize = static_cast<float>(AtlasCreator::AtlasSize);

std::shared_ptr<RgbaTexture> Solid(const std::string& name, int w, int h, Color32 colour) {
    auto t = std::make_shared<RgbaTexture>(name, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, colour);
    }
    return t;
}

/// Every pixel says where it is: red = x, green = y.
std::shared_ptr<RgbaTexture> Coordinates(const std::string& name, int w, int h) {
    auto t = std::make_shared<RgbaTexture>(name, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
        }
    }
    return t;
}

/// The texture rectangle of a texture placed at x, y with size w x h: half a pixel in on every side.
engine::Rect Inset(int x, int y, int w, int h) {
    return {(static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize,
            (static_cast<float>(w) - 1.0f) / kSize, (static_cast<float>(h) - 1.0f) / kSize};
}

std::vector<std::string> Names(const AtlasCreator::Atlas& atlas) {
    std::vector<std::string> names;
    atlas.root.GetNames(names);
    return names;
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 128};
constexpr Color32 kClear{};

class AtlasTest : public engine::test::EngineTest {
protected:
    std::vector<std::string> log_;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        logId_ = engine::Debug::OnLog().Add(
            [this](const std::string& line, engine::LogType) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::Debug::OnLog().Remove(logId_);
        engine::Debug::SetEcho(true);
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : log_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    decltype(engine::Debug::OnLog().Add([](const std::string&, engine::LogType) {})) logId_{};
};

TEST_F(AtlasTest, TwoHalvesShareOneAtlasWithAVerticalCut) {
    const auto atlases = AtlasCreator::CreateAtlas(
        "halves", {Solid("left", 512, 1024, kRed), Solid("right", 512, 1024, kBlue)});
    ASSERT_EQ(atlases.size(), 1u);
    const AtlasCreator::Atlas& atlas = *atlases[0];
    ASSERT_EQ(atlas.root.child.size(), 2u);
    EXPECT_EQ(atlas.root.child[0].rc, (AtlasCreator::RectInt{0, 0, 512, 1024}));
    EXPECT_EQ(atlas.root.child[1].rc, (AtlasCreator::RectInt{512, 0, 512, 1024}));
    // The right half is taken whole, without a further cut.
    EXPECT_TRUE(atlas.root.child[1].hasImage);
    EXPECT_TRUE(atlas.root.child[1].child.empty());
    EXPECT_EQ(atlas.root.sortIndex, 2);

    ASSERT_EQ(atlas.uvRects.size(), 2u);
    EXPECT_EQ(atlas.uvRects[0].name, "left");
    EXPECT_EQ(atlas.uvRects[0].uvRect, Inset(0, 0, 512, 1024));
    EXPECT_EQ(atlas.uvRects[1].name, "right");
    EXPECT_EQ(atlas.uvRects[1].uvRect, Inset(512, 0, 512, 1024));
    EXPECT_EQ(atlas.uvRects[1].width, 512);
    EXPECT_EQ(atlas.uvRects[1].height, 1024);

    const RgbaTexture& pixels = *atlas.texture;
    EXPECT_EQ(pixels.GetPixel(0, 0), kRed);
    EXPECT_EQ(pixels.GetPixel(511, 1023), kRed);
    EXPECT_EQ(pixels.GetPixel(512, 0), kBlue);
    EXPECT_EQ(pixels.GetPixel(1023, 1023), kBlue);
    // The only atlas is the last one: applied once and still readable so it can be continued.
    EXPECT_TRUE(pixels.IsReadable());
    EXPECT_EQ(pixels.ApplyCount(), 1);
    // The tree let go of the textures but kept what it knows about them.
    EXPECT_EQ(atlas.root.child[0].imageRef, nullptr);
    EXPECT_EQ(atlas.root.child[0].name, "left");
}

TEST_F(AtlasTest, AFullAtlasStartsTheNext) {
    const auto atlases = AtlasCreator::CreateAtlas(
        "full", {Solid("full", 1024, 1024, kRed), Solid("small", 16, 8, kBlue), Solid("tiny", 4, 4, kGreen)});
    ASSERT_EQ(atlases.size(), 2u);
    EXPECT_EQ(Names(*atlases[0]), std::vector<std::string>{"full"});
    EXPECT_EQ(Names(*atlases[1]), (std::vector<std::string>{"small", "tiny"}));
    // The try that did not fit still used up a number; the new atlas counts from 0 again.
    EXPECT_EQ(atlases[0]->root.sortIndex, 2);
    EXPECT_EQ(atlases[1]->root.sortIndex, 2);
    EXPECT_EQ(atlases[0]->uvRects[0].uvRect, Inset(0, 0, 1024, 1024));
    EXPECT_EQ(atlases[1]->uvRects[0].uvRect, Inset(0, 0, 16, 8));
    EXPECT_EQ(atlases[1]->uvRects[1].uvRect, Inset(16, 0, 4, 4));
    EXPECT_EQ(atlases[1]->texture->GetPixel(17, 1), kGreen);

    // Every atlas but the last is handed over for good.
    EXPECT_FALSE(atlases[0]->texture->IsReadable());
    EXPECT_TRUE(atlases[1]->texture->IsReadable());

    // An unreadable atlas cannot take more pixels: packing goes into a new one.
    const auto more = AtlasCreator::CreateAtlas("more", {Solid("late", 8, 8, kRed)}, atlases[0]);
    EXPECT_TRUE(Logged("not readable"));
    ASSERT_EQ(more.size(), 1u);
    EXPECT_NE(more[0], atlases[0]);
    EXPECT_EQ(Names(*more[0]), std::vector<std::string>{"late"});
}

TEST_F(AtlasTest, DuplicatesAndUnknownAreSkippedInTheCurrentAtlas) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> textures;  // name and edge
        std::vector<std::vector<std::string>> expected;     // names per atlas
    };
    const std::vector<Case> cases = {
        {"a repeated name", {{"a", 8}, {"b", 8}, {"a", 8}}, {{"a", "b"}}},
        {"the nodes' default name", {{"Unknown", 8}, {"c", 8}}, {{"c"}}},
        {"a name from a closed atlas", {{"big", 1024}, {"x", 8}, {"big", 1024}}, {{"big"}, {"x"}, {"big"}}},
    };
    for (const Case& c : cases) {
        Textures textures;
        for (const auto& [name, edge] : c.textures) textures.push_back(Solid(name, edge, edge, kRed));
        const auto atlases = AtlasCreator::CreateAtlas("dup", textures);
        ASSERT_EQ(atlases.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < atlases.size(); ++i) {
            EXPECT_EQ(Names(*atlases[i]), c.expected[i]) << c.what;
            EXPECT_EQ(atlases[i]->uvRects.size(), c.expected[i].size()) << c.what;
        }
    }
}

TEST_F(AtlasTest, DescriptorsFollowInsertionOrderNotTreeOrder) {
    // a takes the top-left quarter, b the whole lower half, c the top-right quarter: in the tree c
    // comes before b.
    const auto atlases = AtlasCreator::CreateAtlas(
        "order", {Solid("a", 512, 512, kRed), Solid("b", 1024, 512, kBlue), Solid("c", 512, 512, kGreen)});
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(Names(*atlases[0]), (std::vector<std::string>{"a", "c", "b"}));
    const auto& uv = atlases[0]->uvRects;
    ASSERT_EQ(uv.size(), 3u);
    EXPECT_EQ(uv[0].name, "a");
    EXPECT_EQ(uv[0].uvRect, Inset(0, 0, 512, 512));
    EXPECT_EQ(uv[1].name, "b");
    EXPECT_EQ(uv[1].uvRect, Inset(0, 512, 1024, 512));
    EXPECT_EQ(uv[2].name, "c");
    EXPECT_EQ(uv[2].uvRect, Inset(512, 0, 512, 512));
}

TEST_F(AtlasTest, ContinuingFillsTheFreeSpaceAndCountsOn) {
    const auto first = AtlasCreator::CreateAtlas("one", {Solid("a", 512, 512, kRed)});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->root.sortIndex, 1);

    const auto second = AtlasCreator::CreateAtlas(
        "two", {Solid("b", 512, 512, kBlue), Solid("a", 512, 512, kGreen)}, first[0]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[0]);
    const AtlasCreator::Atlas& atlas = *second[0];
    // b went on with number 1; the second "a" was skipped without using one.
    EXPECT_EQ(atlas.root.sortIndex, 2);
    EXPECT_EQ(atlas.root.child[0].child[1].sortIndex, 1);
    ASSERT_EQ(atlas.uvRects.size(), 2u);
    EXPECT_EQ(atlas.uvRects[0].name, "a");
    EXPECT_EQ(atlas.uvRects[0].uvRect, Inset(0, 0, 512, 512));
    EXPECT_EQ(atlas.uvRects[1].name, "b");
    EXPECT_EQ(atlas.uvRects[1].uvRect, Inset(512, 0, 512, 512));
    // The pixels placed by the first call are still there beside the new ones.
    EXPECT_EQ(atlas.texture->GetPixel(10, 10), kRed);
    EXPECT_EQ(atlas.texture->GetPixel(600, 10), kBlue);
    EXPECT_EQ(atlas.texture->ApplyCount(), 2);

    // Overflowing a continued atlas closes it first in the list.
    const auto third = AtlasCreator::CreateAtlas("three", {Solid("c", 1024, 1024, kRed)}, second[0]);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0], first[0]);
    EXPECT_EQ(third[0]->root.sortIndex, 3);
    EXPECT_EQ(third[0]->uvRects.size(), 2u);
    EXPECT_FALSE(third[0]->texture->IsReadable());
    EXPECT_EQ(Names(*third[1]), std::vector<std::string>{"c"});
    EXPECT_TRUE(third[1]->texture->IsReadable());
}

TEST_F(AtlasTest, TexturesThatFitNoAtlasAreSkippedWithALogLine) {
    auto unreadable = Solid("done", 8, 8, kRed);
    unreadable->Apply(true);
    const Textures textures = {Solid("wide", 1025, 8, kRed), nullptr, unreadable,
                               Solid("tall", 8, 2000, kRed), Solid("ok", 8, 8, kBlue)};
    const auto atlases = AtlasCreator::CreateAtlas("bad", textures);
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(Names(*atlases[0]), std::vector<std::string>{"ok"});
    EXPECT_EQ(atlases[0]->root.sortIndex, 1);
    EXPECT_TRUE(Logged("texture wide of 1025x8 is larger than the atlas"));
    EXPECT_TRUE(Logged("texture tall of 8x2000 is larger than the atlas"));
    EXPECT_TRUE(Logged("no texture given"));
    EXPECT_TRUE(Logged("texture done is not readable"));

    // Nothing packable gives no atlas at all.
    EXPECT_TRUE(AtlasCreator::CreateAtlas("none", {Solid("huge", 4096, 4096, kRed)}).empty());
}

TEST_F(AtlasTest, SavedAtlasOpensAsAPng) {
    const auto atlases =
        AtlasCreator::CreateAtlas("save", {Coordinates("coords", 200, 100), Solid("blue", 30, 20, kBlue)});
    ASSERT_EQ(atlases.size(), 1u);
    ASSERT_TRUE(AtlasCreator::SaveAtlas(atlases[0].get(), "packed"));

    const auto file = eng_.DataDir() / "Debug" / "packed.png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1024);
    EXPECT_EQ(loaded->h, 1024);
    const auto back = RgbaTexture::FromSurface("back", *loaded);
    SDL_FreeSurface(loaded);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixel(0, 0), (Color32{0, 0, 7, 255}));
    EXPECT_EQ(back->GetPixel(199, 99), (Color32{199, 99, 7, 255}));
    const auto& blue = atlases[0]->uvRects[1];
    const int bx = static_cast<int>(std::lround(blue.uvRect.x * kSize - 0.5f));
    const int by = static_cast<int>(std::lround(blue.uvRect.y * kSize - 0.5f));
    EXPECT_EQ(back->GetPixel(bx, by), kBlue);
    EXPECT_EQ(back->GetPixel(bx + 29, by + 19), kBlue);
    EXPECT_EQ(back->GetPixel(1023, 1023), kClear);
}

TEST_F(AtlasTest, SaveRefusesWhatItCannotWrite) {
    EXPECT_FALSE(AtlasCreator::SaveAtlas(nullptr, "none"));
    const AtlasCreator::Atlas empty;
    EXPECT_FALSE(AtlasCreator::SaveAtlas(&empty, "empty"));
    EXPECT_FALSE(std::filesystem::exists(eng_.DataDir() / "Debug"));

    const auto atlases = AtlasCreator::CreateAtlas("names", {Solid("a", 8, 8, kRed)});
    for (const char* name : {"", "sub/packed", "../packed", "..", "a..b", "back\\slash", "/abs"}) {
        log_.clear();
        EXPECT_FALSE(AtlasCreator::SaveAtlas(atlases[0].get(), name)) << name;
        EXPECT_TRUE(Logged("must be a bare file name")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(eng_.DataDir() / "Debug"));
    EXPECT_FALSE(std::filesystem::exists(eng_.DataDir() / "packed.png"));

    atlases[0]->texture->Apply(true);
    EXPECT_FALSE(AtlasCreator::SaveAtlas(atlases[0].get(), "closed"));
    EXPECT_FALSE(std::filesystem::exists(eng_.DataDir() / "Debug" / "closed.png"));
}

TEST_F(AtlasTest, CircleCutKeepsThePixelsWithinTheRadius) {
    const auto source = Coordinates("photo", 8, 8);
    const auto cut = AtlasCreator::CalculateTexture(4, 4, 2.0f, 4.0f, 4.0f, *source);
    ASSERT_EQ(cut->Width(), 4);
    ASSERT_EQ(cut->Height(), 4);
    EXPECT_EQ(cut->ApplyCount(), 1);
    EXPECT_TRUE(cut->IsReadable());
    // The cut starts at (2, 2) of the source.
    EXPECT_EQ(cut->GetPixel(2, 2), source->GetPixel(4, 4));
    EXPECT_EQ(cut->GetPixel(0, 2), source->GetPixel(2, 4));  // exactly on the circle
    EXPECT_EQ(cut->GetPixel(3, 3), source->GetPixel(5, 5));
    EXPECT_EQ(cut->GetPixel(0, 0), kClear);  // the corner lies outside
    EXPECT_EQ(cut->GetPixel(1, 0), kClear);

    // The first size is the width, the second the height.
    const auto flat = AtlasCreator::CalculateTexture(6, 3, 2.0f, 4.0f, 4.0f, *source);
    EXPECT_EQ(flat->Width(), 6);
    EXPECT_EQ(flat->Height(), 3);
    EXPECT_EQ(flat->GetPixel(2, 2), source->GetPixel(4, 4));
}

TEST_F(AtlasTest, CircleCutClampsItsReadsAndWrites) {
    const auto source = Coordinates("photo", 8, 8);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int h, w;
        float r, cx, cy;
        std::vector<std::pair<SDL_Point, SDL_Point>> kept;  // cut pixel and the source pixel it holds
        int expectedWidth, expectedHeight;
    };
    const std::vector<Case> cases = {
        // The circle hangs over the top-left corner: what lies outside the source stays clear.
        {"over the source's edge", 6, 6, 3.0f, 0.0f, 0.0f, {{{3, 3}, {0, 0}}, {{5, 5}, {2, 2}}}, 6, 6},
        {"over the far edge", 6, 6, 3.0f, 7.0f, 7.0f, {{{3, 3}, {7, 7}}, {{1, 1}, {5, 5}}}, 6, 6},
        // The cut is smaller than the circle: the writes past its edge are dropped.
        {"a cut smaller than the circle", 2, 2, 3.0f, 4.0f, 4.0f, {{{1, 1}, {2, 2}}}, 2, 2},
        {"a radius far past everything", 4, 4, 1e9f, 0.0f, 0.0f, {}, 4, 4},
        {"a centre that is not a number", 4, 4, 2.0f, kNaN, 4.0f, {}, 4, 4},
        {"a negative size", -3, 4, 2.0f, 4.0f, 4.0f, {}, 0, 4},
    };
    for (const Case& c : cases) {
        const auto cut = AtlasCreator::CalculateTexture(c.h, c.w, c.r, c.cx, c.cy, *source);
        ASSERT_EQ(cut->Width(), c.expectedWidth) << c.what;
        ASSERT_EQ(cut->Height(), c.expectedHeight) << c.what;
        int opaque = 0;
        for (const Color32& p : cut->GetPixels()) opaque += p.a != 0 ? 1 : 0;
        for (const auto& [at, from] : c.kept) {
            EXPECT_EQ(cut->GetPixel(at.x, at.y), source->GetPixel(from.x, from.y)) << c.what;
        }
        if (c.kept.empty()) {
            EXPECT_EQ(opaque, 0) << c.what;
        } else {
            EXPECT_GT(opaque, 0) << c.what;
        }
    }
    // The top-left case: nothing left of or above the source was read, so those pixels stay clear.
    const auto corner = AtlasCreator::CalculateTexture(6, 6, 3.0f, 0.0f, 0.0f, *source);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (x < 3 || y < 3) {
                EXPECT_EQ(corner->GetPixel(x, y), kClear) << x << "," << y;
            }
        }
    }
}

}  // namespace
