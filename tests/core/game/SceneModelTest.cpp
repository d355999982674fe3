// The splash screen model of the scene kit: four fades, each after a 2-second pause.

#include <gtest/gtest.h>

#include "core/SceneModel.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/ui/Image.hpp"

namespace game::test {
namespace {

class SceneModelTest : public GameTest {};

// Each of the four steps is a 2-second pause and a 1-second fade, 4 x 3 = 12 seconds in all. The
// first logo has faded in by second 3, and the second fades out from second 11 to 12.
TEST_F(SceneModelTest, ASplashWithOneSecondFadesTakesTwelveSeconds) {
    eng_.Scenes().Load("Levels");
    Frames();
    engine::Image& logo1 = engine::CreateObject("Logo1").AddComponent<engine::Image>();
    engine::Image& logo2 = engine::CreateObject("Logo2").AddComponent<engine::Image>();
    // Both start fully visible, so an alpha of 0 right after the start proves that the splash hid
    // them.
    logo1.color = logo2.color = {1.0f, 1.0f, 1.0f, 1.0f};
    SplashModelBase& splash = engine::CreateObject("Splash").AddComponent<SplashModelBase>();
    const engine::RoutineHandle run = splash.StartCoroutine(
        splash.StartSplash(1.0f, engine::Ref<engine::Image>(logo1), engine::Ref<engine::Image>(logo2)));
    EXPECT_FLOAT_EQ(logo1.color.a, 0.0f) << "both logos start hidden";
    EXPECT_FLOAT_EQ(logo2.color.a, 0.0f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(logo1.color.a, 1.0f) << "logo 1 faded in after the pause";
    // Now at 11.8 seconds, inside the last fade.
    Seconds(8.8);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_GT(logo2.color.a, 0.0f) << "logo 2 is fading out";
    // At 12.2 seconds, slightly past the end to allow for frame rounding.
    Seconds(0.4);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FLOAT_EQ(logo2.color.a, 0.0f);
}

// Missing images give a logged warning, and the call needs no splash object.
TEST_F(SceneModelTest, HidingWithoutTheSecondLogoWarns) {
    SplashModelBase::HideSprites(nullptr, nullptr);
    EXPECT_TRUE(log_.HasPrefix("Some sprites missing!"));
}

}  // namespace
}  // namespace game::test
