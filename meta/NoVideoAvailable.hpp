#pragma once
// The no-video panel: a small window over the current scene that tells the player no video can be
// shown now. It switches the global state to NoVideo while it is open and returns to the state
// before when it closes (its button or the Back key). One panel is made per run and shown again on
// the next Show; loading its scene while it exists shows that one.

#include <cstdint>

#include "core/Game.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
}

class NoVideoAvailable : public engine::Component {
public:
    /// The panel's scene; "no_video" names it too.
    static constexpr const char* kSceneName = "no_Video";
    static constexpr const char* kSceneAlias = "no_video";
    /// The panel object.
    static constexpr const char* kObjectName = "No_Video";

    /// The panel is open.
    static inline bool IsActive = false;
    /// The state to return to; None until the panel first opens.
    static inline Game::gameState last = Game::gameState::None;

    /// The close button; the first button among the panel's children when not set.
    engine::Ref<engine::Button> buttonCloseNoVideo;

    /// Remembers the current state (never NoVideo itself), switches to NoVideo and shows the panel:
    /// the one that exists, else its scene loads over the current one.
    static void Show();
    /// When open: back to the remembered state, and the panel hides.
    static void Hide();
    /// The close button.
    void ClosePanel();
    /// Closes the panel without changing the global state.
    void OnQuit();

    /// Opens the panel's state when it was shown without Show (its scene loaded directly), and binds
    /// the close button.
    void OnEnable() override;
    /// The Back key closes the panel.
    void Update() override;
    /// Marks the panel closed and unbinds the close button.
    void OnDisable() override;

    /// The panel object of the loaded scenes, shown or hidden, or null.
    static engine::SceneObject* FindPanel();

private:
    /// Remembers the state to return to and announces NoVideo.
    static void Open();
    /// The frame a load of the panel's scene was asked in (it lands at that frame's end).
    static inline std::int64_t requestedFrame_ = -1;
};
