#include "core/Loading.hpp"

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"

namespace {

/// Above every screen and window, so the overlay takes every tap while it stands.
constexpr int kOverlayOrder = 1000;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Color kCream{0.98f, 0.93f, 0.80f, 1.0f};

void BuildOverlay(engine::SceneObject& root) {
    core_scenes::MakeScreenCanvas(root, kOverlayOrder);
    core_scenes::Backdrop(root.GetTransform(), kDim, true);
    core_scenes::Caption(root.GetTransform(), "Loading...", 36, kCream);
    root.AddComponent<Loading>();
}

}  // namespace

void Loading::RegisterTemplates(engine::Templates& templates) {
    templates.Register(kOverlay, BuildOverlay);
}

void Loading::LoadResource(std::string resouceName, LoadCallback OnLoad) {
    engine::SceneObject* overlay = engine::Engine::Get().GetTemplates().Instantiate(kOverlay);
    Loading* loading = overlay ? overlay->GetComponent<Loading>() : nullptr;
    if (!loading) {
        // Without the overlay the load still runs, on a bare object of its own.
        engine::Debug::LogWarning(std::string("No loading overlay ") + kOverlay);
        loading = &engine::CreateObject("Loading").AddComponent<Loading>();
    }
    loading->StartCoroutine(loading->LoadRoutine(std::move(resouceName), std::move(OnLoad)));
}

engine::Routine Loading::LoadRoutine(std::string resouceName, LoadCallback OnLoad) {
    co_await engine::NextFrame{};
    // Templates are built from code, so the background load is ready at its first check, a frame on.
    const bool found = engine::Engine::Get().GetTemplates().Exists(resouceName);
    co_await engine::NextFrame{};
    if (!found) engine::Debug::LogError("Error loading " + resouceName);
    if (OnLoad) OnLoad(found ? std::optional<std::string>(resouceName) : std::nullopt);
    engine::Destroy(Owner());
}
