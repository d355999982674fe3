// Level files and the arena configuration with a value outside what the game can use: each bad
// value, written into a copy of a shipped file and read by the game's own reader, refuses the file
// with a line naming the file, the element and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/Engine.hpp"
#include "engine/TestEngine.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelLimits.hpp"
#include "race/level/LevelNode.hpp"

namespace {

namespace fs = std::filesystem;
namespace x = xmlClassTemplate;
using x::LevelData::LevelNode;

// Infinity and NaN are kept apart from the finite bad values because the refusal reads
// differently: a non-finite value "is inf, not a number the game can use", while a finite one such
// as 1e30 "is outside" a stated range.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty string and reports nothing here.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A shipped file's record.
template <class T>
T Shipped(const std::string& name) {
    // The result is dereferenced directly, so the file must exist and parse as T. `name` carries
    // the folder but no extension: "GameData/Level_2_5" becomes GameData/Level_2_5.xml under
    // BM_DATA_DIR.
    return *x::XML::Deserialize<T>(Text(fs::path(BM_DATA_DIR) / (name + ".xml")));
}

/// The index of the first entry that `has` holds for.
template <class T, class F>
std::size_t First(const std::vector<T>& list, F&& has) {
    // ADD_FAILURE is used because FAIL returns without a value and only works in void functions.
    // It does not stop the caller, which goes on with index 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (has(list[i])) return i;
    }
    ADD_FAILURE() << "the level has no such entry";
    return 0;
}

/// An engine on an asset folder of its own, holding the files a test writes.
class LimitsTest : public ::testing::Test {
protected:
    // Static and fed by arguments, since it runs in the initialiser of eng_ while the fixture is
    // still being built. Pointing assetsDir at the test's own folder makes the game's readers find
    // what Write put there and not the shipped files.
    static engine::EngineOptions Options(const engine::test::TempDir& data,
                                         const engine::test::TempDir& assets) {
        engine::EngineOptions o = engine::test::TestOptions(data);
        o.assetsDir = assets.Path();
        return o;
    }
    // Takes the same extensionless name as the reader. The folders are created first because a
    // stream cannot open a file in a folder that does not exist, as with "GameData/". Writing the
    // same name again replaces the file, which the tests with two writes rely on. The stream is a
    // temporary, so the text is flushed and closed before the next statement reads it.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = assets_.Path() / (path + ".xml");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// True when one logged line starts with `prefix` and holds `part` after it.
    bool Logged(const std::string& prefix, const std::string& part) const {
        // The search for `part` starts behind the prefix, so the prefix cannot supply the match.
        // `part` may stand anywhere in the rest, which lets a case leave out a number that it does
        // not want to pin down.
        for (const std::string& l : log_.lines) {
            if (l.starts_with(prefix) && l.find(part, prefix.size()) != std::string::npos) return true;
        }
        return false;
    }
    // Joined into one string for failure messages, so a wrong refusal text shows up next to the
    // expected one.
    std::string Lines() const {
        std::string all;
        for (const std::string& l : log_.lines) all += l + "\n";
        return all;
    }

    // The order of these members matters. Both folders must exist before eng_, whose initialiser
    // reads them, and members are destroyed in reverse, so the engine is gone before its folders
    // are.
    engine::test::TempDir data_;
    engine::test::TempDir assets_;
    engine::Engine eng_{Options(data_, assets_)};
    race::test::LogLines log_;
};

// One case of the parameterised test. `name` becomes part of the test's name, so it must be unique
// in the list and hold only characters GoogleTest accepts there, such as letters and digits.
struct BadLevel {
    const char* name;
    // Applied to a level read anew for each case, so no change carries over into the next. A
    // std::function and not a plain pointer, because some cases capture an index.
    std::function<void(LevelNode&)> change;
    /// What the refusal says after "Error loading GameData/Level_2_5: ".
    std::string says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLevel. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.name;
}

