#include "services/startup/PostProcessLoader.hpp"

#include <cmath>
#include <string>

#include <SDL.h>
#include <pugixml.hpp>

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
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cross/ConfigResultsCross.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kReminderName = "BarrelNotificationPlusOneDay";
constexpr double kDaySeconds = 86400.0;
constexpr double kTwoDaysSeconds = 2 * kDaySeconds;

/// Keeps a window's screen from dimming or sleeping; a headless run has no screen to keep.
void KeepScreenOn() {
    const engine::Display* display = engine::Display::Current();
    if (display != nullptr && !display->Headless()) SDL_DisableScreenSaver();
}

/// Replaces the come-back reminder of the previous launch with one due a day from now, as the
/// "Notifications" settings describe it.
void ScheduleComeBackReminder() {
    const pugi::xml_node s =
        engine::Engine::Get().GetAssets().Settings("Notifications").child("NotificationSettings");
    NotificationsWrapper::ScheduleNamed(
        kReminderName, s.child("reminderKind").text().as_int(), s.child("reminderTitle").text().as_string(),
        s.child("reminderText").text().as_string(), s.child("reminderSeconds").text().as_double(), false);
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
    IronSourceAdsWrapper::Instance().InitWrapper();
    engine::Time::SetTimeScale(1.0f);
    AdvertWrapper::instance().Init();
    KeepScreenOn();
    NotificationsWrapper::InitAndroid();
    NotificationsWrapper::HideAllNotifications();
    PluginAndoidCrossPromo::Instance().InitFromSettings();
    ConfigResultsCross::instance().Enable();
    Progress::gameEnergy().isInfinite = true;
    ScheduleComeBackReminder();
    StartCoroutine(showSplash1(), "showSplash1");
}

void PostProcessLoader::OnApplicationPause(bool paused) {
    if (!paused) NotificationsWrapper::HideAllNotifications();
}

void PostProcessLoader::InitAll() {
    Progress::Levels& levels = Progress::levels();
    const double since = std::floor(DateTime::Now().SecondsSince(levels.TakeDate));
    if (since < kDaySeconds) return;
    Progress::shop().NeedForDB = true;
    if (since >= kTwoDaysSeconds) levels.dayEnded = 0;
}

engine::Routine PostProcessLoader::showSplash1() {
    InitAll();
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
    ConnectFuelServices();
    GameEnergyLogic::Init();
    AnalyticsManager::StartSession();
    ConnectGamesServices();
    GameCenter::Init();
    Game::InitGameCenter();
    if (Progress::shop().foundProgress) GameCenterWrapper::SubscribeOnSavesLoaded();
}
