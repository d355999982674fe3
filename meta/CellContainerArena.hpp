#pragma once
// The arena of each pack on the gallery's strip, and its briefing. A tap on an open arena cell
// opens its gates and, until the pack's arena is won, the briefing with the four prize parts, the
// distance to reach, a Go button that takes the arena's fuel and loads "Race", and a button to the
// garage's premium carousel; a won arena starts at once.

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class SceneObject;
class Text;
}  // namespace engine
class CellContainer;
class StartArenaForButton;

class CellContainerArena : public engine::Component {
public:
    enum class State { Closed = 0, Available = 1, Active = 2 };

    /// The gates' clip, forward when they open.
    static constexpr const char* kGateClip = "gateMiricle_hide";
    /// The prize parts' clips: won, this arena's part, still ahead.
    static constexpr const char* kPartWon = "detaleNorm";
    static constexpr const char* kPartThis = "detaleHighlight";
    static constexpr const char* kPartAhead = "detaleBlink";

    /// The gate animations.
    std::vector<engine::Ref<engine::AnimationPlayer>> animHideShowParticks;
    /// The briefing window, with its StartArenaForButton.
    engine::Ref<engine::SceneObject> brifing;
    engine::Ref<engine::Button> btnCloseBrifing;
    /// Shown in the briefing only for an open arena: its Go button.
    engine::Ref<engine::SceneObject> fakeButton;
    /// The briefing's prize parts, index 0 to 3 the parts of arenas 1 to 4.
    std::vector<engine::Ref<engine::AnimationPlayer>> fills;
    /// Every arena cell of the gallery, and every level cell.
    std::vector<engine::Ref<CellContainerArena>> CCA;
    std::vector<engine::Ref<CellContainer>> CC;
    /// The arena's pack, and the level of it whose being open opens the arena.
    int Pack = 1;
    int Level = 1;
    /// The pack and level stored for the arena run.
    int PackS = 1;
    int LevelS = 1;
    engine::Ref<engine::SceneObject> Lock;
    engine::Ref<engine::SceneObject> Active;
    /// One car picture per car id.
    std::vector<engine::Ref<engine::SceneObject>> cars;
    /// The tap target; opens the briefing.
    engine::Ref<engine::Button> button;
    /// Copied into the shop's `endlessLevel` when an open arena is tapped.
    bool Arena = true;
    State state = State::Closed;
    /// The arena's name.
    engine::Ref<engine::Text> arenanamer1;
    /// The fuel counter of the cell's own start.
    engine::Ref<engine::Text> txtEnergy;

    /// Wires the briefing's close and the cell's button.
    void Awake() override;
    /// Open or closed from the levels record, again four frames later with the name and the
    /// highlight of the arena just played.
    void OnEnable() override;
    /// Escape closes the briefing; the highlight and the car while active.
    void Update() override;

    /// The tap: the arena entered and its briefing (or, once won, the start).
    void BrifingClick();
    /// Closes the briefing one frame later (not while the no-video panel is up).
    void BrifingClickClose();
    /// The start and the button's sound.
    void OnButtonClick();
    /// The start alone.
    void OnAvailableClick();
    void TakeFuelAndGo();
    void SetState(State newState, int boxesCollected, bool isActive);

private:
    void StateFromRecord();
    engine::Routine LateEnable();
    engine::Routine Enter();
    engine::Routine Close();
    StartArenaForButton* Briefing() const;
};

/// The component on the arena briefing window.
class StartArenaForButton : public engine::Component {
public:
    engine::Ref<engine::Button> btnBrifingGo;
    /// To the garage's premium carousel.
    engine::Ref<engine::Button> btnGoVazivuvizurr;
    /// The fuel counter of the briefing's start.
    engine::Ref<engine::Text> txtEnergy;
    /// The part number, and the goal.
    engine::Ref<engine::Text> arenanamer1;
    engine::Ref<engine::Text> ForLocal;
    /// The arena cell that opened the briefing, or none.
    engine::Ref<CellContainerArena> CCA;
    /// A start is under way.
    bool started = false;

    void OnEnable() override;
    void OnDisable() override;
    /// The part number and the goal of the arena in the levels record.
    void Update() override;

    /// Go: the start unless one is under way, and the button's sound.
    void OnButtonClick();
    void OnAvailableClick();
    void TakeFuelAndGo();
    /// The premium carousel, then the briefing closes.
    void GoVazivuvizurr();

private:
    std::optional<int> shownPack_;
};
