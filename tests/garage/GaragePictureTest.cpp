// The garage keeps the picture of its window and of its front between taps: standing still, the
// garage is not drawn anew, and what a tap changes (a bought level's fill and price, the page, the
// language) shows in the first frame drawn after it, as the garage drawn afresh shows it.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GarageFixture.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Localization.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasPicture.hpp"
#include "engine/ui/Image.hpp"

namespace garage::test {
namespace {

class GaragePictureTest : public GarageTest {
protected:
    /// How far a channel may be off where a picture is see-through (one blend stands for several,
    /// and blending a texture rounds otherwise than filling does).
    static constexpr int kLevels = 3;

    void TearDown() override {
        engine::LanguageManager::Instance().ChangeLanguage("en-US");
        GarageTest::TearDown();
    }
    engine::Canvas& Canvas(const char* name) const { return *Object(name)->GetComponent<engine::Canvas>(); }
    const engine::CanvasPicture& Window() const { return *Canvas("GarageCanvas").KeptPicture(); }

    std::vector<Uint32> Screen() const {
        std::vector<Uint32> px(static_cast<std::size_t>(display_->Width()) * display_->Height());
        SDL_RenderFlush(display_->Renderer());
        SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                             display_->Width() * 4);
        return px;
    }
    /// Draws this moment (the frames between draw nothing, as a headless run's do), then draws it
    /// again with neither picture kept; returns the pixels that differ by more than kLevels. The
    /// picture's frame stays in `shown_`.
    int DrawnDiffersFromFresh() {
        display_->SetDrawOnDemand(false);
        display_->Clear();
        engine::RenderPipeline::Get().Draw();
        shown_ = Screen();
        for (const char* name : {"GarageCanvas", "GarageFront"}) Canvas(name).keepsPicture = false;
        display_->Clear();
        engine::RenderPipeline::Get().Draw();
        const std::vector<Uint32> fresh = Screen();
        for (const char* name : {"GarageCanvas", "GarageFront"}) Canvas(name).keepsPicture = true;
        display_->SetDrawOnDemand(true);
        int differ = 0;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(static_cast<int>((shown_[i] >> shift) & 0xFF) -
                             static_cast<int>((fresh[i] >> shift) & 0xFF)) > kLevels) {
                    ++differ;
                    break;
                }
            }
        }
        return differ;
    }
    /// Draws until the window's picture holds all of it, each frame as drawn afresh.
    void Settle() {
        for (int i = 0; i < 4 * engine::CanvasPicture::kStillFrames; ++i) {
            ASSERT_EQ(DrawnDiffersFromFresh(), 0) << "frame " << i;
            Step();
        }
        ASSERT_NE(Canvas("GarageCanvas").KeptPicture(), nullptr);
        ASSERT_GT(Window().KeptItems(), 40);
    }
    /// Pixels inside the widget `path` that changed on screen since `before`.
    int ChangedSince(const std::vector<Uint32>& before, const std::string& path) const {
        const engine::SceneObject* o = ActiveNamed(path);
        const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        const auto node = rt ? rt->Node() : std::nullopt;
        if (!node) return 0;
        const engine::Rect r = engine::RectTransform::ScreenBounds(*node);
        const int w = display_->Width();
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(display_->Height(), static_cast<int>(r.y + r.h)); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.w));
                 ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                changed += before[i] != shown_[i];
            }
        }
        return changed;
    }

    std::vector<Uint32> shown_;
};

TEST_F(GaragePictureTest, WhatATapChangesShowsInTheFirstFrameDrawnAfterIt) {
    Progress::shop().currency = 100000;
    Open();
    Settle();
    const int rebuilds = Window().Rebuilds();
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(DrawnDiffersFromFresh(), 0);
        Step();
    }
    EXPECT_EQ(Window().Rebuilds(), rebuilds) << "the still garage was drawn anew";

    // A level bought: the row's fill and price change at once.
    const engine::Image& fill = *View().upgValue[0].gradient;
    const float filled = fill.fillAmount;
    const std::string price = TextOf("upgrade_1/1");
    std::vector<Uint32> before = shown_;
    BuyLevel(0);
    EXPECT_GT(fill.fillAmount, filled);
    EXPECT_NE(TextOf("upgrade_1/1"), price);
    EXPECT_EQ(DrawnDiffersFromFresh(), 0);
    Settle();
    EXPECT_GT(ChangedSince(before, "upgrade_1"), 0);
    Settle();
    EXPECT_GT(Window().Rebuilds(), rebuilds);

    // The gadgets page.
    before = shown_;
    TapShown("tab_gadgets");
    EXPECT_EQ(DrawnDiffersFromFresh(), 0);
    EXPECT_GT(ChangedSince(before, "shopPanel"), 0);
    Settle();

    // Another language.
    const std::string caption = TextOf("tab_upgrades");
    before = shown_;
    ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage("de-DE"));
    LocalizationObjectReferences::RefreshAll();
    ASSERT_NE(TextOf("tab_upgrades"), caption);
    EXPECT_EQ(DrawnDiffersFromFresh(), 0);
    EXPECT_GT(ChangedSince(before, "tab_upgrades"), 0);
    Settle();
}

}  // namespace
}  // namespace garage::test
