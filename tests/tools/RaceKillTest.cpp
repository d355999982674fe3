// A race killed with SIGKILL at any moment (during the race, while the finish window shows, during
// the scene change to the next level) leaves saved records that read, and keeps every ruby a finish
// window showed as banked. Each run plays level 1-1 from a fresh data folder in a child process of
// the game and is killed at a random moment of one of those three phases; the records are then read
// back with the records tool. The moments are counted in the game's own output, never in time: the
// script logs a line every few frames, and a kill comes after a random number of lines into its
// phase, so it lands at the same point of the race however fast or loaded the machine is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 200;
constexpr const char* kWindowLine = "!!!!!!! Progress.shop.currency ";
constexpr const char* kNextLine = "race-kill: Next";
constexpr const char* kDoneLine = "race-kill: done";
// The script's waits log a line this many frames apart.
constexpr int kFramesPerLine = 5;
// The smallest pipe: the game gets at most this far ahead of the lines the test has read.
constexpr int kPipeBytes = 4096;

/// The game's log, read line by line from its stderr while it runs.
class Child {
public:
    Child(const fs::path& data, const fs::path& script) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDERR_FILENO);
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(BM_GAME, BM_GAME, "--headless", "--scene", "Race", "--seed", "7", "--data-dir",
                  data.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fcntl(fds[0], F_SETPIPE_SZ, kPipeBytes);
        pipeBytes_ = fcntl(fds[0], F_GETPIPE_SZ);
        in_ = fdopen(fds[0], "r");
    }
    ~Child() {
        Kill();
        if (in_) std::fclose(in_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// The next line of the log, or nothing at its end.
    std::optional<std::string> Line() {
        if (!in_) return std::nullopt;
        std::array<char, 4096> buf{};
        if (!std::fgets(buf.data(), buf.size(), in_)) return std::nullopt;
        std::string l = buf.data();
        if (!l.empty() && l.back() == '\n') l.pop_back();
        return l;
    }
    /// SIGKILL and the wait for it; true when the signal ended it (not an exit of its own).
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    pid_t Pid() const { return pid_; }
    /// How much of the game's output can wait in the pipe (its write blocks past that).
    int PipeBytes() const { return pipeBytes_; }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    int pipeBytes_ = 0;
};

/// The script with every wait of whole frames cut into pieces of kFramesPerLine, each followed by
/// a logged line "race-kill: frame N" (N the frames waited so far), so the game's output counts
/// its frames.
std::string WithFrameLines(const fs::path& script) {
    std::ifstream in(script);
    std::ostringstream out;
    static const std::regex wait(R"(\s*wait\s+([0-9]+)\s*)");
    long frames = 0;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_match(line, m, wait)) {
            out << line << "\n";
            continue;
        }
        for (long left = std::stol(m[1]); left > 0; left -= kFramesPerLine) {
            const long piece = std::min<long>(left, kFramesPerLine);
            frames += piece;
            out << "wait " << piece << "\nlog race-kill: frame " << frames << "\n";
        }
    }
    return out.str();
}

/// What the records tool prints of a data folder: its exit, stderr and stdout together.
struct Records {
    int status = -1;
    std::string text;
};

/// An empty data folder in which the one-time race hints count as seen, so that the first race's
/// tutorial does not hold the scripted run.
void FreshFolder(const fs::path& data) {
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    const std::string command = std::string(BM_RECORDS) + " --data-dir '" + data.string() +
                                "' --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

Records ReadRecords(const fs::path& data) {
    Records r;
    const std::string command = std::string(BM_RECORDS) + " --data-dir '" + data.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.text += buf.data();
    r.status = pclose(p);
    return r;
}

int Currency(const std::string& records) {
    std::smatch m;
    static const std::regex currency("<currency>([0-9]+)</currency>");
    return std::regex_search(records, m, currency) ? std::stoi(m[1]) : -1;
}

/// The rubies in the shop the finish window showed, or -1 when no window line is among `lines`.
int Shown(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        if (l.starts_with(kWindowLine)) return std::stoi(l.substr(std::string(kWindowLine).size()));
    }
    return -1;
}

