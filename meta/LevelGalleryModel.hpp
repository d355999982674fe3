#pragma once
// The level gallery's second view: the four packs one at a time on a panel that jumps between
// them, nine level icons per pack (a swinging lamp, a light, a chain overlay that fades away once
// a level opens, a badge of its ticket boxes), a car icon that flashes from the last level played
// to the icon tapped, and a tap on an open icon that takes one start's fuel and starts "Race"
// through the preloader. LevelGalleryModel holds the logic, LevelGalleryView the look; the
// records and their meaning are the live gallery's.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class LevelGalleryModel;
class LevelGalleryView;

/// One level icon: its lamp, light, chain overlay and badge.
class LevelIconCheck : public engine::Component {
public:
    /// The level 1 to 9 (scene data) and the pack, read from the parent's name when created.
    int _number = 1;
    int _pack = 0;
    engine::Ref<engine::SceneObject> spriteLamp;
    engine::Ref<engine::Image> spriteLight;
    /// The overlay with its pieces "Chain_Left", "Chain_Right", "Sign_Stop", "Lock_Left",
    /// "Lock_Right"; `chainSprite` fades the whole of it.
    engine::Ref<engine::SceneObject> chainObject;
    engine::Ref<engine::CanvasGroup> chainSprite;
    /// The badge made for this icon, or none.
    engine::Ref<engine::SceneObject> ticketsObject;
    bool rotLeft = true;
    float rotAngle = 5.0f;

    /// Reads the pack from the parent's name (a name that is not a pack number is logged).
    void Awake() override;
    /// The chain fade and the lamp swing, one physics step each.
    void FixedUpdate() override;
    /// The badge fade, one frame.
    void Update() override;

    /// Closed: the light nearly off, the chain kept. Open: OpenRoad.
    void SetState(bool open, bool animate, int boxes);
    /// Makes the badge of `boxes` collected boxes; then fades the chain away or clears it at once.
    void OpenRoad(bool animate, int boxes);
    /// The badge fades out (`hide`) or in over a second; nothing without a badge.
    void Tickets(bool hide);
    void StartSwing();
    /// Stops the swing with the lamp upright.
    void StopSwing();
    bool Swinging() const { return swinging_; }
    bool ChainFading() const { return chainFading_; }
    bool BadgeFading() const { return badgeFade_.has_value(); }
    /// The light's alpha.
    void SetLight(float alpha);
    /// Bound to the icon's button.
    void OnClick();

private:
    LevelGalleryView* GalleryView();
    engine::Ref<LevelGalleryView> _galleryView;
    engine::Ref<LevelGalleryModel> _galleryModel;
    struct BadgeFade {
        bool hide = false;
        float elapsed = 0.0f;
    };
    void SetBadgeAlpha(float alpha);
    bool swinging_ = false;
    bool chainFading_ = false;
    std::optional<BadgeFade> badgeFade_;
    /// The badge's widgets, gathered when it is made.
    std::vector<engine::Ref<engine::Graphic>> badgeWidgets_;
};

/// A pack object: its icons by level number, found among its children on first use.
class LevelPackCheck : public engine::Component {
public:
    std::array<engine::Ref<LevelIconCheck>, 10> _iconCheck{};
    /// The icon of `level` (1 to 9), or null.
    LevelIconCheck* IconCheck(int level);

private:
    bool filled_ = false;
};

/// The second view's logic: which pack is shown, where the car icon stands, the taps.
class LevelGalleryModel : public engine::Component {
public:
    int previousActivePack = 1;
    int activePack = 1;
    int activeLevel = 1;
    /// Index = pack 1 to 4 (index 0 empty), set in the scene.
    std::array<engine::Ref<LevelPackCheck>, 5> levelPackCheck{};

    /// The state Levels; level 1-1 and pack 1 open.
    void Awake() override;
    /// The packs and icons, the panel on the active pack, the car icon's first move.
    void Start() override;
    /// The developer keys 1 to 4, in a developer's run only.
    void Update() override;

    bool isTeleporting() const { return pTeleporting; }
    /// Moves the car icon to an icon; `callback` runs when it stands there.
    void TeleportCar(int toPack, int toLevel, std::function<void()> callback);
    /// A tap on an icon.
    void OnIconClick(LevelIconCheck& icon);
    /// Bound in the scene.
    void OnBackButtonClick();
    void OnShopBtnClick();
    void ToRight();
    void ToLeft();
    /// The coins-and-fuel window, always on its fuel tab.
    void ShowBuyCanvasWindow(bool coins);
    void ShowMoreGames() {}
    /// Shows a pack: the panel and the arrows.
    void Focus(int pack);
    /// The developer keys work in a developer's build or run only.
    static bool DeveloperKeys();

private:
    LevelGalleryView* View();
    void SetIcons();
    void StartRace(int pack, int level);
    engine::Routine AfterShop();
    bool pTeleporting = false;
};

