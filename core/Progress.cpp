/*
 * Reads, advances and repairs the player's saved records, which belong to the one object behind
 * instance(). Packs and levels are looked up through Slot, which widens short arrays and creates a
 * record on first use, so even a read can change the data. Moving through the levels and counting
 * days do not call Save themselves; Save writes one record at a time. The Repair overloads each
 * take one record, bring its values into range, add a note per correction and return true when a
 * value was replaced; mere widening is noted but does not count as that.
 */
#include "core/Progress.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>

#include "core/Counters.hpp"
#include "core/DateTexts.hpp"
#include "core/GameRules.hpp"
#include "core/RetentionReport.hpp"
#include "core/TimerFormats.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

// Levels and packs are numbered from 1, so the counts are also the last numbers.
constexpr int kLastLevel = game_rules::kLevelsPerPack;
constexpr int kLastPack = game_rules::kPacks;
/// The level number that stands for a pack's arena.
constexpr Progress::byte kArenaLevel = game_rules::kArenaLevel;

/// Widens `slots` to `count` entries (new ones default), noting it. True when it widened.
template <class V>
bool Widen(V& slots, std::size_t count, const std::string& what, std::vector<std::string>* notes) {
    if (slots.size() >= count) return false;
    if (notes) {
        notes->push_back(what + " held " + std::to_string(slots.size()) + " entries; widened to " +
                         std::to_string(count));
    }
    slots.resize(count);
    return true;
}

/// Brings `value` into `lo` to `hi`, noting it. True when it changed.
bool Clamp(int& value, int lo, int hi, const std::string& what, std::vector<std::string>& notes) {
    const int kept = std::clamp(value, lo, hi);
    if (kept == value) return false;
    notes.push_back(what + " " + std::to_string(value) + " lies outside " + std::to_string(lo) + " to " +
                    std::to_string(hi) + "; taken as " + std::to_string(kept));
    value = kept;
    return true;
}

/// A count: 0 or more.
bool ClampCount(int& value, const std::string& what, std::vector<std::string>& notes) {
    return Clamp(value, 0, INT_MAX, what, notes);
}

/// Gives `value` its default `fallback` when it lies outside `lo` to `hi`, noting it. True when it
/// changed.
template <class N>
bool InRange(N& value, N lo, N hi, N fallback, const std::string& what, std::vector<std::string>& notes) {
    // Unlike in Clamp, a value outside does not move to the nearer end: 7 in a range of 0 to 5
    // with default 0 becomes 0, not 5.
    if (value >= lo && value <= hi) return false;
    // Bytes print as numbers, not as characters.
    notes.push_back(what + " " + std::to_string(+value) + " lies outside " + std::to_string(+lo) + " to " +
                    std::to_string(+hi) + "; it takes its default " + std::to_string(+fallback));
    value = fallback;
    return true;
}

/// Gives `value` its default `fallback` unless it is a finite number from `lo` to `hi` (NaN and the
/// infinities are not), noting it. True when it changed.
bool FiniteInRange(float& value, float lo, float hi, float fallback, const std::string& what,
                   std::vector<std::string>& notes) {
    // Every comparison with NaN is false, so NaN falls through to the default. Turned round into
    // `value < lo || value > hi`, the test would let NaN be kept.
    if (value >= lo && value <= hi) return false;
    notes.push_back(what + " " + xmlClassTemplate::detail::FormatFloat(value) + " is no number from " +
                    xmlClassTemplate::detail::FormatFloat(lo) + " to " +
                    xmlClassTemplate::detail::FormatFloat(hi) + "; it takes its default " +
                    xmlClassTemplate::detail::FormatFloat(fallback));
    value = fallback;
    return true;
}

/// Gives a timer text its default `fallback` unless it is null, empty, `fallback` itself or a
/// moment the timer-format table reads, noting it. True when it changed.
bool TimerText(Progress::Text& text, const Progress::Text& fallback, const std::string& what,
               std::vector<std::string>& notes) {
    // The null test comes first because later ones dereference the text. Comparing with `fallback`
    // before parsing keeps a default without a note even if the parser could not read it.
    if (!text || text->empty() || text == fallback || ParseTimerText(*text)) return false;
    notes.push_back(what + " \"" + *text + "\" holds no moment; it takes its default " +
                    (fallback ? "\"" + *fallback + "\"" : std::string("(none)")));
    text = fallback;
    return true;
}

