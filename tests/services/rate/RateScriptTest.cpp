// The two rating-window scripts played by the headless game: what they leave in the data folder
// (opened-urls.txt, analytics.jsonl) is what the window sends.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/TestEngine.hpp"

namespace {

// Plays a script in the real game binary as a child process and judges it by its exit status and
// the files it leaves in a temporary data folder. PlayScript() starts the process and waits for
// it; Lines() and Events() then read the folder, and Link() takes the expected addresses from the
// settings in the source tree. The exit status is checked first, because the files mean little
// after a failed run. The captured output is attached to most checks to explain a failure.
struct ScriptRun {
    // The raw result of std::system, not an exit code: on Linux an exit code of 1 arrives as 256.
    // Take it apart with WIFEXITED and WEXITSTATUS.
    int status = -1;
    std::string output;
};

ScriptRun PlayScript(const engine::test::TempDir& dir, const std::string& script) {
    const std::string binary = BM_BINARY_DIR "/brumblemaw";
    const auto out = dir.Path() / "output.txt";
    // The script path is relative, so the command changes to the source folder first. The dummy
    // SDL drivers let it run without a screen or sound device, and 2>&1 stands after the file
    // redirection so that error output lands in the same file.
    const std::string command = "cd " BM_SOURCE_DIR " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                binary + " --headless --data-dir " + dir.Path().string() + " --script " +
                                script + " > " + out.string() + " 2>&1";
    ScriptRun run;
    run.status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// A file that does not exist gives an empty list, the same as a file without lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

/// The events of analytics.jsonl named `name`.
std::vector<nlohmann::json> Events(const std::filesystem::path& dataDir, const std::string& name) {
    std::vector<nlohmann::json> events;
    for (const std::string& line : Lines(dataDir / "analytics.jsonl")) {
        // With exceptions switched off, a malformed line becomes a discarded value. It is not an
        // object, so the next line skips it before value() is called, which would throw on a
        // non-object.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == name) events.push_back(std::move(j));
    }
    return events;
}

// A missing file or key gives an empty string, not an error.
std::string Link(const char* key) {
    pugi::xml_document doc;
    doc.load_file(BM_SOURCE_DIR "/data/settings/RateUsLinks.xml");
    return doc.child("RateUsLinks").child(key).text().as_string();
}

class RateScripts : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the game does
        // not count as a failure.
        if (!std::filesystem::exists(BM_BINARY_DIR "/brumblemaw")) GTEST_SKIP() << "brumblemaw is not built";
    }
    engine::test::TempDir dir_;
};

TEST_F(RateScripts, RatingTheSecondStarRecordsTheStorePageAndTheRateEvent) {
    const ScriptRun run = PlayScript(dir_, "tests/scripts/rate.txt");
    // WEXITSTATUS only has a meaning after a normal exit, so a run ended by a signal has to be
    // stopped here.
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    const std::string store = Link("url_android");
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(Lines(dir_.Path() / "opened-urls.txt"), std::vector<std::string>{store}) << run.output;
    EXPECT_NE(run.output.find("Open URL: " + store), std::string::npos) << run.output;
    const auto events = Events(dir_.Path(), "rate");
    ASSERT_EQ(events.size(), 1u) << run.output;
    // Stars are numbered from 0, so the second star is reported as "1", and as text, not as a
    // number.
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"rate", "1"}}));
}

TEST_F(RateScripts, TheSuggestionMailIsRecordedWithSpacesAsPercent20) {
    const ScriptRun run = PlayScript(dir_, "tests/scripts/rate-mail.txt");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    const auto opened = Lines(dir_.Path() / "opened-urls.txt");
    ASSERT_EQ(opened.size(), 1u) << run.output;
    const std::string& mail = opened[0];
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(mail.rfind("mailto:" + Link("feeedbackMail") + "?subject=Brumblemaw%202%2FSuggestion&body=", 0),
              0u)
        << mail;
    EXPECT_NE(mail.find("Please%20Enter%20your%20message%20here"), std::string::npos) << mail;
    EXPECT_NE(mail.find("%0A%0AOS%3A%20"), std::string::npos) << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
    EXPECT_TRUE(Events(dir_.Path(), "rate").empty()) << "Back closes without a rate event";
}

}  // namespace
