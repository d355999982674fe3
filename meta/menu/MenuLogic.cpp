/*
 * Turns taps on the menu's widgets into stored settings, scene loads and window changes.
 * MenuViewCanvas::Start hooks the widgets to its methods and then runs the base's Start, whose
 * StartUp sends the stored music and sound switches back through virtual setters into the toggles.
 * The base methods change Progress, Audio and the game's inner state, while the view's overrides
 * call them and alter what is shown, so a call made by the base still reaches the view. Play
 * passes through ForMenu, which waits for the transition before it calls MenuRoutes::Play. Widget
 * references can be empty, and the code then skips that widget.
 */
#include "meta/menu/MenuLogic.hpp"

#include <string>

#include <pugixml.hpp>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "meta/LocalizationManager.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/consent/GDPR_Controller.hpp"
#include "services/debug/DebugEntry.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/PlayerPicture.hpp"
#include "services/social/FriendsCell.hpp"
#include "services/social/FacebookFriendsLevelLogic.hpp"
#include "services/social/MapFriendContainer.hpp"

namespace {

constexpr const char* kSoundWindowOpen = "gui_screen_on";
constexpr const char* kSoundWindowClose = "gui_window_01_sn";
constexpr const char* kChangeLanguage = "change language";
constexpr const char* kFlagPrefix = "flags/";

void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

// Switches the button's whole object, so its children go with it: hiding btnResetGameYes also
// hides the reset question built under it.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}

// The handler keeps a Ref and looks the view up at each click, so a click after the view is gone
// does nothing. It calls fn without arguments, so only methods that take none can be bound.
template <class... Args>
void Bind(const engine::Ref<engine::Button>& button, MenuViewCanvas& view,
          void (MenuViewCanvas::*fn)(Args...)) {
    engine::Button* b = button.Get();
    if (!b) return;
    const engine::Ref<MenuViewCanvas> self(view);
    b->onClick.Bind([self, fn] {
        if (MenuViewCanvas* v = self.Get()) (v->*fn)();
    });
}

}  // namespace

// --- routes and developer tools --------------------------------------------------------------

std::string MenuRoutes::AfterComics() {
    return Game::GalleryScene();
}

bool MenuDebugTools::Enabled() {
#if defined(BM_DEBUG_TOOLS) && BM_DEBUG_TOOLS
    return true;
#else
    return requested || engine::App::DeveloperTools();
#endif
}

// --- MenuLogic -------------------------------------------------------------------------------

void MenuLogic::OnEnable() {
    // A second subscription would overwrite achievementsLoaded_, and OnDisable could then no
    // longer remove the first one.
    if (listening_) return;
    const engine::Ref<MenuLogic> self(*this);
    achievementsLoaded_ = AchievementsManager::OnAchievementsLoaded().Add(*this, [self] {
        if (MenuLogic* m = self.Get()) m->OnAchievementsLoaded();
    });
    listening_ = true;
}

void MenuLogic::OnDisable() {
    if (!listening_) return;
    AchievementsManager::OnAchievementsLoaded().Remove(achievementsLoaded_);
    listening_ = false;
}

// The Set...State calls are virtual: on the view they move the toggles, so the widgets must be in
// place before this runs.
void MenuLogic::StartUp() {
    Game::OnStateChange(Game::gameState::Menu);
    const Progress::Settings& settings = Progress::settings();
    Audio::musicEnabled(settings.isMusic);
    Audio::soundEnabled(settings.isSound);
    SetMusicState(settings.isMusic);
    SetSoundState(settings.isSound);
    SetButtonShopState(Progress::levels().Pack(1).Level(2).isOpen);
    StartCoroutine(WaitAnConnetToGamecenter(), "WaitAnConnetToGamecenter");
}

