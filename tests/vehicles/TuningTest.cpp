// Tuning records: every shipped asset loads, passes the load check and keeps its speeds well under
// the physics cap; the enemy asset index; broken assets refused with a log line; the level lookup
// clamped to the table; and the copy tables into real modules.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VehiclesFixture.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace vehicles::test {
namespace {

using Start = CarsValues::StartData;

/// Units per physics step of a wheel of radius 0.8 (the player's and the enemies' size) turning at
/// `degreesPerSecond`.
float UnitsPerStep(float degreesPerSecond) {
    // Degrees become radians, the radius turns them into rim speed, and the fixed step into
    // distance. At 1400 degrees a second that is 24.4 radians, 19.5 units a second, and about 0.39
    // units in a step of 0.02 seconds.
    return degreesPerSecond * engine::kDeg2Rad * 0.8f * engine::Engine::kFixedStep;
}

class TuningTest : public VehiclesTest {};

TEST_F(TuningTest, EveryShippedStartAssetLoadsWithSpeedsWellUnderThePhysicsCap) {
    // The assets are gathered with their names first, so one loop applies the same checks to all
    // of them and a failure is traced to the asset it belongs to.
    std::vector<std::pair<std::string, std::optional<Start>>> assets;
    for (int id = 0; id < 3; ++id)
        assets.emplace_back("car " + std::to_string(id), Start::GetCarSettings(false, id));
    // With the flag set the id does not choose the file: 7 stands for the same AIStartValue that
    // other tests here read with id 0.
    assets.emplace_back("AIStartValue", Start::GetCarSettings(true, 7));
    // Sixteen records are four kinds in each of four packs, the range 0 to 15 that AISettingsIndex
    // yields.
    for (int n = 0; n < 16; ++n)
        assets.emplace_back("AISettings_" + std::to_string(n), Start::GetCurrentAISettings(n));
    for (const auto& [name, data] : assets) {
        SCOPED_TRACE(name);
        // This has to be an ASSERT: the lines below dereference the optional, so an asset that did
        // not load must end the test here. Assets later in the list then go unchecked.
        ASSERT_TRUE(data.has_value());
        EXPECT_GT(data->_health.BaseValue, 0.0f);
        EXPECT_GT(data->_turbo.MaxValue, 0.0f);
        EXPECT_GT(data->_suspansion.BodyMass, 0.0f);
        // The cap is 2 units and 90 degrees a step; a full turbo burn may add Power x 0.02 units per
        // second for each second it lasts.
        const float burn = data->_turbo.MaxValue / data->_turbo.UsageValue;
        // Power times the step is the speed gained per second of burn, times the burn is the speed
        // gained by a full tank, and the last step turns that into distance. Power 450 with
        // MaxValue 1 and UsageValue 0.4 burns for 2.5 seconds, adds 22.5 units a second and so
        // 0.45 units a step.
        const float turbo =
            data->_turbo.Power * engine::Engine::kFixedStep * burn * engine::Engine::kFixedStep;
        // Both limits are half of the physics cap, 1 of 2 units and 45 of 90 degrees. The second
        // one alone keeps MaxSpeed below 2250 degrees a second at a step of 0.02.
        EXPECT_LT(UnitsPerStep(data->_engine.MaxSpeed) + turbo, 1.0f);
        EXPECT_LT(data->_engine.MaxSpeed * engine::Engine::kFixedStep, 45.0f);
    }
    const auto upgrades = CarsValues::Data::GetCarSettings(0);
    ASSERT_TRUE(upgrades.has_value());
    EXPECT_EQ(upgrades->Engine.size(), 5u);
    // Checking only the last entry is enough because the loop below proves that the table rises,
    // which makes the last entry the largest.
    EXPECT_LT(UnitsPerStep(upgrades->Engine.back()), 1.0f);
    // Each level is better than the one before.
    for (const auto* table : {&upgrades->Health, &upgrades->Turbo, &upgrades->Engine, &upgrades->Wheels}) {
        // The comparison is strict, so two equal neighbours fail as well. A table with fewer than
        // two entries passes without a comparison; only Engine has its size checked, above.
        for (std::size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i], (*table)[i - 1]);
    }
}

