#pragma once
// One level cell of the gallery: its pack and level, the lock while it is closed, the badge of the
// ticket boxes collected in it, the highlight and the player's car while it is the active level,
// and its button. A tap raises OnCellClick for the gallery after the cell has written whether the
// start is an arena run.

#include <array>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "services/social/FriendsCell.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class CellContainer : public FriendsCell {
public:
    enum class State { Closed = 0, Available = 1, Active = 2 };

    /// The cell's pack (1 to 4) and level (1 to 9).
    int Pack = 1;
    int Level = 1;
    /// Shown while the cell is closed.
    engine::Ref<engine::SceneObject> Lock;
    /// Badges for one, two and three collected ticket boxes.
    std::array<engine::Ref<engine::SceneObject>, 3> boxes;
    /// The highlight while the cell is active.
    engine::Ref<engine::SceneObject> Active;
    /// One car picture per car id (0 the car, 1 the tank, 2 the harvester).
    std::vector<engine::Ref<engine::SceneObject>> cars;
    /// The cell's global level number.
    engine::Ref<engine::Text> text;
    /// The tap target.
    engine::Ref<engine::Button> button;
    /// Copied into the shop record's `endlessLevel` on every tap: false for a level cell.
    bool Arena = true;
    State state = State::Closed;
    /// The effect while the cell is active.
    engine::Ref<engine::SceneObject> particls;
    /// Raised with the cell at every tap; the gallery adds its OnCellClicked.
    engine::Event<CellContainer&> OnCellClick;

    /// Wires the button and writes the global level number.
    void Awake() override;
    /// One frame later, lifts the box badges of an active cell over a taller car.
    void OnEnable() override;
    /// Shows the highlight, the effect and the active car's picture while active.
    void Update() override;

    /// Stores the state and shows the lock or one box badge; `isActive` makes the state Active.
    void SetState(State newState, int boxesCollected, bool isActive);
    /// Back to Available with the highlight hidden (the arena entry).
    void states();
    /// The tap: the shop's `endlessLevel` from `Arena`, `MissionLevel` false, OnCellClick, then the
    /// button's sound.
    void OnButtonClick();
    /// Whether the button takes taps.
    void SetInteractable(bool interactable);

    /// Local y the box badges rise over the tank and the harvester.
    static constexpr float kTankLift = 10.0f;
    static constexpr float kHarvesterLift = 20.0f;

private:
    engine::Routine LiftBoxes();
};