TEST(RaceKillTest, AKilledRaceKeepsReadableRecordsAndTheBankedRubies) {
    const fs::path data = fs::temp_directory_path() / ("bm-race-kill-" + std::to_string(getpid()));
    const fs::path script = fs::temp_directory_path() / ("bm-race-kill-" + std::to_string(getpid()) + ".txt");
    std::ofstream(script) << WithFrameLines(fs::path(BM_SOURCE_DIR) / "tests/scripts/race-kill.txt");
    std::mt19937 rng(2212);
    // Where each phase began in a first whole run, in lines of the game's output from its start:
    // the race, the finish window, the change to the next level, and the end.
    std::array<std::size_t, 4> at{};
    {
        FreshFolder(data);
        Child child(data, script);
        ASSERT_GT(child.Pid(), 0);
        std::size_t count = 0;
        std::size_t bytesAfterDone = 0;
        while (const std::optional<std::string> line = child.Line()) {
            ++count;
            if (at[3] > 0) bytesAfterDone += line->size() + 1;
            if (line->starts_with(kWindowLine) && at[1] == 0) at[1] = count;
            if (*line == kNextLine) at[2] = count;
            if (*line == kDoneLine) at[3] = count;
        }
        ASSERT_TRUE(at[1] > 0 && at[2] > at[1] && at[3] > at[2]) << "the whole run never reached its end";
        std::printf("the phases begin at lines 0, %zu and %zu of the output, and end at line %zu\n", at[1],
                    at[2], at[3]);
        // The game cannot run past what the pipe and the reader's buffer hold, so once the last
        // kill line is read, the rest of the run keeps it alive until the kill.
        ASSERT_GT(bytesAfterDone, 2u * static_cast<std::size_t>(child.PipeBytes() + BUFSIZ))
            << "the run after its last phase is too short to outlast the pipe";
    }
    const std::array<const char*, 3> endsWith = {kWindowLine, kNextLine, kDoneLine};
    std::uniform_int_distribution<int> phaseOf(0, 2);
    int killedAfterBank = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        FreshFolder(data);
        const auto phase = static_cast<std::size_t>(phaseOf(rng));
        // The lines read before the kill; the line that ends the phase kills at the latest, should
        // this run's output differ from the first's.
        const std::size_t killAfter =
            std::uniform_int_distribution<std::size_t>(at[phase], at[phase + 1] - 1)(rng);
        Child child(data, script);
        ASSERT_GT(child.Pid(), 0);
        std::vector<std::string> lines;
        while (lines.size() < killAfter) {
            const std::optional<std::string> line = child.Line();
            if (!line) break;
            lines.push_back(*line);
            if (line->starts_with(endsWith[phase])) break;
        }
        const bool killed = child.Kill();
        // What the game wrote before it died counts too: the window may have shown already.
        while (const std::optional<std::string> line = child.Line()) lines.push_back(*line);
        ASSERT_TRUE(killed) << "the game ended before its kill after " << lines.size() << " lines";
        const int shown = Shown(lines);
        if (!fs::exists(data / "prefs.sqlite")) {
            // Killed before its first save made the store: nothing was banked yet.
            EXPECT_LT(shown, 0) << "the finish window showed rubies that no store holds";
            continue;
        }
        // The game opens the store as it does at start (recovering what the kill left in its
        // journal); then the records tool reads every record from it.
        ASSERT_TRUE(engine::PlayerPrefs::Open(data / "prefs.sqlite")) << "the store does not open";
        engine::PlayerPrefs::Close();
        const Records records = ReadRecords(data);
        ASSERT_EQ(records.status, 0) << records.text;
        // A record that does not read is reported as a warning, a broken store as an error.
        EXPECT_EQ(records.text.find("[warning]"), std::string::npos) << records.text;
        EXPECT_EQ(records.text.find("[error]"), std::string::npos) << records.text;
        if (shown >= 0) {
            ++killedAfterBank;
            EXPECT_GE(Currency(records.text), shown)
                << "the finish window showed " << shown << " rubies in the shop";
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(script, ec);
    EXPECT_GT(killedAfterBank, kRuns / 4) << "kills came after the finish window showed";
}

}  // namespace