// Waits one frame, then starts the games service. GameCenter::Init runs at most once in a run,
// because the flag is static and outlives the scene. While GPWasConnected is 0 the flag stays
// true, so a later visit to the menu can still make that first start. The last two calls run on
// each visit.
engine::Routine MenuLogic::WaitAnConnetToGamecenter() {
    co_await engine::NextFrame();
    if (isGCConectionFirst && Game::GPWasConnected() != 0) {
        isGCConectionFirst = false;
        GameCenter::Init();
    }
    Game::InitGameCenter();
    GameCenterWrapper::SubscribeOnSavesLoaded();
}

void MenuLogic::GCAchievements() {
    GameCenter::ShowAchievements();
}

void MenuLogic::GCLeaderboards() {
    GameCenter::ShowLeaderBoards();
}

void MenuLogic::OnAchievementsLoaded() {
    GameCenter::CheckAllAchievements();
}

void MenuLogic::ShowSettingsPanel() {
    const engine::Ref<MenuLogic> self(*this);
    Game::PushInnerState(MenuViewCanvas::kSettingsId, [self] {
        // HideSettingsPanel is virtual, so closing through this entry also runs the view's closing
        // animation and sound.
        if (MenuLogic* m = self.Get()) m->HideSettingsPanel();
    });
}

void MenuLogic::HideSettingsPanel() {
    Game::PopInnerState(MenuViewCanvas::kSettingsId, false);
}

void MenuLogic::ResetStoredProgress() {
    {
        // The inner braces end the batch before the flush below, so the flush comes after the
        // batch's writes are complete.
        const engine::PlayerPrefs::Batch batch;
        Progress::Reset();
        Progress::Save();
    }
    engine::PlayerPrefs::Save();
}

void MenuLogic::OnButtonResetYesClick() {
    ResetStoredProgress();
    GameEnergyLogic::Reset();
    // Read after the reset, so the audio switches and the toggles take the default values and not
    // the player's old ones.
    const Progress::Settings& settings = Progress::settings();
    Audio::musicEnabled(settings.isMusic);
    Audio::soundEnabled(settings.isSound);
    Progress::Save(Progress::SaveType::Settings);
    SetMusicState(settings.isMusic);
    SetSoundState(settings.isSound);
    SetButtonShopState(Progress::levels().Pack(1).Level(2).isOpen);
}

void MenuRoutes::Play() {
    if (Progress::settings().showComics) {
        engine::Engine::Get().Scenes().Load(kComics);
        return;
    }
    Game::LoadLevel(AfterComics());
}

// Reads the settings afresh on each call. A missing document node or element gives empty strings,
// since pugixml lets child and text be called on an empty node; without an engine both addresses
// stay empty too.
MenuLinks MenuLinks::Instance() {
    MenuLinks links;
    if (!engine::Engine::Exists()) return links;
    const pugi::xml_node root = engine::Engine::Get().GetAssets().Settings("MenuLinks").child("MenuLinks");
    links.moreGamesUrl = root.child("moreGamesUrl").text().as_string();
    links.playerPictureUrl = root.child("playerPictureUrl").text().as_string();
    return links;
}

void MenuLogic::OnButtonPlayClick() {
    MenuRoutes::Play();
}

void MenuLogic::OnButtonShopClick() {
    RaceShopHooks::ShowShop({});
}

void MenuLogic::RefreshAllLabels() {
    for (LocalizationObjectReferences* holder :
         engine::Engine::Get().FindObjectsOfType<LocalizationObjectReferences>()) {
        holder->RefreshLanguageLables();
        // Logged once per label holder, so one change of language can write several lines.
        engine::Debug::Log(kChangeLanguage);
    }
}

void MenuLogic::OnButtonLanguageClick() {
    LocalizationManager::instance().SaveNextAvailableLanguage(true);
    RefreshAllLabels();
}

// Here enabled means audible, the opposite of the toggle's own value. The record is copied,
// changed and written back whole, so the other settings keep their values.
void MenuLogic::OnButtonMusicClick(bool enabled) {
    Progress::Settings settings = Progress::settings();
    settings.isMusic = enabled;
    Audio::musicEnabled(enabled);
    Progress::settings(settings);
    Progress::Save(Progress::SaveType::Settings);
}