bool WidenLevels(Progress::PackInfo& pack, const std::string& prefix, std::vector<std::string>& notes) {
    return Widen(pack._level, Progress::PackInfo::kLevelSlots, prefix + "_level", &notes);
}

/// A throw-away record, fresh on every call, for a number that lies outside its array.
template <class R>
R& Scratch() {
    // There is one such object per record type. Whatever is written to it is lost at the next
    // call, which also resets it for a caller still holding the earlier reference.
    static R record;
    record = R{};
    return record;
}

/// Slot `index` of an array of records indexed by number, made on first use. Stored data may hold a
/// shorter array than the usual `usualSlots`: it is widened first.
template <class R>
R& Slot(std::vector<std::optional<R>>& slots, int index, int usualSlots, const char* what) {
    const int size = static_cast<int>(slots.size());
    // The bound is the larger of the real and the usual size. With 2 stored entries and 4 usual
    // ones, 3 is accepted and 4 refused; with 6 stored entries, 5 is accepted too.
    if (index < 0 || index >= std::max(size, usualSlots)) {
        engine::Debug::LogWarning(std::string(what) + " " + std::to_string(index) +
                                  " lies outside the saved records; using a throw-away record");
        return Scratch<R>();
    }
    // An accepted index past the end is always below `usualSlots`, so this resize covers it. It
    // may move the records, which ends references that earlier calls returned.
    if (index >= size) slots.resize(static_cast<std::size_t>(usualSlots));
    std::optional<R>& slot = slots[static_cast<std::size_t>(index)];
    if (!slot) slot.emplace();
    return *slot;
}

}  // namespace

// ---- Retention --------------------------------------------------------------------------------

void Progress::Retention::SetToday() {
    day = WriteDayText(DateTime::Now());
}

std::optional<DateTime> Progress::Retention::getDate() const {
    if (!day) return std::nullopt;
    return ReadDayText(*day);
}

bool Progress::Retention::isToday() const {
    const auto date = getDate();
    // One reading of the clock serves all three comparisons, so midnight cannot fall between them.
    // An entry without a readable date never counts as today.
    const DateTime now = DateTime::Now();
    return date && date->Year() == now.Year() && date->Month() == now.Month() && date->Day() == now.Day();
}

// ---- PackInfo ---------------------------------------------------------------------------------

Progress::PackInfo::LevelInfo& Progress::PackInfo::Level(int i) {
    return Slot(_level, i, kLevelSlots, "Level");
}

// The number comes from the shared levels record, not from this pack: called on a pack other than
// the active one, it gives that pack's record for the active level number.
Progress::PackInfo::LevelInfo& Progress::PackInfo::Level() {
    return Level(Progress::levels().active_level);
}

// ---- Shop -------------------------------------------------------------------------------------

Progress::Shop::CarInfo& Progress::Shop::Car() {
    if (Cars.empty()) {
        engine::Debug::LogWarning("The shop record has no cars; using a throw-away car");
        return Scratch<CarInfo>();
    }
    if (activeCar < 0 || activeCar >= static_cast<int>(Cars.size())) {
        engine::Debug::LogWarning("activeCar " + std::to_string(activeCar) + " lies outside the " +
                                  std::to_string(Cars.size()) + " cars; using car 0");
        return Cars.front();
    }
    return Cars[static_cast<std::size_t>(activeCar)];
}

std::string Progress::Shop::GetTimeToBuy(int maxMins, int index) const {
    const DateTime* const starts[kGadgets] = {&Gadget1Time, &Gadget2Time, &Gadget3Time, &Gadget4Time,
                                              &Gadget5Time};
    // `index` counts from 0, so 0 means Gadget1Time; an index outside the array takes
    // DateTime::MinValue as its start.
    const DateTime start =
        index >= 0 && index < static_cast<int>(kGadgets) ? *starts[index] : DateTime::MinValue();
    return TimeToBuyText(start, maxMins, DateTime::UtcNow());
}