TEST_F(TuningTest, EnemyAssetIndexRunsOverKindsAndPacks) {
    struct Case {
        int kind, pack, index;
    };
    // Kind and pack count from 1 and the index from 0, with four kinds to a pack: kind 3 of pack 2
    // is (2 - 1) * 4 + (3 - 1) = 6.
    for (const Case c : {Case{1, 1, 0}, {4, 1, 3}, {3, 2, 6}, {1, 3, 8}, {2, 4, 13}, {4, 4, 15}}) {
        EXPECT_EQ(CarsValues::AISettingsIndex(c.kind, c.pack), c.index) << c.kind << " " << c.pack;
    }
}

// Levels count from 1, so level 3 reads element 2, which is 30. Level 0 and below mean no upgrade
// and give no entry rather than the first one, which lets the caller leave the module's value
// alone.
TEST_F(TuningTest, ALevelPicksItsEntryAndALevelPastTheTableTakesTheLast) {
    const std::vector<float> table{10, 20, 30, 40, 50};
    struct Case {
        int level;
        std::optional<float> entry;
    };
    for (const Case c : {Case{-3, std::nullopt},
                         {0, std::nullopt},
                         {1, 10.0f},
                         {3, 30.0f},
                         {5, 50.0f},
                         {6, 50.0f},
                         {1000, 50.0f}}) {
        EXPECT_EQ(CarsValues::Data::AtLevel(table, c.level), c.entry) << c.level;
    }
    // An empty table has no last entry to clamp to, so a level above 0 must also give nothing.
    EXPECT_EQ(CarsValues::Data::AtLevel({}, 2), std::nullopt);
}

class TuningCopyTest : public VehiclesTest {
protected:
    // The braces fill Modules by position: engine, suspension, power, health, weapon. The pointers
    // refer to components that belong to the car object. No module has been through Init at this
    // point, so the copy functions are exercised on freshly added components.
    TuningCopyTest() {
        engine::SceneObject& car = engine::CreateObject("Car");
        m_ = {&car.AddComponent<Car2DEngineModuleBase>(), &car.AddComponent<Car2DSuspensionModuleBase>(),
              &car.AddComponent<Car2DTurboModule>(), &car.AddComponent<Car2DHealthModule>(),
              &car.AddComponent<Car2DWeaponModuleBase>()};
    }
    CarsValues::Modules m_;
};

TEST_F(TuningCopyTest, ThePlayersStartValuesGoToTheModulesWithTheTurboInHundreds) {
    Start d;
    d._health.BaseValue = 120;
    // In order: Power, Angle, MaxValue, the starting fill, UsageValue, RestoreTime. The three
    // gauge amounts are fractions that the copy multiplies by 100, so 1, 0.5 and 0.4 arrive as
    // 100, 50 and 40.
    d._turbo = {450, 2.5f, 1, 0.5f, 0.4f, 9};
    d._engine = {1400, 0.4f};
    d._suspansion = {10, 2, 1, 0.35f, 6, 0.5f, 1.1f, 240};
    // Unlike the turbo, the rocket gauge is copied without scaling: a maximum of 5 and a starting
    // count of 3 stay 5 and 3.
    d._rockets = {40, 5, 3, 400, 1};
    CarsValues::CopyPlayerStart(d, m_);
    EXPECT_EQ(m_.health->BaseValue, 120.0f);
    EXPECT_EQ(m_.power->Angle, 2.5f);
    EXPECT_EQ(m_.power->Power, 450.0f);
    EXPECT_EQ(m_.power->_Barrel().MaxValue, 100.0f);
    EXPECT_EQ(m_.power->_Barrel().Value(), 50.0f);
    EXPECT_EQ(m_.power->_Barrel().UsageValue, 40.0f);
    EXPECT_FALSE(m_.power->_Barrel().Restore);  // the player does not read RestoreTime
    EXPECT_EQ(m_.engine->MaxSpeed, 1400.0f);
    EXPECT_EQ(m_.engine->Torque, 0.4f);
    EXPECT_EQ(m_.suspension->Frequency, 6.0f);
    EXPECT_EQ(m_.suspension->RotationAcceleration, 240.0f);
    EXPECT_EQ(m_.weapon->_Barrel().MaxValue, 5.0f);
    EXPECT_EQ(m_.weapon->_Barrel().Value(), 3.0f);
    EXPECT_EQ(m_.weapon->StartPower, 400.0f);
}

