// Filled images drawn on the software display: which part of the rectangle each fill covers.

#include <gtest/gtest.h>

#include "UiTest.hpp"
#include "engine/render/DrawStats.hpp"

namespace engine::test {
namespace {

class ImageFillTest : public UiTest {};

// One row of the table: the fill settings, a point to sample, and whether that point must be
// covered.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    // Matters to the radial methods; the horizontal and vertical rows leave it true.
    bool clockwise;
    float amount;
    Vec2 point;  // normalised in the image, from its lower left
    bool filled;
};

// The rows mostly come in pairs, one point inside the fill and one outside, so a fill that covers
// too much fails as surely as one that covers too little. For example, 30% from the left covers x
// from 0 to 30, sampled at 20 and 40. Three quarters clockwise from the left passes the upper
// left, upper right and lower right, which leaves the lower left empty.
TEST_F(ImageFillTest, FillMethodsOriginsAndAmountsCoverTheRightPart) {
    const FillCase cases[] = {
        {"left 30% in", FillMethod::Horizontal, kOriginLeft, true, 0.3f, {0.2f, 0.5f}, true},
        {"left 30% out", FillMethod::Horizontal, kOriginLeft, true, 0.3f, {0.4f, 0.5f}, false},
        {"right 30% in", FillMethod::Horizontal, kOriginRight, true, 0.3f, {0.8f, 0.5f}, true},
        {"right 30% out", FillMethod::Horizontal, kOriginRight, true, 0.3f, {0.6f, 0.5f}, false},
        {"bottom 25% in", FillMethod::Vertical, kOriginBottom, true, 0.25f, {0.5f, 0.1f}, true},
        {"bottom 25% out", FillMethod::Vertical, kOriginBottom, true, 0.25f, {0.5f, 0.4f}, false},
        {"top 25% in", FillMethod::Vertical, kOriginTop, true, 0.25f, {0.5f, 0.9f}, true},
        {"top 25% out", FillMethod::Vertical, kOriginTop, true, 0.25f, {0.5f, 0.6f}, false},
        // Radial 360 from the bottom: a quarter clockwise is the lower left, counter-clockwise the lower
        // right.
        {"360 bottom cw quarter in", FillMethod::Radial360, kOriginBottom, true, 0.25f, {0.25f, 0.25f}, true},
        {"360 bottom cw quarter out",
         FillMethod::Radial360,
         kOriginBottom,
         true,
         0.25f,
         {0.75f, 0.25f},
         false},
        {"360 bottom cw quarter not up",
         FillMethod::Radial360,
         kOriginBottom,
         true,
         0.25f,
         {0.25f, 0.75f},
         false},
        {"360 bottom ccw quarter in",
         FillMethod::Radial360,
         kOriginBottom,
         false,
         0.25f,
         {0.75f, 0.25f},
         true},
        {"360 bottom ccw quarter out",
         FillMethod::Radial360,
         kOriginBottom,
         false,
         0.25f,
         {0.25f, 0.25f},
         false},
        {"360 top cw half: right", FillMethod::Radial360, kOrigin360Top, true, 0.5f, {0.75f, 0.5f}, true},
        {"360 top cw half: not left", FillMethod::Radial360, kOrigin360Top, true, 0.5f, {0.25f, 0.5f}, false},
        {"360 left cw 3/4: lower left empty",
         FillMethod::Radial360,
         kOrigin360Left,
         true,
         0.75f,
         {0.25f, 0.25f},
         false},
        {"360 left cw 3/4: lower right",
         FillMethod::Radial360,
         kOrigin360Left,
         true,
         0.75f,
         {0.75f, 0.25f},
         true},
        {"360 left cw 3/4: upper left",
         FillMethod::Radial360,
         kOrigin360Left,
         true,
         0.75f,
         {0.25f, 0.75f},
         true},
        {"360 full", FillMethod::Radial360, kOriginBottom, true, 1.0f, {0.1f, 0.1f}, true},
        {"360 empty", FillMethod::Radial360, kOriginBottom, true, 0.0f, {0.5f, 0.5f}, false},
        // Radial 90 from the lower left corner: clockwise starts up the left edge.
        {"90 cw half: upper left", FillMethod::Radial90, kOriginBottomLeft, true, 0.5f, {0.2f, 0.8f}, true},
        {"90 cw half: not lower right",
         FillMethod::Radial90,
         kOriginBottomLeft,
         true,
         0.5f,
         {0.8f, 0.2f},
         false},
        {"90 ccw half: lower right",
         FillMethod::Radial90,
         kOriginBottomLeft,
         false,
         0.5f,
         {0.8f, 0.2f},
         true},
        {"90 from top right, cw half", FillMethod::Radial90, kOriginTopRight, true, 0.5f, {0.8f, 0.2f}, true},
        {"90 from top right, cw half out",
         FillMethod::Radial90,
         kOriginTopRight,
         true,
         0.5f,
         {0.2f, 0.8f},
         false},
        // Radial 180 about the bottom edge's middle: clockwise from the left.
        {"180 bottom cw half: left", FillMethod::Radial180, kOriginBottom, true, 0.5f, {0.25f, 0.5f}, true},
        {"180 bottom cw half: not right",
         FillMethod::Radial180,
         kOriginBottom,
         true,
         0.5f,
         {0.75f, 0.5f},
         false},
        {"180 top ccw half: left", FillMethod::Radial180, kOrigin180Top, false, 0.5f, {0.25f, 0.5f}, true},
    };
    Canvas& canvas = MakeCanvas();
    // A 100 x 100 white image on the left of the 200 x 100 screen.
    Image& img = MakeImage("fill", canvas.GetTransform(), {0, 0}, {100, 100});
    // Puts the image's lower left corner on the screen's lower left. With a central pivot three
    // quarters of the image would lie off the screen and the sample points would miss their
    // places.
    img.GetRectTransform()->pivot = {0, 0};
    img.type = ImageType::Filled;
    // One image serves all the rows, so each row sets all four fill fields; one left out would
    // carry over from the row before.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = c.amount;
        // The fields take effect on screen when a frame is drawn, so this must come before the
        // pixel is read.
        Step();
        const int x = static_cast<int>(c.point.x * 100.0f);
        // Points count up from the bottom while pixel rows count down from the top, hence the
        // flip: {0.25, 0.25} is read at pixel (25, 75). The image starts at screen x = 0 and is as
        // tall as the screen, so no offset is needed.
        const int y = static_cast<int>((1.0f - c.point.y) * 100.0f);
        // Compares against the expected flag in both directions, which relies on the cleared
        // screen not being white.
        EXPECT_EQ(White(x, y), c.filled);
    }
}

