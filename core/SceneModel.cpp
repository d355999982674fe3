/*
 * Holds two separate samples: a scene-switching manager drawn with ImGui and a timed splash of two
 * logos. GameExample::Start makes the GAMEexample singleton and names its preloader scene; from
 * then on the GUI callback, registered while the component is enabled, sends button presses to
 * p_LoadLevel. StartSplash chains FadeTo calls and awaits each one, so a fade starts from the
 * alpha the previous one left.
 */
#include "core/SceneModel.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/imgui/ImGuiLayer.hpp"
#include "engine/ui/Image.hpp"

namespace {

/// The example's scene buttons, 100 by 75 at y 10.
struct SceneButton {
    const char* scene;
    float x;
};
constexpr SceneButton kSceneButtons[] = {{"Shop", 10.0f}, {"Menu", 150.0f}, {"Level", 310.0f}};
constexpr float kButtonWidth = 100.0f;
constexpr float kButtonHeight = 75.0f;
constexpr float kButtonTop = 10.0f;

constexpr float kFadeDelay = 2.0f;

}  // namespace

GAMEexample& GAMEexample::MakeSingleton() {
    GAMEexample& game = MakeObject();
    engine::Debug::Log("create _Game");
    return game;
}

void GAMEexample::OnSceneLoaded(const std::string& scene) {
    GameBase::OnSceneLoaded(scene);
    engine::Debug::Log("OnLevelWasLoaded " + scene);
    OnStateChange(someGameState);
}

void GAMEexample::OnEnable() {
    guiId_ = engine::ImGuiLayer::Get().onGui.Add([this] { OnGUI(); });
}

void GAMEexample::OnDisable() {
    // The callback captures `this`, so it must be taken off the list by the id OnEnable stored, or
    // it would go on drawing for a disabled component.
    engine::ImGuiLayer::Get().onGui.Remove(guiId_);
}

void GAMEexample::OnGUI() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    // The window covers the whole viewport without decoration, so the window-local button
    // positions below are also positions in the viewport.
    ImGui::Begin(
        "GAMEexample", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    for (const SceneButton& b : kSceneButtons) {
        ImGui::SetCursorPos({b.x, kButtonTop});
        if (ImGui::Button(b.scene, {kButtonWidth, kButtonHeight})) p_LoadLevel(b.scene);
    }
    ImGui::End();
}

void GameExample::Start() {
    engine::Debug::Log("Start");
    GAMEexample& game = GAMEexample::instance();
    game.InitAll();
    game.preloaderSceneName(std::string("Preloader"));
}

void SplashModelBase::HideSprites(engine::Image* first, engine::Image* second) {
    if (first) first->color.a = 0.0f;
    if (second) {
        second->color.a = 0.0f;
    } else {
        engine::Debug::LogWarning("Some sprites missing!");
    }
}

engine::Routine SplashModelBase::FadeTo(engine::Ref<engine::Image> sprite, float aValue, float aTime) {
    if (!sprite) co_return;
    const float from = sprite->color.a;
    co_await engine::WaitSeconds{kFadeDelay};
    // Taken after the delay, so the wait does not count towards aTime.
    const double start = engine::Time::Now();
    for (;;) {
        const double passed = engine::Time::Now() - start;
        // With aTime 2 and 0.5 s passed, t is 0.25. A zero or negative aTime gives 1 at once,
        // which also avoids the division.
        const float t = aTime > 0.0f ? std::clamp(static_cast<float>(passed / aTime), 0.0f, 1.0f) : 1.0f;
        // The image is looked up again each frame because it may go away between frames. The
        // colour is set to white, so a tint is not kept.
        if (engine::Image* image = sprite.Get())
            image->color = {1.0f, 1.0f, 1.0f, from + (aValue - from) * t};
        // Tested after the write, so the last pass has already put the alpha at aValue.
        if (passed >= aTime) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine SplashModelBase::StartSplash(float fadeTime, engine::Ref<engine::Image> logo1,
                                             engine::Ref<engine::Image> logo2) {
    HideSprites(logo1.Get(), logo2.Get());
    // Each fade on a present logo takes the 2 s delay plus fadeTime: with fadeTime 1 the four take
    // about 12 s. A logo that is missing at its turn is skipped without the delay.
    co_await FadeTo(logo1, 1.0f, fadeTime);
    co_await FadeTo(logo1, 0.0f, fadeTime);
    co_await FadeTo(logo2, 1.0f, fadeTime);
    co_await FadeTo(logo2, 0.0f, fadeTime);
    StartCoroutine(OnSplashFinish(), "OnSplashFinish");
}

engine::Routine SplashModelBase::OnSplashFinish() {
    co_return;
}