// The values the fuzzing found (each crashed, hung or overflowed the race), and their neighbours.
std::vector<BadLevel> BadLevels() {
    // Some cases write to scrapList[0] or through the optional collider, so they need an entry
    // that has one. Choosing it by content and not by a fixed index keeps them valid when the
    // shipped level is reordered.
    const auto scrapped = [](const auto& d) { return !d.scrapList.empty(); };
    const auto shaped = [](const auto& s) { return s.collider.has_value(); };
    // This runs while GoogleTest sets up the parameters, before a fixture or its engine exists, so
    // the level is read straight from the data folder and not through LoadLevel.
    const LevelNode level = Shipped<LevelNode>("GameData/Level_2_5");
    const std::size_t crate = First(level.l_dynamic, scrapped);
    const std::size_t wall = First(level.l_static, shaped);
    // The expected text and the lambdas use the same index. Were the first entry with debris
    // number 3, the case would change l_dynamic[3] and expect "l_dynamic[3].scrapList[0].num
    // 2147483647 is outside 0 to 20".
    const std::string d = "l_dynamic[" + std::to_string(crate) + "]";
    const std::string s = "l_static[" + std::to_string(wall) + "]";
    // Indices are captured by value because the lambdas outlive this function. Floats are expected
    // as a stream prints them: 3.4e38f reads "3.4e+38", and 1e-45f, rounded to the smallest
    // denormal, reads "1.4013e-45". The crowding cases repeat entry 0 in place, so 200 copies make
    // 201 ground nodes at one spot against 24 allowed. Their texts leave out the count, which
    // depends on what else the shipped level holds nearby.
    return {
        {"StepsOfAGroundSegment", [](LevelNode& l) { l.l_ground[3].elementNumber = kIntMax; },
         "l_ground[3].elementNumber 2147483647 is outside 1 to 200"},
        {"NoSteps", [](LevelNode& l) { l.l_ground[0].elementNumber = 0; },
         "l_ground[0].elementNumber 0 is outside 1 to 200"},
        {"DebrisPieces", [crate](LevelNode& l) { l.l_dynamic[crate].scrapList[0].num = kIntMax; },
         d + ".scrapList[0].num 2147483647 is outside 0 to 20"},
        {"DebrisKinds", [crate](LevelNode& l) { l.l_dynamic[crate].scrapList.resize(100); },
         d + ".scrapList has 100 entries, at most 16 are allowed"},
        {"MassOfTheLargestFloat", [](LevelNode& l) { l.l_dynamic[0].rigidBodyMass = 3.4e38f; },
         "l_dynamic[0].rigidBodyMass 3.4e+38 is outside 0.01 to 1000"},
        {"InfiniteMass", [](LevelNode& l) { l.l_dynamic[1].rigidBodyMass = kInf; },
         "l_dynamic[1].rigidBodyMass is inf, not a number the game can use"},
        {"DenormalMass", [](LevelNode& l) { l.l_dynamic[2].rigidBodyMass = 1e-45f; },
         "l_dynamic[2].rigidBodyMass 1.4013e-45 is outside 0.01 to 1000"},
        {"InfiniteDepth", [](LevelNode& l) { l.l_ground[1].segmentHeight = kInf; },
         "l_ground[1].segmentHeight is inf, not a number the game can use"},
        {"DepthOf1e30", [](LevelNode& l) { l.l_ground[1].segmentHeight = 1e30f; },
         "l_ground[1].segmentHeight 1e+30 is outside 0.001 to 1000"},
        {"GroundNear1e38", [](LevelNode& l) { l.l_ground[2].position.x = 3e38f; },
         "l_ground[2].position.x 3e+38 is outside -20000 to 20000"},
        {"GroundCurveNear1e38", [](LevelNode& l) { l.l_ground[2].P3.y = -3e38f; },
         "l_ground[2].P3.y -3e+38 is outside -1000 to 1000"},
        {"InfiniteRotation", [](LevelNode& l) { l.l_dynamic[0].position.z = kInf; },
         "l_dynamic[0].position.z is inf, not a number the game can use"},
        {"RotationNotANumber", [wall](LevelNode& l) { l.l_static[wall].position.z = kNaN; },
         s + ".position.z is nan, not a number the game can use"},
        {"PositionNotANumber", [](LevelNode& l) { l.l_colletible[4].position.x = kNaN; },
         "l_colletible[4].position.x is nan, not a number the game can use"},
        {"PositionOf1e30", [](LevelNode& l) { l.l_ai[0].position.y = 1e30f; },
         "l_ai[0].position.y 1e+30 is outside -20000 to 20000"},
        {"PickupWorthTooMuch", [](LevelNode& l) { l.l_colletible[0].amount = 99999999; },
         "l_colletible[0].amount 99999999 is outside 1 to 1000"},
        {"PickupOfTheLargestInt", [](LevelNode& l) { l.l_colletible[1].amount = kIntMax; },
         "l_colletible[1].amount 2147483647 is outside 1 to 1000"},
        {"TwoThousandGroundNodes", [](LevelNode& l) { l.l_ground.resize(2000, l.l_ground[0]); },
         "l_ground has 2000 entries, at most 1000 are allowed"},
        {"GroundNodesCrowdingOneWindow",
         [](LevelNode& l) { l.l_ground.insert(l.l_ground.begin() + 1, 200, l.l_ground[0]); },
         " entries within 154.8 units, at most 24 are allowed"},
        {"PickupsCrowdingOneWindow",
         [](LevelNode& l) { l.l_colletible.insert(l.l_colletible.end(), 500, l.l_colletible[0]); },
         "l_colletible has "},
        {"Constructions", [](LevelNode& l) { l.l_construction.resize(200, l.l_construction[0]); },
         "l_construction has 200 entries, at most 100 are allowed"},
        {"ColliderPointFarOut", [wall](LevelNode& l) { l.l_static[wall].collider->vertices[1].x = 1e30f; },
         s + ".collider.vertices[1].x 1e+30 is outside -100 to 100"},
        {"ColliderOfManyPoints", [wall](LevelNode& l) { l.l_static[wall].collider->vertices.resize(100); },
         s + ".collider.vertices has 100 entries, at most 64 are allowed"},
        {"SpriteScaleNotANumber", [](LevelNode& l) { l.l_static[0].sprite->scale.y = kNaN; },
         "l_static[0].sprite.scale.y is nan, not a number the game can use"},
        {"SpriteColourBeyondOne", [](LevelNode& l) { l.l_static[0].sprite->color.g = 5.0f; },
         "l_static[0].sprite.color.g 5 is outside 0 to 1"},
        {"NegativeSpriteIndex", [](LevelNode& l) { l.l_colletible[2].sprite->id = -3; },
         "l_colletible[2].sprite.id -3 is outside 0 to 65535"},
        {"ShadowOfInfiniteSize", [](LevelNode& l) { l.l_dynamic[0].shadowSize = kInf; },
         "l_dynamic[0].shadowSize is inf, not a number the game can use"},
        {"ObstacleHealth", [](LevelNode& l) { l.l_dynamic[0].health = kIntMax; },
         "l_dynamic[0].health 2147483647 is outside -1000000 to 1000000"},
        {"EnemyKind", [](LevelNode& l) { l.l_ai[1].type = 7; }, "l_ai[1].type 7 is outside 1 to 4"},
        {"LengthNotANumber", [](LevelNode& l) { l.levelLength = kNaN; },
         "levelLength is nan, not a number the game can use"},
        {"FinishFarAway", [](LevelNode& l) { l.finishPosition = 1e30f; },
         "finishPosition 1e+30 is outside -20000 to 20000"},
        {"StartInfinitelyHigh", [](LevelNode& l) { l.startPosition.y = kInf; },
         "startPosition.y is inf, not a number the game can use"},
    };
}

