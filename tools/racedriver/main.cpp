// racedriver: plays story levels and arena runs as a careful player would, headless, and prints one
// line per run.
//
//   racedriver [--seed N] [--data-dir DIR] [--limit SECONDS] [--trace] [--race] [--garage LEVELS] RUN...
//       RUN is a story level ("1-1"), "pack1" for the nine levels of pack 1, "all" for the 36
//       story levels, or "arena2" for 3000 units of an arena of pack 2 with every player's car.
//       --race plays them through the game's scene "Race" (its finish, game over and revive)
//       instead of the developer scene RaceProbe, with the car's garage levels bought in the
//       garage first (an arena with the red car only); after whole packs it prints the economy of
//       a player who finishes each level once. --garage gives those levels instead: one number
//       for every kind, or five for health, turbo, wheels, engine and bombs ("2,2,2,2,4").
//   racedriver --career [--seed N] [--packs N] [--data-dir DIR] [--resume] [--log] [--frame-lines]
//       plays the game from a first start as a new player does, through the game's scenes only:
//       every story level of the first N packs (all four by default) in order and each arena as it
//       opens, the daily bonus, the free-ruby videos, the wheel, the garage after each race (the
//       cheapest affordable upgrade level or gadget, until none is; the tank when the arena prize
//       gives it); prints a line per run and a table per pack.
//       --resume goes on with the career the data folder holds (one whose start was killed) from
//       its first level not yet won, and keeps the folder; --log prints the game's log on stderr;
//       --frame-lines logs a line after every frame and waits for a byte on stdin (a kill test
//       holds the game at the frame it kills).
//       --minutes M plays careers one after another in this process, each on a fresh data folder,
//       until M minutes of game time are played; --figures then prints the resident memory after
//       each pack and, per ten minutes of game time, what a frame cost the main thread;
//       --callgrind-windows 0,8 has callgrind count the instructions of those ten-minute windows
//       of each career (see bench/career_hour.sh); --draw-every N draws every N-th frame.
//   Exits non-zero when a run (in the career: a story level) did not reach its end.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "engine/Log.hpp"
#include "tools/racedriver/Career.hpp"
#include "tools/racedriver/Meter.hpp"
#include "tools/racedriver/RaceDriver.hpp"

namespace {

using game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;
constexpr int kCars = game_rules::kPlayerCars;
constexpr int kKinds = 5;

/// "3" for every kind or "2,2,2,2,4" for each; nothing when it is neither or a level is not 0 to 5.
std::optional<std::array<int, kKinds>> ParseGarage(const std::string& text) {
    std::array<int, kKinds> levels{};
    int n = 0;
    std::size_t pos = 0;
    while (pos <= text.size() && n < kKinds) {
        const std::size_t end = std::min(text.find(',', pos), text.size());
        char* stop = nullptr;
        const std::string part = text.substr(pos, end - pos);
        const long v = std::strtol(part.c_str(), &stop, 10);
        if (part.empty() || *stop != '\0' || v < 0 || v > Progress::kMaxUpgradeLevel) return std::nullopt;
        levels[static_cast<std::size_t>(n++)] = static_cast<int>(v);
        pos = end + 1;
    }
    if (pos <= text.size()) return std::nullopt;
    if (n == 1) levels.fill(levels[0]);
    if (n != 1 && n != kKinds) return std::nullopt;
    return levels;
}

/// After whole packs in race mode: per pack, what the first finishes of its levels paid, the garage
/// levels bought for it and what they cost, and what is left over (negative: what the daily bonus,
/// the videos and replays must add).
void PrintEconomy(const std::vector<racedriver::RunPlan>& runs,
                  const std::vector<racedriver::Outcome>& outcomes) {
    std::array<int, kPacks + 1> earned{};
    std::array<int, kPacks + 1> cost{};
    std::array<int, kPacks + 1> levels{};
    std::array<int, kPacks + 1> count{};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const racedriver::RunPlan& plan = runs[i];
        if (plan.arena) continue;
        const auto p = static_cast<std::size_t>(plan.pack);
        earned[p] += outcomes[i].rubies;
        cost[p] = outcomes[i].spent;
        levels[p] = racedriver::GarageLevels(plan)[0];
        ++count[p];
    }
    std::printf("economy: pack  earned  garage levels  spent  left over\n");
    int left = 0;
    for (int p = 1; p <= kPacks; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (count[i] != kLevels) continue;
        const int spent = cost[i] - cost[i - 1];
        left += earned[i] - spent;
        std::printf("economy: %4d  %6d  %d to %d          %5d  %9d\n", p, earned[i], levels[i - 1], levels[i],
                    spent, left);
    }
}

