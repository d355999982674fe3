// The coins-and-fuel window over the level gallery's second view: the fuel counter and a start
// short of fuel open it through the garage's door, its overlay takes the swipes while it stands,
// and its close (its button, or Back) always clears the overlay and gives the swipes back.

#include <gtest/gtest.h>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageFixture.hpp"
#include "garage/ShopWindowView.hpp"
#include "meta/LevelGalleryModel.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/SecondGalleryRules.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/social/SocialTemplates.hpp"

namespace garage::test {
namespace {

class SecondGalleryWindowTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        RegisterSocialTemplates(eng_.GetTemplates());
        EndlessLevelInfo::Register(eng_.GetTemplates());
        RegisterCoreScenes(eng_.Scenes());
        RegisterMetaScenes(eng_.Scenes());
        RegisterGalleryScenes(eng_.Scenes());
        Progress::shop().NeedForDB = false;
        Progress::gameEnergy().isInfinite = false;
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
        engine::PlayerPrefs::SetInt(second_gallery::kViewPreference, second_gallery::kPackView);
        eng_.Scenes().Load(kGalleryScene);
        Step(3);
        ASSERT_NE(Model(), nullptr);
        Step(90);  // the car icon lands
    }
    LevelGalleryModel* Model() const { return eng_.FindObjectOfType<LevelGalleryModel>(); }
    void Drag() {
        const engine::Vec2 from{900.0f, 400.0f};
        engine::Input::FingerDown(0, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::FingerMove(0, from + engine::Vec2{-100.0f * static_cast<float>(i), 0.0f});
            Step();
        }
        engine::Input::FingerUp(0, from + engine::Vec2{-400.0f, 0.0f});
        Step();
    }
    bool WindowGone() const { return !Object(ShopWindowView::kObjectName); }
};

TEST_F(SecondGalleryWindowTest, TheFuelCounterOpensTheWindowAndItsCloseGivesTheSwipesBack) {
    TapShown("fuel");
    ASSERT_TRUE(StepUntil([this] { return Shown("getFuelContent"); })) << "the window did not open";
    EXPECT_TRUE(Shown("TransperentLoader"));
    Drag();
    EXPECT_EQ(Model()->activePack, 1) << "no swipes while the window stands";
    TapShown("shopwindow_close");
    ASSERT_TRUE(StepUntil([this] { return WindowGone(); }));
    EXPECT_FALSE(Shown("TransperentLoader")) << "the close clears the overlay";
    Drag();
    EXPECT_EQ(Model()->activePack, 2) << "closed, the view swipes again";
}

TEST_F(SecondGalleryWindowTest, AStartShortOfFuelOpensTheWindowAndBackClosesIt) {
    // Two units, refilled as of now: short of one start.
    Progress::gameEnergy().energy = 2;
    Progress::gameEnergy().lastAddedDate = WriteFuelText(DateTime::Now());
    GameEnergyLogic::Reset();
    TapShown("icon_1_1");
    ASSERT_TRUE(StepUntil([this] { return Shown("getFuelContent"); })) << "the window did not open";
    EXPECT_FALSE(Model()->isTeleporting()) << "nothing else happens";
    PressBack();
    ASSERT_TRUE(StepUntil([this] { return WindowGone(); }));
    EXPECT_FALSE(Shown("TransperentLoader"));
    EXPECT_EQ(eng_.Scenes().ActiveName(), kGalleryScene) << "Back closed the window, not the gallery";
}

}  // namespace
}  // namespace garage::test