void MenuLogic::OnButtonSoundClick(bool enabled) {
    Progress::Settings settings = Progress::settings();
    settings.isSound = enabled;
    Audio::soundEnabled(enabled);
    Progress::settings(settings);
    Progress::Save(Progress::SaveType::Settings);
}

void MenuLogic::OnButtonCheatClick() {
    // The value before the tap is tested. With 15 to start, the fifteenth tap reads 1, stores 0
    // and opens the entry; the sixteenth reads 0 and does nothing, so the count opens it once per
    // component.
    const std::int32_t before = tapsToDebug;
    tapsToDebug -= 1;
    if (before == 1) OpenDebug();
}

void MenuLogic::OpenDebug() {
    // The cheats change what the player owns: only a developer build opens them.
    if (!MenuDebugTools::Enabled()) return;
    OpenDebugEntry();
    HideSettingsPanel();
}

// --- MenuViewCanvas --------------------------------------------------------------------------

void MenuViewCanvas::Start() {
    // Bind skips an empty reference silently, so the scene builder must have filled these fields
    // before Start runs.
    Bind(btnSettings, *this, &MenuViewCanvas::ShowSettingsPanel);
    Bind(btnGDPR, *this, &MenuViewCanvas::ShowWindow);
    // The consent window is reached from the start-up scenes only.
    ShowButton(btnGDPR, false);
    const engine::Ref<MenuViewCanvas> self(*this);
    if (engine::Toggle* t = toggleMusic.Get()) {
        // On means muted, so the value is inverted: switching the toggle on passes false and
        // stores isMusic as false.
        t->onValueChanged.Add([self](bool on) {
            if (MenuViewCanvas* v = self.Get()) v->OnButtonMusicClick(!on);
        });
    }
    if (engine::Toggle* t = toggleSound.Get()) {
        t->onValueChanged.Add([self](bool on) {
            if (MenuViewCanvas* v = self.Get()) v->OnButtonSoundClick(!on);
        });
    }
    Bind(btnLanguage, *this, &MenuViewCanvas::ShowLanguageContent);
    Bind(btnCloseSettings, *this, &MenuViewCanvas::HideSettingsPanel);
    Bind(btnCredits, *this, &MenuViewCanvas::ShowCreditsContent);
    Bind(btnResetGame, *this, &MenuViewCanvas::OnButtonResetClick);
    Bind(btnResetGameNo, *this, &MenuViewCanvas::OnButtonResetNoClick);
    Bind(btnResetGameYes, *this, &MenuViewCanvas::OnButtonResetYesClick);
    Bind(btnFBLogin, *this, &MenuViewCanvas::FbLogin);
    Bind(btnFBLogout, *this, &MenuViewCanvas::FbLogout);
    Bind(btnMoreGames, *this, &MenuViewCanvas::MoreGames);
    Bind(btnCloseCredits, *this, &MenuViewCanvas::ShowSettingsContent);
    Bind(btnCheat, *this, &MenuViewCanvas::OnButtonCheatClick);
    Bind(btnCloseLanguage, *this, &MenuViewCanvas::ShowSettingsContent);
    // GCAchievements and GCLeaderboards are members of MenuLogic, so their pointers do not match
    // the MenuViewCanvas pointer Bind deduces from; hence the lambdas written out here.
    if (engine::Button* b = btnAchievements.Get()) {
        b->onClick.Bind([self] {
            if (MenuViewCanvas* v = self.Get()) v->GCAchievements();
        });
    }
    if (engine::Button* b = btnLeaderboards.Get()) {
        b->onClick.Bind([self] {
            if (MenuViewCanvas* v = self.Get()) v->GCLeaderboards();
        });
    }
    // Last, because StartUp sets the toggles and begins the games-service wait, and the view
    // should be fully hooked up by then.
    MenuLogic::Start();
}

