// The desktop games service: answers come from a later frame, nothing reaches it while signed
// out, a repeated achievement report changes nothing, and saved-game slots live as files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/TestEngine.hpp"
#include "engine/platform/GamesService.hpp"
#include "services/ServiceFakes.hpp"

namespace {

namespace fs = std::filesystem;
using engine::platform::SavedGameMetadata;
using engine::platform::SavedGameStatus;

// Fixture that gives every test a new desktop service, signed out and with no files of its own
// yet. Tests sign in themselves where they need to.
class DesktopGamesServiceTest : public engine::test::EngineTest {
protected:
    void SetUp() override { engine::platform::SetGamesService(engine::platform::MakeDesktopGamesService()); }
    void TearDown() override { engine::platform::SetGamesService(nullptr); }

    // Asks for the current service on each call, so a test that installs another one is talking to
    // the new one from then on.
    static engine::platform::GamesService& Games() { return engine::platform::Games(); }
    // Binary mode keeps line ends as written, so tables can be compared exactly. A file that
    // cannot be opened gives an empty string.
    std::string ReadFile(const fs::path& file) const {
        std::ifstream in(dir_.Path() / "games" / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Opens a slot and returns its metadata after the answer came.
    SavedGameMetadata Open(const std::string& name, SavedGameStatus expected = SavedGameStatus::Success) {
        // The callback writes to these locals by reference, so the answer has to come before this
        // function returns; the single frame below delivers it. The status starts empty, so a
        // missing answer fails the check instead of passing for some default.
        SavedGameMetadata meta;
        std::optional<SavedGameStatus> status;
        Games().OpenSavedGame(name, [&](SavedGameStatus s, const SavedGameMetadata& m) {
            status = s;
            meta = m;
        });
        Frames(1);
        EXPECT_EQ(status, expected) << name;
        return meta;
    }

    services::test::LogLines logs_;
};

TEST_F(DesktopGamesServiceTest, AnswersComeOnTheNextFrameAndNeverInsideTheCall) {
    Games().SetSignedIn(true);
    std::vector<std::string> order;
    Games().ReportProgress("ach_a", 100.0, [&](bool ok) {
        order.push_back(ok ? "report ok" : "report failed");
        // A request made by an answer waits for the frame after.
        Games().ReportScore("board", 5,
                            [&](bool ok2) { order.push_back(ok2 ? "score ok" : "score failed"); });
    });
    // Nothing may be answered inside the call, so a caller can finish its own work before its
    // callback runs.
    EXPECT_TRUE(order.empty());
    Frames(1);
    // The score request was made while answers were being handed out, and it must not be answered
    // in that same frame.
    EXPECT_EQ(order, std::vector<std::string>{"report ok"});
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"report ok", "score ok"}));
}

TEST_F(DesktopGamesServiceTest, SignedOutNothingIsStoredAndEveryRequestFails) {
    EXPECT_FALSE(Games().IsSignedIn());
    int failures = 0;
    Games().ReportProgress("ach_a", 100.0, [&](bool ok) { failures += ok ? 0 : 1; });
    Games().ReportScore("board", 10, [&](bool ok) { failures += ok ? 0 : 1; });
    Games().OpenSavedGame("md", [&](SavedGameStatus s, const SavedGameMetadata& m) {
        // The condition covers both tests before the question mark: the request must fail and the
        // metadata must not claim an open slot.
        failures += s == SavedGameStatus::Failure && !m.IsOpen() ? 1 : 0;
    });
    Games().ShowAchievements();
    Frames(1);
    // One for each of the three requests that take a callback. ShowAchievements has none, so its
    // refusal is seen in the log.
    EXPECT_EQ(failures, 3);
    // Signed out, not even the folder is created.
    EXPECT_FALSE(fs::exists(dir_.Path() / "games"));
    EXPECT_EQ(logs_.Count("Games service: signed out, no achievements screen"), 1);
}

TEST_F(DesktopGamesServiceTest, CompletionOnlyRisesAndARepeatedReportChangesNothing) {
    Games().SetSignedIn(true);
    // An empty callback is allowed where the caller does not care for the answer. The reports 40,
    // 100, 100 and 10 leave ach_a at 100, the highest.
    Games().ReportProgress("ach_a", 40.0, {});
    Games().ReportProgress("ach_a", 100.0, {});
    Games().ReportProgress("ach_a", 100.0, {});
    Games().ReportProgress("ach_a", 10.0, {});
    // Completion is capped, so 250 is stored as 100.
    Games().ReportProgress("ach_b", 250.0, {});
    // The table separates name and value by a space, so a name with a space could not be read
    // back. It is left out of the file.
    Games().ReportProgress("two words", 100.0, {});
    Frames(1);
    EXPECT_EQ(ReadFile("achievements.txt"), "ach_a 100\nach_b 100\n");
    // Two reports of 100, but the completion is announced just when the value first gets there.
    EXPECT_EQ(logs_.Count("Games service: achievement ach_a complete"), 1);
    Games().ReportScore("board", 300, {});
    // Unlike completion, a score may fall: the later 0 takes the place of 300.
    Games().ReportScore("board", 0, {});
    Frames(1);
    EXPECT_EQ(ReadFile("leaderboard.txt"), "board 0\n");
}

