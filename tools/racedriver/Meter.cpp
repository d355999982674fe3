// Figures of a long headless run (see Meter.hpp).

#include "tools/racedriver/Meter.hpp"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BM_CALLGRIND 1
#else
// Without the Valgrind header the file still builds; the profiling blocks drop out and the tables
// are made the same way.
#define BM_CALLGRIND 0
#endif

#include "engine/Engine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Sprites.hpp"
#include "tools/racedriver/GamePlay.hpp"

namespace racedriver::meter {
namespace {

// Holds sums over the window's frames, divided only when reported. The race fields are a subset of
// the totals beside them, not a separate share.
struct Window {
    int round = 0;
    /// Game minutes into its round at which the window starts.
    double start = 0.0;
    std::int64_t frames = 0;
    std::int64_t raceFrames = 0;
    std::int64_t cpuNs = 0;
    std::int64_t raceCpuNs = 0;
    std::uint64_t allocations = 0;
    std::uint64_t raceAllocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t objects = 0;
};

// A snapshot taken by Mark, which fills it by position, so the order of the fields matters there.
// Sizes stay in KiB until Report prints them as MiB.
struct MarkRow {
    std::string label;
    int round = 0;
    double minutes = 0.0;
    std::uint64_t residentKiB = 0;
    std::uint64_t peakKiB = 0;
    std::uint64_t anonKiB = 0;
    std::uint64_t heapKiB = 0;
    std::uint64_t heapPeakKiB = 0;
    std::uint64_t heapHeldKiB = 0;
    std::uint64_t atlasKiB = 0;
};

struct State {
    bool on = false;
    int round = 1;
    /// Index of the current window in its round, and whether callgrind counts it.
    int windowInRound = -1;
    // True only between the start of instrumentation in BeginFrame and StopCounting, so a window
    // exists whenever it is set.
    bool counting = false;
    std::vector<int> counted;
    int drawEvery = 0;
    std::int64_t windowFrames = 0;
    AllocationCount (*allocations)() = nullptr;
    std::int64_t frames = 0;
    std::int64_t roundFrames = 0;
    std::int64_t startNs = 0;
    AllocationCount start;
    std::vector<Window> windows;
    std::vector<MarkRow> marks;
    /// The most heap in use seen since the last mark (looked at once a second of game time).
    std::uint64_t heapPeakKiB = 0;
};

State& S() {
    // One state for the whole process, made on first use and read and written without a lock.
    static State state;
    return state;
}

std::int64_t ThreadNs() {
    timespec t{};
    // Reads the CPU time of the calling thread, so time spent asleep or in other threads is left
    // out, and BeginFrame and EndFrame must run on the same thread for their difference to mean
    // anything.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

AllocationCount Allocations() {
    // With no counter given, both readings are zero and the allocation columns come out as 0.
    return S().allocations ? S().allocations() : AllocationCount{};
}

std::uint64_t HeapInUseKiB() {
    const struct mallinfo2 heap = ::mallinfo2();
    // Blocks that malloc maps on their own are not part of uordblks, so hblkhd is added to include
    // large allocations.
    return (heap.uordblks + heap.hblkhd) / 1024;
}

/// What malloc holds from the system, in use or free.
std::uint64_t HeapHeldKiB() {
    const struct mallinfo2 heap = ::mallinfo2();
    return (heap.arena + heap.hblkhd) / 1024;
}

double PerFrame(double total, std::int64_t frames) {
    // A window without race frames divides by zero here, so it reports 0.0.
    return frames > 0 ? total / static_cast<double>(frames) : 0.0;
}

double CpuUs(const Window& w) {
    return PerFrame(static_cast<double>(w.cpuNs) / 1000.0, w.frames);
}
double RaceCpuUs(const Window& w) {
    return PerFrame(static_cast<double>(w.raceCpuNs) / 1000.0, w.raceFrames);
}
double Allocs(const Window& w) {
    return PerFrame(static_cast<double>(w.allocations), w.frames);
}
double Objects(const Window& w) {
    return PerFrame(static_cast<double>(w.objects), w.frames);
}

/// "+3.1 %": how much `later` is above `first`.
std::string Change(double first, double later) {
    char text[32];
    // A percentage over zero has no meaning: zero to zero counts as no change, zero to more gives
    // n/a. Otherwise 40 to 42 gives +5.0 %.
    if (first <= 0.0) return later <= 0.0 ? "+0.0 %" : "n/a";
    std::snprintf(text, sizeof text, "%+.1f %%", (later / first - 1.0) * 100.0);
    return text;
}

}  // namespace

void Enable(double windowSeconds, AllocationCount (*allocations)()) {
    State& s = S();
    s.on = true;
    // Adding 0.5 before the cast rounds to the nearest frame; a quotient a hair under 36000 would
    // otherwise be cut to 35999.
    s.windowFrames = static_cast<std::int64_t>(windowSeconds / kFrame + 0.5);
    s.allocations = allocations;
    // A window per ten minutes of a long run, and a mark per pack: neither list grows mid-run.
    s.windows.reserve(256);
    s.marks.reserve(256);
}

bool Enabled() {
    return S().on;
}

/// Ends the window callgrind counts, with a profile of its own named after it.
void StopCounting() {
    State& s = S();
    // Callers need not know whether a profile is open: BeginFrame, SetRound and Report call this
    // at each point where a window may end, and a second call does nothing.
    if (!s.counting) return;
    s.counting = false;
#if BM_CALLGRIND
    const Window& w = s.windows.back();
    char name[64];
    std::snprintf(name, sizeof name, "round %d from minute %.0f", w.round, w.start);
    CALLGRIND_STOP_INSTRUMENTATION;
    // The dump also resets callgrind's counters, so the next counted window starts from zero.
    CALLGRIND_DUMP_STATS_AT(name);
#endif
}

void BeginFrame() {
    State& s = S();
    if (!s.on) return;
    // At 3, frames 0, 3 and 6 turn draw-on-demand off and those between turn it on. At 0 the
    // display's setting is left alone.
    if (s.drawEvery > 0) {
        if (engine::Display* display = engine::Display::Current())
            display->SetDrawOnDemand(s.frames % s.drawEvery != 0);
    }
    // A window closes when full or when the round has changed, so the last one of a round may be
    // short. StopCounting has to run before the push, as it names the profile after the last
    // window in the list.
    if (s.windows.empty() || s.windows.back().frames >= s.windowFrames || s.windows.back().round != s.round) {
        StopCounting();
        Window fresh;
        fresh.round = s.round;
        // Counted from the round's own frames, so equal positions in two rounds give exactly equal
        // starts, which Report relies on to pair them.
        fresh.start = static_cast<double>(s.roundFrames) * kFrame / 60.0;
        s.windows.push_back(fresh);
        ++s.windowInRound;
#if BM_CALLGRIND
        if (RUNNING_ON_VALGRIND &&
            std::find(s.counted.begin(), s.counted.end(), s.windowInRound) != s.counted.end()) {
            s.counting = true;
            CALLGRIND_START_INSTRUMENTATION;
        }
#endif
    }
#if BM_CALLGRIND
    // Only the engine's frames count, not the driver's look-ups between them.
    if (s.counting) CALLGRIND_TOGGLE_COLLECT;
#endif
    s.start = Allocations();
    // The clock is read last here and first in EndFrame, which keeps the meter's own bookkeeping
    // out of the frame's time.
    s.startNs = ThreadNs();
}

void EndFrame(bool race, std::size_t objects) {
    State& s = S();
    if (!s.on) return;
    const std::int64_t ns = ThreadNs() - s.startNs;
    const AllocationCount now = Allocations();
#if BM_CALLGRIND
    // Pairs with the toggle in BeginFrame. Since this flips a state, a window must not be stopped
    // between the two calls: SetRound and Report belong between frames.
    if (s.counting) CALLGRIND_TOGGLE_COLLECT;
#endif
    Window& w = s.windows.back();
    const std::uint64_t count = now.count - s.start.count;
    ++w.frames;
    w.cpuNs += ns;
    w.allocations += count;
    w.bytes += now.bytes - s.start.bytes;
    w.objects += objects;
    if (race) {
        ++w.raceFrames;
        w.raceCpuNs += ns;
        w.raceAllocations += count;
    }
    ++s.frames;
    ++s.roundFrames;
    if (s.frames % 60 == 0) s.heapPeakKiB = std::max(s.heapPeakKiB, HeapInUseKiB());
}

double Seconds() {
    return static_cast<double>(S().frames) * kFrame;
}

Resident ResidentNow() {
    Resident r;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return r;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kib = 0;
        // At most one of the three patterns fits a line. A figure that is not found, or a file
        // that does not open, leaves its field at 0.
        if (std::sscanf(line, "VmRSS: %llu kB", &kib) == 1) r.nowKiB = kib;
        if (std::sscanf(line, "VmHWM: %llu kB", &kib) == 1) r.peakKiB = kib;
        if (std::sscanf(line, "RssAnon: %llu kB", &kib) == 1) r.anonKiB = kib;
    }
    std::fclose(f);
    return r;
}

void SetRound(int round) {
    State& s = S();
    StopCounting();
    s.round = round;
    s.roundFrames = 0;
    // The next BeginFrame raises this to 0, the index of the round's first window. The total frame
    // count is not reset, so Seconds runs on across rounds.
    s.windowInRound = -1;
}

void DrawEvery(int frames) {
    S().drawEvery = frames;
}

void CountInstructions(std::vector<int> windows) {
    S().counted = std::move(windows);
}

void Mark(const std::string& label) {
    State& s = S();
    if (!s.on) return;
    const Resident r = ResidentNow();
    const std::uint64_t heap = HeapInUseKiB();
    // The heap is sampled only now and then, so the current reading is included in the peak, which
    // can then never print below the heap in use.
    s.marks.push_back({label, s.round, static_cast<double>(s.roundFrames) * kFrame / 60.0, r.nowKiB,
                       r.peakKiB, r.anonKiB, heap, std::max(s.heapPeakKiB, heap), HeapHeldKiB(),
                       engine::Engine::Exists() ? engine::SpriteLibrary::Get().AtlasBytes() / 1024 : 0});
    s.heapPeakKiB = 0;
}

std::string Report() {
    // Closes the profile of a window that is still open when the run ends.
    StopCounting();
    const State& s = S();
    std::string out;
    char line[320];
    const auto mib = [](std::uint64_t kib) { return static_cast<double>(kib) / 1024.0; };
    out +=
        "figures: memory  round  at              game min  resident MiB  peak MiB  anonymous MiB  heap in "
        "use MiB  "
        "most since last  held  sprite atlas\n";
    for (const MarkRow& m : s.marks) {
        std::snprintf(line, sizeof line,
                      "figures: memory  %5d  %-14s %9.1f %13.1f %9.1f %14.1f %16.1f %16.1f %5.1f %13.1f\n",
                      m.round, m.label.c_str(), m.minutes, mib(m.residentKiB), mib(m.peakKiB), mib(m.anonKiB),
                      mib(m.heapKiB), mib(m.heapPeakKiB), mib(m.heapHeldKiB), mib(m.atlasKiB));
        out += line;
    }
    out +=
        "figures: frames  round  game min      frames  in races  CPU us/frame  in races  allocs/frame  in "
        "races  "
        "bytes/frame  objects\n";
    for (const Window& w : s.windows) {
        // Uses the frames really run, so at 60 frames a second a window from minute 20 with 18000
        // frames prints as 20-25.
        const double end = w.start + static_cast<double>(w.frames) * kFrame / 60.0;
        std::snprintf(
            line, sizeof line,
            "figures: frames  %5d  %4.0f-%-4.0f %10lld %9lld %13.1f %9.1f %13.2f %9.2f %12.0f %8.0f\n",
            w.round, w.start, end, static_cast<long long>(w.frames), static_cast<long long>(w.raceFrames),
            CpuUs(w), RaceCpuUs(w), Allocs(w), PerFrame(static_cast<double>(w.raceAllocations), w.raceFrames),
            PerFrame(static_cast<double>(w.bytes), w.frames), Objects(w));
        out += line;
    }
    // The same ten minutes of play in the first round and the last: each round replays the first
    // from a fresh data folder, so what differs is what the process carried over.
    const int last = s.windows.empty() ? 0 : s.windows.back().round;
    out += "figures: same   game min   CPU us/frame (first, last round)   allocs/frame   objects\n";
    for (const Window& a : s.windows) {
        // With a single round there is nothing to compare, and the table keeps only its heading.
        if (a.round != 1 || last <= 1) continue;
        for (const Window& b : s.windows) {
            // Windows that only one of the two rounds reached find no partner and are left out.
            // Values are per frame, so a shorter partner still compares, though the printed end is
            // the first round's.
            if (b.round != last || b.start != a.start) continue;
            const double end = a.start + static_cast<double>(a.frames) * kFrame / 60.0;
            std::snprintf(line, sizeof line, "figures: same   %4.0f-%-4.0f  %8.1f %8.1f %8s   %10s   %7s\n",
                          a.start, end, CpuUs(a), CpuUs(b), Change(CpuUs(a), CpuUs(b)).c_str(),
                          Change(Allocs(a), Allocs(b)).c_str(), Change(Objects(a), Objects(b)).c_str());
            out += line;
        }
    }
    return out;
}

}  // namespace racedriver::meter
