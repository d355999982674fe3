#pragma once
// The free rubies and the free fuel given for a watched rewarded video, and the cooldown after
// every third claim of a kind. The reward-video buttons and the coins-and-fuel window share these
// rules and the shop record's counters (ClicTimerForRuby, ClicTimerForFuel) and timer texts
// (timerForRuby, timerForFuel).
//
// A timer text holds the local moment of the last claim in one invariant form ("M/d/yyyy h:mm:ss
// tt", read back month-first by the timer-format table); a text that does not read means no
// cooldown is running.

#include <optional>
#include <string>

#include "core/DateTime.hpp"

namespace VideoRewards {

enum class Kind { Ruby, Fuel };

/// What a kind's button shows now.
struct Status {
    /// The cooldown runs: the button is not to be used.
    bool coolingDown = false;
    /// Whole seconds of the cooldown left (while it runs).
    int secondsLeft = 0;
};

/// Rubies a free-ruby video gives: by the highest pack whose first level is open.
int FreeRubies();
/// Fuel a free-fuel video gives: the second fuel pack of the economy settings.
int FreeFuel();
/// The cooldown of a kind in seconds, from the economy settings.
int CooldownSeconds(Kind kind);

/// The moment a timer text was last read as, so a caller that checks every frame reads the text
/// only when it changes.
struct TimerCache {
    std::string text;
    std::optional<DateTime> moment;
};

/// The kind's state at `nowLocal`. The cooldown runs while the count is exactly 3 and fewer than
/// the cooldown's seconds have passed since the timer text's moment; once they have (or when the
/// text holds no moment) the count goes back to 0 and the record is saved.
Status Check(Kind kind, const DateTime& nowLocal, TimerCache& cache);
/// A watched video of a kind: its count goes up by one, its timer text is now, and the rubies or
/// the fuel are added; the shop and fuel records are saved in one transaction.
void Claim(Kind kind, const DateTime& nowLocal);

/// A timer text for a local moment, in the invariant form.
std::string TimerText(const DateTime& localMoment);
/// "mm:ss" of a number of seconds, "h:mm:ss" from an hour on.
std::string Countdown(int seconds);

}  // namespace VideoRewards
