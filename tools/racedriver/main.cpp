// racedriver: plays story levels and arena runs as a careful player would, headless, and prints one
// line per run.
//
//   racedriver [--seed N] [--data-dir DIR] [--limit SECONDS] [--trace] [--race] RUN...
//       RUN is a story level ("1-1"), "pack1" for the nine levels of pack 1, "all" for the 36
//       story levels, or "arena2" for 3000 units of an arena of pack 2 with every player's car.
//       --race plays the story levels through the game's scene "Race" (its finish, game over and
//       revive) instead of the developer scene RaceProbe, with the car upgraded for the pack.
//   Exits non-zero when a run did not reach its end.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/Progress.hpp"
#include "engine/Log.hpp"
#include "tools/racedriver/RaceDriver.hpp"

namespace {

constexpr int kPacks = 4;
constexpr int kLevels = 9;
constexpr int kCars = 3;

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
        } else if (arg == "--data-dir" && i + 1 < argc) {
            data = argv[++i];
        } else if (!Expand(arg, runs)) {
            std::fprintf(stderr, "racedriver: unknown run %s\n", arg.c_str());
            return 2;
        }
    }
    if (runs.empty()) {
        std::fprintf(
            stderr,
            "usage: racedriver [--seed N] [--data-dir DIR] [--limit S] [--race] 1-1|pack1|all|arena1...\n");
        return 2;
    }
    if (race) {
        for (const racedriver::RunPlan& plan : runs) {
            if (!plan.arena) continue;
            std::fprintf(stderr, "racedriver: --race plays story levels only\n");
            return 2;
        }
        std::printf(
            "race mode: one restore booster; health, turbo, engine, wheels and bombs at garage level");
        for (int p = 1; p <= kPacks; ++p) std::printf(" %d (pack %d)", racedriver::UpgradeLevel(p), p);
        std::printf(" of %d\n", Progress::kMaxUpgradeLevel);
    }
    engine::Debug::SetEcho(false);
    int failed = 0;
    for (racedriver::RunPlan& plan : runs) {
        plan.seed = seed;
        plan.limit = limit;
        plan.trace = trace;
        plan.race = race;
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        const racedriver::Outcome o = racedriver::DriveRun(plan, data.string());
        failed += o.finished ? 0 : 1;
        std::printf("%s\n", racedriver::Line(plan, o).c_str());
        std::fflush(stdout);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::printf("%zu runs, %d not finished\n", runs.size(), failed);
    return failed == 0 ? 0 : 1;
}
