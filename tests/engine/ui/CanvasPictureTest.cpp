// A canvas that keeps its picture draws every frame as it would afresh (within two levels where the
// picture is see-through): over a background that changes every frame, right after any change of
// its widgets, with widgets that change every frame, and after the screen is made anew at another
// size; and it is not drawn anew while it stands still.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "UiTest.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasPicture.hpp"
#include "engine/ui/Text.hpp"

namespace engine::test {
namespace {

/// A widget that cannot tell whether it changed: a plain square.
class Plain : public Graphic {
public:
    void Draw(UiDraw& draw, const UiNode& node, Color c) override { draw.Rect(node, node.rect, c); }
};

class CanvasPictureTest : public UiTest {
protected:
    /// How far a channel may be off where the picture is see-through.
    static constexpr int kLevels = 2;
    Canvas* back_ = nullptr;
    Image* sky_ = nullptr;
    Canvas* canvas_ = nullptr;
    Image* dim_ = nullptr;
    Image* panel_ = nullptr;
    Image* badge_ = nullptr;
    Image* bar_ = nullptr;
    Text* label_ = nullptr;
    CanvasGroup* group_ = nullptr;
    int frame_ = 0;

    void SetUp() override {
        UiTest::SetUp();
        // Under the kept canvas, a background that changes every frame, as a moving world does.
        back_ = &MakeCanvas("Back", 0);
        sky_ = &MakeImage("sky", back_->GetTransform(), {0.5f, 0.5f}, {400, 200});
        canvas_ = &MakeCanvas("Kept", 1);
        canvas_->keepsPicture = true;
        Transform& root = canvas_->GetTransform();
        dim_ = &MakeImage("dim", root, {0.5f, 0.5f}, {400, 200});
        dim_->color = {0.1f, 0.0f, 0.2f, 0.5f};
        panel_ = &MakeImage("panel", root, {0.5f, 0.5f}, {120, 70});
        panel_->SetSprite("ui/panel");
        panel_->type = ImageType::Sliced;
        SceneObject& inner = MakeWidget("inner", panel_->GetTransform(), {0.5f, 0.5f}, {120, 70});
        group_ = &inner.AddComponent<CanvasGroup>();
        badge_ = &MakeImage("badge", inner.GetTransform(), {0.5f, 0.5f}, {30, 30}, {-40, 10});
        badge_->SetSprite("hud/round_button");
        bar_ = &MakeImage("bar", inner.GetTransform(), {0.5f, 0.5f}, {80, 10}, {0, -20});
        bar_->color = {0.2f, 0.8f, 0.3f, 1.0f};
        bar_->type = ImageType::Filled;
        bar_->fillAmount = 0.4f;
        label_ = &MakeWidget("label", inner.GetTransform(), {0.5f, 0.5f}, {80, 24}, {15, 10})
                      .AddComponent<Text>("12", 18);
        label_->color = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    /// The screen's pixels.
    std::vector<Uint32> Screen() const {
        std::vector<Uint32> px(static_cast<std::size_t>(display_->Width()) * display_->Height());
        SDL_RenderFlush(display_->Renderer());
        SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                             display_->Width() * 4);
        return px;
    }
    /// Runs a frame (the background a new colour), drawn with the kept picture; then draws the
    /// same moment afresh, and counts the pixels where the two differ by more than kLevels.
    int FrameDiffersFromFresh() {
        ++frame_;
        sky_->color = {0.2f + 0.1f * static_cast<float>(frame_ % 7), 0.5f,
                       0.9f - 0.1f * static_cast<float>(frame_ % 5), 1.0f};
        Step();
        const std::vector<Uint32> kept = Screen();
        canvas_->keepsPicture = false;
        display_->Clear();
        RenderPipeline::Get().Draw();
        const std::vector<Uint32> fresh = Screen();
        canvas_->keepsPicture = true;
        // Where the picture is see-through, one blend stands for a blend per widget.
        int differ = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = static_cast<int>((kept[i] >> shift) & 0xFF);
                const int b = static_cast<int>((fresh[i] >> shift) & 0xFF);
                if (std::abs(a - b) > kLevels) {
                    ++differ;
                    break;
                }
            }
        }
        return differ;
    }
    /// Frames until the picture holds every widget; each must look as drawn afresh.
    void Settle() {
        for (int i = 0; i < 3 * CanvasPicture::kStillFrames + 2; ++i) ASSERT_EQ(FrameDiffersFromFresh(), 0);
    }
    const CanvasPicture& Picture() const { return *canvas_->KeptPicture(); }
};

