/*
 * Builds a test scene that holds a wheel generated at run time next to the real wheel window, with
 * immediate-mode buttons to drive the latter. BuildFortuneScene assembles it all between
 * BeginBuild and EndBuild. The generated wheel gets only templates and settings here, and
 * FortuneConstructor makes the copies once it starts. The buttons reach the window in two ways:
 * TEST_FORTUNE calls the FortuneModel it refers to, while TestFortuneInitializer goes through
 * Fortune::ShowWheel.
 */
#include "meta/fortune/dev/FortuneDevScenes.hpp"

#include <string>

#include <imgui.h>

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/platform/Display.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneSector.hpp"
#include "meta/fortune/FortuneWindow.hpp"
#include "meta/fortune/dev/FortuneConstructor.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr ImGuiWindowFlags kPlain =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground;
const ImVec2 kTestButton{100.0f, 75.0f};
const ImVec2 kOpenerButton{150.0f, 70.0f};

// The generated wheel: eleven sectors of rising prices and twenty lamps, left of the screen's
// centre, its spin curve easing out.
constexpr int kSectors = 11;
// Sizes the sector, the lamp ring and the frame together: at 170 the lamps sit at 188 and the
// frame is 410 wide.
constexpr float kRadius = 170.0f;
constexpr Vec2 kAt{-330.0f, -10.0f};

void BuildGeneratedWheel(Transform& canvas) {
    Picture(Box("frame", canvas, kCentre, {2.0f * kRadius + 70.0f, 2.0f * kRadius + 70.0f}, kAt),
            "fortune/frame");
    SceneObject& area = Box("GeneratedWheel", canvas, kCentre, {2.0f * kRadius, 2.0f * kRadius}, kAt);
    FortuneSettings::Sector look;
    look.color = FortuneSector::SectorColor::color_1;
    FortuneSector& sector = fortune_window::BuildSector(area.GetTransform(), kRadius, kSectors, look);
    // The holder fills the wheel's area, so both share a centre, and the lamp sits off that centre
    // on its ring. FortuneLamp is on the holder, so the constructor copies the holder, and
    // rotating a copy carries its lamp round the ring.
    SceneObject& lampHolder = Stretched("lamp", area.GetTransform());
    FortuneLamp& lamp =
        fortune_window::BuildLamp(lampHolder.GetTransform(), kRadius + 18.0f, 0.0f, &lampHolder);
    Picture(Box("pointer", canvas, kCentre, {56.0f, 74.0f}, {kAt.x, kAt.y + kRadius + 36.0f}, {0.5f, 0.8f}),
            "fortune/pointer");

    FortuneConstructor& c = area.AddComponent<FortuneConstructor>();
    // Starts at twice the average speed and ends with slope 0, so the wheel comes to rest without
    // a jerk.
    c.curve = AnimationCurve(
        {{0.0f, 0.0f, TangentMode::Free, 2.0f, 2.0f}, {1.0f, 1.0f, TangentMode::Free, 0.0f, 0.0f}});
    constexpr FortuneSector::SectorColor kPalette[] = {
        FortuneSector::SectorColor::color_1, FortuneSector::SectorColor::color_2,
        FortuneSector::SectorColor::color_3, FortuneSector::SectorColor::color_4,
        FortuneSector::SectorColor::color_5, FortuneSector::SectorColor::color_6};
    // Weights fall from 11 to 1 while prices rise from 10 to 110. The weights total 66, so sector
    // 0 comes up in 11 of 66 spins on average and the dearest in 1 of 66. Six colours repeat over
    // the eleven sectors without equal neighbours, even where the last meets the first.
    for (int i = 0; i < kSectors; ++i) {
        c.weigth.push_back(static_cast<float>(kSectors - i));
        c.sectorColors.push_back(FortuneSector::getColor(kPalette[i % 6]));
        c.sectorPrices.push_back(10 * (i + 1));
    }
    c.sector = Ref<FortuneSector>(sector);
    c.sectorCount = kSectors;
    c.lamp = Ref<FortuneLamp>(lamp);
    c.lampCount = 20;
    c.wheelCanSpin = true;
}

