/*
 * Builds the cheats dialog and holds the actions behind its buttons, which are free functions
 * without state of their own. Show gets the dialog system from Modal, reopens the dialog it made
 * earlier if that system still has it, and otherwise builds it and keeps the new id. Some buttons
 * call straight into other services, while two open a further dialog through the same dialog
 * system, one of them filled by StatisticsText.
 */
#include "services/debug/GameCheats.hpp"

#include <vector>

#include "core/Counters.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"
#include "services/debug/ButtonInfo.hpp"
#include "services/debug/ModalWindow.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

using Varnolt::DebugModule::ButtonInfo;
using Varnolt::DebugModule::ModalWindow;

constexpr int kNotificationId = 1;
constexpr const char* kNotificationTitle = "Brumblemaw";
/// The daily bonus's reminder, to try the notifications out.
constexpr const char* kNotificationTextKey = TextKey("Your daily bonus is ready. Get it!");
constexpr double kNotificationDelaySeconds = 10.0;
// The caption "Highscore add 1000" in Show spells this number out, so the two have to change
// together.
constexpr int kHighscoreStep = 1000;

void ShowVideo() {
    // Both callbacks only write a log line; no reward is granted here.
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, "Cheats", [](bool success) { engine::Debug::Log(success ? "video" : "brake video"); },
        [] { engine::Debug::Log("no video"); });
}

void AddHighscore() {
    // A reference, so the raise below changes the progress record itself and the score submitted
    // afterwards already includes the step.
    Progress::Achievements& counters = Progress::achievements();
    AddSaturated(counters.rubiesHighscore, kHighscoreStep);
    GameCenter::SubmitScore(counters.rubiesHighscore);
}

void ScheduleNotification() {
    NotificationsWrapper::ScheduleLocalNotification(kNotificationId, kNotificationTitle,
                                                    Texts::Get(kNotificationTextKey),
                                                    kNotificationDelaySeconds, true, 0);
}

void ShowGameCenter() {
    const std::vector<ButtonInfo> buttons = {
        {"Init", &GameCenterWrapper::Init, -1},
        {"SavesShow", &GameCenterWrapper::ShowCloudProgress, -1},
        {"Save game", &GameCenterWrapper::SaveGameSave, -1},
        {"Load game", &GameCenterWrapper::LoadGameSaves, -1},
    };
    ModalWindow::instance().Show("GameCenter", buttons);
}

void ShowStatistics() {
    // OK only closes the dialog.
    const std::vector<ButtonInfo> buttons = {{"OK", [] {}, -1}};
    // The text is built at the press, so the dialog shows the counts of that moment and does not
    // follow later changes.
    ModalWindow::instance().Show(GameCheats::StatisticsText(), buttons);
}

void CrossPromoVideo() {
    PluginAndoidCrossPromo::Instance().ShowRewardForce();
}

void CrossPromoInterstitial() {
    PluginAndoidCrossPromo::Instance().ShowInterForce();
}

}  // namespace

std::string GameCheats::StatisticsText() {
    const Progress::Achievements& a = Progress::achievements();
    // A stored list shorter than the four bosses counts the missing ones as not destroyed.
    const auto boss = [&a](std::size_t i) {
        // The size test comes first so that a short list is never read past its end: a stored list
        // of 1, 0 prints "Bosses 1-yes 2-no 3-no 4-no".
        return i < a.bossesDestroyed.size() && a.bossesDestroyed[i] > 0 ? "yes" : "no";
    };
    std::string s;
    s += "Obstacles destroyed: " + std::to_string(a.obstaclesDestroyed) + "\n";
    // The std::string around the first literal is needed because boss returns a plain character
    // pointer, and two of those cannot be joined with +.
    s += std::string("Bosses 1-") + boss(0) + " 2-" + boss(1) + " 3-" + boss(2) + " 4-" + boss(3) + "\n";
    s += "Destroyed enemies: " + std::to_string(a.enemiesDestroyed) + "\n";
    s += "Earned rubies: " + std::to_string(a.earnedRubies) + "\n";
    s += "Collected boxes: " + std::to_string(a.collectedBoxes()) + "\n";
    s += "Used boosters: " + std::to_string(a.usedBoosters) + "\n";
    s += "Purchased Upgrades: " + std::to_string(a.purchasedUpgrades()) + "\n";
    s += "Flips done: " + std::to_string(a.flipsDone) + "\n";
    s += "Spend fuel: " + std::to_string(a.fuelSpend) + "\n";
    s += "Level starts: " + std::to_string(a.levelStarts) + "\n";
    return s;
}

// Returns the dialog system that cheatsWindowID belongs to. The reference and the id are renewed
// together, so an id is never used with a system that did not issue it.
ModalWindow& GameCheats::Modal() {
    if (ModalWindow* kept = modal.Get()) return *kept;
    // The kept system ended with its scene: its dialog ids mean nothing to the new one.
    ModalWindow& fresh = ModalWindow::instance();
    modal = fresh;
    cheatsWindowID = -1;
    return fresh;
}

void GameCheats::Show() {
    // This has to come before cheatsWindowID is read, because Modal resets the id when it takes up
    // a new dialog system.
    ModalWindow& m = Modal();
    if (m.HasWindow(cheatsWindowID)) {
        m.Show(cheatsWindowID, true);
        return;
    }
    const std::vector<ButtonInfo> buttons = {
        {"Reset Achievements", &GameCenter::ResetAllAchievements, -1},
        {"Pause Audio", &Audio::PauseBackgroundMusic, -1},
        {"crossPromoV", CrossPromoVideo, -1},
        {"crossPromoI", CrossPromoInterstitial, -1},
        {"VIDEO", ShowVideo, -1},
        {"Reset Leaderboards", &GameCenter::ResetAllLeaderboards, -1},
        {"Highscore add 1000", AddHighscore, -1},
        {"notifi", ScheduleNotification, -1},
        {"GameCenter", ShowGameCenter, -1},
        {"Show Statistics", ShowStatistics, -1},
    };
    // The id is kept so that the next Show finds this dialog instead of building a second one.
    cheatsWindowID = m.Show(kTitle, buttons);
    m.SetDialogLinesCount(cheatsWindowID, kLines);
}
