/*
 * Keeps the fuel tank, its saved record and the full-tank notification in step. Awake fills the
 * tank from settings and record, Update turns the real time since the refill moment into units,
 * and race starts take fuel through TakeStart. Add and TakeStart change barrel_ first and then
 * write the record with StoreEnergy. Reschedule works out the notification from the content and
 * the refill moment, so both must be current before it runs.
 */
#include "core/GameEnergyLogic.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/DateTexts.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"

namespace {

GameEnergyLogic::Services& CurrentServices() {
    static GameEnergyLogic::Services services;
    return services;
}

void SaveNotifications() {
    Progress::instance().SaveField("p_notifications");
}

}  // namespace

// With a capacity of 50 and a content of 48, Use(-5) makes n 53: volume becomes 50, overVolume 3,
// and the result is 48 - 50 = -2. Use(5) after that starts from 53 and leaves 48 with nothing
// above the capacity.
float GameEnergyLogic::cBarrel::Use(float v) {
    const float content = Volume();
    const float n = content - v;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    volume = std::clamp(n, minVolume, std::max(minVolume, maxVolume));
    overVolume = n > maxVolume ? n - maxVolume : 0.0f;
    Report();
    return content - volume;
}

// Nothing is clamped here: a saved 60 in a tank of 50 sits wholly in volume until the next Use
// splits it between volume and overVolume.
void GameEnergyLogic::cBarrel::Volume(float v) {
    volume = v;
    Report();
}

void GameEnergyLogic::cBarrel::Report() const {
    // A tank without capacity counts as full rather than dividing by zero.
    if (callback) callback(maxVolume > 0 ? volume / maxVolume : 1.0f);
}

engine::Event<int>& GameEnergyLogic::OnFuelRestored() {
    static engine::Event<int> event;
    return event;
}

void GameEnergyLogic::SetServices(Services services) {
    CurrentServices() = std::move(services);
}

bool GameEnergyLogic::Init() {
    instance();
    return true;
}

void GameEnergyLogic::Reset() {
    // The one being destroyed is passed over from now on: instance() makes the new one at once.
    if (GameEnergyLogic* logic = Find()) engine::Destroy(logic->Owner());
    instance();
}

int GameEnergyLogic::StartCost(game_rules::RunKind kind) {
    const PriceConfig::Energy& e = PriceConfig::instance().energy;
    switch (kind) {
        case game_rules::RunKind::Arena:
            return e.eachArenaStart;
        case game_rules::RunKind::Mission:
            return e.eachMissionStart;
        case game_rules::RunKind::Story:
            break;
    }
    return e.eachStart;
}

// Awake puts the story cost back, so after Reset an arena or mission cost has to be set again.
void GameEnergyLogic::SetStartCost(game_rules::RunKind kind) {
    instance().energyConfig_.eachStart = StartCost(kind);
}

// Agrees with the check in TakeStart although that one compares the uncut content: the cost is a
// whole number, so cutting the fraction never changes the answer.
bool GameEnergyLogic::isEnoughForRace() {
    GameEnergyLogic& l = instance();
    return l.WholeContent() >= l.energyConfig_.eachStart;
}

bool GameEnergyLogic::GetFuelForRace() {
    return instance().TakeStart();
}

int GameEnergyLogic::AddFuel(int amount) {
    return instance().Add(amount);
}

int GameEnergyLogic::GetEnergy() {
    return instance().WholeContent();
}

bool GameEnergyLogic::isEnergyFull() {
    return instance().Full();
}

std::vector<int> GameEnergyLogic::Values() {
    return instance().energyConfig_.values;
}

std::vector<int> GameEnergyLogic::Prices() {
    return instance().energyConfig_.prices;
}

// Update refreshes the text only while the tank is not full, so a full tank keeps the last one.
std::string GameEnergyLogic::NextFuelTimer() {
    return instance().FuelTimer;
}

double GameEnergyLogic::GetTotalTime() {
    return instance().timeSpanSeconds;
}

float GameEnergyLogic::GetRestoreTime() {
    return instance().restoreTime;
}

void GameEnergyLogic::AddNotificationOfFullBarrel() {
    instance().Reschedule();
}

void GameEnergyLogic::Awake() {
    const PriceConfig::Energy& e = PriceConfig::instance().energy;
    energyConfig_.eachStart = e.eachStart;
    energyConfig_.maximum = e.maxValue;
    energyConfig_.restoreTime = e.restoreTime;
    energyConfig_.prices = {e.fuelPack1Price, e.fuelPack2Price, e.fuelPack3Price, e.fuelPack4Price};
    energyConfig_.values = {e.fuelPack1, e.fuelPack2, e.fuelPack3, e.fuelPack4};
    barrel_.maxVolume = static_cast<float>(energyConfig_.maximum);

    const Progress::GameEnergy& record = Progress::gameEnergy();
    // An infinite record starts with at least a full tank: 20 of 50 becomes 50, while 60 stays 60.
    const bool fillInfinite = record.isInfinite && record.energy < energyConfig_.maximum;
    barrel_.Volume(static_cast<float>(fillInfinite ? energyConfig_.maximum : record.energy));

    restoreTime = static_cast<float>(energyConfig_.restoreTime) * 60.0f;
    if (restoreTime <= 0 && energyConfig_.maximum > 0)
        engine::Debug::LogWarning("Fuel refill time is 0 minutes: the tank refills at once");
    if (Full()) {
        CancelFullNotification();
        SaveNotifications();
    }
}