class BadLevelTest : public LimitsTest, public ::testing::WithParamInterface<BadLevel> {};

// The bad value makes the whole trip: changed in memory, written as XML, then read by name. The
// infinity and NaN cases therefore also depend on the writer and the parser carrying such values
// through. Both the empty result and the log line are checked, as a refusal for some other reason
// would also give an empty result.
TEST_P(BadLevelTest, TheReaderRefusesTheFileNamingTheElementAndField) {
    LevelNode level = Shipped<LevelNode>("GameData/Level_2_5");
    GetParam().change(level);
    Write("GameData/Level_2_5", x::LevelData::WriteLevel(level));
    EXPECT_FALSE(x::LevelData::LoadLevel("GameData/Level_2_5").has_value());
    EXPECT_TRUE(Logged("Error loading GameData/Level_2_5: ", GetParam().says)) << Lines();
    // Picks the cases whose text ends in the entry limit, such as "l_ground has 2000 entries, at
    // most 1000 are allowed". There one change can put very many entries at fault, and the log
    // must stay short all the same. The pickup crowd expects only "l_colletible has " and so is
    // not measured here.
    if (GetParam().says.ends_with("allowed")) {
        EXPECT_LE(log_.lines.size(), 21u) << "a file broken everywhere names its first faults";
    }
}

INSTANTIATE_TEST_SUITE_P(Race, BadLevelTest, ::testing::ValuesIn(BadLevels()),
                         [](const ::testing::TestParamInfo<BadLevel>& info) {
                             // Gives readable test names, ending in /NoSteps for example, where
                             // the default would be the index of the case.
                             return std::string(info.param.name);
                         });

