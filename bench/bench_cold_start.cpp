// The game started afresh, as a player starts it: a new process each run, a new data folder. Prints
// the wall-clock time from starting the program to its first drawn menu frame (`--scene Menu`) and
// to the countdown of a race (`--scene Race`: level 1-1, its one-time hints seen), the best and the
// median of the runs, and the peak memory (largest resident set) of the menu after a second and of
// the race after 20 seconds of it. In a window when a display is set, else (or with --headless)
// headless; the figures are of a 1280x720 window under Xvfb on Mesa's software GL:
//   SDL_RENDER_VSYNC=0 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_cold_start [--runs N]
// --game PATH (and --records PATH) measures another build of the game, for a figure before a change.
//
// The game tells the moments through a script: its first command runs just after the first frame
// is shown, which is the frame the start scene is built at the end of, so the menu is in the frame
// after it; the race's loading screen goes the frame its countdown begins.

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kMenuScript = "wait 1\nlog cold-start: shown\nwait 60\nquit\n";
constexpr const char* kRaceScript =
    "wait-for @Preloader 600\nwait-gone @Preloader 6000\nlog cold-start: shown\nwait 20s\nquit\n";
constexpr const char* kMarker = "cold-start: shown";

struct Run {
    double ms = 0.0;   // to the marker
    double mib = 0.0;  // peak resident set
    bool ok = false;
};

/// Runs a program to its end, its output read line by line; the time the marker line came.
Run Spawn(const std::vector<std::string>& args) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (!run.ok && line.find(kMarker) != std::string::npos) {
                run.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                run.ok = true;
            }
            line.clear();
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

/// Runs a tool to its end (it prints no marker).
void RunTool(const std::vector<std::string>& args) {
    Spawn(args);
}

struct Case {
    const char* what;
    const char* scene;
    const char* script;
    bool race;
};

void Report(const Case& c, std::vector<Run>& runs) {
    std::vector<double> ms;
    double mib = 0.0;
    for (const Run& r : runs) {
        if (!r.ok) continue;
        ms.push_back(r.ms);
        mib = std::max(mib, r.mib);
    }
    if (ms.empty()) {
        std::printf("%-26s no run reached it\n", c.what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-26s best %7.1f ms, median %7.1f ms of %zu runs; peak memory %.1f MiB\n", c.what,
                ms.front(), ms[ms.size() / 2], ms.size(), mib);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string game = BM_GAME;
    std::string records = BM_RECORDS;
    bool headless = std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0';
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
        } else if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            records = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: bench_cold_start [--headless] [--runs N] [--game PATH] [--records PATH]\n");
            return 2;
        }
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "bm-bench-cold-start";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const Case cases[] = {{"first drawn menu frame", "Menu", kMenuScript, false},
                          {"race countdown", "Race", kRaceScript, true}};
    std::printf("cold start of %s, %s\n", game.c_str(), headless ? "headless" : "in a window");
    for (const Case& c : cases) {
        const std::filesystem::path script = work / (std::string(c.scene) + ".txt");
        std::ofstream(script) << c.script;
        std::vector<Run> results;
        for (int i = 0; i < runs; ++i) {
            const std::filesystem::path data = work / ("data-" + std::to_string(i));
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            if (c.race) {
                RunTool({records, "--data-dir", data.string(), "--pref", "Tutorial_race", "1", "--pref",
                         "tutorial_ticket", "1"});
            }
            std::vector<std::string> args{game,          "--scene",  c.scene,        "--data-dir",
                                          data.string(), "--script", script.string()};
            if (headless) args.emplace_back("--headless");
            results.push_back(Spawn(args));
        }
        Report(c, results);
    }
    std::filesystem::remove_all(work);
    return 0;
}
