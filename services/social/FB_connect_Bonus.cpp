#include "services/social/FB_connect_Bonus.hpp"

#include <string>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

constexpr const char* kClosing = "Closing";
constexpr const char* kOpenSound = "gui_screen_on";
constexpr const char* kLoggedAction = "logged";

/// The window asks for the gift after levels 3, 8 and 12; closing it at that point clears the
/// matching question.
void ClearAskedFlag() {
    const Progress::Levels& levels = Progress::levels();
    Progress::Shop& shop = Progress::shop();
    const int pack = levels.Max_Active_Pack;
    const int level = levels.Max_Active_Level;
    if (pack == 1 && level == 4) {
        shop.FBAfter3lvl = false;
    } else if (pack == 1 && level == 9) {
        shop.FBAfter8lvl = false;
    } else if (pack == 2 && level == 4) {
        shop.FBAfter12lvl = false;
    }
}

}  // namespace

void FB_connect_Bonus::OnEnable() {
    Game::OnStateChange(Game::gameState::OpenWindow);
    Audio::Play(kOpenSound);
    if (engine::Button* b = FB_connect.Get()) b->onClick.Add([this] { connect(); });
    if (engine::Button* b = Close.Get()) b->onClick.Add([this] { closes(); });
    if (engine::AnimationPlayer* a = anim.Get()) a->Play(kShowClip);
}

void FB_connect_Bonus::OnDisable() {
    if (engine::Button* b = FB_connect.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = Close.Get()) b->onClick.RemoveAll();
}

void FB_connect_Bonus::Update() {
    // Read the key itself: the Back-stack keeper may take the press first and leaves open windows alone.
    if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
    engine::Input::ConsumeBack();
    closes();
}

void FB_connect_Bonus::connect() {}

void FB_connect_Bonus::closes() {
    // One closing at a time: a second Back during the hide clip lets the first one finish.
    StopCoroutine(kClosing);
    StartCoroutine(Closing(), kClosing);
    Progress::shop().fb_price_ned = true;
}

engine::Routine FB_connect_Bonus::Closing() {
    if (engine::AnimationPlayer* a = anim.Get()) a->Play(kHideClip);
    while (anim.Get() != nullptr && anim.Get()->IsPlaying()) co_await engine::NextFrame{};
    Game::OnStateChange(Game::gameState::Menu);
    ClearAskedFlag();
    // Last: hiding the window's root stops this routine when the component lives on it.
    HideWindow();
}

void FB_connect_Bonus::BoxOpen(bool open) {
    if (open && Progress::shop().forFB) BoxReward();
}

void FB_connect_Bonus::BoxReward() {
    const Progress::Levels& levels = Progress::levels();
    AnalyticsManager::LogEvent(
        EventCategoty::facebook, kLoggedAction,
        std::to_string(Utilities::LevelNumberGlobal(levels.active_level, levels.active_pack)), 0);
    AddSaturated(Progress::shop().currency, kRubies);
    AddSaturated(Progress::levels().tickets, kTickets);
    GameEnergyLogic::AddFuel(kFuel);
    Progress::shop().forFB = false;
    Game::OnStateChange(Game::gameState::Menu);
    HideWindow();
    Progress::shop().NeedForFB = false;
}

void FB_connect_Bonus::HideWindow() const {
    if (engine::SceneObject* window = GO.Get()) window->SetActive(false);
}