// The counterpart of the refusals: a value exactly on a limit belongs to the range.
TEST_F(LimitsTest, TheShippedLevelAndValuesAtTheLimitsRead) {
    LevelNode level = Shipped<LevelNode>("GameData/Level_2_5");
    Write("GameData/Level_2_5", x::LevelData::WriteLevel(level));
    // The unchanged copy must read first. Otherwise a failure at the end could come from the
    // writer or the shipped file and not from the limit values.
    ASSERT_TRUE(x::LevelData::LoadLevel("GameData/Level_2_5").has_value());
    level.l_ground[0].elementNumber = level_limits::kMaxElementNumber;
    level.l_ground[0].segmentHeight = level_limits::kMaxSegmentHeight;
    // Zero lies below the 0.01 that the refusals quote as the smallest mass, yet it has to be
    // accepted, so the range check must let exactly 0 through.
    level.l_dynamic[0].rigidBodyMass = 0.0f;  // kinematic
    level.l_dynamic[1].rigidBodyMass = level_limits::kMaxMass;
    level.l_dynamic[2].rigidBodyMass = level_limits::kMinMass;
    // position.z holds the rotation, and its range reaches equally far below zero; the negative
    // end is the one tried here.
    level.l_dynamic[0].position.z = -level_limits::kMaxAngle;
    level.l_colletible[0].amount = level_limits::kMaxPickupAmount;
    // Inserted after entry 0 was set to its limits, so the 12 copies carry them too. That puts 13
    // nodes at one spot, where the refusal text allows 24 within a window.
    level.l_ground.insert(level.l_ground.begin() + 1, 12, level.l_ground[0]);  // a crowd the reader lets by
    Write("GameData/Level_2_5", x::LevelData::WriteLevel(level));
    EXPECT_TRUE(x::LevelData::LoadLevel("GameData/Level_2_5").has_value()) << Lines();
}

// The same shape as BadLevel, for the arena configuration. The lambdas index straight into the
// shipped lists, so an entry such as MissionsConfig[5] has to exist there.
struct BadInfo {
    const char* name;
    std::function<void(endless::EndlessLevInfoData&)> change;
    std::string says;
};

void PrintTo(const BadInfo& c, std::ostream* os) {
    *os << c.name;
}

class BadInfoTest : public LimitsTest, public ::testing::WithParamInterface<BadInfo> {};

// The untouched configuration is loaded first, which ties the later refusal to the one changed
// field. The second write replaces the file under the same name, so Load has to read it again and
// may not hand back its earlier result.
TEST_P(BadInfoTest, TheConfigurationIsRefusedNamingTheField) {
    auto info = Shipped<endless::EndlessLevInfoData>("EndlessLevInfo");
    Write("EndlessLevInfo", x::XML::Serialize(info));
    ASSERT_TRUE(endless::EndlessLevInfoData::Load().has_value());
    GetParam().change(info);
    Write("EndlessLevInfo", x::XML::Serialize(info));
    EXPECT_FALSE(endless::EndlessLevInfoData::Load().has_value());
    EXPECT_TRUE(Logged("Error loading EndlessLevInfo: ", GetParam().says)) << Lines();
}

// Both ends of the ranges are tried, for example intervals[0] at 0 where 1 is the least, and Pack
// at 99 where 5 is the most. An index in the expected text must match the one in its lambda.
INSTANTIATE_TEST_SUITE_P(
    Race, BadInfoTest,
    ::testing::Values(
        BadInfo{"NoSpacing", [](auto& i) { i.intervals[0] = 0; }, "intervals[0] 0 is outside 1 to 100000"},
        BadInfo{"EnemyKind", [](auto& i) { i.carTypes2[1].tcarTupe[0] = 9; },
                "carTypes2[1].tcarTupe[0] 9 is outside 1 to 4"},
        BadInfo{"StageEnd", [](auto& i) { i.chengDateInterval3[2] = -5; },
                "chengDateInterval3[2] -5 is outside 0 to 10000000"},
        BadInfo{"Stages", [](auto& i) { i.intervals4.resize(100, 90); },
                "intervals4 has 100 entries, at most 64 are allowed"},
        BadInfo{"ArenaDistance", [](auto& i) { i.Arena3 = kIntMax; },
                "Arena3 2147483647 is outside 1 to 1000000"},
        BadInfo{"MissionMinutes", [](auto& i) { i.TimeToMisForLocInMinutes[1] = kIntMax; },
                "TimeToMisForLocInMinutes[1] 2147483647 is outside 1 to 525600"},
        BadInfo{"MissionReward", [](auto& i) { i.MissionsConfig[3].Missions[2].Revard = kIntMax; },
                "MissionsConfig[3].Missions[2].Revard 2147483647 is outside 0 to 100000"},
        BadInfo{"MissionGoal", [](auto& i) { i.MissionsConfig[0].Missions[0].Num = -1; },
                "MissionsConfig[0].Missions[0].Num -1 is outside 0 to 1000000"},
        BadInfo{"MissionPack", [](auto& i) { i.MissionsConfig[5].Pack = 99; },
                "MissionsConfig[5].Pack 99 is outside 0 to 5"}),
    [](const ::testing::TestParamInfo<BadInfo>& info) { return std::string(info.param.name); });

}  // namespace
