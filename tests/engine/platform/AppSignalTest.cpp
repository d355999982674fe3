// SIGTERM ends the game: through its quit (the quit hooks run and save) when the frames go on, and
// by the watchdog when a frame never returns.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../TestEngine.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Prefs.hpp"

namespace engine::test {
namespace {

/// The pipe the child reports on.
int g_report = -1;

void Report(const char* line) {
    [[maybe_unused]] const ssize_t n = write(g_report, line, std::char_traits<char>::length(line));
}

/// Says "running" at its first frame; when `stuck`, that frame then never returns. Its quit hook
/// stores a preference, as the saved records do.
class SignalProbe : public Component {
public:
    bool stuck = false;
    void Update() override {
        if (said_) return;
        said_ = true;
        Report("running\n");
        if (!stuck) return;
        volatile bool forever = true;
        while (forever) {
        }
    }
    void OnApplicationQuit() override {
        PlayerPrefs::SetString("saved on quit", "yes");
        PlayerPrefs::Save();
        Report("quit hook ran\n");
    }

private:
    bool said_ = false;
};

struct Ended {
    int status = 0;
    std::string reported;
    std::string output;
};

/// Runs the app in a child on a scene holding a probe, sends SIGTERM once the probe said it runs,
/// and waits for the child to end (at most a minute, a guard against a hang only).
Ended RunAndTerminate(bool stuck, const TempDir& dir) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const std::string output = (dir.Path() / "output.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_report = fds[1];
        if (!std::freopen(output.c_str(), "a", stdout) || !std::freopen(output.c_str(), "a", stderr))
            _exit(99);
        App app;
        app.AddScenes([stuck](SceneManager& scenes) {
            scenes.Register("Probe",
                            [stuck] { CreateObject("probe").AddComponent<SignalProbe>().stuck = stuck; });
        });
        const std::string data = dir.Path().string();
        const char* argv[] = {"brumblemaw", "--headless", "--scene", "Probe", "--data-dir", data.c_str()};
        const int rc = app.Run(6, const_cast<char**>(argv));
        std::fflush(nullptr);
        _exit(rc);
    }
    close(fds[1]);
    Ended ended;
    char buffer[256];
    while (ended.reported.find("running\n") == std::string::npos) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        ended.reported.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(pid, &ended.status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &ended.status, 0);
            ADD_FAILURE() << "the game did not end after SIGTERM";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (ssize_t n = 0; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        ended.reported.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    ended.output = text.str();
    return ended;
}

TEST(AppSignalTest, SigtermQuitsThroughTheQuitHooksOrEndsAStuckFrame) {
    struct Case {
        bool stuck;
        int exitCode;
        bool saved;
        const char* says;
    };
    const Case cases[] = {
        {false, 0, true, "frames: "},
        {true, 128 + SIGTERM, false, "a frame did not return within a second of the quit signal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stuck ? "a stuck frame" : "frames going on");
        const TempDir dir;
        const Ended ended = RunAndTerminate(c.stuck, dir);
        EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == c.exitCode)
            << ended.status << "\n"
            << ended.output;
        EXPECT_NE(ended.output.find(c.says), std::string::npos) << ended.output;
        EXPECT_EQ(ended.reported.find("quit hook ran") != std::string::npos, c.saved) << ended.reported;
        const bool stored = [&dir] {
            PlayerPrefs::UseFolder(dir.Path());
            const bool has = PlayerPrefs::GetString("saved on quit") == "yes";
            PlayerPrefs::Close();
            PlayerPrefs::UseFolder({});
            return has;
        }();
        EXPECT_EQ(stored, c.saved);
    }
}

}  // namespace
}  // namespace engine::test