bool Progress::Shop::UpdateProgress(std::vector<std::string>* notes) {
    // Cars added here are new car records, as a fresh record's three are (id 0: the race and the
    // garage set a car's id when they use it).
    bool widened = Widen(Cars, kCars, "Cars", notes);
    // Runs after the list was widened, so cars added just now are checked as well.
    for (std::size_t i = 0; i < Cars.size(); ++i) {
        CarInfo& car = Cars[i];
        // Read on every access to the record: a full car names nothing, so nothing is allocated.
        if (car.boughtGadgets.size() >= kGadgets && car.premiumBougth.size() >= kPremiumItems &&
            car.premiumEquipped.size() >= kPremiumItems)
            continue;
        const std::string prefix = "Cars[" + std::to_string(i) + "].";
        widened |= Widen(car.boughtGadgets, kGadgets, prefix + "boughtGadgets", notes);
        widened |= Widen(car.premiumBougth, kPremiumItems, prefix + "premiumBougth", notes);
        widened |= Widen(car.premiumEquipped, kPremiumItems, prefix + "premiumEquipped", notes);
    }
    return widened;
}

// ---- Levels -----------------------------------------------------------------------------------

Progress::PackInfo& Progress::Levels::Pack(int p) {
    return Slot(_pack, p, kPackSlots, "Pack");
}

Progress::PackInfo& Progress::Levels::Pack() {
    return Pack(active_pack);
}

// Does its work once per calendar day and reports two numbers: the days since the first entry,
// with that day as 1, and the number of entries. With entries on the 1st, 2nd and 5th of a month,
// the last call reports 5 and 3.
void Progress::Levels::SendRetention() {
    if (std::any_of(retention.begin(), retention.end(), [](const Retention& r) { return r.isToday(); }))
        return;
    Retention today;
    today.SetToday();
    // Added before front() is read below, so on the very first day the list is not empty and the
    // day comes out as 1.
    retention.push_back(today);

    int day = 1;
    // Both sides are cut to midnight, so the division counts calendar days, not spans of 24 hours:
    // from the 1st at 23:00 to the 3rd at 01:00 is 2, plus 1 makes 3. An unreadable first entry
    // leaves `day` at 1.
    if (const auto first = retention.front().getDate()) {
        day =
            static_cast<int>((DateTime::Today().Ticks() - first->Date().Ticks()) / DateTime::TicksPerDay) + 1;
    } else {
        engine::Debug::LogWarning("The first retention day '" + retention.front().day.value_or("") +
                                  "' is no date; counting from today");
    }
    if (RetentionReport::logRetention) RetentionReport::logRetention(day);
    if (RetentionReport::logRollingRetention) {
        RetentionReport::logRollingRetention(static_cast<int>(retention.size()));
    }
}

// ---- Notifications ----------------------------------------------------------------------------

void Progress::Notifications::Add(int id, std::string name) {
    // Ids and names are not checked for duplicates. After adding 3 and 7 under one name,
    // GetNotificationId gives 3, the first, while removing by that name drops both.
    Notification n;
    n.name = std::move(name);
    n.id = id;
    notifications.push_back(std::move(n));
}

void Progress::Notifications::Remove(int id) {
    std::erase_if(notifications, [id](const Notification& n) { return n.id == id; });
}

void Progress::Notifications::Remove(std::string_view name) {
    std::erase_if(notifications, [name](const Notification& n) { return n.name == name; });
}

int Progress::Notifications::GetNotificationId(std::string_view name) const {
    const auto it = std::find_if(notifications.begin(), notifications.end(),
                                 [name](const Notification& n) { return n.name == name; });
    return it == notifications.end() ? -1 : it->id;
}

// ---- Achievements -----------------------------------------------------------------------------

int Progress::Achievements::getTotalDaysInGame() {
    // Although a getter, this adds today when missing, so the result is at least 1. Days are
    // compared as text: WriteDayText has to give one fixed text per day, or a day would count
    // twice.
    const std::string today = WriteDayText(DateTime::Now());
    if (std::find(daysInGame.begin(), daysInGame.end(), today) == daysInGame.end())
        daysInGame.push_back(today);
    return static_cast<int>(daysInGame.size());
}

