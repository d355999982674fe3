#pragma once
// Figures of a long headless run, for the driver's --figures: the resident memory at marks (after
// each pack), and per window of game time (ten minutes) what an engine frame cost the main thread
// (CPU time of the thread, heap allocations and bytes, objects alive), the frames of races apart.
// A run of several careers counts each as a round with windows of its own, so that the same ten
// minutes of play can be set side by side in the first round and the last. Off until Enable();
// then the player's frames feed it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace racedriver::meter {

/// Counts from now, in windows of `windowSeconds` game seconds. `allocations` reads the number of
/// heap allocations and bytes so far (null when the binary does not count them).
struct AllocationCount {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};
void Enable(double windowSeconds, AllocationCount (*allocations)());
bool Enabled();

/// Around each engine frame; `race` when the frame ran in a race, `objects` the engine's objects
/// alive after it.
void BeginFrame();
void EndFrame(bool race, std::size_t objects);

/// The resident memory now and at its peak so far (from /proc/self/status) and the heap in use,
/// kept with `label` and the round (a career of several played in one process) set last.
void Mark(const std::string& label);
void SetRound(int round);
/// Draws every `frames`-th frame on the headless screen (0: only those a screenshot is wanted of),
/// so the sprites and glyphs rasterised for drawing count in the memory and the frames' work.
void DrawEvery(int frames);
/// Under callgrind (started with --instr-atstart=no --collect-atstart=no): the ten-minute windows
/// of each round, by their index in it (0 for its first ten minutes), whose engine frames it counts,
/// each dumped as a profile of its own ("round 2 from minute 80"). Elsewhere nothing.
void CountInstructions(std::vector<int> windows);

/// Game seconds counted so far.
double Seconds();
/// The windows and marks as a table.
std::string Report();

/// Resident memory of this process now and its peak, in KiB.
struct Resident {
    std::uint64_t nowKiB = 0;
    std::uint64_t peakKiB = 0;
    /// What of it is not mapped from files (the heap, the stacks, the pixels made at run time).
    std::uint64_t anonKiB = 0;
};
Resident ResidentNow();

}  // namespace racedriver::meter

namespace racedriver {
/// The racedriver executable's count of heap allocations so far (CountAllocations.cpp), and
/// whether it counts them (not under the sanitizers, which keep their own operator new).
meter::AllocationCount Allocations();
bool CountsAllocations();
}  // namespace racedriver