void GameEnergyLogic::Update() {
    // A replaced instance waits for its destruction without touching the record.
    if (Find() != this || Full()) return;
    const DateTime now = DateTime::Now();
    // Must come before room is worked out: with no recorded moment, lastAddedDate() fills the tank
    // itself, and room is then 0.
    timeSpanSeconds = now.SecondsSince(lastAddedDate());
    const int room = static_cast<int>(std::floor(barrel_.maxVolume)) - WholeContent();
    // The refill moment moves to now before the fuel is added, so the rescheduled full-tank
    // notification counts from this refill.
    if (restoreTime <= 0) {
        // No refill time: every missing unit is due at once.
        lastAddedDate(now);
        Add(room);
    } else if (timeSpanSeconds > restoreTime) {
        // At 180 seconds per unit, 400 seconds give 2 units.
        const int units = static_cast<int>(std::floor(timeSpanSeconds / restoreTime));
        lastAddedDate(now);
        // Timed refills stop at the capacity: with 49 of 50 and 2 units due, only the room of 1 is
        // added.
        Add(barrel_.Volume() + static_cast<float>(units) > barrel_.maxVolume ? room : units);
    }
    // Uses the span measured before any refill above, so the frame that refills shows zero. With
    // 180 seconds per unit and 60.5 passed, 119 remain, shown as 01:59.
    const double left = std::max(0.0, std::floor(static_cast<double>(restoreTime) - timeSpanSeconds));
    FuelTimer = DateTime(static_cast<std::int64_t>(left) * DateTime::TicksPerSecond).Format("mm:ss");
}

int GameEnergyLogic::WholeContent() const {
    return static_cast<int>(std::floor(barrel_.Volume()));
}

bool GameEnergyLogic::TakeStart() {
    const int cost = energyConfig_.eachStart;
    if (barrel_.Volume() < static_cast<float>(cost)) return false;
    // No refill time runs while the tank is full, so the clock starts with this spending. It has
    // to be checked before Use, and without it the time spent full would count as refill time at
    // once.
    if (Full()) lastAddedDate(DateTime::Now());
    if (const auto& count = CurrentServices().onSpendFuel) count(cost);
    // Infinite fuel leaves the tank as it is, yet the content check above still applies and the
    // cost is still counted as spent.
    if (!Progress::gameEnergy().isInfinite) barrel_.Use(static_cast<float>(cost));
    StoreEnergy();
    Reschedule();
    return true;
}

int GameEnergyLogic::Add(int amount) {
    barrel_.Use(static_cast<float>(-amount));
    StoreEnergy();
    // A timed refill of one unit leaves the full moment where it was: with 5 missing and 180 of
    // 180 seconds passed, 900 - 180 = 720 remain, and afterwards 4 x 180 = 720.
    if (amount != 1) Reschedule();
    OnFuelRestored().Raise(Progress::gameEnergy().energy);
    return WholeContent();
}

void GameEnergyLogic::StoreEnergy() {
    Progress::GameEnergy record = Progress::gameEnergy();
    record.energy = WholeContent();
    Progress::gameEnergy(std::move(record));
}

// Edits the notifications record in place without saving it; both callers follow with
// SaveNotifications.
void GameEnergyLogic::CancelFullNotification() {
    // Cancel by the platform numbers recorded under the name, then drop those entries by name.
    Progress::Notifications& record = Progress::notifications();
    for (const Progress::Notification& n : record.notifications) {
        if (n.name == notificationName && CurrentServices().cancel) CurrentServices().cancel(n.id);
    }
    record.Remove(std::string_view(notificationName));
}

void GameEnergyLogic::Reschedule() {
    CancelFullNotification();
    const float missing = barrel_.maxVolume - barrel_.Volume();
    // With 5 units missing, 180 seconds each and 60 already passed, the tank is full in 5 x 180 -
    // 60 = 840 seconds.
    const double seconds =
        static_cast<double>(restoreTime) * missing - DateTime::Now().SecondsSince(lastAddedDate());
    // Full() is asked again because lastAddedDate() may have filled the tank after missing was
    // read.
    if (seconds > 0 && !Full()) {
        const Services& s = CurrentServices();
        const std::string text = Texts::Get(kNotificationTextKey);
        const int number = s.schedule ? s.schedule(kNotificationKind, kNotificationTitle, text, seconds) : -1;
        Progress::notifications().Add(number, notificationName);
    }
    SaveNotifications();
}

DateTime GameEnergyLogic::lastAddedDate() {
    // MinValue marks a moment not yet read; after the first call the saved text is not parsed
    // again.
    if (p_lastDate != DateTime::MinValue()) return p_lastDate;
    const DateTime now = DateTime::Now();
    std::string text = Progress::gameEnergy().lastAddedDate.value_or("");
    if (text.empty()) {
        // No refill moment yet: the clock starts now with a full tank.
        text = WriteFuelText(now);
        barrel_.Volume(barrel_.maxVolume);
        StoreEnergy();
    }
    p_lastDate = ReadFuelText(text, now);
    return p_lastDate;
}

// Sets the record and the cached moment together, so the getter never returns an older moment than
// the one saved here.
void GameEnergyLogic::lastAddedDate(const DateTime& moment) {
    Progress::GameEnergy record = Progress::gameEnergy();
    record.lastAddedDate = WriteFuelText(moment);
    Progress::gameEnergy(std::move(record));
    p_lastDate = moment;
}