// Both images are centred on the 200 x 100 screen: back covers x 50 to 150 and y 20 to 80, front x
// 80 to 120 and y 40 to 60. So (60, 50) lies on back alone, and (100, 50) where the two overlap.
TEST_F(ImageFillTest, SimpleImagesTakeColourAlphaAndDepth) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeImage("back", canvas.GetTransform(), {0.5f, 0.5f}, {100, 60});
    Image& front = MakeImage("front", canvas.GetTransform(), {0.5f, 0.5f}, {40, 20});
    front.color = {1, 0, 0, 1};
    Step();
    EXPECT_TRUE(White(60, 50));
    // With equal depths the widget made later is drawn on top, so the overlap shows front's red.
    const SDL_Color red = Pixel(100, 50);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    // A deeper widget draws over one later in the hierarchy.
    back.depth = 1;
    Step();
    // The same pixel that was red is now white, though the hierarchy has not changed.
    EXPECT_TRUE(White(100, 50));
    // Half-transparent black over the red one halves its red.
    back.color = {0, 0, 0, 0.5f};
    Step();
    const SDL_Color dark = Pixel(100, 50);
    // 255 * 0.5 = 127.5; the tolerance leaves room for rounding in the blend. The red comes from
    // front, which is now underneath.
    EXPECT_NEAR(dark.r, 128, 2);
    EXPECT_LT(dark.g, 3);
}

TEST_F(ImageFillTest, AnOpaqueMiddleOfASlicedImageIsCopiedWithoutBlendingAndLooksTheSame) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage("panel", canvas.GetTransform(), {0.5f, 0.5f}, {200, 100});
    panel.SetSprite("ui/panel");
    panel.type = ImageType::Sliced;
    // The counters are shared by the whole process, so they are cleared first to keep earlier
    // drawing out of the figures.
    DrawStats::Get().Reset();
    DrawStats::SetCounting(true);
    Step();
    // A copy and not a reference, because the counters are reset again below.
    const DrawStats full = DrawStats::Get();
    // The panel's middle colour, as blending it would give.
    const SDL_Color middle = Pixel(100, 40);
    // Exact values, with no tolerance: the faster copy must not shift the colour by even one
    // level.
    EXPECT_EQ(middle.r, 0xf6);
    EXPECT_EQ(middle.g, 0xef);
    EXPECT_EQ(middle.b, 0xe0);
    EXPECT_GT(full.pixels, 0.0);
    // More than a fifth of the drawn pixels must skip blending. The bound is loose because parts
    // outside the opaque middle may still blend.
    EXPECT_LT(full.blendedPixels, full.pixels * 0.8) << "the middle is copied";
    // Seen through (alpha below 1) every cell blends.
    panel.color = {1, 1, 1, 0.5f};
    // Counting is still on from the first half, so clearing the totals is enough to measure this
    // frame alone.
    DrawStats::Get().Reset();
    Step();
    // Switched off again because the setting is static and would otherwise stay on for tests that
    // run later in the same process.
    DrawStats::SetCounting(false);
    // Equal totals mean that no pixel was copied: at alpha 0.5 even the middle needs what lies
    // behind it.
    EXPECT_DOUBLE_EQ(DrawStats::Get().blendedPixels, DrawStats::Get().pixels);
}

}  // namespace
}  // namespace engine::test
