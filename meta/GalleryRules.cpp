/*
 * Works out the gallery's numbers from what the caller passes in: the clock, the random draw, the
 * cell's position and the levels record all come as arguments, and nothing is kept between calls.
 * The results can therefore be checked by hand.
 */
#include "meta/GalleryRules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Utilities.hpp"

namespace gallery_rules {

float StripX(int pack, int level, std::optional<float> activeCellX, float currentX) {
    if (level == kArenaLevel) {
        if (pack < 1 || pack > kPacks) return currentX;
        return kArenaX[static_cast<std::size_t>(pack - 1)];
    }
    const int g = Utilities::LevelNumberGlobal(level, pack);
    if (g <= kLastFirstScreenLevel) return kFirstScreenX;
    if (g > kLastCentredLevel) return kLastScreenX;
    if (!activeCellX) return currentX;
    // A cell at x 1570 stands 1000 past the centre offset, so the strip goes from 3220 to 2220.
    return kFirstScreenX - (*activeCellX - kCentreOffset);
}

int CollectedBoxes(const std::string& tickets) {
    if (tickets.empty()) return 0;
    // Separators plus one: "a|b" counts 2.
    return static_cast<int>(std::count(tickets.begin(), tickets.end(), '|')) + 1;
}

int OpenLevelsOfPack1(Progress::Levels& levels) {
    int n = 0;
    while (n < kMissionUnlockLevels && levels.Pack(1).Level(n + 1).isOpen) ++n;
    return n;
}

Progress::MissionType MissionKindFor(int r) {
    using Type = Progress::MissionType;
    if (r <= 19) return Type::Kills;
    if (r <= 39) return Type::FlipFront;
    if (r <= 59) return Type::FlipBack;
    if (r <= 79) return Type::Distance;
    return Type::Rubis;
}

Progress::MissionType Reroll(Progress::MissionType kept, const std::function<int()>& draw) {
    Progress::MissionType drawn = kept;
    for (int i = 0; i < kRerollDraws && drawn == kept; ++i) drawn = MissionKindFor(draw());
    return drawn;
}

int CooldownLeft(int minutes, const DateTime& openTime, const DateTime& utcNow) {
    const double passed = std::trunc(utcNow.SecondsSince(openTime));
    // Held at the int range before the cast, because converting a double that does not fit is
    // undefined. With 90.7 seconds passed, a 10-minute cooldown has 600 - 90 = 510 left.
    const long long whole = passed >= static_cast<double>(INT_MAX)   ? INT_MAX
                            : passed <= static_cast<double>(INT_MIN) ? INT_MIN
                                                                     : static_cast<long long>(passed);
    const long long left = static_cast<long long>(minutes) * 60 - whole;
    return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

std::string CountdownText(int seconds) {
    const int m = seconds / 60;
    const int s = seconds - 60 * m;
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

DailyOffer DailyLadder(int dayEnded, double elapsed) {
    DailyOffer offer;
    offer.dayEnded = dayEnded;
    if (elapsed >= kDaySeconds) {
        if (elapsed > kStreakSeconds) offer.dayEnded = 0;
        offer.offered = true;
    }
    // A zero streak is offered at once, even with less than a day passed. A stored 3 gives day 4
    // after 100000 seconds, day 1 after 180000, and day 4 not yet offered after 5000.
    if (offer.dayEnded == 0) offer.offered = true;
    offer.day = std::min(offer.dayEnded + 1, kLadderDays);
    return offer;
}

}  // namespace gallery_rules
