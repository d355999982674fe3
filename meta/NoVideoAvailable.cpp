#include "meta/NoVideoAvailable.hpp"

#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Selectable.hpp"

namespace {

engine::Button* CloseButton(NoVideoAvailable& panel) {
    if (engine::Button* b = panel.buttonCloseNoVideo.Get()) return b;
    engine::Button* first = panel.Owner().GetComponentInChildren<engine::Button>(true);
    if (first) panel.buttonCloseNoVideo = engine::Ref<engine::Button>(*first);
    return first;
}

}  // namespace

engine::SceneObject* NoVideoAvailable::FindPanel() {
    for (NoVideoAvailable* panel : engine::Engine::Get().FindObjectsOfType<NoVideoAvailable>(true)) {
        if (panel->Owner().Name() == kObjectName) return &panel->Owner();
    }
    return nullptr;
}

void NoVideoAvailable::Open() {
    // A second Show while the panel is up keeps the state it came from: remembering NoVideo would
    // leave the game in it for good.
    if (Game::p_currentState != Game::gameState::NoVideo) last = Game::p_currentState;
    Game::OnStateChange(Game::gameState::NoVideo);
    IsActive = true;
}

void NoVideoAvailable::Show() {
    Open();
    if (engine::SceneObject* panel = FindPanel()) {
        panel->SetActive(true);
        return;
    }
    const std::int64_t frame = engine::Time::FrameCount();
    if (requestedFrame_ == frame) return;  // asked already; it lands at the end of this frame
    if (engine::Engine::Get().Scenes().Load(kSceneName, engine::LoadMode::Additive)) requestedFrame_ = frame;
}

void NoVideoAvailable::Hide() {
    if (IsActive) Game::OnStateChange(last);
    if (engine::SceneObject* panel = FindPanel(); panel && panel->ActiveSelf()) panel->SetActive(false);
    IsActive = false;
}

void NoVideoAvailable::ClosePanel() {
    Hide();
}

void NoVideoAvailable::OnQuit() {
    IsActive = false;
    Hide();
}

void NoVideoAvailable::OnEnable() {
    requestedFrame_ = -1;
    // Loaded straight by its scene name (the reward buttons do so): it opens as Show would, so
    // closing it returns to the state it came from.
    if (!IsActive) Open();
    if (engine::Button* close = CloseButton(*this)) {
        const engine::Ref<NoVideoAvailable> self(*this);
        close->onClick.Add([self] {
            if (NoVideoAvailable* p = self.Get()) p->ClosePanel();
        });
    }
}

void NoVideoAvailable::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) Hide();
}

void NoVideoAvailable::OnDisable() {
    IsActive = false;
    if (engine::Button* close = buttonCloseNoVideo.Get()) close->onClick.RemoveAll();
}