void BuildFortuneScene() {
    Engine& eng = Engine::Get();
    eng.BeginBuild();
    SceneObject& canvas = core_scenes::ScreenCanvas("FortuneTestCanvas", 0);
    Transform& c = canvas.GetTransform();
    Plain(Stretched("Background", c), {0.25f, 0.20f, 0.33f, 1.0f}, false);
    BuildGeneratedWheel(c);
    fortune_window::BuildFortuneButton(c, kBottomRight, {-110.0f, 130.0f});

    SceneObject* window = eng.GetTemplates().Instantiate(Fortune::kTemplate, nullptr, true);
    SceneObject& tests = CreateObject("_fortuneTests");
    TEST_FORTUNE& buttons = tests.AddComponent<TEST_FORTUNE>();
    // Awake hides the window through forch, so the reference must be in place when it runs.
    // Without a model it stays empty and OnGUI draws nothing.
    if (FortuneModel* model = window ? window->GetComponent<FortuneModel>() : nullptr) {
        buttons.forch = Ref<FortuneModel>(*model);
    }
    CreateObject("_fortuneOpener").AddComponent<TestFortuneInitializer>();
    eng.EndBuild();
}

bool TestButton(const char* caption, ImVec2 at, ImVec2 size) {
    ImGui::SetCursorScreenPos(at);
    return ImGui::Button(caption, size);
}

/// A borderless window of its own at `at`, so that it covers no other window's buttons.
void BeginAt(const char* name, ImVec2 at) {
    // Position and padding must be set before Begin, which reads them. Zero padding lets the
    // content start exactly at `at`, and the pop keeps the style from reaching other windows. Each
    // caller ends the window with ImGui::End.
    ImGui::SetNextWindowPos(at);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::Begin(name, nullptr, kPlain);
    ImGui::PopStyleVar();
}

}  // namespace

void TEST_FORTUNE::Awake() {
    if (FortuneModel* m = forch.Get(); m && m->Owner().ActiveSelf()) m->Owner().SetActive(false);
}

void TEST_FORTUNE::OnGUI() {
    FortuneModel* m = forch.Get();
    if (!m) return;
    BeginAt("TEST_FORTUNE", {0.0f, 0.0f});
    // Read once, so caption and action agree even though the click changes the state.
    const bool shown = m->Owner().ActiveSelf();
    if (TestButton(shown ? "Hide" : "Show", {0.0f, 0.0f}, kTestButton)) {
        if (shown) {
            m->HideWheel();
        } else {
            m->ShowWheel(3, {});
        }
    }
    // The window's count only: the record keeps what it holds.
    if (m->Owner().ActiveSelf() && TestButton("Add 3 tickets", {0.0f, 100.0f}, kTestButton)) {
        m->ticketsCount(m->ticketsCount() + 3);
    }
    ImGui::End();
}

void TestFortuneInitializer::Start() {
    if (Engine::Get().Scenes().ActiveName() != kFortuneScene) {
        Destroy(Owner());
        return;
    }
    // Set only after the scene check, so OnGUI draws no button before that.
    testMode = true;
}

void TestFortuneInitializer::OnGUI() {
    if (!testMode) return;
    const Display* display = Display::Current();
    const int w = display ? display->Width() : 1280;
    const int h = display ? display->Height() : 720;
    // Half the button's 150 by 70 is taken off the centre: 1280 by 720 gives 565, 325.
    const ImVec2 at{static_cast<float>(w / 2 - 75), static_cast<float>(h / 2 - 35)};
    BeginAt("TestFortuneInitializer", at);
    if (TestButton("SHOW FORTUNE", at, kOpenerButton)) Fortune::ShowWheel(1, [] {});
    ImGui::End();
}

void RegisterFortuneDevScenes(SceneManager& scenes) {
    scenes.Register(kFortuneScene, BuildFortuneScene);
}