TEST_F(DesktopGamesServiceTest, AnUnreadableTableLineIsSkippedAndTheLinesAfterItKept) {
    fs::create_directories(dir_.Path() / "games");
    std::ofstream(dir_.Path() / "games" / "achievements.txt")
        << "ach_a 100\nach_b forty\n\nach_c 50 extra\nach_d nan\nach_e 30\nach_f\n";
    std::ofstream(dir_.Path() / "games" / "leaderboard.txt") << "board x\nother 12\n";
    Games().SetSignedIn(true);
    Games().ReportProgress("ach_g", 100.0, {});
    Games().ReportScore("board", 7, {});
    Frames(1);
    // The bad lines are gone once the table is written again, while ach_e, which comes after them,
    // is kept beside the new entry.
    EXPECT_EQ(ReadFile("achievements.txt"), "ach_a 100\nach_e 30\nach_g 100\n");
    EXPECT_EQ(ReadFile("leaderboard.txt"), "board 7\nother 12\n");
    EXPECT_GE(logs_.Count("Games service: line 2 of "), 1);
}

TEST_F(DesktopGamesServiceTest, ASlotKeepsItsBytesDescriptionPlayedTimeAndCover) {
    Games().SetSignedIn(true);
    const SavedGameMetadata slot = Open("md");
    ASSERT_TRUE(slot.IsOpen());

    std::optional<std::vector<std::uint8_t>> read;
    Games().ReadSavedGame(slot, [&](SavedGameStatus s, const std::vector<std::uint8_t>& b) {
        if (s == SavedGameStatus::Success) read = b;
    });
    Frames(1);
    ASSERT_TRUE(read.has_value());
    // Reading a new slot succeeds with no bytes, so callers have to handle empty content apart
    // from a failed read.
    EXPECT_TRUE(read->empty()) << "a new slot holds nothing yet";

    engine::platform::SavedGameUpdate update;
    update.playedTimeTicks = 20000;
    update.description = "Saved game at today";
    // Four bytes a pixel, so 4 * 2 * 4 = 32 bytes for a picture 4 wide and 2 high.
    update.cover = engine::platform::CoverPicture{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
    const std::vector<std::uint8_t> bytes{'<', 'x', '/', '>'};
    std::optional<SavedGameStatus> written;
    Games().CommitSavedGame(slot, update, bytes,
                            [&](SavedGameStatus s, const SavedGameMetadata&) { written = s; });
    Frames(1);
    EXPECT_EQ(written, SavedGameStatus::Success);
    EXPECT_TRUE(fs::exists(dir_.Path() / "games/saves/md/cover.png"));

    // The slot is opened again because the first metadata was fetched before the commit;
    // description and played time have to come from what was stored.
    const SavedGameMetadata again = Open("md");
    EXPECT_EQ(again.description, "Saved game at today");
    EXPECT_EQ(again.totalTimePlayedTicks, 20000);
    // Dropping the earlier result means the comparison below cannot be met by an old answer.
    read.reset();
    Games().ReadSavedGame(again, [&](SavedGameStatus, const std::vector<std::uint8_t>& b) { read = b; });
    std::vector<SavedGameMetadata> listed;
    Games().ListSavedGames([&](SavedGameStatus, const std::vector<SavedGameMetadata>& l) { listed = l; });
    Frames(1);
    EXPECT_EQ(read, bytes);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].filename, "md");

    Games().DeleteSavedGame(again);
    Frames(1);
    std::optional<SavedGameStatus> selected;
    // Selecting does not create a slot, while opening does. That makes it the way to see that the
    // deleted one is gone.
    Games().SelectSavedGame("md", [&](SavedGameStatus s, const SavedGameMetadata&) { selected = s; });
    Frames(1);
    EXPECT_EQ(selected, SavedGameStatus::Failure);
}

TEST_F(DesktopGamesServiceTest, SlotsNeedAnOpenedSlotWithAPlainName) {
    Games().SetSignedIn(true);
    // Slot names become folder names, so an empty name, parent steps, separators and spaces are
    // refused when the slot is opened.
    for (const char* bad : {"", "..", "../outside", "a/b", "con fig"}) Open(bad, SavedGameStatus::BadInput);
    std::optional<SavedGameStatus> written;
    // Default metadata was never opened, so the commit is refused although there are bytes to
    // write.
    Games().CommitSavedGame(SavedGameMetadata{}, {}, {1, 2, 3},
                            [&](SavedGameStatus s, const SavedGameMetadata&) { written = s; });
    Frames(1);
    EXPECT_EQ(written, SavedGameStatus::BadInput);
    EXPECT_FALSE(fs::exists(dir_.Path() / "outside"));
    // An empty slot name joined to the saves folder would put the data right here.
    EXPECT_FALSE(fs::exists(dir_.Path() / "games/saves/data.bin"));
}

TEST_F(DesktopGamesServiceTest, ReplacingTheServiceDropsItsUnansweredRequests) {
    Games().SetSignedIn(true);
    bool answered = false;
    Games().ReportProgress("ach_a", 100.0, [&](bool) { answered = true; });
    // The request above is still waiting when its service is replaced, since no frame has run in
    // between.
    engine::platform::SetGamesService(engine::platform::MakeDesktopGamesService());
    // An answer takes one frame, so two leave room for a late one to show up.
    Frames(2);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(engine::platform::Games().IsSignedIn()) << "a new service starts signed out";
}

}  // namespace