TEST_F(TuningCopyTest, UpgradeLevelsApplyOnlyToCarZeroAndClampToTheTable) {
    Start d = *Start::GetCarSettings(false, 0);
    CarsValues::CopyPlayerStart(d, m_);
    m_.health->Init({}, {});
    CarsValues::Data up;
    up.Health = {110, 120, 130, 140, 150};
    up.Engine = {1500, 1600, 1700, 1800, 1900};
    up.Turbo = {1.2f, 1.5f, 1.7f, 1.9f, 2.1f};
    up.Wheels = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    // Car 1 has an engine level that would pick 1700 from the table, so an unchanged MaxSpeed
    // shows that the id alone keeps the upgrades out.
    Progress::Shop::CarInfo tank;
    tank.id = 1;
    tank.engineActLev = 3;
    CarsValues::CopyUpgrades(up, tank, m_);
    EXPECT_EQ(m_.engine->MaxSpeed, d._engine.MaxSpeed);

    Progress::Shop::CarInfo red;
    red.engineActLev = 3;
    red.turboActLev = 2;
    red.healthActLev = 9;  // from a cloud copy: the last level's value
    // Level 3 picks 1700 for the engine and leaves Torque as the start record set it. Turbo level
    // 2 picks 1.5, scaled to 150, and the gauge is filled to its new maximum as well. Health level
    // 9 is clamped to the fifth entry, 150.
    CarsValues::CopyUpgrades(up, red, m_);
    EXPECT_EQ(m_.engine->MaxSpeed, 1700.0f);
    EXPECT_EQ(m_.engine->Torque, d._engine.Torque);
    EXPECT_EQ(m_.power->_Barrel().MaxValue, 150.0f);
    EXPECT_EQ(m_.power->_Barrel().Value(), 150.0f);
    EXPECT_EQ(m_.health->_Barrel().MaxValue, 150.0f);
}

TEST_F(TuningCopyTest, EnemyRecordsOverwriteEachOtherAndRestoreTimeZeroStopsRegeneration) {
    Start first;
    first._health.BaseValue = 40;
    first._turbo = {300, 3, 0.6f, 0.2f, 0.3f, 8};
    first._ai = {4, 0.6f, 0, 14};
    // The second record starts as a copy, so just the fields changed below differ and the others
    // must come through again, such as InvisibleSpeed at 14.
    Start second = first;
    second._health.BaseValue = 70;
    second._turbo.RestoreTime = 0;
    second._ai.EatDamage = 15;
    second._ai.Explosive = 1;
    CarsValues::AISettings ai;
    CarsValues::CopyEnemy(first, m_, ai);
    EXPECT_TRUE(m_.power->_Barrel().Restore);
    EXPECT_EQ(m_.power->_Barrel().RestoreTime, 8.0f);
    EXPECT_EQ(m_.power->_Barrel().Value(), 20.0f);
    // The same modules take the second record on top of the first. Restore was switched on by a
    // RestoreTime of 8, so the copy has to write the flag in both directions; setting it only for
    // times above 0 would leave the old regeneration running.
    CarsValues::CopyEnemy(second, m_, ai);
    EXPECT_FALSE(m_.power->_Barrel().Restore);
    EXPECT_EQ(m_.health->_Barrel().MaxValue, 70.0f);
    EXPECT_EQ(m_.health->_Barrel().Value(), 70.0f);
    EXPECT_EQ(ai.EatDamage, 15.0f);
    EXPECT_EQ(ai.Explosive, 1.0f);
    EXPECT_EQ(ai.InvisibleSpeed, 14.0f);
}

class TuningAssetsTest : public OwnAssetsTest {};

