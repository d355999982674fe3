// The menu's progress reset against a kill at any moment: a child writes a player's progress and
// resets it, over and over, until it is killed; the store it leaves holds either that progress
// whole or the reset whole, never a mix.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "MetaFixture.hpp"
#include "core/Progress.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/menu/MenuLogic.hpp"

namespace meta::test {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

constexpr const char* kMark = "TutorialLevels";

/// The rubies of the shop record as stored; -1 without one.
int StoredRubies() {
    const std::string text = PlayerPrefs::GetString(Progress::Key<Progress::Shop>("p_shop"));
    const std::size_t at = text.find("<currency>");
    if (at == std::string::npos) return -1;
    return std::stoi(text.substr(at + 10));
}

/// Writes progress worth `n` (rubies, an opened pack, a hint mark, all in one transaction), then
/// resets it; reports each finished cycle on the pipe; runs until killed.
[[noreturn]] void ProgressAndResetUntilKilled(const fs::path& file, int reportFd) {
    if (!PlayerPrefs::Open(file)) _exit(3);
    for (int n = 1;; ++n) {
        {
            const PlayerPrefs::Batch batch;
            Progress::shop().currency = n;
            Progress::levels().Pack(2).isOpen = true;
            Progress::Save();
            PlayerPrefs::SetInt(kMark, n);
        }
        MenuLogic::ResetStoredProgress();
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

class MenuResetKillTest : public MetaTest {};

TEST_F(MenuResetKillTest, AKillDuringAResetLeavesTheOldProgressOrTheResetOne) {
    constexpr int kRuns = 60;
    const fs::path folder = fs::path("/dev/shm").string() + "/bm-menu-reset-" + std::to_string(::getpid());
    std::error_code ec;
    const fs::path dir = fs::create_directories(folder, ec) ? folder : dir_.Path() / "kill";
    fs::create_directories(dir, ec);
    const fs::path file = dir / "prefs.sqlite";
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> cycles(0, 3);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    const int defaultRubies = Progress::Shop{}.currency;
    int resets = 0;
    int kept = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            ProgressAndResetUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        for (int n = cycles(rng); n > 0; --n) {
            if (read(fds[0], &reported, sizeof reported) != sizeof reported) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early: " << status;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(file));
        if (PlayerPrefs::HasKey(kMark)) {
            // The progress whole: the mark and the rubies of the same cycle.
            EXPECT_EQ(StoredRubies(), PlayerPrefs::GetInt(kMark));
            ++kept;
        } else {
            // The reset whole: the records' defaults, or an empty store before the first write.
            const int rubies = StoredRubies();
            EXPECT_TRUE(rubies == defaultRubies || rubies == -1) << rubies;
            ++resets;
        }
        PlayerPrefs::Close();
    }
    fs::remove_all(dir, ec);
    EXPECT_GT(resets + kept, 0);
}

}  // namespace
}  // namespace meta::test
