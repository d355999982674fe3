// The race's loading screen, placed from its template as the race scene places it: the caption of
// the run, the picture of an item not owned yet, and the marker's frame-counted steps.

#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/PreloaderCanvas.hpp"

namespace hud::test {
namespace {

class PreloaderTest : public HudTest {
protected:
    // Places a new screen on each call. The picture is chosen as a screen starts, so a test that
    // changes what the player owns has to ask for another one.
    PreloaderCanvas& Screen() {
        engine::SceneObject* o = eng_.GetTemplates().Instantiate("Race/Preloader", nullptr, true);
        EXPECT_NE(o, nullptr);
        Step(2);  // its caption comes one frame after it starts
        return *o->GetComponent<PreloaderCanvas>();
    }
    static float MarkerX(const PreloaderCanvas& s) { return s.target->anchoredPosition.x; }
    // The expected marker position for a fraction: 0 is the left point, 1 the right point, and
    // values between lie on a straight line.
    static float At(const PreloaderCanvas& s, float p) {
        const float l = s.lPoint->anchoredPosition.x;
        return l + (s.rPoint->anchoredPosition.x - l) * p;
    }
    static int PicturesShown(const PreloaderCanvas& s) {
        int n = 0;
        for (const auto& p : {s.mouse, s.gun, s.antigravs, s.nitro}) n += p->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(PreloaderTest, TheCaptionNumbersTheLevelOverAllPacks) {
    Progress::levels().active_pack = 2;
    Progress::levels().active_level = 3;
    PreloaderCanvas& s = Screen();
    // Level 3 of pack 2 is number 12 because the nine levels of the first pack are counted before
    // it.
    EXPECT_EQ(s.levelText->GetText(), "LEVEL 12");
    EXPECT_EQ(eng_.Find("Preloader", false), &s.Owner()) << "placed under the name the race looks up";
    Progress::shop().MissionLevel = true;
    // Called by hand because the flags changed after the screen had already written its caption.
    s.SetLevelText();
    EXPECT_EQ(s.levelText->GetText(), "MISSION");
    Progress::shop().MissionLevel = false;
    Progress::shop().endlessLevel = true;
    s.SetLevelText();
    EXPECT_EQ(s.levelText->GetText(), "ARENA 2");
}

TEST_F(PreloaderTest, OnePictureOfAnItemStillToOwnShows) {
    // With nothing bought several pictures qualify, so only their number is checked. Later just
    // the gun remains and the choice is certain.
    EXPECT_EQ(PicturesShown(Screen()), 1);
    Progress::Shop& shop = Progress::shop();
    shop.Cars[1].bought = true;
    shop.Cars[0].premiumBougth[1] = shop.Cars[0].premiumBougth[2] = true;
    PreloaderCanvas& onlyGun = Screen();
    EXPECT_TRUE(onlyGun.gun->ActiveSelf());
    EXPECT_EQ(PicturesShown(onlyGun), 1);
    shop.Cars[0].premiumBougth[3] = true;
    EXPECT_EQ(PicturesShown(Screen()), 0) << "a player who owns everything sees no picture";
}

TEST_F(PreloaderTest, AMoveOfHalfASecondTakesThirtyFramesAndStartsWhereTheLastEnded) {
    PreloaderCanvas& s = Screen();
    engine::RoutineHandle move = s.MoveToBy(0.3f, 0.5f);
    EXPECT_FLOAT_EQ(MarkerX(s), At(s, 0.0f)) << "the first position is the previous fraction";
    int frames = 0;
    while (move.IsRunning() && frames < 100) {
        Step();
        ++frames;
    }
    // Half a second at 60 frames a second. Each frame adds 0.3 / 30 = 0.01, and the last position
    // drawn is 0.29, although the stored fraction is already 0.3.
    EXPECT_EQ(frames, 30);
    EXPECT_FLOAT_EQ(s.percentCurrent, 0.3f);
    EXPECT_LT(MarkerX(s), At(s, 0.3f)) << "left one step short of the fraction";
    // The next move starts from the stored fraction, which closes the missing step. Its target
    // lies beyond 1, so the marker is held at the right end.
    s.MoveToBy(1.7f, 0.1f);
    EXPECT_FLOAT_EQ(MarkerX(s), At(s, 0.3f));
    Step(6);
    EXPECT_FLOAT_EQ(MarkerX(s), At(s, 1.0f)) << "past the end the marker stays at the right end";
    // No frame is needed here: the fraction changes within the call, and there is no step to
    // compute from a zero duration.
    s.MoveToBy(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(s.percentCurrent, 0.5f) << "a move of no time only changes the fraction";
}

TEST_F(PreloaderTest, TheOtherKitsScreenMovesItsMarkerInTheWorldAndFadesOut) {
    engine::SceneObject& root = engine::CreateObject("Loader");
    const auto point = [&root](const char* name, engine::Vec3 at) {
        engine::SceneObject& o = engine::CreateObject(name, &root.GetTransform());
        o.GetTransform().SetPosition(at);
        return engine::Ref<engine::SceneObject>(o);
    };
    PreloaderGUIAnimation& a = root.AddComponent<PreloaderGUIAnimation>();
    a.left_point = point("l", {-4.0f, 9.0f, 0.0f});
    a.right_point = point("r", {6.0f, 9.0f, 0.0f});
    a.target_loader = point("marker", {0.0f, 1.0f, 2.0f});
    // Comes after the three references are set, because it reads them. The end points keep only
    // their own x and take y and z from the marker, so the marker moves along a level line.
    a.Init();
    EXPECT_EQ(a.point_l, (engine::Vec3{-4.0f, 1.0f, 2.0f}));
    a.MoveToBy(0.5f, 0.5f);
    Step(30);
    // The middle of -4 and 6 is 1, and one step is 5 / 30, the same as 10 / 60. This marker, too,
    // stops one step short.
    EXPECT_NEAR(a.target_loader->GetTransform().Position().x, 1.0f - 10.0f / 60.0f, 1e-5f);
    engine::TweenAlpha& fade = root.AddComponent<engine::TweenAlpha>();
    fade.duration = 0.2f;
    // Held disabled so that the fade does not begin before HideAnim is called.
    fade.SetEnabled(false);
    a.tween = engine::Ref<engine::TweenAlpha>(fade);
    int done = 0;
    a.HideAnim([&done] { ++done; });
    Seconds(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(root.ActiveSelf());
}

}  // namespace
}  // namespace hud::test