TEST_F(TuningAssetsTest, MissingBrokenOrEmptyAssetsAreRefusedWithALogLine) {
    EXPECT_FALSE(Start::GetCarSettings(false, 4).has_value());
    EXPECT_TRUE(log_.HasPrefix("Error loading CarStartValue_4"));

    // Text that is not a number refuses the whole record instead of being read as 0.
    Write("AISettings_3", "<StartData><_health><BaseValue>ten</BaseValue></_health></StartData>");
    EXPECT_FALSE(Start::GetCurrentAISettings(3).has_value());
    EXPECT_TRUE(log_.HasPrefix("Error loading AISettings_3"));

    // Each body gets one required field wrong, by leaving it out or making it negative, and keeps
    // the other two valid, so the log line can name only that field.
    struct Case {
        const char* body;
        const char* field;
    };
    const Case cases[] = {
        {"<_turbo><MaxValue>1</MaxValue></_turbo><_engine><MaxSpeed>900</MaxSpeed></_engine>",
         "_health/BaseValue"},
        {"<_health><BaseValue>50</BaseValue></_health><_engine><MaxSpeed>900</MaxSpeed></_engine>",
         "_turbo/MaxValue"},
        {"<_health><BaseValue>50</BaseValue></_health><_turbo><MaxValue>1</MaxValue></_turbo>"
         "<_engine><MaxSpeed>-5</MaxSpeed></_engine>",
         "_engine/MaxSpeed"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        Write("AIStartValue", std::string("<StartData>") + c.body + "</StartData>");
        EXPECT_FALSE(Start::GetCarSettings(true, 0).has_value()) << c.field;
        EXPECT_TRUE(log_.HasPrefix(std::string("Error loading AIStartValue: ") + c.field)) << c.field;
    }
    // These three values above 0 are all a start record needs in order to load.
    Write("AIStartValue",
          "<StartData><_health><BaseValue>50</BaseValue></_health><_turbo><MaxValue>1</MaxValue></_turbo>"
          "<_engine><MaxSpeed>900</MaxSpeed></_engine></StartData>");
    const auto minimal = Start::GetCarSettings(true, 0);
    ASSERT_TRUE(minimal.has_value());
    EXPECT_EQ(minimal->_suspansion.BodyMass, 0.0f);  // a missing element arrives as 0

    // One level of 0 is enough to refuse the whole upgrade file, even though the level before it
    // is valid.
    Write("CarSettings_0", "<Data><Health><float>100</float><float>0</float></Health></Data>");
    EXPECT_FALSE(CarsValues::Data::GetCarSettings(0).has_value());
    EXPECT_TRUE(log_.HasPrefix("Error loading CarSettings_0: Health"));
}

/// A shipped tuning file's text with the value of `field` ("_engine/Torque", or "Health[1]" for
/// an upgrade level) put in place of its own.
std::string WithValue(const std::string& asset, const std::string& field, const std::string& value) {
    // The text comes from the source tree on each call, so a value that an earlier round wrote
    // into the test's own copy cannot carry over.
    std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "data" / (asset + ".xml"));
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    std::size_t at = 0;
    std::string name = field;
    int item = 0;
    if (const auto slash = field.find('/'); slash != std::string::npos) {
        // The search for the field begins at its section's tag, so a field of the same name in an
        // earlier section is not hit. Upgrade tables depend on this, since their entries all share
        // the tag float.
        at = text.find("<" + field.substr(0, slash) + ">");
        name = field.substr(slash + 1);
    } else if (const auto bracket = field.find('['); bracket != std::string::npos) {
        at = text.find("<" + field.substr(0, bracket) + ">");
        name = "float";
        item = std::stoi(field.substr(bracket + 1));
    }
    std::size_t open = text.find("<" + name + ">", at);
    // The item number counts from 0: Wheels[2] takes the first float after the Wheels tag and
    // moves on twice. Searching from open + 1 steps past the current match, which would otherwise
    // be found again.
    for (int i = 0; i < item; ++i) open = text.find("<" + name + ">", open + 1);
    // The 2 covers the angle brackets around the name. In <Torque>0.4</Torque> the tag starts at
    // 0, the value at 8 and the next bracket at 11, so three characters are replaced. The field
    // has to exist in the file.
    const std::size_t from = open + name.size() + 2;
    text.replace(from, text.find('<', from) - from, value);
    return text;
}