int Progress::Achievements::collectedBoxes() const {
    Levels& levels = Progress::levels();
    int boxes = 0;
    for (int p = 1; p <= kLastPack; ++p) {
        PackInfo& pack = levels.Pack(p);
        for (int i = 1; i <= kLastLevel; ++i) {
            // Boxes are parts separated by '|', so their number is the bars plus one: "a|b|c" has
            // 2 bars and counts 3. An empty text has to be left out, since it would count as 1.
            const Text& tickets = pack.Level(i).tickets;
            if (tickets && !tickets->empty())
                boxes += static_cast<int>(std::ranges::count(*tickets, '|')) + 1;
        }
    }
    return boxes;
}

// Counts the first car alone: its bought gadgets plus its five upgrade levels. Two gadgets and
// levels 1, 0, 3, 0 and 2 give 8.
int Progress::Achievements::purchasedUpgrades() const {
    const Shop& shop = Progress::shop();
    if (shop.Cars.empty()) return 0;
    const Shop::CarInfo& car = shop.Cars.front();
    int total = static_cast<int>(std::ranges::count(car.boughtGadgets, true));
    for (const int level :
         {car.healthActLev, car.turboActLev, car.wheelsActLev, car.engineActLev, car.weaponActLev})
        AddSaturated(total, level);
    return total;
}

// ---- Progress ---------------------------------------------------------------------------------

Progress::Shop& Progress::shop() {
    Progress& holder = instance();
    // Stored data may hold shorter arrays than the code indexes. They are widened on access and
    // saved at that moment; when nothing was short, this causes no write.
    if (holder.p_shop.UpdateProgress()) Save();
    return holder.p_shop;
}

// Writes the one chosen record; changes in the others stay unsaved. The strings tell SaveField
// which field to write, so they have to match the field names. Each case returns, so the warning
// is reached just for a number outside the enumeration.
void Progress::Save(SaveType kind) {
    Progress& holder = instance();
    switch (kind) {
        case SaveType::Shop:
            holder.SaveField("p_shop");
            return;
        case SaveType::Levels:
            holder.SaveField("p_levels");
            return;
        case SaveType::Settings:
            holder.SaveField("p_settings");
            return;
        case SaveType::Review:
            holder.SaveField("p_review");
            return;
    }
    engine::Debug::LogWarning("Unknown record kind " + std::to_string(static_cast<int>(kind)));
}

// Clears the whole preference store, not just these records. The records in memory are cleared as
// well, or the old progress would still be read and could be saved again.
void Progress::Reset() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    instance().ClearAllFields();
}

// Opens the level after the active one without moving there. It works from the current position,
// so called after SetNextLevel it would open the level after the new one. From the last level of
// pack 1 it opens pack 2 and its level 1.
void Progress::OpenNextLevel() {
    Levels& l = levels();
    if (l.active_level < kLastLevel) {
        l.Pack(l.active_pack).Level(l.active_level + 1).isOpen = true;
        return;
    }
    if (l.active_pack > kLastPack - 1) {
        engine::Debug::LogWarning("The last level is won!!! ///Todo goto level gallery! Maybe...");
        return;
    }
    PackInfo& next = l.Pack(l.active_pack + 1);
    next.isOpen = true;
    next.Level(1).isOpen = true;
}

// Moves the active position one level on, or from a pack's last level to level 1 of the next pack,
// and raises the furthest position when that is passed. `endlessLevel` holds the position inside a
// pack; at the last level it is not consulted.
void Progress::SetNextLevel() {
    Levels& l = levels();
    const bool endless = shop().endlessLevel;
    if (l.active_level < kLastLevel) {
        if (endless) return;
        ++l.active_level;
        // Positions compare by pack first, then by level. With the furthest at pack 2 level 5,
        // pack 2 level 6 is beyond and pack 1 level 9 is not, so replaying early levels leaves the
        // furthest position alone.
        const bool beyond = l.active_pack > l.Max_Active_Pack ||
                            (l.active_pack == l.Max_Active_Pack && l.active_level > l.Max_Active_Level);
        if (beyond) {
            l.Max_Active_Pack = l.active_pack;
            l.Max_Active_Level = l.active_level;
        }
        return;
    }
    if (l.active_pack > kLastPack - 1) {
        l.Win_36_Lvl = true;
        engine::Debug::LogWarning("!The last level is won!!! ///Todo goto level gallery! Maybe...");
        return;
    }
    ++l.active_pack;
    l.active_level = 1;
    if (l.active_pack > l.Max_Active_Pack) {
        l.Max_Active_Pack = l.active_pack;
        l.Max_Active_Level = 1;
    }
}

