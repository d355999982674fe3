#pragma once
// The pieces the driver's game modes share: a player at the engine's frames who taps named widgets,
// and the steps of a race through the game's own scenes (the level gallery, the garage, a cell's
// start, the race itself). `--race` sets the records for one level and plays it through them;
// `--career` plays the whole game from the first start through the same steps.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "garage/GarageRules.hpp"
#include "tools/racedriver/RaceDriver.hpp"

namespace engine {
class SceneObject;
}
class ShopModel;

namespace racedriver {

inline constexpr double kFrame = 1.0 / 60.0;
/// A phone-shaped screen for the HUD's layout and its taps.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;

/// The engine's frames as the app runs them (fresh input first), and taps on named widgets.
class Player {
public:
    explicit Player(engine::Engine& eng) : eng_(eng) {}

    void Step();
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    bool Shown(std::string_view name) const { return Shown(Active(name)); }
    static bool Shown(const engine::SceneObject* o);
    /// The active object `name`, or the active `child` of a parent so named ("upgrade_1/1").
    const engine::SceneObject* Active(std::string_view path) const;
    /// Finger down for a frame and up for a frame on the widget's centre; false when it has none.
    bool Tap(std::string_view name) { return Tap(Active(name)); }
    bool Tap(const engine::SceneObject* o);
    /// A finger dragged from one screen point to another over `frames` frames, as a script's drag.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    /// The Back key pressed for a frame and let go the next.
    void Back();
    /// The named widget, looked up by name only while `held` has none: the HUD builds its widgets
    /// with the scene, so a race finds each once instead of scanning every name every frame.
    engine::SceneObject* Widget(const char* name, engine::Ref<engine::SceneObject>& held) const;
    template <class Done>
    bool StepUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    engine::Engine& Engine() { return eng_; }

    /// Called after every frame of every player when set (the career's frame lines).
    inline static std::function<void()> afterFrame;

private:
    engine::Engine& eng_;
};

/// The global states and hooks a race leaves behind, put back between runs.
void ResetStatics();

/// Loads the level gallery and waits for its view: false (and a line on stderr) when it does not open.
bool OpenGallery(Player& player);
/// Waits until the gallery's view is up (after a load asked for elsewhere).
bool AwaitGallery(Player& player);

/// Opens the garage with the gallery's garage button: its model once it is open, else null (and a
/// line on stderr).
ShopModel* OpenGarage(Player& player);
/// Closes the garage back to the gallery: false (and a line on stderr) when it does not.
bool CloseGarage(Player& player, ShopModel& model);
/// One level of upgrade `kind` of the red car bought with the row's button and the confirm
/// panel's buy button; the purchase must charge the row's price and raise the level in the record.
/// The price paid, or nothing (and a line on stderr).
std::optional<int> BuyUpgrade(Player& player, ShopModel& model, int kind);
/// Gadget `slot` paid with its button on the gadgets page and the confirm panel's buy button; the
/// price paid, or nothing (and a line on stderr).
std::optional<int> BuyGadget(Player& player, ShopModel& model, int slot);

/// Buys the garage levels in the garage as a player would (opened from the gallery, closed back to
/// it), counting the rubies and levels in `out`.
bool BuyInGarage(const std::array<int, garage::kUpgradeKinds>& levels, Player& player, Outcome& out);

/// Taps the cell of the plan's level in the open gallery, as a player starts a race (an arena's
/// cell and then its briefing's Go button): true once its start has loaded "Race".
bool StartFromGallery(const RunPlan& plan, Player& player);

/// Plays the loaded race to its end or the limit and fills `out`; `crossed` is set when the car
/// passes the finish marker. The race's handlers hold both: they must outlive the engine. The
/// one-time hints a new player meets on the way (the first race's lessons, the ticket hint, the
/// booster lesson) are passed by tapping what they ask for.
void Play(const RunPlan& plan, Player& player, Outcome& out, bool& crossed);

/// Registers the scenes and templates the race mode plays through (the career registers the game's).
void RegisterAll(engine::Engine& eng);

}  // namespace racedriver