void MenuViewCanvas::Update() {
    // Set anew each frame, so a slowed or stopped time scale does not last while this view
    // updates.
    engine::Time::SetTimeScale(1.0f);
}

void MenuViewCanvas::SetMusicState(bool enabled) {
    // Setting the toggle without notifying keeps the listener from Start quiet; otherwise showing
    // the stored value would save the settings again.
    if (engine::Toggle* t = toggleMusic.Get()) t->SetIsOnWithoutNotify(!enabled);
}

void MenuViewCanvas::SetSoundState(bool enabled) {
    if (engine::Toggle* t = toggleSound.Get()) t->SetIsOnWithoutNotify(!enabled);
}

void MenuViewCanvas::ShowSettingsPanel() {
    for (const auto& ref : animHideShowParticks) {
        if (engine::AnimationPlayer* a = ref.Get()) {
            // Closing leaves the speed at -1, so it has to be set forwards again before the state
            // plays.
            if (engine::AnimationState* s = a->State(kGateState)) s->speed = 1.0f;
            a->Play(kGateState);
        }
    }
    MenuLogic::ShowSettingsPanel();
    Show(background, true);
    // Returns to the first content, even if the window was last closed on the credits or the
    // languages.
    ShowSettingsContent();
    if (engine::AnimationPlayer* a = ShowSettingsAnimation.Get()) a->Play();
    Audio::Play(kSoundWindowOpen);
}

void MenuViewCanvas::HideSettingsPanel() {
    for (const auto& ref : animHideShowParticks) {
        if (engine::AnimationPlayer* a = ref.Get()) {
            if (engine::AnimationState* s = a->State(kGateState)) s->speed = -1.0f;
            a->Play(kGateState, engine::PlayDirection::Reverse);
        }
    }
    MenuLogic::HideSettingsPanel();
    Audio::Play(kSoundWindowClose);
    // The window is a child of the background, so hiding the background at once would cut the
    // closing clip short. It is hidden when the clip finishes, or immediately if there is no
    // animation.
    engine::AnimationPlayer* a = ShowSettingsAnimation.Get();
    if (!a) {
        Show(background, false);
        return;
    }
    a->PlayBackward(a->DefaultClip());
    // The callback holds its own reference to the background and does not need the view to be
    // alive.
    const engine::Ref<engine::SceneObject> shade = background;
    a->AddFinishedOnce([shade] { Show(shade, false); });
}

// Hides all three contents before showing one, so at most one is visible; a null argument leaves
// them all hidden.
void MenuViewCanvas::SetPanels(engine::SceneObject* shown) {
    Show(settingsPanel, false);
    Show(creditsPanel, false);
    Show(languagePanel, false);
    if (shown) shown->SetActive(true);
}

// Picks the sprite whose name ends in the current code: for "en-US" that is "flags/en-US". If no
// sprite matches, the icon keeps its earlier picture.
void MenuViewCanvas::ShowFlag() {
    engine::Image* icon = iconLanguage.Get();
    if (!icon) return;
    const std::string& code = LocalizationManager::instance().currentlyLanguageCode();
    for (const std::string& sprite : flagSprites) {
        if (SetLanguageButton::CodeOf(sprite) == code) {
            icon->SetSprite(sprite);
            return;
        }
    }
}

void MenuViewCanvas::ShowSettingsContent() {
    SetPanels(settingsPanel.Get());
    ShowFlag();
}

void MenuViewCanvas::ShowCreditsContent() {
    SetPanels(creditsPanel.Get());
}

void MenuViewCanvas::ShowLanguageContent() {
    SetPanels(languagePanel.Get());
}

void MenuViewCanvas::OnButtonResetClick() {
    ShowButton(btnResetGame, false);
    ShowButton(btnResetGameNo, true);
    ShowButton(btnResetGameYes, true);
}

