#pragma once
// The main menu "Menu": the hub between the start-up scenes and the game. MenuLogic holds what the
// menu does (the start-up, Play, music and sound, language, the progress reset, the hidden debug
// entry, the games services); MenuViewCanvas, its one view, shows it on the menu's canvas: the
// settings window with its three contents, the reset confirmation and the toggles. Small helpers
// serve the menu's panels: SetLanguageButton (a flag that picks one language),
// CreditsAutoScroll (the credits that scroll by themselves until touched) and ForMenu (Play after
// the menu's closing transition).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Toggle;
}  // namespace engine

class FacebookFriendsLevelLogic;
class LocalizationManager;

/// Where the menu's Play leads: the comics while the settings record asks for them, else the level
/// gallery.
struct MenuRoutes {
    static constexpr const char* kComics = "Comics";
    static constexpr const char* kMenu = "Menu";
    /// The scene a finished intro or a later Play press goes to (through the preloader).
    static std::string AfterComics();
    /// Loads what Play leads to: the comics directly, or AfterComics through the preloader.
    static void Play();
};

/// Addresses the menu opens or asks for (the settings "MenuLinks"; empty where it has none).
struct MenuLinks {
    std::string moreGamesUrl;
    std::string playerPictureUrl;
    static MenuLinks Instance();
};

/// The menu's hidden debug entry opens only in a developer build: one configured with
/// BM_DEBUG_TOOLS, or a run started with --debug-tools. A player's game ignores the taps.
struct MenuDebugTools {
    static bool Enabled();
    /// Set by tests; a run asks with --debug-tools.
    static inline bool requested = false;
};

class MenuLogic : public engine::Component {
public:
    /// Taps on the hidden button before the debug entry opens.
    static constexpr std::int32_t kTapsToDebug = 15;
    std::int32_t tapsToDebug = kTapsToDebug;
    /// True when the program starts; cleared by the first games-service start of the run.
    static inline bool isGCConectionFirst = true;

    void Start() override { StartUp(); }
    void OnEnable() override;
    void OnDisable() override;

    /// The start-up: announces Menu, shows the stored switches, starts the games-service wait.
    virtual void StartUp();
    void GCAchievements();
    void GCLeaderboards();
    virtual void SetMusicState(bool /*enabled*/) {}
    virtual void SetSoundState(bool /*enabled*/) {}
    virtual void SetButtonShopState(bool /*enabled*/) {}
    virtual void ShowSettingsPanel();
    virtual void HideSettingsPanel();
    virtual void ShowSettingsContent() {}
    virtual void ShowCreditsContent() {}
    virtual void ShowLanguageContent() {}
    virtual void OnButtonResetClick() {}
    virtual void OnButtonResetNoClick() {}
    virtual void OnButtonResetYesClick();
    virtual void OnButtonPlayClick();
    virtual void OnButtonMoreGamesClick() {}
    virtual void OnButtonShopClick();
    virtual void OnButtonLanguageClick();
    virtual void OnButtonMusicClick(bool enabled);
    virtual void OnButtonSoundClick(bool enabled);
    virtual void OnButtonCheatClick();

    /// The debug entry: "_cheats" with the cheats dialog, the debug panel, its CUSTOM action, and
    /// the settings window closed.
    void OpenDebug();
    /// The achievements loaded: every achievement is checked again.
    void OnAchievementsLoaded();

    /// Empties the preferences store and writes every record's defaults in one transaction, so a
    /// kill leaves the old progress or the reset one; then flushes the store.
    static void ResetStoredProgress();
    /// Writes the label holders' texts of every open screen anew (after a change of language).
    static void RefreshAllLabels();

protected:
    engine::Routine WaitAnConnetToGamecenter();

private:
    engine::HandlerId achievementsLoaded_{};
    bool listening_ = false;
};

class MenuViewCanvas : public MenuLogic {
public:
    /// The settings window's opening (forwards) and closing (backwards) clip.
    engine::Ref<engine::AnimationPlayer> ShowSettingsAnimation;
    /// Animations holding a state "gateMiricle_hide": forwards as the window opens, back as it closes.
    std::vector<engine::Ref<engine::AnimationPlayer>> animHideShowParticks;

