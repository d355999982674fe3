#pragma once
// The HUD's car panel: health and turbo gauges with the bonus pools over them, the bomb kind and
// count, the run's rubies, the tickets picked up on the level and the bomb recharger indicator.
// The race controller connects the car's gauge events to it and writes rubies and tickets.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class GUICarInfoFields : public engine::Component {
public:
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> turboBar;
    engine::Ref<engine::Slider> boosthealthBar;
    engine::Ref<engine::Slider> boosturboBar;
    /// The ticket-box panel.
    engine::Ref<engine::SceneObject> boxes;
    /// One icon per bomb kind, by kind.
    std::vector<engine::Ref<engine::Image>> bombIcon;
    engine::Ref<engine::Text> rocketsLabel;
    engine::Ref<engine::Text> rubiesLabel;
    std::vector<engine::Ref<engine::Image>> tickets = std::vector<engine::Ref<engine::Image>>(3);
    /// The bomb regenerator's indicator: its `BombRecharger` hands out one bomb through the
    /// callback the panel gives it every 12.2 s of real time while it is shown.
    engine::Ref<engine::SceneObject> recharger;
    engine::Ref<engine::AnimationPlayer> bombsAnim;
    engine::Ref<engine::AnimationPlayer> rubyIcon;
    engine::Ref<engine::AnimationPlayer> healthIcon;
    engine::Ref<engine::AnimationPlayer> turboIcon;

    /// Shows the ticket boxes outside arena and mission runs, and the icon of the bomb kind only. A
    /// kind the panel has no icon for is logged and shows the nearest one it has.
    void SetBombIcon(int kind);
    /// The run's rubies: label, the ruby mission counter, and a pulse of the icon while shown.
    void SetRubins(int count);
    void RefreshRubiesLabel(int count);
    void ChangeHealthBar(float fraction);
    void ChangeTurboBar(float fraction);
    /// The bomb count as text, with the pickup clip.
    void ChangeRocketCount(float count);
    /// A bonus pool's bar, shown only while above 0.
    void ChangeBoostHealthBar(float fraction);
    void ChangeBoostTurboBar(float fraction);
    /// Play the health or turbo icon's animation (a booster was taken).
    void ChangeHealth();
    void ChangeTurbo();
    /// Shows or hides the bomb recharger and hands it the callback for each recharged bomb.
    void SetActiveRecharger(bool active, std::function<void()> callback);
    /// Lights `count` ticket icons from the first.
    void CheckTickets(int count);
    /// Lights the first unlit ticket icon; nothing when all are lit.
    void AddTicket();
    void Show();
    void Hide();

    /// Clip names on the panel's animations.
    static constexpr const char* kBombPickUpClip = "HUD_bombPickUp";
    /// Real seconds the ruby icon pulses for.
    static constexpr float kRubyPulseSeconds = 0.5f;

private:
    engine::Routine RubyPulse();
};