void MenuViewCanvas::OnButtonResetNoClick() {
    ShowButton(btnResetGame, true);
    ShowButton(btnResetGameNo, false);
    ShowButton(btnResetGameYes, false);
}

void MenuViewCanvas::OnButtonResetYesClick() {
    MenuLogic::OnButtonResetYesClick();
    // With all three buttons hidden, only the notice remains, and the reset cannot be pressed
    // again before the scene reloads. The rebuilt menu shows the reset button once more.
    ShowButton(btnResetGame, false);
    ShowButton(btnResetGameNo, false);
    ShowButton(btnResetGameYes, false);
    Show(btnGameCleared, true);
    LocalizationManager::instance().SetDefaultLanguage();
    RefreshAllLabels();
    ShowSettingsContent();
    // The privacy and terms notice counts as seen: a reset does not ask again.
    Progress::shop().PreSplash = true;
    // The flag must be set and saved after the reset, which writes the defaults of the records and
    // would overwrite an earlier value.
    Progress::Save(Progress::SaveType::Shop);
    engine::Engine::Get().Scenes().Load(MenuRoutes::kMenu);
}

void MenuViewCanvas::OnButtonLanguageClick() {
    MenuLogic::OnButtonLanguageClick();
    ShowFlag();
}

void MenuViewCanvas::ShowWindow() {
    // The consent controller's window of the open scenes; loading the start-up scene again would
    // rerun the start-up over the menu.
    if (!cahs.Get()) {
        if (GDPR_Controller* gdpr = engine::Engine::Get().FindObjectOfType<GDPR_Controller>(true)) {
            cahs = gdpr->_GdprWindow;
        }
    }
    if (engine::SceneObject* window = cahs.Get()) {
        window->SetActive(true);
        return;
    }
    engine::Debug::Log("No consent window in the open scenes");
}

void MenuViewCanvas::FbLogin() {
    if (Progress::shop().forFB) return;
    const Progress::Levels& levels = Progress::levels();
    AnalyticsManager::LogEvent(
        EventCategoty::facebook, "logged",
        std::to_string(Utilities::LevelNumberGlobal(levels.active_level, levels.active_pack)), 0);
    if (FacebookFriendsLevelLogic* friends = FFLL.Get()) {
        // The coroutine is started on the friends component, not on this view.
        friends->StartCoroutine(friends->WaitUserImage(), "WaitUserImage");
    }
    fetchProfilePic(MenuLinks::Instance().playerPictureUrl);
}

void MenuViewCanvas::fetchProfilePic(const std::string& address) {
    const engine::Ref<MenuViewCanvas> self(*this);
    // The answer may come after the menu has closed, so the view is looked up again before the
    // picture is stored.
    player_picture::Fetch(address, [self](const std::string& sprite) {
        if (MenuViewCanvas* v = self.Get()) v->profilePic = sprite;
    });
}

void MenuViewCanvas::MoreGames() {
    engine::platform::OpenUrl(MenuLinks::Instance().moreGamesUrl);
}

void MenuViewCanvas::PlayWithTransition() {
    engine::SceneObject* transition = forMenu.Get();
    if (!transition) {
        OnButtonPlayClick();
        return;
    }
    // An active transition means Play was already pressed. It is not hidden again here, so further
    // presses stay without effect until the scene changes.
    if (transition->ActiveSelf()) return;
    // Activating the object runs ForMenu::OnEnable, which starts the wait for the animation played
    // just below. The object needs a ForMenu, since that is what loads the next scene.
    transition->SetActive(true);
    const ForMenu* play = transition->GetComponent<ForMenu>();
    if (engine::AnimationPlayer* a = play ? play->anim.Get() : nullptr) a->Play();
}

void ForMenu::OnEnable() {
    StartCoroutine(PlayAfterTransition(), "ForMenu");
}

