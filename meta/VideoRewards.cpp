/*
 * Decides when a reward video may be claimed again and pays out its reward. Both kinds keep a
 * claim count and the time of the last claim in the shop progress: Claim advances them, and Check
 * reads them and clears the count once the cooldown is over. TimerText writes the moment that
 * Check later parses, so the two must agree on the format.
 */
#include "meta/VideoRewards.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/Counters.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/TimerFormats.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/MetaRules.hpp"

namespace VideoRewards {

namespace {

int& Count(Kind kind) {
    Progress::Shop& shop = Progress::shop();
    return kind == Kind::Ruby ? shop.ClicTimerForRuby : shop.ClicTimerForFuel;
}

Progress::Text& Timer(Kind kind) {
    Progress::Shop& shop = Progress::shop();
    return kind == Kind::Ruby ? shop.timerForRuby : shop.timerForFuel;
}

}  // namespace

// Searches from the highest pack down and stops at the first whose level 1 is open: with packs 1
// to 3 open it gives 300. Pack 1 is not tested, so the result is at least 100.
int FreeRubies() {
    Progress::Levels& levels = Progress::levels();
    for (int pack = static_cast<int>(meta_rules::kFreeRubiesByPack.size()); pack > 1; --pack) {
        if (levels.Pack(pack).Level(1).isOpen)
            return meta_rules::kFreeRubiesByPack[static_cast<std::size_t>(pack - 1)];
    }
    return meta_rules::kFreeRubiesByPack.front();
}

int FreeFuel() {
    const std::vector<int> values = GameEnergyLogic::Values();
    const auto pack = static_cast<std::size_t>(meta_rules::kFreeFuelPack);
    // Fewer than two fuel packs in the settings gives 0 instead of reading past the end.
    return pack < values.size() ? values[pack] : 0;
}

int CooldownSeconds(Kind kind) {
    const PriceConfig::Currency& c = PriceConfig::instance().currency;
    return kind == Kind::Ruby ? c.timeForRuby : c.timeForFuel;
}

Status Check(Kind kind, const DateTime& nowLocal, TimerCache& cache) {
    int& count = Count(kind);
    if (count != meta_rules::kClaimsBeforeCooldown) return {};
    const Progress::Text& timer = Timer(kind);
    const std::string_view text = timer ? std::string_view(*timer) : std::string_view();
    // Callers may ask every frame, so the text is parsed again only after it has changed.
    if (text != cache.text) {
        cache.text.assign(text);
        cache.moment = text.empty() ? std::nullopt : ParseTimerText(text);
    }
    const std::optional<DateTime>& claimed = cache.moment;
    const double cooldown = CooldownSeconds(kind);
    // A missing or unreadable moment counts as a cooldown already over, so damaged progress cannot
    // lock the button.
    const double passed = claimed ? nowLocal.SecondsSince(*claimed) : cooldown + 1.0;
    // Strictly greater: with a cooldown of 600 seconds, 600 passed still cools down with 0 left.
    // At 590.4 passed, 9.6 remain and 9 is returned; at -300, the limit keeps it at 600.
    if (passed > cooldown) {
        count = 0;
        Progress::Save(Progress::SaveType::Shop);
        return {};
    }
    // A moment ahead of now (the clock went back) counts from now: the wait is never longer.
    const double left = std::min(cooldown, cooldown - passed);
    return {true, static_cast<int>(std::floor(left))};
}

void Claim(Kind kind, const DateTime& nowLocal) {
    // Must stay a named local: it lives to the end of the function and so spans both the save and
    // the fuel added after it.
    const engine::PlayerPrefs::Batch oneTransaction;
    AddSaturated(Count(kind), 1);
    // Written at every claim, though Check uses it only at the third, so the cooldown runs from
    // the latest video.
    Timer(kind) = TimerText(nowLocal);
    if (kind == Kind::Ruby) {
        // The ruby balance is part of the Shop progress, so it has to change before the save
        // below.
        AddSaturated(Progress::shop().currency, FreeRubies());
        Progress::Save(Progress::SaveType::Shop);
    } else {
        Progress::Save(Progress::SaveType::Shop);
        GameEnergyLogic::AddFuel(FreeFuel());
    }
}

std::string TimerText(const DateTime& localMoment) {
    return localMoment.Format(kInvariantGeneralPattern);
}

// 125 gives "02:05", 3725 gives "1:02:05", and a negative value gives "00:00". The largest int
// needs 13 characters with its terminator, so the buffer holds every result.
std::string Countdown(int seconds) {
    seconds = std::max(seconds, 0);
    char text[16];
    if (seconds >= 3600) {
        // The ruby cooldown runs for hours: an "mm:ss" alone would wrap every hour.
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}

}  // namespace VideoRewards