void Progress::SetActiveLevel(byte level) {
    levels().active_level = level;
}

bool Progress::Repair(Shop& shop, std::vector<std::string>& notes) {
    // Comes first, so the index checks below can count on at least kCars cars. Its result does not
    // count as a replaced value.
    shop.UpdateProgress(&notes);
    const Shop fresh;
    constexpr int kLastCar = static_cast<int>(Shop::kCars) - 1;
    // Collected with `|=`, which runs every check; `||` would stop at the first correction and
    // leave later fields as they were.
    bool replaced = false;
    for (std::size_t i = 0; i < shop.Cars.size(); ++i) {
        Shop::CarInfo& car = shop.Cars[i];
        const std::string prefix = "Cars[" + std::to_string(i) + "].";
        replaced |= InRange(car.id, 0, kLastCar, 0, prefix + "id", notes);
        const std::pair<int*, const char*> levels[] = {{&car.healthActLev, "healthActLev"},
                                                       {&car.turboActLev, "turboActLev"},
                                                       {&car.wheelsActLev, "wheelsActLev"},
                                                       {&car.engineActLev, "engineActLev"},
                                                       {&car.weaponActLev, "weaponActLev"}};
        for (const auto& [level, name] : levels)
            replaced |= Clamp(*level, 0, kMaxUpgradeLevel, prefix + name, notes);
    }
    const std::pair<int*, const char*> counts[] = {{&shop.currency, "currency"},
                                                   {&shop.tickets, "tickets"},
                                                   {&shop.turboBoost, "turboBoost"},
                                                   {&shop.healthBost, "healthBost"},
                                                   {&shop.restoreBoost, "restoreBoost"},
                                                   {&shop.ClicTimerForRuby, "ClicTimerForRuby"},
                                                   {&shop.ClicTimerForFuel, "ClicTimerForFuel"}};
    for (const auto& [count, name] : counts) replaced |= ClampCount(*count, name, notes);
    // Indexes into the cars and the premium items.
    replaced |= InRange(shop.activeCar, 0, kLastCar, fresh.activeCar, "activeCar", notes);
    replaced |= InRange(shop.carForGarage, 0, kLastCar, fresh.carForGarage, "carForGarage", notes);
    replaced |= InRange(shop.NowSelectCarNeedForMe, 0, static_cast<int>(Shop::kPremiumItems) - 1,
                        fresh.NowSelectCarNeedForMe, "NowSelectCarNeedForMe", notes);
    // A mission's target and reward: a count, or -1 for none.
    replaced |= InRange(shop.MissionNumToAnd, -1, INT_MAX, fresh.MissionNumToAnd, "MissionNumToAnd", notes);
    replaced |= InRange(shop.MissionReward, -1, INT_MAX, fresh.MissionReward, "MissionReward", notes);
    replaced |= TimerText(shop.timerForRuby, fresh.timerForRuby, "timerForRuby", notes);
    replaced |= TimerText(shop.timerForFuel, fresh.timerForFuel, "timerForFuel", notes);
    replaced |= TimerText(shop.timerForFortune, fresh.timerForFortune, "timerForFortune", notes);
    return replaced;
}