engine::Routine ForMenu::PlayAfterTransition() {
    // The transition starts in the frame that shows it: the first look comes a frame later.
    do {
        co_await engine::NextFrame{};
    } while (anim && anim->IsPlaying());
    MenuRoutes::Play();
}

void MenuViewCanvas::FbLogout() {
    FacebookFriendsLevelLogic* friends = FFLL.Get();
    if (!friends) return;
    for (const auto& ref : friends->containers) {
        if (const auto* cell = ref.Get()) {
            if (MapFriendContainer* box = cell->FacebookFriendContainer.Get()) box->Off();
        }
    }
}

// --- SetLanguageButton, CreditsAutoScroll ------------------------------------------------------

std::string SetLanguageButton::CodeOf(const std::string& sprite) {
    // For "flags/de-DE" the slash is at 5 and the text from 6 on is "de-DE". A name without a
    // slash is returned whole, and one ending in a slash gives an empty code.
    const std::size_t slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

void SetLanguageButton::Start() {
    // A reference already set is kept: in the menu it points to the flag on a child object, while
    // the image on this object is the button's face, whose name is no language code.
    if (!im.Get()) im = engine::Ref<engine::Image>(Owner().GetComponent<engine::Image>());
}

void SetLanguageButton::OnClick() {
    const engine::Image* image = im.Get();
    if (!image) return;
    LocalizationManager::instance().SaveNextAvailableLanguage(CodeOf(image->SpriteName()));
    // The flag on the settings content is not touched here; ShowSettingsContent updates it when
    // the player goes back.
    MenuLogic::RefreshAllLabels();
}

void CreditsAutoScroll::OnEnable() {
    if (!scroll.Get()) scroll = engine::Ref<engine::ScrollRect>(Owner().GetComponent<engine::ScrollRect>());
    // 1 is the top, so the credits start from the beginning each time their panel is shown.
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1.0f);
}

void CreditsAutoScroll::Update() {
    engine::ScrollRect* s = scroll.Get();
    if (!s || isTouched) return;
    const float position = s->VerticalNormalizedPosition();
    // From 1 to 0 at 0.001 a frame takes about 1000 frames, near 17 seconds at 60 frames a second
    // and twice that at 30. The last step may land slightly below 0, after which the test stops
    // the scrolling.
    if (position > 0.0f) s->SetVerticalNormalizedPosition(position - kStep);
}

void CreditsAutoScroll::OnPointerDown(const engine::PointerEvent& /*e*/) {
    isTouched = true;
}

void CreditsAutoScroll::OnPointerUp(const engine::PointerEvent& /*e*/) {
    // Scrolling goes on from wherever the player left the list.
    isTouched = false;
}

// --- ForIphoneGUI ----------------------------------------------------------------------------

void ForIphoneGUI::Start() {
    const engine::Display* display = engine::Display::Current();
    const int width = display ? display->Width() : 0;
    engine::Debug::Log("Screen width " + std::to_string(width));
    // Only an exact match moves anything; without a display the width counts as 0 and the layout
    // stays as built.
    if (width != kWideScreen) return;
    if (ThisGui) {
        // Both sides move towards the middle: offsets of 0 become 50 on the left and -50 on the
        // right. The shift is added to the present offset, so running it twice would double it.
        if (engine::RectTransform* l = left.Get()) l->anchoredPosition.x += 50.0f;
        if (engine::RectTransform* r = right.Get()) r->anchoredPosition.x -= 50.0f;
        return;
    }
    // Here the sides move apart: a left object at x -300 goes to -370, a right one at 300 to 370.
    // Height is kept, while depth is set to 0 whatever it was.
    for (const auto& [t, dx] : {std::pair{leftF, -70.0f}, std::pair{rightF, 70.0f}}) {
        if (engine::SceneObject* o = t.Get()) {
            engine::Transform& f = o->GetTransform();
            const engine::Vec3 p = f.LocalPosition();
            f.SetLocalPosition({p.x + dx, p.y, 0.0f});
        }
    }
}