bool Expand(const std::string& arg, std::vector<racedriver::RunPlan>& runs) {
    racedriver::RunPlan plan;
    if (arg == "all" || arg.starts_with("pack")) {
        const int only = arg == "all" ? 0 : std::atoi(arg.c_str() + 4);
        for (int p = 1; p <= kPacks; ++p) {
            for (int l = 1; l <= kLevels && (only == 0 || only == p); ++l) {
                plan.pack = p;
                plan.level = l;
                runs.push_back(plan);
            }
        }
        return only >= 0 && only <= kPacks;
    }
    if (arg.starts_with("arena")) {
        plan.arena = true;
        plan.pack = std::atoi(arg.c_str() + 5);
        for (int c = 0; c < kCars; ++c) {
            plan.car = c;
            runs.push_back(plan);
        }
        return plan.pack >= 1 && plan.pack <= kPacks;
    }
    if (std::sscanf(arg.c_str(), "%d-%d", &plan.pack, &plan.level) != 2) return false;
    runs.push_back(plan);
    return plan.pack >= 1 && plan.pack <= kPacks && plan.level >= 1 && plan.level <= kLevels;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<racedriver::RunPlan> runs;
    std::uint64_t seed = 1;
    float limit = 600.0f;
    bool trace = false;
    bool race = false;
    bool career = false;
    bool resume = false;
    bool log = false;
    bool frameLines = false;
    bool figures = false;
    double minutes = 0.0;
    std::vector<int> counted;
    int drawEvery = 0;
    int packs = kPacks;
    std::optional<std::array<int, kKinds>> garage;
    // A folder of this process's own, so drivers run side by side do not clear each other's records.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bm-racedriver-" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--limit" && i + 1 < argc) {
            limit = std::strtof(argv[++i], nullptr);
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--race") {
            race = true;
        } else if (arg == "--career") {
            career = true;
        } else if (arg == "--resume") {
            resume = true;
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "--frame-lines") {
            frameLines = log = true;
        } else if (arg == "--figures") {
            figures = true;
        } else if (arg == "--callgrind-windows" && i + 1 < argc) {
            const std::string list = argv[++i];
            for (std::size_t pos = 0; pos < list.size();) {
                const std::size_t end = std::min(list.find(',', pos), list.size());
                counted.push_back(std::atoi(list.substr(pos, end - pos).c_str()));
                pos = end + 1;
            }
        } else if (arg == "--draw-every" && i + 1 < argc) {
            drawEvery = std::atoi(argv[++i]);
        } else if (arg == "--minutes" && i + 1 < argc) {
            minutes = std::strtod(argv[++i], nullptr);
        } else if (arg == "--packs" && i + 1 < argc) {
            packs = std::atoi(argv[++i]);
            if (packs < 1 || packs > kPacks) {
                std::fprintf(stderr, "racedriver: --packs takes 1 to %d\n", kPacks);
                return 2;
            }
        } else if (arg == "--garage" && i + 1 < argc) {
            garage = ParseGarage(argv[++i]);
            if (!garage) {
                std::fprintf(stderr, "racedriver: --garage takes one level or five, each 0 to 5\n");
                return 2;
            }
        } else if (arg == "--data-dir" && i + 1 < argc) {
            data = argv[++i];
        } else if (!Expand(arg, runs)) {
            std::fprintf(stderr, "racedriver: unknown run %s\n", arg.c_str());
            return 2;
        }
    }
    if (career) {
        engine::Debug::SetEcho(trace || log);
        if (figures || minutes > 0.0 || !counted.empty() || drawEvery > 0) {
            racedriver::meter::Enable(600.0,
                                      racedriver::CountsAllocations() ? racedriver::Allocations : nullptr);
            racedriver::meter::CountInstructions(counted);
            racedriver::meter::DrawEvery(drawEvery);
            racedriver::meter::Mark("start");
        }
        racedriver::CareerPlan plan;
        plan.resume = resume;
        plan.frameLines = frameLines;
        plan.seed = seed;
        plan.packs = packs;
        plan.limit = limit;
        plan.trace = trace;
        bool finished = true;
        int round = 0;
        do {
            racedriver::meter::SetRound(++round);
            std::error_code ec;
            if (!resume) std::filesystem::remove_all(data, ec);
            std::filesystem::create_directories(data, ec);
            const racedriver::CareerOutcome outcome = racedriver::DriveCareer(plan, data.string());
            if (!resume) std::filesystem::remove_all(data, ec);
            racedriver::meter::Mark("career's end");
            if (minutes > 0.0) std::printf("career %d\n", round);
            std::printf("%s", racedriver::CareerTable(plan, outcome).c_str());
            std::fflush(stdout);
            finished = finished && outcome.finished;
        } while (racedriver::meter::Seconds() < minutes * 60.0);
        if (figures) std::printf("%s", racedriver::meter::Report().c_str());
        return finished ? 0 : 1;
    }
    if (runs.empty()) {
        std::fprintf(
            stderr,
            "usage: racedriver [--seed N] [--data-dir DIR] [--limit S] [--race] 1-1|pack1|all|arena1...\n");
        return 2;
    }
    if (race) {
        // The garage upgrades the red car only: an arena is raced with it.
        std::erase_if(runs, [](const racedriver::RunPlan& plan) { return plan.arena && plan.car != 0; });
        if (garage) {
            std::printf(
                "race mode: one restore booster; health, turbo, wheels, engine and bombs bought at garage "
                "levels %d %d %d %d %d\n",
                (*garage)[0], (*garage)[1], (*garage)[2], (*garage)[3], (*garage)[4]);
        } else {
            std::printf(
                "race mode: one restore booster; health, turbo, wheels, engine and bombs bought at garage "
                "level");
            for (int p = 1; p <= kPacks; ++p) std::printf(" %d (pack %d)", racedriver::UpgradeLevel(p), p);
            std::printf(" and %d (arenas) of %d\n", Progress::kMaxUpgradeLevel, Progress::kMaxUpgradeLevel);
        }
    }
    engine::Debug::SetEcho(false);
    int failed = 0;
    std::vector<racedriver::Outcome> outcomes;
    for (racedriver::RunPlan& plan : runs) {
        plan.seed = seed;
        plan.limit = limit;
        plan.trace = trace;
        plan.race = race;
        plan.garage = garage;
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        const racedriver::Outcome o = racedriver::DriveRun(plan, data.string());
        failed += o.finished ? 0 : 1;
        outcomes.push_back(o);
        std::printf("%s\n", racedriver::Line(plan, o).c_str());
        std::fflush(stdout);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::printf("%zu runs, %d not finished\n", runs.size(), failed);
    if (race && !garage) PrintEconomy(runs, outcomes);
    return failed == 0 ? 0 : 1;
}
