// Every fixed label of every screen the player reaches fits its widget in every shipped language,
// measured with the font it is drawn in: the race HUD with its windows and hints, the menus, the
// no-video panel, the start-up and consent windows, the rating and cloud windows, and the windows
// made from templates. Hidden windows are measured too: their holders wrote their texts when built.

#include <string>
#include <vector>

#include "MetaFixture.hpp"
#include "core/Texts.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/Text.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "race/hud/HudScene.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/rate/RateScenes.hpp"
#include "services/social/SocialTemplates.hpp"
#include "services/startup/StartupScenes.hpp"

namespace meta::test {
namespace {

class LabelFitTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::SceneManager& scenes = eng_.Scenes();
        RegisterCoreScenes(scenes);
        RegisterStartupScenes(scenes);
        RegisterAdsScenes(scenes);
        RegisterRateScenes(scenes);
        RegisterGamesScenes(scenes);
        RegisterRaceHud(scenes);
        RegisterMetaScenes(scenes);  // its "Menu" over the core's
        RegisterMetaDevScenes(scenes);
        RegisterSocialTemplates(eng_.GetTemplates());
        cross_views::RegisterTemplates(eng_.GetTemplates());
        scenes.Register("Templates", [] {
            engine::SceneObject& canvas = core_scenes::ScreenCanvas("TemplateCanvas", 0);
            engine::Templates& t = engine::Engine::Get().GetTemplates();
            for (const char* own : {"GUI/CANT_PASS_A_LEVEL_script2", "GUI/Never_giveup_window",
                                    "GUI/FB_connect_Bonus", "Race/Preloader"}) {
                t.Instantiate(own);
            }
            for (const char* widget : {cross_views::kPanel, cross_views::kPanelOneHeader, cross_views::kStrip,
                                       cross_views::kLinkQbx2, cross_views::kLinkQbx3}) {
                t.Instantiate(widget, &canvas.GetTransform());
            }
        });
    }
};

TEST_F(LabelFitTest, EveryFixedLabelFitsInEveryLanguage) {
    const std::vector<std::string> screens = {"GUI",       "no_Video",        "Menu",   "PreSplash",
                                              "Preloader", "Loader",          "RateUs", "foundProgress",
                                              "Templates", "VideoButtonsTest"};
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        for (const std::string& screen : screens) {
            SCOPED_TRACE(std::string(code) + " " + screen);
            ASSERT_TRUE(Package().ChangeLanguage(code));
            Load(screen);
            const services::test::LogLines log;
            EXPECT_EQ(LabelCheck::CheckAll(true), 0) << [&] {
                std::string lines;
                for (const std::string& l : log.Lines()) lines += l + "\n";
                return lines;
            }();
        }
    }
}

TEST_F(LabelFitTest, EveryTextCodeWritesFitsItsLabelInEveryLanguage) {
    // The labels whose texts the widgets write when they show, and every text each may get, with
    // the widest numbers: the last level is 36, the last pack 4.
    struct Written {
        const char* scene;
        const char* label;
        std::vector<std::pair<const char*, const char*>> texts;  // key and what fills its "*"
    };
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"LEVEL *", "36"}, {"ARENA *", "4"}, {"MISSION", ""}};
    const Written written[] = {
        {"GUI", "StartCounter", {{"LEVEL *", "36"}, {"ARENA *", "4"}, {"MISSION", ""}, {"1-2-3-GO!", ""}}},
        {"GUI",
         "Message",
         {{"thunder", ""},
          {"meteor", ""},
          {"ice", ""},
          {"engima", ""},
          {"bosskiller", ""},
          {"yourock", ""},
          {"yumyum", ""},
          {"wow", ""},
          {"awesome", ""}}},
        {"GUI", "levelNumberLable", captions},
        {"GUI", "level", captions},
        {"GUI", "Header", {{"ARENA *", "4"}, {"EXCELLENT!", ""}}},
        {"GUI", "textArena", {{"ARENA *", "4"}}},
        {"GUI", "textzirocka", {{"PART */4", "4"}}},
        {"GUI",
         "textWinBlueprint",
         {{"CONGRATULATIONS! YOU'VE OPENED ANTIGRAVS", ""},
          {"CONGRATULATIONS! YOU'VE OPENED MEGA TURBO", ""},
          {"CONGRATULATIONS! YOU'VE OPENED SUPER GUN", ""},
          {"CONGRATULATIONS! YOU'VE OPENED TANK", ""},
          {"CONGRATULATIONS! YOU WON VAZIVUVIZURR", ""}}},
        {"Templates", "levelText", captions},
    };
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        ASSERT_TRUE(Package().ChangeLanguage(code));
        for (const Written& w : written) {
            Load(w.scene);
            engine::SceneObject* o = Object(w.label);
            ASSERT_NE(o, nullptr) << w.label;
            engine::Text* label = o->GetComponent<engine::Text>();
            ASSERT_NE(label, nullptr) << w.label;
            for (const auto& [key, number] : w.texts) {
                label->SetText(Texts::Fill(key, number));
                EXPECT_EQ(LabelCheck::Problem(*label), "")
                    << code << " " << w.label << ": " << label->GetText();
            }
        }
    }
}

}  // namespace
}  // namespace meta::test
