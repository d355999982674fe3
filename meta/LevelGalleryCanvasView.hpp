#pragma once
// The level gallery's view, the component on the gallery's canvas: the strip of the four packs and
// its swipes, the rubies and fuel counters, the daily bonus when one is due, the garage buttons, a
// start's fuel animation, the arena effects and the special-mission button with its windows (the
// missions' operations are in LevelGalleryMissions.cpp).

#include <optional>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "meta/LevelGalleryCanvasLogic.hpp"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class LevelGalleryPackScroll;

class LevelGalleryCanvasView : public LevelGalleryCanvasLogic {
public:
    /// The scene the daily bonus opens in, over the gallery.
    static constexpr const char* kDailyBonusScene = "Daily bonus";

    /// The strip; the gallery sets its anchored position.
    engine::Ref<engine::RectTransform> scrollView;
    /// One area per pack, each with its swipe detector.
    std::vector<engine::Ref<engine::RectTransform>> packsTransforms;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnPremiumShop;
    engine::Ref<engine::Text> txtRubies;
    engine::Ref<engine::Text> txtEnergy;
    /// The infinite-fuel icon, shown in place of txtEnergy.
    engine::Ref<engine::SceneObject> InfEnergy;
    /// True while a car-move completion runs.
    bool isAnimating = false;
    /// The effects on the four arena cells, index pack - 1.
    std::vector<engine::Ref<engine::SceneObject>> particls;

    // The special missions.
    /// Progress pictures of the locked button: index n - 2 stands for n open levels (2 to 6).
    std::vector<engine::Ref<engine::SceneObject>> MissionsInactiveButSprites;
    engine::Ref<engine::Button> MissionsBtn_inactive;
    engine::Ref<engine::Button> MissionsBtn_active;
    engine::Ref<engine::SceneObject> Missions_reloading;
    engine::Ref<engine::Button> MissionsBtn_refresh;
    engine::Ref<engine::Text> MissionTime;
    /// The cooldown's countdown while it runs.
    engine::RoutineHandle MissionTimer;
    engine::Ref<engine::SceneObject> MissionLockWindow;
    engine::Ref<engine::Button> MissionLockWindowClose;
    engine::Ref<engine::SceneObject> MissionBriffingWindow;
    engine::Ref<engine::Button> MissionBriffingClose;
    engine::Ref<engine::Button> MissionBriffingStart;
    engine::Ref<engine::Button> MissionBriffingRefresh;
    engine::Ref<engine::Text> MissionBriffingRubis;
    engine::Ref<engine::Text> MissionBriffingText;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void SetRubiesCount(int rubies) override;
    void SetInfIco() override;
    void SetEnergy(int energy) override;
    void ScrollToLeft() override;
    void ScrollToRight() override;
    void SetActive(int pack, int level) override;
    void HideCar(CellContainer& cell, std::function<void()> onComplete) override;
    void ShowCar(CellContainer* cell, std::function<void()> onComplete) override;
    void TakeFuelAndGo() override;

    /// A swipe: towards pack 1 when `left`, else towards pack 4.
    void OnScroll(bool left);
    /// Bound in the scene to the social window's close: with true, clears the shop's `fb_price_ned`.
    void CLOSEBTN(bool close);
    /// The gallery's fuel animation, then the race.
    void StartFuelAnimation();

    // The special missions (LevelGalleryMissions.cpp).
    void MissionsStart();
    /// Seconds left of the cooldown; 0 or less means none.
    int GetTimeMisEndMinssss() const;
    /// Rerolls the kind on offer.
    void GetNewTypeMissions();
    void PressMissionInactive();
    void PressLockMissionClose();
    void PressMissionOpen();
    void SetMissionNamesBrifing();
    void PressMissionBriffingClose();
    void PressMissionBriffingStart();
    void TakeFuelAndGoMis();
    void PressMissionBriffingRefresh();
    void PressMissionRefresh();
    void RemoveMissionBriffingButs();

    /// The text key of a mission kind's goal, with "*" where the goal goes; null for None.
    static const char* MissionGoalKey(Progress::MissionType type);

private:
    /// The cell of the pack and level the strip stands for, or null.
    CellContainer* CellAt(int pack, int level) const;
    void WireMissionButtons();
    void UnwireMissionButtons();
    void DrawMissionKind();
    void StopMissionTimer();
    engine::Routine MissionCountdown();
    engine::Routine ClearOpenedWindowLater();
    static bool Shown(const engine::Ref<engine::SceneObject>& o);

    /// The numbers the counters show, so a frame writes a text only when it changed.
    std::optional<int> shownRubies_;
    std::optional<int> shownEnergy_;
    std::vector<engine::HandlerId> scrollHandlers_;
};
