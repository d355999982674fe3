/*
 * Brings up the services when the splash scene starts, then leads on to the menu. Start runs the
 * first group of services at once and launches showSplash1, which updates the day flags and splits
 * the work in two. One routine connects fuel, analytics and games a frame later, while the other
 * holds the splash and loads the next scene. The splash does not wait for the first routine to
 * finish.
 */
#include "services/startup/PostProcessLoader.hpp"

#include <cmath>
#include <string>

#include <SDL.h>

#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Display.hpp"
#include "services/ads/AdMobWrapper.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"
#include "services/ads/TolbrinAds.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cross/ConfigResultsCross.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr double kDaySeconds = 86400.0;
constexpr double kTwoDaysSeconds = 2 * kDaySeconds;

/// Keeps a window's screen from dimming or sleeping; a headless run has no screen to keep.
void KeepScreenOn() {
    const engine::Display* display = engine::Display::Current();
    if (display != nullptr && !display->Headless()) SDL_DisableScreenSaver();
}

/// Points the fuel logic at the notifications service and the achievement counters.
void ConnectFuelServices() {
    GameEnergyLogic::Services services;
    services.schedule = [](int kind, const std::string& title, const std::string& text, double seconds) {
        return NotificationsWrapper::ScheduleLocalNotification(kind, title, text, seconds);
    };
    services.cancel = [](int number) { NotificationsWrapper::Clear(number); };
    services.onSpendFuel = [](int amount) { GameCenter::OnSpendFuel(amount); };
    GameEnergyLogic::SetServices(std::move(services));
}

}  // namespace

void PostProcessLoader::Start() {
    Progress::settings().version = version;
    AdMobWrapper::instance();
    TolbrinAds::instance();
    IronSourceAdsWrapper::Instance().InitWrapper();
    // The splash wait counts game time, so a time scale left at zero would hold it forever.
    engine::Time::SetTimeScale(1.0f);
    AdvertWrapper::instance().Init();
    KeepScreenOn();
    // Channels, then the come-back reminder of this launch in place of the last one's.
    NotificationsWrapper::StartUp();
    PluginAndoidCrossPromo::Instance().InitFromSettings();
    ConfigResultsCross::instance().Enable();
    // Set on each start, whatever value the record held before.
    Progress::gameEnergy().isInfinite = true;
    StartCoroutine(showSplash1(), "showSplash1");
}

void PostProcessLoader::OnApplicationPause(bool paused) {
    if (!paused) NotificationsWrapper::HideAllNotifications();
}

void PostProcessLoader::InitAll() {
    Progress::Levels& levels = Progress::levels();
    // Whole seconds are compared: 86399.9 becomes 86399 and is not yet a day. A clock set back
    // gives a negative value and changes nothing.
    const double since = std::floor(DateTime::Now().SecondsSince(levels.TakeDate));
    if (since < kDaySeconds) return;
    Progress::shop().NeedForDB = true;
    // After 30 hours (108000 s) the bonus is due and the streak stands; after 50 hours (180000 s)
    // the streak is reset as well.
    if (since >= kTwoDaysSeconds) levels.dayEnded = 0;
}

engine::Routine PostProcessLoader::showSplash1() {
    InitAll();
    // Started without co_await, so it runs beside the splash.
    StartCoroutine(WaitAnConnetToGamecenter(), "WaitAnConnetToGamecenter");
    co_await StartCoroutine(showSplash2(), "showSplash2");
}

engine::Routine PostProcessLoader::showSplash2() {
    if (anim) anim->SetActive(true);
    co_await engine::WaitSeconds{kSplashSeconds};
    engine::Engine::Get().Scenes().Load(kMenuScene);
}

engine::Routine PostProcessLoader::WaitAnConnetToGamecenter() {
    co_await engine::NextFrame{};
    // The hooks go in before GameEnergyLogic::Init, so they are already there for whatever it
    // schedules or cancels.
    ConnectFuelServices();
    GameEnergyLogic::Init();
    AnalyticsManager::StartSession();
    ConnectGamesServices();
    GameCenter::Init();
    Game::InitGameCenter();
    if (Progress::shop().foundProgress) GameCenterWrapper::SubscribeOnSavesLoaded();
}
