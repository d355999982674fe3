#pragma once
// The window that offers the one-time reward for connecting to the social network, and grants it.
// The connect button does nothing on this platform; the reward comes only through BoxOpen, which
// the scene that holds the window calls once the player is connected.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class SceneObject;
}  // namespace engine

class FB_connect_Bonus : public engine::Component {
public:
    static constexpr const char* kShowClip = "rateUs_show";
    static constexpr const char* kHideClip = "rateUs_hide";
    /// The reward.
    static constexpr int kRubies = 1000;
    static constexpr int kTickets = 1;
    static constexpr int kFuel = 25;

    /// Connect and close.
    engine::Ref<engine::Button> FB_connect, Close;
    /// Plays the show and hide clips.
    engine::Ref<engine::AnimationPlayer> anim;
    /// The window's root object.
    engine::Ref<engine::SceneObject> GO;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Does nothing: there is no social network to connect to here.
    void connect();
    /// Plays the hide clip, then hides the window; marks the reward window as seen.
    void closes();
    /// Grants the reward when `open` and the reward is still available.
    void BoxOpen(bool open);
    /// The reward: event, rubies, a ticket, fuel; then the window goes and never pays again.
    void BoxReward();

private:
    engine::Routine Closing();
    void HideWindow() const;
};
