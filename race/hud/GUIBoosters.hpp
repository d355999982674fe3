#pragma once
// The booster panel. Before a race (all but the first level) it offers a turbo and a health booster,
// each from the player's stock or bought for rubies, and the race waits for Play. When the car dies
// for the first time in a run and a restore booster is held, it offers the revive: a 4.5 s countdown
// in which one tap revives the car. The first offer of a later level and the first revive after it
// teach themselves with a hint that freezes the game until tapped. The race controller supplies the
// actions behind the buttons.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class GUIBoostersWords;
class TutorialGUI;

class GUIBoosters : public engine::Component {
public:
    using Action = std::function<void()>;

    /// The ruby price of a booster, shown on the price labels and charged by the race controller.
    int boosterPrice = 500;
    /// Opens the panel played forward, closes it played backward.
    engine::Ref<engine::AnimationPlayer> ShowAnim;
    engine::Ref<GUIBoostersWords> tr;
    /// The player's rubies while the offer is open.
    engine::Ref<engine::Text> RubiesLabel;
    /// Labels inside the slots; each slot's panel, which carries its button, is the third ancestor.
    engine::Ref<engine::Text> TurboLable;
    engine::Ref<engine::Text> HealthLabel;
    engine::Ref<engine::Text> HealthRestoreLabel;
    /// Its fill shows the revive countdown.
    engine::Ref<engine::Image> Spot;
    /// Hidden while the pre-race offer is open.
    std::vector<engine::Ref<engine::SceneObject>> GO;
    std::vector<engine::Ref<engine::Text>> textsPriceBoosters;
    engine::Ref<engine::SceneObject> TintForHealAndTurbo;
    engine::Ref<engine::SceneObject> btn_Play;
    /// Slot looks: in stock and ready, the stock badge, no stock (buy), taken.
    engine::Ref<engine::SceneObject> notActiveTurbo;
    engine::Ref<engine::SceneObject> notActiveHeal;
    engine::Ref<engine::SceneObject> countTurbos;
    engine::Ref<engine::SceneObject> countHeal;
    engine::Ref<engine::SceneObject> videoTurbo;
    engine::Ref<engine::SceneObject> videoHeal;
    engine::Ref<engine::SceneObject> ActiveTurbo;
    engine::Ref<engine::SceneObject> ActiveHeal;
    engine::Ref<engine::SceneObject> tintRed;
    engine::Ref<engine::SceneObject> tintGreen;
    /// The revive slot.
    engine::Ref<engine::SceneObject> reviveSlot;
    /// Holds the clip "flash" of the red tint.
    engine::Ref<engine::AnimationPlayer> redAnim;
    /// The three stock counts.
    engine::Ref<engine::Text> countHeals;
    engine::Ref<engine::Text> countTurbo;
    engine::Ref<engine::Text> countReviwe;
    Action onTurboAction;
    Action onHealthAction;
    Action onHealthRestoreAction;
    /// The rubies shown.
    int rubies = 0;
    engine::RoutineHandle timerBoosts;
    engine::RoutineHandle timerRestore;
    /// Play was pressed.
    bool startRace = false;
    /// Revive seconds left.
    float t = 0.0f;
    bool tutorialHealthTapped = false;
    bool tutorialTurboTapped = false;
    bool tutorialReviveTapped = false;
    engine::RoutineHandle scaleCoroutine;
    /// The HUD's tutorial layer, whose booster and revive hints this panel runs.
    engine::Ref<TutorialGUI> tutorial;

