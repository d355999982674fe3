#pragma once
// The rules of the level gallery, its special missions and the daily bonus in one place: the
// layout numbers the strip is positioned by, the mission draw and cooldown, and the daily ladder.
// Fuel costs, mission goals and rewards and the cooldown minutes are data (the economy settings and
// "EndlessLevInfo"), read from there and never kept here.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/DateTime.hpp"
#include "core/GameRules.hpp"
#include "core/Progress.hpp"

namespace gallery_rules {

/// Packs of the gallery and levels per pack; level 10 of a pack stands for its arena (the game's
/// rules).
inline constexpr int kPacks = game_rules::kPacks;
inline constexpr int kLevelsPerPack = game_rules::kLevelsPerPack;
inline constexpr int kArenaLevel = game_rules::kArenaLevel;

// --- the strip -----------------------------------------------------------------------------------
// The strip is anchored at the canvas's left edge; its anchored x is how far its left end lies
// left of the screen (in strip units, 1280 to the reference screen). The cells are anchored at the
// strip's left end.

/// The strip's anchored y, above the canvas's lower edge.
inline constexpr float kStripY = 300.0f;
/// The strip's x that shows its first screen (the first five levels and arena 1), and its last.
inline constexpr float kFirstScreenX = 3220.0f;
inline constexpr float kLastScreenX = -280.0f;
/// Where an active cell of the middle levels stands: its anchored x minus this is how far the strip
/// moves left from its first screen.
inline constexpr float kCentreOffset = 570.0f;
/// Global levels up to this show the first screen; from kLastCentredLevel + 1 on the last.
inline constexpr int kLastFirstScreenLevel = 5;
inline constexpr int kLastCentredLevel = 31;
/// The strip's x for each pack's arena (level 10).
inline constexpr std::array<float, kPacks> kArenaX = {3220.0f, 1760.0f, 900.0f, -280.0f};

/// The strip's x for the active pack and level. `activeCellX` is the anchored x of the cell of that
/// level (nothing when the gallery has none); `currentX` is kept for an arena of a pack outside
/// 1 to 4 and for a middle level without a cell.
float StripX(int pack, int level, std::optional<float> activeCellX, float currentX);

/// A press dragged further than this share of the screen width scrolls one pack.
inline constexpr float kSwipeShare = 0.2f;

/// The floating "-{cost}" label drops this much per frame; the race loads once it has dropped
/// kLabelDrop (100 frames after the tap).
inline constexpr float kLabelStep = 0.5f;
inline constexpr float kLabelDrop = 50.0f;

/// The number of ticket boxes collected in a level: the parts of its `tickets` text split at "|",
/// 0 for an empty text.
int CollectedBoxes(const std::string& tickets);

// --- special missions ----------------------------------------------------------------------------

/// Missions open once levels 1 to this of pack 1 are open.
inline constexpr int kMissionUnlockLevels = 7;
/// The locked mission button shows a progress picture from this many open levels on (its index is
/// the count minus this).
inline constexpr int kFirstProgressPicture = 2;
/// Open levels of pack 1 counted from level 1 up to the first closed one, at most
/// kMissionUnlockLevels.
int OpenLevelsOfPack1(Progress::Levels& levels);
/// The mission kind a draw R from 0 to 99 gives: 0-19 kills, 20-39 front flips, 40-59 back flips,
/// 60-79 distance, 80-99 rubies.
Progress::MissionType MissionKindFor(int r);
/// Draws of a reroll before the kind on offer is kept.
inline constexpr int kRerollDraws = 10;
/// A reroll of the kind `kept`: draws (each an R from `draw`) until one gives another kind, at most
/// kRerollDraws; when every draw gives `kept`, it stays.
Progress::MissionType Reroll(Progress::MissionType kept, const std::function<int()>& draw);
/// Game seconds a closed mission window keeps the quit gesture off.
inline constexpr float kMissionWindowLinger = 0.2f;
/// Seconds left of a mission cooldown of `minutes` begun at `openTime` (UTC), at `utcNow`; 0 or
/// less means none. The seconds passed are whole and held at the int range, so the minimum date
/// always gives a negative result.
int CooldownLeft(int minutes, const DateTime& openTime, const DateTime& utcNow);
/// The countdown's text: minutes, then ":0" before seconds below 10 or ":", then the seconds
/// (125 gives "2:05"; minutes are not split into hours).
std::string CountdownText(int seconds);

// --- the daily bonus -----------------------------------------------------------------------------

/// A reward is offered once this many seconds have passed since the last one...
inline constexpr double kDaySeconds = 86400.0;
/// ...and after more than this many the streak starts again at day 1.
inline constexpr double kStreakSeconds = 172799.0;
/// The days of the ladder; from day kLadderDays on, the last day's reward repeats.
inline constexpr int kLadderDays = 6;
/// The day that gives the drill gun, or kDrillRubies more to a player who has it.
inline constexpr int kDrillDay = 5;
inline constexpr int kDrillRubies = 1000;
/// The reminder's notification kind and how long after a reward it comes.
inline constexpr int kReminderKind = 1;
inline constexpr double kReminderSeconds = 86400.0;

/// What the daily window offers when it opens.
struct DailyOffer {
    /// A reward may be taken now.
    bool offered = false;
    /// The streak as the window counts it (0 after a break).
    int dayEnded = 0;
    /// The day on offer (1 to 6), also when nothing is offered.
    int day = 1;
};
/// The window's clock: `elapsed` is the whole seconds from the last reward to now (negative when
/// the last reward lies in the future), `dayEnded` the stored streak.
DailyOffer DailyLadder(int dayEnded, double elapsed);

}  // namespace gallery_rules
