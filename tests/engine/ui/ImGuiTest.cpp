// The immediate-mode GUI headless: fed by engine::Input, drawn by our renderer on the software display.

#include <gtest/gtest.h>

#include <imgui.h>

#include "UiTest.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine::test {
namespace {

/// A window with one button, as the debug panel draws its strip.
class Strip : public GuiBehaviour {
public:
    int clicks = 0;
    void OnGUI() override {
        ImGui::SetNextWindowPos({10, 10});
        ImGui::SetNextWindowSize({120, 60});
        ImGui::Begin("Strip", nullptr, ImGuiWindowFlags_NoDecoration);
        if (ImGui::Button("FPS", {100, 40})) ++clicks;
        ImGui::End();
    }
};

class ImGuiTest : public UiTest {};

TEST_F(ImGuiTest, ATapOnAButtonClicksItAndTheWindowIsDrawn) {
    Strip& strip = eng_.CreateObject("Debug").AddComponent<Strip>();
    Step(2);
    EXPECT_GE(ImGuiLayer::Get().Frames(), 2);
    // The window's dark background covers its corner, over the light clear colour.
    const SDL_Color bg = Pixel(12, 12);
    EXPECT_LT(bg.r, 80);
    Tap({50, 35});
    Step();
    EXPECT_EQ(strip.clicks, 1);
    // Disabled, it draws nothing and takes no clicks.
    strip.SetEnabled(false);
    Tap({50, 35});
    EXPECT_EQ(strip.clicks, 1);
    EXPECT_GT(Pixel(12, 12).b, 200);
}

TEST(ImGuiNoDisplayTest, TheGuiRunsWithoutADisplayToo) {
    TempDir dir;
    Engine eng(TestOptions(dir));
    Strip& strip = eng.CreateObject("Debug").AddComponent<Strip>();
    Input::Reset();
    for (int i = 0; i < 3; ++i) {
        Input::BeginFrame();
        eng.Frame(1.0 / 60.0);
    }
    EXPECT_GE(ImGuiLayer::Get().Frames(), 3);
    Input::FingerDown(0, {50, 35});
    Input::BeginFrame();
    eng.Frame(1.0 / 60.0);
    Input::FingerUp(0, {50, 35});
    Input::BeginFrame();
    eng.Frame(1.0 / 60.0);
    EXPECT_EQ(strip.clicks, 1);
    Input::Reset();
}

}  // namespace
}  // namespace engine::test
