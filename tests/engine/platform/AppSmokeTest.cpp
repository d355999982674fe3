// Runs the built game headless from the command line, as CI and the README's commands do.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../TestEngine.hpp"

namespace engine::test {
namespace {

// BM_BINARY_DIR is a string literal from the build, joined to the name at compile time. The game
// has to be built into that folder before these tests have anything to run.
const std::filesystem::path kBinary = BM_BINARY_DIR "/brumblemaw";

// `code` is -1 when the shell did not exit normally, so a test that wants 0 fails then as well.
struct RunResult {
    int code;
    std::string output;
};

/// Runs the game with `args` (after `env`), stdout and stderr together.
RunResult RunGame(const std::string& env, const std::string& args, const TempDir& dir) {
    const auto out = dir.Path() / "output.txt";
    // The line goes through the shell, which splits `args` into words and takes `env` as a command
    // prefix. `2>&1` has to follow the file redirect, or stderr would not land in the file. Each
    // run overwrites output.txt, so only the last run's text is kept.
    const std::string command = env + " " + kBinary.string() + " --data-dir " + dir.Path().string() + " " +
                                args + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class AppSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the game reports
        // skips and not failures.
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
    }
    std::filesystem::path WriteScript(const std::string& text) const {
        // The fixed name means a second script in the same test replaces the first. The messages
        // checked below name this file too.
        const auto file = dir_.Path() / "run.txt";
        std::ofstream(file) << text;
        return file;
    }
    TempDir dir_;
};

TEST_F(AppSmokeTest, HeadlessRunWithScriptEndsAtQuit) {
    const auto shot = dir_.Path() / "demo.png";
    const auto script = WriteScript("wait 30\nexpect-scene EngineDemo\ntap 640 360\nscreenshot " +
                                    shot.string() + "\nbogus line\nquit\n");
    const RunResult r =
        RunGame("", "--headless --scene EngineDemo --frames 600 --script " + script.string(), dir_);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("frames: 33,"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("run.txt line 5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("EngineDemo: quitting after 33 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(AppSmokeTest, TerminationRunsQuitHooks) {
    // A run with no limit goes on until it is told to stop; wait until it is well under way first
    // (the three minutes only end a run that hung on its way there).
    const auto out = dir_.Path() / "term.txt";
    // The shell starts the game in the background, keeps its pid and looks for "objects at" in the
    // output every 0.05 seconds. It gives up once n passes 3600, about 180 seconds, and sends the
    // signal either way. `wait` comes last so that the game's exit status becomes the status of
    // the whole command.
    const std::string command =
        "sh -c '" + kBinary.string() + " --headless --scene EngineDemo --data-dir " + dir_.Path().string() +
        " > " + out.string() + " 2>&1 & pid=$!; n=0; until grep -q \"objects at\" " + out.string() +
        " || [ $n -gt 3600 ]; do sleep 0.05; n=$((n+1)); done; " + "kill -TERM $pid; wait $pid'";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // A game killed outright by the signal would make `wait` return 128 + 15 = 143, so 0 shows
    // that it ended by itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << text.str();
    EXPECT_NE(text.str().find("EngineDemo: quitting after"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("frames: "), std::string::npos) << text.str();
}

TEST_F(AppSmokeTest, FrameAndSecondLimitsStopTheRun) {
    struct Case {
        const char* args;
        const char* frames;
    };
    // Headless time counts 60 frames a second: 2.5 seconds are 150 frames. In the last case both
    // limits are set and the nearer one wins, 10 frames against 3600. The comma in each text keeps
    // "frames: 120," from matching a longer number.
    const Case cases[] = {
        {"--headless --frames 120", "frames: 120,"},
        {"--headless --seconds 2.5", "frames: 150,"},
        {"--headless --frames 10 --seconds 60 --seed 9 --width 320 --height 200", "frames: 10,"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGame("", c.args, dir_);
        EXPECT_EQ(r.code, 0) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.frames), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(AppSmokeTest, DemosRunHeadlessDrawingOnlyWhenAsked) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --scene EngineDemo --frames 60", "frames: 60, "},
        {"--headless --scene WorldDemo --frames 60", "frames: 60, "},
        {"--headless --scene WidgetGallery --frames 60", "frames: 60, "},
        {"--headless --scene PhysicsSandbox --frames 60", "frames: 60, "},
        {"--headless --scene WorldDemo --frames 60 --draw", "ms per frame, 60 drawn"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGame("", c.args, dir_);
        EXPECT_EQ(r.code, 0) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        const bool drawing = std::string_view(c.args).ends_with("--draw");
        // The two sides must agree: "0 drawn" appears exactly when --draw is absent.
        EXPECT_EQ(r.output.find("ms per frame, 0 drawn") != std::string::npos, !drawing) << c.args << "\n"
                                                                                         << r.output;
        // An error can be logged in a run that still exits with 0, so the output is searched as
        // well.
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(AppSmokeTest, StartupErrorsAndFailedChecksExitNonZero) {
    struct Case {
        std::string env;
        std::string args;
        const char* says;
    };
    const auto failing = WriteScript("wait 1\nexpect-scene Nowhere\n");
    // Each run must fail and also name its cause. The last case removes the display variables and
    // leaves out --headless, so opening a window has to fail with a hint at that option. It must
    // stay at index 5, which is used again below.
    const Case cases[] = {
        {"", "--headless --frames", "--frames needs a valid value"},
        {"", "--headless --fly", "unknown option --fly"},
        {"", "--headless --scene Nowhere --frames 5", "Nowhere"},
        {"", "--headless --frames 5 --script " + (dir_.Path() / "missing.txt").string(), "missing.txt"},
        {"", "--headless --frames 100 --script " + failing.string(), "expected scene Nowhere"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 5", "--headless"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGame(c.env, c.args, dir_);
        EXPECT_NE(r.code, 0) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    const RunResult noDisplay = RunGame(cases[5].env, cases[5].args, dir_);
    EXPECT_NE(noDisplay.output.find("xvfb-run -a"), std::string::npos) << noDisplay.output;
    // Exactly one line break: the user gets a single line of advice and no further messages around
    // it.
    EXPECT_EQ(std::count(noDisplay.output.begin(), noDisplay.output.end(), '\n'), 1) << noDisplay.output;
}

}  // namespace
}  // namespace engine::test