    /// Opens the pre-race offer. The prices and `time` are the race controller's (the panel charges
    /// nothing and waits for Play without a time limit).
    void ShowPreRaceBoosts(int rubies, int turboBonus, int turboPrice, bool isTurboShow, Action onTurbo,
                           int healthBonus, int healthPrice, float time, bool isHealthShow, Action onHealth,
                           Action onHideCallback);
    /// Redraws the offer after a booster is taken.
    void RefreshPreRaceBoosts(int funds, int turboBonus, bool isTurboShow, int healthBonus, bool isHealthShow,
                              bool isTurboPurchased, bool isHealthPurchased);
    void RefreshRubi(int count);
    /// Opens the revive offer for `time` game seconds.
    void ShowRestoreBoost(int rubies, int restoreBonus, int price, float time, Action onClick,
                          Action onHideCallback);
    /// Redraws the revive slot after the revive is paid.
    void RefreshRestoreBoost(int funds, int restoreBonus, bool isHealthRestore,
                             bool isHealthRestorePurchased);
    /// Shows a label's slot and lets its button react exactly while not `purchased`.
    void SetBooster(int count, bool activate, const engine::Ref<engine::Text>& label, bool purchased);
    /// Ends an open offer at once without running its actions (the run it belongs to was left): its
    /// routines stop, its hints let go of the screen and the panel switches off.
    void Close();
    /// The booster hint: freezes the game while shown.
    void SetBoostersTutorial(bool show);
    /// The revive hint: freezes the game while shown.
    void SetReviveTutorial(bool show);

    // Button handlers bound in the HUD scene.
    void onTurboClick();
    void onHealthClick();
    void onHealthRestoreClick();
    void forGoButton();

    void Update() override;

    /// Game seconds the revive offer stays after its countdown ends or is tapped.
    static constexpr float kReviveClose = 2.0f;
    /// Frames after the closing animation starts before the panel switches off.
    static constexpr int kCloseFrames = 10;
    /// Tutorial pulse: the step per frame and how far above the resting scale it swells.
    static constexpr float kPulseStep = 0.0025f;
    static constexpr float kPulseSwell = 0.05f;
    static constexpr const char* kFlashClip = "flash";
    static constexpr const char* kActivationSound = "gui_boosters_activation";
    static constexpr const char* kTutorialBoosters = "tutorial_boosters";
    static constexpr const char* kTutorialRevive = "tutorial_revive";

private:
    engine::Routine PreRace(float time, Action onHideCallback);
    engine::Routine PlayGuard();
    engine::Routine Revive(float time, Action close);
    engine::Routine Flash();
    engine::Routine Pulse();
    void Slot(int stock, const engine::Ref<engine::SceneObject>& count,
              const engine::Ref<engine::SceneObject>& active, const engine::Ref<engine::SceneObject>& ready,
              const engine::Ref<engine::SceneObject>& video);
    void Taken(int stock, const engine::Ref<engine::SceneObject>& count,
               const engine::Ref<engine::SceneObject>& active, const engine::Ref<engine::SceneObject>& ready,
               const engine::Ref<engine::SceneObject>& video);
    void ShowGoFromSecond();
    void Freeze(bool frozen);
    void StartPulse();
    void StopPulse();
    void PlayFlash();

    /// The stock counts last written, so the labels change only when a count does.
    int shownCounts_[3] = {-1, -1, -1};
    /// The booster lesson waits for both boosters to be tapped: Play stays hidden meanwhile.
    bool lessonWaits_ = false;
    /// A pre-race offer waits for Play.
    bool offerOpen_ = false;
};

/// The revive slot's look: the booster face while one is in stock, the video face otherwise.
class ForRewive : public engine::Component {
public:
    engine::Ref<engine::SceneObject> video;
    engine::Ref<engine::SceneObject> use;
    void Update() override;
};

/// A pre-race slot's look, chosen when shown by the slot's name ("booster_health", "booster_turbo").
class NewGUIBoosters : public engine::Component {
public:
    engine::Ref<engine::SceneObject> video;
    engine::Ref<engine::SceneObject> use;
    void OnEnable() override;
};

/// The booster panel's localisation keys.
class GUIBoostersWords : public engine::Component {
public:
    std::string free;
    std::string norubies;
    std::string active;
    /// The localised text of a key; "No Rubies" for an empty key.
    std::string GetTextValue(std::string_view key) const;
};