bool Progress::Repair(Levels& levels, std::vector<std::string>& notes) {
    Widen(levels._pack, Levels::kPackSlots, "_pack", &notes);
    for (std::size_t p = 0; p < levels._pack.size(); ++p) {
        // Slots without a pack stay empty here; Slot makes the record when it is first asked for.
        if (levels._pack[p]) WidenLevels(*levels._pack[p], "_pack[" + std::to_string(p) + "].", notes);
    }
    const Levels fresh;
    constexpr byte kFirst = 1;
    constexpr byte kPacks = kLastPack;
    bool replaced = false;
    for (const auto& [count, name] : {std::pair<int*, const char*>{&levels.tickets, "tickets"},
                                      {&levels.dayEnded, "dayEnded"},
                                      {&levels.DAILYBONUS, "DAILYBONUS"}})
        replaced |= ClampCount(*count, name, notes);
    // The position raced and chosen: a pack and a level of it, or its arena.
    replaced |= InRange(levels.active_pack, kFirst, kPacks, fresh.active_pack, "active_pack", notes);
    // Goes up to the arena's number, since an arena is raced as a level of its pack; the furthest
    // level below ends at kLastLevel.
    replaced |= InRange(levels.active_level, kFirst, kArenaLevel, fresh.active_level, "active_level", notes);
    replaced |= InRange(levels.arena_pack, kFirst, kPacks, fresh.arena_pack, "arena_pack", notes);
    // The furthest position reached is the player's: one beyond the last level is the last level.
    int maxPack = levels.Max_Active_Pack;
    // Clamp works on int while these fields are bytes, hence the copies. After clamping, the casts
    // back lose nothing; a stored 0 becomes 1.
    int maxLevel = levels.Max_Active_Level;
    replaced |= Clamp(maxPack, kFirst, kPacks, "Max_Active_Pack", notes);
    replaced |= Clamp(maxLevel, kFirst, kLastLevel, "Max_Active_Level", notes);
    levels.Max_Active_Pack = static_cast<byte>(maxPack);
    levels.Max_Active_Level = static_cast<byte>(maxLevel);
    float* const best[] = {&levels.BestScoreArena1, &levels.BestScoreArena2, &levels.BestScoreArena3,
                           &levels.BestScoreArena4};
    for (std::size_t i = 0; i < std::size(best); ++i) {
        // A score may be negative; one outside the range, or NaN, becomes 0 rather than the nearer
        // limit.
        replaced |= FiniteInRange(*best[i], -kMaxArenaScore, kMaxArenaScore, 0.0f,
                                  "BestScoreArena" + std::to_string(i + 1), notes);
    }
    return replaced;
}

bool Progress::Repair(Settings& settings, std::vector<std::string>& notes) {
    // 0 until the age question is answered, then the age given.
    return InRange(settings.yourAge, 0, kMaxAge, Settings{}.yourAge, "yourAge", notes);
}

bool Progress::Repair(PackInfo& pack, std::vector<std::string>& notes) {
    WidenLevels(pack, "", notes);
    // Widening replaces nothing the player had, so it is not reported as a change.
    return false;
}

bool Progress::Repair(GameEnergy& energy, std::vector<std::string>& notes) {
    return Clamp(energy.energy, 0, kMaxFuel, "energy", notes);
}

bool Progress::Repair(Achievements& a, std::vector<std::string>& notes) {
    Widen(a.bossesDestroyed, Achievements::kBosses, "bossesDestroyed", &notes);
    bool replaced = false;
    // Goes over the real size, so stored entries beyond kBosses are checked too.
    for (std::size_t i = 0; i < a.bossesDestroyed.size(); ++i)
        replaced |= ClampCount(a.bossesDestroyed[i], "bossesDestroyed[" + std::to_string(i) + "]", notes);
    const std::pair<int*, const char*> counts[] = {{&a.obstaclesDestroyed, "obstaclesDestroyed"},
                                                   {&a.enemiesDestroyed, "enemiesDestroyed"},
                                                   {&a.earnedRubies, "earnedRubies"},
                                                   {&a.usedBoosters, "usedBoosters"},
                                                   {&a.flipsDone, "flipsDone"},
                                                   {&a.fuelSpend, "fuelSpend"},
                                                   {&a.levelStarts, "levelStarts"},
                                                   {&a.rubiesHighscore, "rubiesHighscore"}};
    for (const auto& [count, name] : counts) replaced |= ClampCount(*count, name, notes);
    return replaced;
}

// Pairs each record's key with its XML text. The text is made from the records in memory, so
// changes not yet saved are included.
std::vector<std::pair<std::string, std::string>> Progress::RecordTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    StoredFields(instance(), [&texts](const char* name, const auto& record) {
        using R = std::remove_cvref_t<decltype(record)>;
        texts.emplace_back(Key<R>(name), xmlClassTemplate::XML::Serialize(record));
    });
    return texts;
}
