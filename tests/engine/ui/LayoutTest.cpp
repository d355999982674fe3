// Rect transforms against their parents' rectangles, canvas scaling and the grid layout.

#include <gtest/gtest.h>

#include <cmath>

#include "UiTest.hpp"
#include "engine/ui/GridLayoutGroup.hpp"

namespace engine::test {
namespace {

class LayoutTest : public UiTest {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 sizeDelta;
    Vec2 position;
    Rect screen;  // expected bounds on the 200 x 100 screen, top left origin
};

TEST_F(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {80, 40, 40, 20}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {30, 20}, {10, 10}, {10, 70, 30, 20}},
        {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {30, 20}, {-5, -5}, {165, 5, 30, 20}},
        {"moved up is moved up",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 10},
         {0, 30},
         {95, 15, 10, 10}},
        {"stretched over everything", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 20}, {0, -5}, {0, 5, 200, 20}},
        {"left column, inset", {0, 0}, {0, 1}, {0, 0.5f}, {50, -20}, {4, 0}, {4, 10, 50, 80}},
        {"anchors spanning the middle",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0.5f, 0.5f},
         {10, 0},
         {0, 0},
         {45, 25, 110, 50}},
    };
    Canvas& canvas = MakeCanvas();
    SceneObject& o = MakeWidget("w", canvas.GetTransform(), {0.5f, 0.5f}, {1, 1});
    RectTransform& rt = *o.GetComponent<RectTransform>();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt.Set(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
        const Rect r = rt.ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(r.w, c.screen.w, 1e-3f);
        EXPECT_NEAR(r.h, c.screen.h, 1e-3f);
    }
}

TEST_F(LayoutTest, StretchInsetsAndNestingFollowTheParent) {
    Canvas& canvas = MakeCanvas();
    SceneObject& panel = MakeWidget("panel", canvas.GetTransform(), {0.5f, 0.5f}, {100, 50});
    SceneObject& corner = MakeWidget("corner", panel.GetTransform(), {1, 0}, {10, 10});
    corner.GetComponent<RectTransform>()->pivot = {1, 0};
    SceneObject& inset = eng_.CreateObject("inset", &panel.GetTransform());
    inset.AddComponent<RectTransform>().Stretch(10, 5, 20, 15);

    EXPECT_EQ(corner.GetComponent<RectTransform>()->ScreenRect(), (Rect{140, 65, 10, 10}));
    EXPECT_EQ(inset.GetComponent<RectTransform>()->ScreenRect(), (Rect{60, 40, 70, 30}));
    // A plain object between two widgets passes its parent's rectangle on.
    SceneObject& plain = eng_.CreateObject("plain", &panel.GetTransform());
    SceneObject& below = MakeWidget("below", plain.GetTransform(), {0, 1}, {10, 10});
    below.GetComponent<RectTransform>()->pivot = {0, 1};
    EXPECT_EQ(below.GetComponent<RectTransform>()->ScreenRect(), (Rect{50, 25, 10, 10}));
    // Scaling the panel scales its children about the panel's pivot.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(corner.GetComponent<RectTransform>()->ScreenRect(), (Rect{180, 80, 20, 20}));
}

TEST_F(LayoutTest, ScaleWithScreenSizeMatchesWidthHeightOrBetween) {
    // The screen is 200 x 100; a reference of 400 x 100 is twice as wide and as high.
    struct Case {
        float match;
        float scale;
    } const cases[] = {{0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, std::sqrt(0.5f)}};
    Canvas& canvas = eng_.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {400, 100};
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << "match " << c.match;
    }
    // Matching the width: a 400-unit-wide canvas fills the 200-pixel screen.
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.Size().x, 400.0f, 1e-3f);
    SceneObject& w = MakeWidget("w", canvas.GetTransform(), {0.5f, 0.5f}, {100, 40});
    EXPECT_EQ(w.GetComponent<RectTransform>()->ScreenRect(), (Rect{75, 40, 50, 20}));
}

TEST_F(LayoutTest, ExpandKeepsTheWholeReferenceOnScreenWhicheverAxisIsShort) {
    // The screen is 200 x 100. Reference 100 x 100 (the screen is wider): the height fits and the
    // canvas widens to 200; reference 400 x 100 (the screen is narrower): the width fits and the
    // canvas grows to 200 high.
    struct Case {
        Vec2 reference;
        float scale;
        Vec2 size;
    } const cases[] = {
        {{100, 100}, 1.0f, {200, 100}}, {{400, 100}, 0.5f, {400, 200}}, {{200, 100}, 1.0f, {200, 100}}};
    Canvas& canvas = eng_.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    for (const Case& c : cases) {
        canvas.referenceResolution = c.reference;
        for (const float match : {0.0f, 1.0f}) {
            canvas.matchWidthOrHeight = match;  // not read when expanding
            EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.reference.x << " x " << c.reference.y;
            EXPECT_NEAR(canvas.Size().x, c.size.x, 1e-3f);
            EXPECT_NEAR(canvas.Size().y, c.size.y, 1e-3f);
        }
    }
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCornerWithPaddingAndSpacing) {
    Canvas& canvas = MakeCanvas();
    SceneObject& grid = MakeWidget("grid", canvas.GetTransform(), {0, 1}, {100, 100});
    grid.GetComponent<RectTransform>()->pivot = {0, 1};
    GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {20, 10};
    g.spacing = {5, 2};
    g.padding = {3, 0, 4, 0};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(MakeWidget("c" + std::to_string(i), grid.GetTransform(), {0.5f, 0.5f}, {1, 1})
                            .GetComponent<RectTransform>());
    }
    g.Layout();
    // Row 1: three cells from x = 3, step 25; row 2 below by 12; the grid's top is the screen's.
    const Rect expect[] = {
        {3, 4, 20, 10}, {28, 4, 20, 10}, {53, 4, 20, 10}, {3, 16, 20, 10}, {28, 16, 20, 10}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cells[i]->ScreenRect(), expect[i]) << "cell " << i;

    g.startCorner = GridCorner::UpperRight;
    g.fitContent = true;
    g.Layout();
    EXPECT_EQ(cells[0]->ScreenRect(), (Rect{53, 4, 20, 10}));
    // Fitted: 3 cells wide and two rows high with the padding.
    EXPECT_EQ(grid.GetComponent<RectTransform>()->Size(), (Vec2{3 + 3 * 20 + 2 * 5, 4 + 2 * 10 + 2}));
}

}  // namespace
}  // namespace engine::test
