// Text layout with the real font: wrapping, preferred sizes, alignment, character places, caching.

#include <gtest/gtest.h>

#include "UiTest.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::test {
namespace {

class TextTest : public UiTest {
protected:
    Text& MakeText(const std::string& s, Vec2 size, int fontSize = 20) {
        Canvas& canvas = MakeCanvas();
        return MakeWidget("text", canvas.GetTransform(), {0.5f, 0.5f}, size).AddComponent<Text>(s, fontSize);
    }
};

TEST_F(TextTest, WrapsAtSpacesAndReportsThePreferredHeight) {
    Text& t = MakeText("Hello world", {300, 80});
    ASSERT_EQ(t.Lines().size(), 1u);
    const float one = t.PreferredHeight();
    EXPECT_GT(one, 20.0f);
    EXPECT_LT(one, 30.0f);
    EXPECT_NEAR(t.PreferredHeightAt(60.0f), 2.0f * one, 1e-3f);
    t.GetRectTransform()->sizeDelta = {60, 80};
    ASSERT_EQ(t.Lines().size(), 2u);
    EXPECT_EQ(t.Lines()[1].startChar, 6);  // "world"
    // One entry per character; the second line starts again at the left edge, one line lower.
    const std::vector<TextCharInfo>& chars = t.Characters();
    ASSERT_EQ(chars.size(), 11u);
    EXPECT_NEAR(chars[6].cursor.x, chars[0].cursor.x, 1e-3f);
    EXPECT_NEAR(chars[0].cursor.y - chars[6].cursor.y, t.Lines()[0].height, 1e-3f);
    EXPECT_LT(chars[0].cursor.x, chars[1].cursor.x);
    // An explicit line break and a word longer than the line both break too.
    t.SetText("ab\ncd");
    EXPECT_EQ(t.Lines().size(), 2u);
    EXPECT_EQ(t.Characters().size(), 5u);
    t.SetText("Supercalifragilistic");
    EXPECT_GE(t.Lines().size(), 2u);
    t.wrap = false;
    EXPECT_EQ(t.Lines().size(), 1u);
    EXPECT_GT(t.PreferredWidth(), 60.0f);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    Text& t = MakeText("Hi", {200, 60});
    const Rect r = t.GetRectTransform()->LocalRect();
    t.alignment = TextAnchor::UpperLeft;
    EXPECT_NEAR(t.Characters()[0].cursor.x, r.x, 1e-3f);
    EXPECT_NEAR(t.Lines()[0].top, r.y + r.h, 1e-3f);
    t.alignment = TextAnchor::LowerRight;
    const TextCharInfo last = t.Characters()[1];
    EXPECT_NEAR(last.cursor.x + last.advance, r.x + r.w, 1.0f);
    EXPECT_NEAR(t.Lines()[0].top - t.Lines()[0].height, r.y, 1.0f);
    t.alignment = TextAnchor::MiddleCenter;
    const float width = t.PreferredWidth();
    EXPECT_NEAR(t.Characters()[0].cursor.x, -width / 2.0f, 1.0f);
}

TEST_F(TextTest, DrawsGlyphsFromTheCacheWithoutLayingOutAgain) {
    Text& t = MakeText("Legible", {200, 60}, 32);
    t.alignment = TextAnchor::MiddleCenter;
    t.color = {0, 0, 0, 1};
    Step();
    const int layouts = t.LayoutCount();
    Font* font = UiSystem::Get().Fonts().Get(FontStyle::Normal, 32);
    ASSERT_NE(font, nullptr);
    const int glyphs = font->RasterisedCount();
    EXPECT_GT(glyphs, 0);
    Step(5);
    EXPECT_EQ(t.LayoutCount(), layouts);
    EXPECT_EQ(font->RasterisedCount(), glyphs);
    // Some ink lands in the middle row of the text's rectangle.
    int dark = 0;
    for (int x = 50; x < 150; ++x) dark += Pixel(x, 50).r < 80 ? 1 : 0;
    EXPECT_GT(dark, 5);
    t.SetText("Changed");
    Step();
    EXPECT_EQ(t.LayoutCount(), layouts + 1);
}

}  // namespace
}  // namespace engine::test