TEST_F(CanvasPictureTest, AStillCanvasIsDrawnOnceAndLooksAsDrawnAfresh) {
    Settle();
    // The dim, the panel, the badge, the bar and the label.
    EXPECT_EQ(Picture().KeptItems(), 5);
    const int rebuilds = Picture().Rebuilds();
    const std::vector<Uint32> before = Screen();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FrameDiffersFromFresh(), 0) << "frame " << i;
    EXPECT_EQ(Picture().Rebuilds(), rebuilds);
    // The background shows through the dim (it changed), and the panel hides it.
    const std::vector<Uint32> after = Screen();
    EXPECT_NE(after[5 * kW + 5], before[5 * kW + 5]);
    EXPECT_EQ(after[50 * kW + 100], before[50 * kW + 100]);
}

TEST_F(CanvasPictureTest, AChangedWidgetShowsInTheSameFrameAndThePictureIsMadeAgain) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"colour",
         [this] {
             bar_->color = {0.9f, 0.2f, 0.1f, 1.0f};
         }},
        {"fill", [this] { bar_->fillAmount = 0.85f; }},
        {"text", [this] { label_->SetText("345"); }},
        {"sprite", [this] { badge_->SetSprite("hud/close"); }},
        {"hidden", [this] { badge_->Owner().SetActive(false); }},
        {"moved",
         [this] {
             panel_->GetComponent<RectTransform>()->anchoredPosition = {20, 5};
         }},
        {"group alpha", [this] { group_->alpha = 0.5f; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Settle();
        const int rebuilds = Picture().Rebuilds();
        const std::vector<Uint32> before = Screen();
        c.change();
        EXPECT_EQ(FrameDiffersFromFresh(), 0);
        // The change shows on the panel, where nothing shows through.
        const std::vector<Uint32> after = Screen();
        int changed = 0;
        for (int y = 25; y < 75; ++y) {
            for (int x = 50; x < 150; ++x) changed += after[y * kW + x] != before[y * kW + x];
        }
        EXPECT_GT(changed, 0);
        Settle();
        EXPECT_EQ(Picture().Rebuilds(), rebuilds + 1);
    }
}

TEST_F(CanvasPictureTest, WidgetsThatChangeEveryFrameAreDrawnAfreshOverThePicture) {
    // One that pulses, and one that cannot tell; the widgets before them stay in the picture.
    SceneObject& pulse = MakeWidget("pulse", panel_->GetTransform(), {0.5f, 0.5f}, {20, 20}, {45, -20});
    Image& glow = pulse.AddComponent<Image>();
    MakeWidget("plain", canvas_->GetTransform(), {0.5f, 0.5f}, {10, 10}, {-80, -30})
        .AddComponent<Plain>()
        .color = {1, 1, 0, 1};
    for (int i = 0; i < 30; ++i) {
        glow.color = {1.0f, 0.5f, 0.1f, 0.3f + 0.02f * static_cast<float>(i)};
        EXPECT_EQ(FrameDiffersFromFresh(), 0) << "frame " << i;
    }
    // The dim, the panel and its badge, bar and label come before the glow in the draw order.
    EXPECT_EQ(Picture().KeptItems(), 5);
    EXPECT_EQ(Picture().Rebuilds(), 1);
}

TEST_F(CanvasPictureTest, AScreenMadeAnewAtAnotherSizeGetsAPictureOfItsSize) {
    Settle();
    display_->Resize(260, 130);
    for (int i = 0; i < 3 * CanvasPicture::kStillFrames + 2; ++i) EXPECT_EQ(FrameDiffersFromFresh(), 0);
    EXPECT_EQ(Picture().KeptItems(), 5);
    // Switched off and on again: drawn anew, as before.
    canvas_->Owner().SetActive(false);
    Step();
    canvas_->Owner().SetActive(true);
    Settle();
    EXPECT_EQ(Picture().KeptItems(), 5);
}

}  // namespace
}  // namespace engine::test