/// The second view's look: the panel, the arrows, the counters, the car icon and its moves.
class LevelGalleryView : public engine::Component {
public:
    /// The interface root: its width is the distance between two packs.
    engine::Ref<engine::Canvas> root;
    engine::Ref<engine::RectTransform> scrollPanel;
    std::array<engine::Ref<engine::SceneObject>, 5> OriginalPack{};
    std::vector<engine::Ref<engine::SceneObject>> PackList;
    std::vector<engine::Ref<LevelPackCheck>> PackCheckList;
    engine::Ref<engine::AnimationPlayer> moveBtnLeftAnim;
    engine::Ref<engine::AnimationPlayer> moveBtnRightAnim;
    engine::Ref<engine::SceneObject> TransperentLoader;
    engine::Ref<engine::SceneObject> carIcon;
    engine::Ref<engine::SceneObject> carAlfa;
    engine::Ref<engine::SceneObject> tankAlfa;
    /// Badge templates for one, two and three boxes (hidden objects of the scene).
    std::array<engine::Ref<engine::SceneObject>, 3> tickets{};
    engine::Ref<engine::Text> labelCoins;
    engine::Ref<engine::Text> labelEnegry;
    engine::Ref<engine::SceneObject> infiniteSprite;
    engine::Ref<engine::Text> FuelLabelEachRace;
    engine::Ref<engine::AnimationPlayer> FuelLabelAnim;
    bool isInfEnergy = false;
    engine::Ref<engine::SceneObject> shopButton;

    /// The clips of the arrows and of the fuel label.
    static constexpr const char* kLeftArrowClip = "lg_arrow_left";
    static constexpr const char* kRightArrowClip = "lg_arrow_right";
    static constexpr const char* kFuelClip = "lg_fuel_take";
    /// The car move's flash, a template of the built-in asset store.
    static constexpr const char* kTeleportTemplate = "lgCarTeleport";

    /// The counters and the car pictures.
    void Start() override;
    /// The counters.
    void Update() override;

    /// The lists of the four packs, each placed one screen width from the last.
    void BuildPackLists();
    /// The panel moved to show `pack` (1 to 4; anything else is ignored).
    void FocusOn(int pack);
    /// The arrows after a focus on `pack`.
    void UpdateArrows(int pack);
    /// The car move of the gallery and the tutorial.
    void TeleportCarFromTo(int fromPack, int fromLevel, int toPack, int toLevel,
                           std::vector<std::function<void()>> callbacks);
    /// Shows the car or the tank on the car icon.
    void ShowCarPicture();
    /// The fuel label's animation; `done` runs at its end.
    void PlayFuelAnim(std::function<void()> done);
    void HideShopButton();
    void SetTransperent(bool shown);
    /// The distance between two packs on the panel.
    float PackStep() const;
    LevelIconCheck* Icon(int pack, int level) const;
    /// Real seconds the overlay waits for a coins-and-fuel window that does not come.
    static constexpr float kWindowWait = 1.0f;

private:
    /// Clears the overlay once the coins-and-fuel window has stood and gone, or never came.
    void WatchWindow();
    bool windowSeen_ = false;
    float loaderTime_ = 0.0f;
    engine::Routine Teleport(int fromPack, int fromLevel, int toPack, int toLevel,
                             std::vector<std::function<void()>> callbacks);
    engine::Routine Leave(int pack, int level);
    engine::Routine Arrive(int pack, int level);
    void SetCarAlpha(float alpha);
    engine::Vec2 IconPlace(int pack, int level) const;
    std::optional<int> shownCoins_;
    std::optional<int> shownEnergy_;
    float packStep_ = 1280.0f;
};

/// Swipes over the view: a press dragged further than a twentieth of the screen shows the
/// neighbouring pack, once per press, while nothing else is in front.
class LevelGalleryCustomScroll : public engine::Component {
public:
    engine::Ref<LevelGalleryModel> model;
    /// While any of these is active, swipes are ignored.
    std::vector<engine::Ref<engine::SceneObject>> igroreTouchIfActive;
    bool isTouching = false;
    engine::Vec2 startTouchPosition{};

    void Update() override;
    /// No car move, nothing of igroreTouchIfActive shown, no garage and no coins-and-fuel window.
    bool SwipesAllowed() const;
    /// The coins-and-fuel window's scene object.
    static constexpr const char* kWindowObject = "ShopCanvasWindows";
};
