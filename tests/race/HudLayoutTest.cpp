// The result windows of an arena run and a won mission laid out on the squarest and the widest
// screen the game takes: their panels keep clear of the tallies and the buttons.

#include <gtest/gtest.h>

#include <string>

#include "HudFixture.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/HudLayout.hpp"

namespace hud::test {
namespace {

struct Screen {
    int width;
    int height;
};

class HudLayoutTest : public HudTest, public ::testing::WithParamInterface<Screen> {
protected:
    HudLayoutTest() : HudTest(GetParam().width, GetParam().height) {}
    void TearDown() override {
        Progress::shop().endlessLevel = false;
        Progress::shop().MissionLevel = false;
        HudTest::TearDown();
    }
    std::string Problems() const {
        const hud_layout::Report report = hud_layout::Check(Gui());
        std::string out;
        for (const std::string& p : report.problems) out += p + "\n";
        return out;
    }
};

TEST_P(HudLayoutTest, TheArenaAndMissionWindowsKeepTheirPanelsApart) {
    GUIFinishWindow& window = *Gui().windows_finish_arena;
    window.Init({}, {}, {}, {}, {});
    Progress::levels().active_pack = 2;
    Progress::shop().endlessLevel = true;
    race_->carDistance = 1234.0f;
    window.Show(2, RunTally{.Rubins = 10, .RubinsAI = 20}, false);
    Seconds(3.0);
    EXPECT_EQ(Problems(), "") << "the arena run";
    window.Hide();
    Progress::shop().endlessLevel = false;
    Progress::shop().MissionLevel = true;
    Progress::shop().MissionReward = 250;
    window.Show(2, RunTally{.Rubins = 10, .RubinsAI = 20}, false);
    Seconds(3.0);
    EXPECT_EQ(Problems(), "") << "the won mission";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::Values(Screen{800, 600}, Screen{1560, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hud::test