// The value is the text put into the XML, while the refusal shows the number after parsing, so the
// two can differ: 1e38 is reported as 1e+38, and 1e-45 as 1.4013e-45, the nearest float.
struct BadTuning {
    const char* asset;
    const char* field;
    const char* value;
    /// What the refusal says after "Error loading <asset>: <field>".
    const char* says;
};

// Values that made the physics hang or abort: each refuses its file, which the car then goes
// without (its modules keep their own values).
const BadTuning kBadTuning[] = {
    {"AISettings_1", "_engine/Torque", "1e38", " 1e+38 is outside 0 to 100"},
    {"AISettings_1", "_suspansion/Damping", "100000", " 100000 is outside 0 to 10"},
    {"AISettings_1", "_suspansion/Damping", "NaN", " is nan, not a number the game can use"},
    {"AIStartValue", "_turbo/Power", "NaN", " is nan, not a number the game can use"},
    {"CarStartValue_0", "_suspansion/WheelsFriction", "INF", " is inf, not a number the game can use"},
    {"CarStartValue_1", "_suspansion/Frequency", "1e38", " 1e+38 is outside 0 to 100"},
    {"CarStartValue_2", "_suspansion/BodyMass", "3.4e38", " 3.4e+38 is outside 0.01 to 10000 (or 0)"},
    {"AISettings_3", "_suspansion/WheelMass", "1e-45", " 1.4013e-45 is outside 0.01 to 10000 (or 0)"},
    {"AISettings_3", "_suspansion/SpringMass", "-INF", " is -inf, not a number the game can use"},
    {"AISettings_7", "_turbo/Angle", "NaN", " is nan, not a number the game can use"},
    {"AISettings_7", "_ai/InvisibleSpeed", "1e9", " 1e+09 is outside 0 to 100"},
    {"AISettings_7", "_engine/MaxSpeed", "INF", " is inf, not a number the game can use"},
    {"CarStartValue_0", "_rockets/StartPower", "-1", " -1 is outside 0 to 100000"},
    {"CarSettings_0", "Wheels[2]", "INF", " is inf, not a number the game can use"},
    {"CarSettings_0", "Engine[4]", "1e30", " 1e+30 is outside 0 to 20000"},
};

TEST_F(TuningAssetsTest, AValueThePhysicsCannotStepRefusesItsFileNamingTheField) {
    for (const BadTuning& c : kBadTuning) {
        SCOPED_TRACE(std::string(c.asset) + " " + c.field + " " + c.value);
        log_.Clear();
        Write(c.asset, WithValue(c.asset, c.field, c.value));
        const std::string asset = c.asset;
        bool read = false;
        // The asset's name decides which reader is called, since each reader builds the file name
        // from its own arguments. Upgrade tables have a separate type and reader.
        if (asset == "CarSettings_0") {
            read = CarsValues::Data::GetCarSettings(0).has_value();
        } else if (asset == "AIStartValue") {
            read = Start::GetCarSettings(true, 0).has_value();
        } else if (asset.starts_with("CarStartValue_")) {
            // The id is taken from the last character alone, which works for ids of one digit; the
            // enemy branch below parses everything after the underscore.
            read = Start::GetCarSettings(false, asset.back() - '0').has_value();
        } else {
            read = Start::GetCurrentAISettings(std::stoi(asset.substr(asset.find('_') + 1))).has_value();
        }
        EXPECT_FALSE(read);
        // The prefix holds the asset, the field and the reason, so a refusal caused by some other
        // field does not pass.
        EXPECT_TRUE(log_.HasPrefix("Error loading " + asset + ": " + c.field + c.says))
            << log_.Lines().back();
        // The same file with its own value reads.
        Write(c.asset, WithValue(c.asset, c.field, "0.5"));
        // 0.5 lies inside every range listed in the table, including the masses' 0.01 to 10000. A
        // successful load shows that the bad value caused the refusal and not the way WithValue
        // rewrote the file.
        EXPECT_TRUE(asset == "CarSettings_0" ? CarsValues::Data::GetCarSettings(0).has_value()
                                             : Start::LoadDataByFileName(asset).has_value());
    }
}

}  // namespace
}  // namespace vehicles::test
