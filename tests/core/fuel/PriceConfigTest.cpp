/*
 * Checks how the price settings are read from XML, from the shipped asset down to missing and
 * malformed values. Two tests go through the shared instance, which reads the assets folder of the
 * running engine, so an engine is created before the instance is asked for. The last one parses a
 * document directly with FromXml and needs no engine.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/PriceConfig.hpp"
#include "core/RecordsFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Prefs.hpp"

namespace fuel::test {
namespace {

// Guards the real data against edits that would break play, such as a start that costs more than
// the tank holds. Price per unit is compared by multiplying crosswise, so no division can round
// the difference away.
TEST(PriceConfigTest, ShippedAssetHoldsAPlayableEconomy) {
    const engine::test::TempDir data;
    engine::EngineOptions o;
    o.dataDir = data.Path();
    o.assetsDir = BM_SOURCE_DIR "/data";
    engine::Engine eng(std::move(o));
    const PriceConfig& c = PriceConfig::instance();
    EXPECT_EQ(c.energy.maxValue, 50);
    EXPECT_EQ(c.energy.eachStart, 5);
    EXPECT_EQ(c.energy.restoreTime, 3);
    EXPECT_EQ(c.energy.eachArenaStart, 10);
    EXPECT_EQ(c.energy.eachMissionStart, 10);
    // An arena or mission start fits in the tank, and every pack and wait is a real number.
    EXPECT_GE(c.energy.maxValue, c.energy.eachArenaStart);
    EXPECT_GE(c.energy.maxValue, c.energy.eachMissionStart);
    for (int v :
         {c.energy.fuelPack1, c.energy.fuelPack2, c.energy.fuelPack3, c.energy.fuelPack4,
          c.energy.fuelPack1Price, c.energy.fuelPack2Price, c.energy.fuelPack3Price, c.energy.fuelPack4Price,
          c.currency.coinsPack1, c.currency.timeForRuby, c.currency.timeForFuel, c.currency.timeForFortune,
          c.fortuneWheel.rubiesForOneAddictionalSpin})
        EXPECT_GT(v, 0);
    // Bigger packs never cost more per unit.
    EXPECT_LE(c.energy.fuelPack4Price * c.energy.fuelPack1, c.energy.fuelPack1Price * c.energy.fuelPack4);
    // The preferences are closed while the temporary data folder still exists; it is removed when
    // the test returns.
    engine::PlayerPrefs::Close();
}

// The assets folder is empty, so the settings start as zeros instead of failing.
TEST(PriceConfigTest, KeptObjectSeesChangesAndIsReadOncePerEngine) {
    const engine::test::TempDir data;
    const engine::test::TempDir assets;
    engine::EngineOptions o;
    o.dataDir = data.Path();
    o.assetsDir = assets.Path();
    engine::Engine eng(std::move(o));
    PriceConfig& first = PriceConfig::instance();
    EXPECT_EQ(first.energy.eachStart, 0);
    EXPECT_EQ(first.energy.maxValue, 0);
    // Written through the reference, then read through a new call: the same address and the value
    // 10 show that the second call neither copies nor reads the asset again.
    first.energy.eachStart = 10;
    EXPECT_EQ(&PriceConfig::instance(), &first);
    EXPECT_EQ(PriceConfig::instance().energy.eachStart, 10);
    engine::PlayerPrefs::Close();
}

// A bad value costs only itself: it becomes 0 and its neighbours are still read. Spaces around a
// number are accepted, as \" 7 \" shows.
TEST(PriceConfigTest, ValuesOutsideTheirRangeCountAsZeroAndAreLogged) {
    const records::test::LogCapture log;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<PriceConfig><currency><timeForRuby>99999999</timeForRuby><coinsPack1> 7 </coinsPack1></currency>"
        "<energy><eachStart>-5</eachStart><maxValue>fifty</maxValue><fuelPack1>-99999999999</fuelPack1>"
        "<fuelPack2>1000001</fuelPack2><fuelPack3>1000000</fuelPack3><restoreTime>4</restoreTime></energy>"
        "</PriceConfig>"));
    const PriceConfig c = PriceConfig::FromXml(doc);
    EXPECT_EQ(c.currency.timeForRuby, 0);
    EXPECT_EQ(c.currency.coinsPack1, 7);
    EXPECT_EQ(c.energy.eachStart, 0);
    EXPECT_EQ(c.energy.maxValue, 0);
    // This number does not even fit a 32-bit int, so it must be refused, not wrapped into some
    // other value.
    EXPECT_EQ(c.energy.fuelPack1, 0);
    // The upper limit is inclusive: 1000001 becomes 0, while 1000000 is kept.
    EXPECT_EQ(c.energy.fuelPack2, 0);
    EXPECT_EQ(c.energy.fuelPack3, 1000000);
    EXPECT_EQ(c.energy.restoreTime, 4);
    // Absent, the arena and mission starts cost what an ordinary one does.
    EXPECT_EQ(c.energy.eachArenaStart, c.energy.eachStart);
    EXPECT_EQ(c.energy.eachMissionStart, c.energy.eachStart);
    // One line for each refused value: timeForRuby, eachStart, maxValue, fuelPack1 and fuelPack2.
    // Settings that are merely absent are not logged.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(
        log.HasPrefix("Setting PriceConfig/energy/fuelPack1 \"-99999999999\" is not a whole number from 0 to "
                      "1000000; using 0"));
}

}  // namespace
}  // namespace fuel::test
