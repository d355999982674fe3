// The level tool's validator refuses the values the game's reader refuses: a copy of data/ with a
// bad value in each of several level files and in the arena configuration, validated in one run,
// names each file, element and field, and fails.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelNode.hpp"

namespace {

namespace fs = std::filesystem;
namespace x = xmlClassTemplate;
using x::LevelData::LevelNode;

// Infinity and NaN can't be caught as merely too large a number, so the table expects a different
// message for them than for finite values out of range.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Returns the whole file unchanged; a file that can't be opened gives an empty string.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of the table: Mirror applies the change to a copy of the level, and the test then looks
// for the text in the tool's line about that file.
struct BadFile {
    /// The level file, "Level_P_L".
    const char* file;
    // Edits the parsed level in place. The entries it indexes must exist in the level under data/,
    // since the index is not checked here.
    std::function<void(LevelNode&)> change;
    /// The field and what the refusal says of it.
    const char* says;
};

// Each row needs a file of its own, because the test looks only at the first refusal line it finds
// for a file. The expected text is matched as a part of that line and shows the value as the
// reader prints it: 1e-45f is stored as the nearest float above zero, hence 1.4013e-45. Finite
// values, infinities, NaN, too many entries and too many entries close together are all covered.
const BadFile kBadFiles[] = {
    {"Level_1_1", [](LevelNode& l) { l.l_ground[3].elementNumber = kIntMax; },
     "l_ground[3].elementNumber 2147483647 is outside 1 to 200"},
    {"Level_1_2", [](LevelNode& l) { l.l_dynamic[0].scrapList[0].num = kIntMax; },
     "l_dynamic[0].scrapList[0].num 2147483647 is outside 0 to 20"},
    {"Level_1_3", [](LevelNode& l) { l.l_dynamic[1].rigidBodyMass = 3.4e38f; },
     "l_dynamic[1].rigidBodyMass 3.4e+38 is outside 0.01 to 1000"},
    {"Level_1_4", [](LevelNode& l) { l.l_dynamic[0].rigidBodyMass = kInf; },
     "l_dynamic[0].rigidBodyMass is inf, not a number the game can use"},
    {"Level_1_5", [](LevelNode& l) { l.l_dynamic[0].rigidBodyMass = 1e-45f; },
     "l_dynamic[0].rigidBodyMass 1.4013e-45 is outside 0.01 to 1000"},
    {"Level_2_1", [](LevelNode& l) { l.l_ground[2].segmentHeight = kInf; },
     "l_ground[2].segmentHeight is inf, not a number the game can use"},
    {"Level_2_2", [](LevelNode& l) { l.l_ground[2].segmentHeight = 1e30f; },
     "l_ground[2].segmentHeight 1e+30 is outside 0.001 to 1000"},
    {"Level_2_3", [](LevelNode& l) { l.l_ground[4].position.y = 3e38f; },
     "l_ground[4].position.y 3e+38 is outside -20000 to 20000"},
    {"Level_2_4", [](LevelNode& l) { l.l_dynamic[2].position.z = kInf; },
     "l_dynamic[2].position.z is inf, not a number the game can use"},
    {"Level_2_5", [](LevelNode& l) { l.l_static[3].position.z = kNaN; },
     "l_static[3].position.z is nan, not a number the game can use"},
    {"Level_3_1", [](LevelNode& l) { l.l_colletible[5].position.x = kNaN; },
     "l_colletible[5].position.x is nan, not a number the game can use"},
    {"Level_3_2", [](LevelNode& l) { l.l_ai[0].position.x = 1e30f; },
     "l_ai[0].position.x 1e+30 is outside -20000 to 20000"},
    {"Level_3_3", [](LevelNode& l) { l.l_colletible[0].amount = 99999999; },
     "l_colletible[0].amount 99999999 is outside 1 to 1000"},
    {"Level_3_4", [](LevelNode& l) { l.l_colletible[3].amount = kIntMax; },
     "l_colletible[3].amount 2147483647 is outside 1 to 1000"},
    {"Level_4_1", [](LevelNode& l) { l.l_ground.resize(2000, l.l_ground[1]); },
     "l_ground has 2000 entries, at most 1000 are allowed"},
    {"Level_4_2", [](LevelNode& l) { l.l_ground.insert(l.l_ground.begin() + 1, 100, l.l_ground[0]); },
     "entries within 154.8 units, at most 24 are allowed"},
    {"Level_6_1", [](LevelNode& l) { l.l_dynamic[0].rigidBodyMass = kNaN; },
     "l_dynamic[0].rigidBodyMass is nan, not a number the game can use"},
};

class LevelToolTest : public ::testing::Test {
protected:
    /// A copy of data/ (links to its files) in which the bad files replace their originals.
    fs::path Mirror() {
        const fs::path data = fs::path(BM_SOURCE_DIR) / "data";
        const fs::path root = fs::temp_directory_path() / ("bm-leveltool-test-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; creating a link over
        // an existing name would throw.
        fs::remove_all(root);
        fs::create_directories(root / "GameData");
        for (const auto& entry : fs::directory_iterator(data)) {
            const fs::path name = entry.path().filename();
            // These two are not linked because their contents change: a link to the whole GameData
            // folder would send the edits below into the source tree.
            if (name != "GameData" && name != "EndlessLevInfo.xml")
                fs::create_directory_symlink(entry.path(), root / name);
        }
        // GameData is a real folder with one link per file, so that single levels can be swapped
        // while the others stay as they are.
        for (const auto& entry : fs::directory_iterator(data / "GameData")) {
            fs::create_symlink(entry.path(), root / "GameData" / entry.path().filename());
        }
        for (const BadFile& bad : kBadFiles) {
            const fs::path file = root / "GameData" / (std::string(bad.file) + ".xml");
            // Reads through the link, so the change starts from the real level and the bad value
            // is the only thing put in by hand.
            LevelNode level = *x::XML::Deserialize<LevelNode>(Text(file));
            bad.change(level);
            // Removes the link, not the file it points to. Without this the stream below would
            // follow the link and overwrite the level in the source tree.
            fs::remove(file);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the tool reads it.
            std::ofstream(file, std::ios::binary) << x::LevelData::WriteLevel(level);
        }
        auto info = *x::XML::Deserialize<endless::EndlessLevInfoData>(Text(data / "EndlessLevInfo.xml"));
        // Two bad values go into the same file, and the test expects both to be reported:
        // validation must not stop at the first one.
        info.intervals2[1] = 0;
        info.MissionsConfig[2].Missions[0].Revard = kIntMax;
        std::ofstream(root / "EndlessLevInfo.xml", std::ios::binary) << x::XML::Serialize(info) << "\n";
        root_ = root;
        return root;
    }
    void TearDown() override {
        std::error_code ec;
        // root_ stays empty unless Mirror ran to its end. Removing the tree deletes the links
        // themselves and leaves the files in data/ alone.
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(LevelToolTest, ValidateNamesEveryValueTheReaderRefusesAndFails) {
    const fs::path root = Mirror();
    // The command goes through a shell, so both paths are quoted in case they hold spaces.
    const std::string command =
        std::string("\"") + BM_LEVELTOOL + "\" validate \"" + (root / "GameData").string() + "\"";
    // The pipe carries standard output only, so the refusals have to be printed there to be found.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    // Waits for the tool to end. Any status other than zero counts as failing, and the output is
    // read to its end first so that the tool can't block on a full pipe.
    const int status = ::pclose(pipe);
    EXPECT_NE(status, 0) << out;
    for (const BadFile& bad : kBadFiles) {
        const std::string line = std::string(bad.file) +
                                 ".xml: the game's reader refuses it: Error loading GameData/" + bad.file +
                                 ": ";
        // For Level_1_1 this finds "Level_1_1.xml: the game's reader refuses it: Error loading
        // GameData/Level_1_1: ". A missing line ends the test here, since the search below needs a
        // valid position.
        const std::size_t at = out.find(line);
        ASSERT_NE(at, std::string::npos) << bad.file << "\n" << out;
        // Cuts the output at the next newline, so that a message about another file can't satisfy
        // this row. If the last line has no newline, the length is larger than what remains and
        // substr takes the rest.
        EXPECT_NE(out.substr(at, out.find('\n', at) - at).find(bad.says), std::string::npos)
            << bad.file << " " << bad.says << "\n"
            << out;
    }
    EXPECT_NE(out.find("EndlessLevInfo.xml: the game's reader refuses it: Error loading EndlessLevInfo: "
                       "intervals2[1] 0 is outside 1 to 100000"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("EndlessLevInfo.xml: the game's reader refuses it: Error loading EndlessLevInfo: "
                       "MissionsConfig[2].Missions[0].Revard 2147483647 is outside 0 to 100000"),
              std::string::npos)
        << out;
}

}  // namespace