    engine::Ref<engine::Button> btnSettings, btnCloseSettings, btnCredits, btnCloseCredits, btnLanguage,
        btnCloseLanguage, btnResetGame, btnResetGameYes, btnResetGameNo, btnFBLogin, btnFBLogout,
        btnMoreGames, btnCheat, btnAchievements, btnLeaderboards, btnGDPR;
    /// A toggle that is on means muted.
    engine::Ref<engine::Toggle> toggleMusic, toggleSound;
    engine::Ref<engine::SceneObject> background, settingsPanel, creditsPanel, languagePanel, btnGameCleared;
    engine::Ref<engine::Image> iconLanguage;
    /// Flag sprites, each named by its language code ("flags/en-US" names "en-US").
    std::vector<std::string> flagSprites;
    /// The consent window, once found.
    engine::Ref<engine::SceneObject> cahs;
    engine::Ref<FacebookFriendsLevelLogic> FFLL;
    /// The signed-in player's picture (a sprite): empty until a fetch has answered.
    std::string profilePic;
    /// Play's transition: an inactive object with a ForMenu, shown by the Play button.
    engine::Ref<engine::SceneObject> forMenu;

    /// The clip state every hide-and-show animation holds.
    static constexpr const char* kGateState = "gateMiricle_hide";
    /// The settings window's entry on the Back stack.
    static constexpr const char* kSettingsId = "settings";

    void Start() override;
    void Update() override;

    void StartUp() override { MenuLogic::StartUp(); }
    void SetMusicState(bool enabled) override;
    void SetSoundState(bool enabled) override;
    void SetButtonShopState(bool /*enabled*/) override {}
    void ShowSettingsPanel() override;
    void HideSettingsPanel() override;
    void ShowSettingsContent() override;
    void ShowCreditsContent() override;
    void ShowLanguageContent() override;
    void OnButtonResetClick() override;
    void OnButtonResetNoClick() override;
    void OnButtonResetYesClick() override;
    void OnButtonPlayClick() override { MenuLogic::OnButtonPlayClick(); }
    void OnButtonMoreGamesClick() override {}
    void OnButtonShopClick() override { MenuLogic::OnButtonShopClick(); }
    void OnButtonLanguageClick() override;
    void OnButtonMusicClick(bool enabled) override { MenuLogic::OnButtonMusicClick(enabled); }
    void OnButtonSoundClick(bool enabled) override { MenuLogic::OnButtonSoundClick(enabled); }
    void OnButtonCheatClick() override { MenuLogic::OnButtonCheatClick(); }

    /// The consent window: the one known, else the one a consent controller of the open scenes holds.
    void ShowWindow();
    /// Counts the sign-in and asks for the friends' and the player's pictures.
    void FbLogin();
    void FbLogout();
    /// The player's picture from `address` through the games service, kept in profilePic.
    void fetchProfilePic(const std::string& address);
    /// The "more games" button: the maker's store page, listing its other games.
    void MoreGames();
    /// The Play button: the transition plays, and its ForMenu goes on as Play does once it ends
    /// (at once when the scene has no transition). A second press meanwhile changes nothing.
    void PlayWithTransition();

private:
    void ShowFlag();
    void SetPanels(engine::SceneObject* shown);
};

/// Play after a transition: once enabled, it looks each frame whether `anim` still plays and, once
/// it has stopped, loads what Play leads to.
class ForMenu : public engine::Component {
public:
    engine::Ref<engine::AnimationPlayer> anim;

    void OnEnable() override;

private:
    engine::Routine PlayAfterTransition();
};

/// A flag button that selects the language its sprite is named after.
class SetLanguageButton : public engine::Component {
public:
    engine::Ref<engine::Image> im;

    void Start() override;
    void OnClick();
    /// The language code a flag sprite stands for ("flags/de-DE" gives "de-DE").
    static std::string CodeOf(const std::string& sprite);
};

/// Scrolls its scroll view from the top down by a fixed step a frame until it is touched.
class CreditsAutoScroll : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
public:
    /// The step per frame, not scaled by time.
    static constexpr float kStep = 0.001f;
    engine::Ref<engine::ScrollRect> scroll;
    bool isTouched = false;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

/// Moves a screen's side elements inwards on a phone 2436 pixels wide, whose corners are round.
class ForIphoneGUI : public engine::Component {
public:
    /// The screen width that moves the elements.
    static constexpr int kWideScreen = 2436;
    /// The elements are anchored widgets (moved 50 units in) rather than plain objects (70 out).
    bool ThisGui = true;
    engine::Ref<engine::RectTransform> left, right;
    /// The plain objects moved when ThisGui is false.
    engine::Ref<engine::SceneObject> leftF, rightF;

    void Start() override;
};
