#include "services/startup/PreSplash.hpp"

#include <string>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/ui/Selectable.hpp"

namespace {

constexpr const char* kSplashScene = "Splash";

/// The pack and level a returning player has opened when the notice is due.
constexpr int kNoticePack = 1;
constexpr int kNoticeLevel = 3;

void LoadSplash() {
    engine::Engine::Get().Scenes().Load(kSplashScene);
}

/// Marks the notice as seen; the shop record reaches the store at the next save moment.
void MarkSeen() {
    Progress::shop().PreSplash = true;
}

bool LoadedOverAnotherScene(const engine::SceneObject& obj) {
    const engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    for (const engine::Scene& scene : scenes.Loaded()) {
        if (scene.id == obj.SceneId()) return scene.name != scenes.ActiveName();
    }
    return false;
}

}  // namespace

void PreSplash::Start() {
    WireButtons();
    // Loaded over another scene to show the consent window again: going on to "Splash" would take
    // the window away before the player answers. The consent window dims the screen itself, so
    // the scene's own backdrop goes, or it would cover the scene below once the window is answered.
    if (LoadedOverAnotherScene(Owner())) {
        if (engine::SceneObject* b = background.Get()) b->SetActive(false);
        return;
    }
    if (waitForAge && !Progress::settings().showAge) {
        StartCoroutine(NoticeAfterAge(), "NoticeAfterAge");
        return;
    }
    Decide();
}

engine::Routine PreSplash::NoticeAfterAge() {
    co_await engine::WaitUntil{[] { return Progress::settings().showAge; }};
    Decide();
}

void PreSplash::Decide() {
    const bool noticeLevelOpen = Progress::levels().Pack(kNoticePack).Level(kNoticeLevel).isOpen;
    if (!noticeLevelOpen) {
        MarkSeen();
        LoadSplash();
        return;
    }
    if (Progress::shop().PreSplash) {
        LoadSplash();
        return;
    }
    if (Go) Go->SetActive(true);
    MarkSeen();
}

void PreSplash::WireButtons() {
    if (ok) {
        ok->onClick.Add([] {
            MarkSeen();
            LoadSplash();
        });
    }
    if (LearnMore) LearnMore->onClick.Add([] { OpenPage("privacyPolicyUrl"); });
    if (LearnMoreSerises) LearnMoreSerises->onClick.Add([] { OpenPage("termsOfServiceUrl"); });
}

void PreSplash::OpenPage(std::string_view key) {
    const std::string url = engine::Engine::Get()
                                .GetAssets()
                                .Settings("Startup")
                                .child("Startup")
                                .child(std::string(key).c_str())
                                .text()
                                .as_string();
    if (url.empty()) {
        engine::Debug::LogWarning("No web page address under '" + std::string(key) + "' in settings Startup");
        return;
    }
    engine::platform::OpenUrl(url);
}
