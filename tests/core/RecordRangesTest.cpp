// Numbers and timer texts of the saved records are checked where the store is read: a value outside
// the range the game uses takes its default (or, for what the player owns or reached, the nearest
// end of its range), with a log line naming the key and the field and the stored text kept as a
// broken copy; every other field keeps its stored value.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "RecordSamples.hpp"
#include "RecordsFixture.hpp"
#include "core/Progress.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

using engine::PlayerPrefs;
using records::test::LogCapture;
using xmlClassTemplate::XML;

// The tests write to these keys directly, so they must equal the keys Progress reads when it
// loads. A broken copy lies under the same key with ".broken" added, which is how the tests look
// it up.
constexpr const char* kShopKey = "Progress+Shop+p_shop";
constexpr const char* kLevelsKey = "Progress+Levels+p_levels";
constexpr const char* kSettingsKey = "Progress+Settings+p_settings";
constexpr const char* kEnergyKey = "Progress+GameEnergy+p_energy";

/// The records a case touches, as the store should give them back.
struct Records {
    // A Records value starts as the full samples, so a test states its expectation by changing the
    // fields it expects to differ.
    Progress::Shop shop = records::test::SampleShop();
    Progress::Levels levels = records::test::SampleLevels();
    Progress::Settings settings = records::test::SampleSettings();
    Progress::GameEnergy energy = records::test::SampleGameEnergy();
};

/// The text of `record` with the content of the first element named `element` replaced by `value`.
template <class R>
std::string WithValue(const R& record, const std::string& element, const std::string& value) {
    // Works on the serialized text and not on the record, so that a value the field's type can't
    // hold, such as a number with a NUL byte in it, can reach the store. The value goes in
    // unescaped.
    std::string text = XML::Serialize(record);
    // The closing bracket keeps a longer name with the same start from matching. The first hit
    // wins, so "id" in the shop text lands in Cars[0], as its log line expects.
    const std::string open = "<" + element + ">";
    const std::string empty = "<" + element + " />";
    if (const auto at = text.find(open); at != std::string::npos) {
        const auto from = at + open.size();
        text.replace(from, text.find("</" + element + ">", from) - from, value);
    } else if (const auto e = text.find(empty); e != std::string::npos) {
        // An empty text is written as one self-closing tag, which has to be opened up before it
        // can hold a value.
        text.replace(e, empty.size(), open + value + "</" + element + ">");
    } else {
        // A null text has no element: put one first, where any order of elements reads.
        const auto root = text.find('>', text.find("<" + std::string(R::kXmlName))) + 1;
        // The insertion point follows the root's own start tag: the search for '>' begins at
        // "<Shop", past the one that ends the XML declaration. The null timerForRuby of the sample
        // shop takes this path.
        text.insert(root, open + value + "</" + element + ">");
    }
    return text;
}

class RecordRangesTest : public records::test::RecordsTest {
protected:
    // Fills the store only; Progress sees the texts when it next loads. A test that damages one
    // record writes it again afterwards, over the good text.
    static void StoreSamples(const Records& r) {
        PlayerPrefs::SetString(kShopKey, XML::Serialize(r.shop));
        PlayerPrefs::SetString(kLevelsKey, XML::Serialize(r.levels));
        PlayerPrefs::SetString(kSettingsKey, XML::Serialize(r.settings));
        PlayerPrefs::SetString(kEnergyKey, XML::Serialize(r.energy));
    }
    // Compares all four records, so a bad value in one that disturbed another would show. On
    // failure the loaded record is printed as XML.
    static void ExpectLoaded(const Records& r) {
        EXPECT_TRUE(Progress::shop() == r.shop) << XML::Serialize(Progress::shop());
        EXPECT_TRUE(Progress::levels() == r.levels) << XML::Serialize(Progress::levels());
        EXPECT_TRUE(Progress::settings() == r.settings) << XML::Serialize(Progress::settings());
        EXPECT_TRUE(Progress::gameEnergy() == r.energy) << XML::Serialize(Progress::gameEnergy());
    }
    // Key and phrase must stand in the same line, so a line about another record can't satisfy the
    // check.
    static bool Said(const LogCapture& log, const std::string& key, const std::string& says) {
        for (const std::string& line : log.Lines()) {
            if (line.find(key) != std::string::npos && line.find(says) != std::string::npos) return true;
        }
        return false;
    }
};

// Each case stores good samples, spoils one element, loads, and compares the result with samples
// that expect has changed. A choice such as activeCar 3 falls back to 0, while something owned or
// reached is cut to the nearest end: Max_Active_Pack 200 becomes 4 and dayEnded -3 becomes 0.
TEST_F(RecordRangesTest, AStoredNumberOutsideItsRangeTakesItsDefaultAndKeepsABrokenCopy) {
    using R = Records;
    struct Case {
        const char* key;
        const char* element;             // the field's element, changed at its first appearance
        // Held as std::string because a value may contain a NUL byte, where a C string would end.
        // Such a literal carries the s suffix and may be split after "\0": written in one piece,
        // "12\050" would hold the octal escape \050 and no NUL.
        std::string stored;              // the value's text as it lies in the store
        const char* says;                // what the log line says of it (empty: the value is kept, unlogged)
        // An empty function means the sample already holds the default: Cars[0].id 7 goes back to
        // 0, which the sample left as it was.
        std::function<void(R&)> expect;  // the samples as they load with this value
    };
    using namespace std::string_literals;
    // Some refused values have a kept neighbour further down: active_level 11 is refused while 10
    // stays, yourAge 150 is refused while 99 stays. BestScoreArena2 3.4e38 is a finite float but
    // lies above 1e+06, so it is refused like INF.
    const Case cases[] = {
        {kShopKey, "activeCar", "3", "activeCar 3 lies outside 0 to 2; it takes its default 0",
         [](R& r) { r.shop.activeCar = 0; }},
        {kShopKey, "activeCar", "-1", "activeCar -1 lies outside 0 to 2", [](R& r) { r.shop.activeCar = 0; }},
        {kShopKey, "carForGarage", "9", "carForGarage 9 lies outside 0 to 2", [](R&) {}},
        {kShopKey, "NowSelectCarNeedForMe", "2147483647",
         "NowSelectCarNeedForMe 2147483647 lies outside 0 to 4", [](R&) {}},
        {kShopKey, "id", "7", "Cars[0].id 7 lies outside 0 to 2; it takes its default 0", [](R&) {}},
        {kShopKey, "MissionNumToAnd", "-5",
         "MissionNumToAnd -5 lies outside -1 to 2147483647; it takes its "
         "default -1",
         [](R& r) { r.shop.MissionNumToAnd = -1; }},
        {kShopKey, "MissionReward", "-2147483648", "MissionReward -2147483648 lies outside -1", [](R&) {}},
        {kShopKey, "ClicTimerForFuel", "-1", "ClicTimerForFuel -1 lies outside 0 to 2147483647; taken as 0",
         [](R& r) { r.shop.ClicTimerForFuel = 0; }},
        {kShopKey, "timerForFortune", "NaN",
         "timerForFortune \"NaN\" holds no moment; it takes its default \"0\"", [](R&) {}},
        {kShopKey, "timerForFuel", "INF", "timerForFuel \"INF\" holds no moment; it takes its default (none)",
         [](R& r) { r.shop.timerForFuel.reset(); }},
        {kShopKey, "timerForRuby", "99/99/9999 9:99:99 PM",
         "timerForRuby \"99/99/9999 9:99:99 PM\" holds no "
         "moment",
         [](R&) {}},
        // One NUL byte costs only the value it lies in.
        {kShopKey, "currency",
         "12\0"s
         "50",
         "field currency: unreadable value", [](R& r) { r.shop.currency = 0; }},
        {kShopKey, "timerForFuel",
         "1/5/2026\0"s
         " 3:04:05 PM",
         "field timerForFuel: unreadable value", [](R& r) { r.shop.timerForFuel.reset(); }},
        {kShopKey, "currency", "1250\0"s, "the text holds 1 NUL byte", [](R& r) { r.shop.currency = 0; }},
        {kLevelsKey, "active_pack", "9", "active_pack 9 lies outside 1 to 4; it takes its default 1",
         [](R& r) { r.levels.active_pack = 1; }},
        {kLevelsKey, "active_level", "0", "active_level 0 lies outside 1 to 10",
         [](R& r) { r.levels.active_level = 1; }},
        {kLevelsKey, "active_level", "11", "active_level 11 lies outside 1 to 10",
         [](R& r) { r.levels.active_level = 1; }},
        {kLevelsKey, "arena_pack", "0", "arena_pack 0 lies outside 1 to 4", [](R&) {}},
        {kLevelsKey, "Max_Active_Pack", "200", "Max_Active_Pack 200 lies outside 1 to 4; taken as 4",
         [](R& r) { r.levels.Max_Active_Pack = 4; }},
        {kLevelsKey, "Max_Active_Level", "10", "Max_Active_Level 10 lies outside 1 to 9; taken as 9",
         [](R& r) { r.levels.Max_Active_Level = 9; }},
        {kLevelsKey, "dayEnded", "-3", "dayEnded -3 lies outside 0 to 2147483647; taken as 0",
         [](R& r) { r.levels.dayEnded = 0; }},
        {kLevelsKey, "BestScoreArena1", "NaN",
         "BestScoreArena1 NaN is no number from -1e+06 to 1e+06; it takes "
         "its default 0",
         [](R& r) { r.levels.BestScoreArena1 = 0; }},
        {kLevelsKey, "BestScoreArena2", "INF", "BestScoreArena2 INF is no number",
         [](R& r) { r.levels.BestScoreArena2 = 0; }},
        {kLevelsKey, "BestScoreArena3", "-INF", "BestScoreArena3 -INF is no number", [](R&) {}},
        {kLevelsKey, "BestScoreArena2", "3.4e38", "BestScoreArena2 3.4e+38 is no number",
         [](R& r) { r.levels.BestScoreArena2 = 0; }},
        {kSettingsKey, "yourAge", "150", "yourAge 150 lies outside 0 to 99; it takes its default 0",
         [](R& r) { r.settings.yourAge = 0; }},
        {kEnergyKey, "energy", "2147483647",
         "energy 2147483647 lies outside 0 to 16777216; taken as 16777216",
         [](R& r) { r.energy.energy = 16777216; }},
        // Values the game uses stay as they are.
        {kLevelsKey, "active_level", "10", "", [](R& r) { r.levels.active_level = 10; }},
        {kLevelsKey, "BestScoreArena1", "2999.5", "", [](R& r) { r.levels.BestScoreArena1 = 2999.5f; }},
        {kShopKey, "tickets", "2147483647", "", [](R& r) { r.shop.tickets = INT_MAX; }},
        {kShopKey, "timerForFortune", "3/1/2026 8:00:00 AM", "",
         [](R& r) { r.shop.timerForFortune = "3/1/2026 8:00:00 AM"; }},
        {kSettingsKey, "yourAge", "99", "", [](R& r) { r.settings.yourAge = 99; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <" + c.element + "> holding \"" + c.stored + "\"");
        // Clears the texts and broken copies of the case before; otherwise the HasKey check for a
        // kept value could find an old copy.
        PlayerPrefs::DeleteAll();
        Records stored;
        StoreSamples(stored);
        const std::string key = c.key;
        std::string text;
        // The four keys differ, so one branch runs. A case with another key would leave the text
        // empty and stop at the ASSERT below.
        if (key == kShopKey) text = WithValue(stored.shop, c.element, c.stored);
        if (key == kLevelsKey) text = WithValue(stored.levels, c.element, c.stored);
        if (key == kSettingsKey) text = WithValue(stored.settings, c.element, c.stored);
        if (key == kEnergyKey) text = WithValue(stored.energy, c.element, c.stored);
        ASSERT_NE(text.find(c.stored), std::string::npos);
        PlayerPrefs::SetString(key, text);

        const LogCapture log;
        // An explicit load is needed in each round, because Progress still holds the records of
        // the round before.
        Progress::LoadAllFields(Progress::instance());
        Records expected;
        c.expect(expected);
        ExpectLoaded(expected);
        // An empty says marks a value that has to load silently, and selects the second set of
        // checks.
        const bool replaced = *c.says != '\0';
        if (replaced) {
            // The message is built only when the check fails, and then the log may hold no line at
            // all, so back() needs the guard.
            EXPECT_TRUE(Said(log, key, c.says))
                << (log.Lines().empty() ? "(nothing logged)" : log.Lines().back());
            // Compared with the whole stored text, bad value included, so a copy made from the
            // corrected record would fail.
            EXPECT_EQ(PlayerPrefs::GetString(key + ".broken"), text) << "the stored text is kept as it was";
        } else {
            // Not one log line is allowed here. front() is evaluated only after the check has
            // failed, that is, when a line exists.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
            EXPECT_FALSE(PlayerPrefs::HasKey(key + ".broken"));
        }
    }
}

TEST_F(RecordRangesTest, ANullCarIsADefaultCarAndTheStoredTextIsKept) {
    Records stored;
    stored.shop.Cars[1].healthActLev = 4;
    StoreSamples(stored);
    std::string text = XML::Serialize(stored.shop);
    const auto first = text.find("<CarInfo>");
    const auto second = text.find("<CarInfo>", first + 1);
    // The 10 is the length of "</CarInfo>", so the whole second element goes, closing tag
    // included, and one nil element takes its place. The array keeps its number of items.
    text.replace(second, text.find("</CarInfo>", second) + 10 - second, "<CarInfo xsi:nil=\"true\" />");
    PlayerPrefs::SetString(kShopKey, text);

    const LogCapture log;
    // No explicit load here: the access through Progress::shop() inside ExpectLoaded reads the
    // store, so the log check has to come after it.
    Records expected;
    // A default car has id 0, not the 1 the sample gives this place; the cars before and after it
    // stay as stored.
    expected.shop.Cars[1] = {};
    ExpectLoaded(expected);
    EXPECT_TRUE(
        Said(log, kShopKey, "field Cars[1]: a null <CarInfo> item where the array holds no null items"));
    EXPECT_EQ(PlayerPrefs::GetString(std::string(kShopKey) + ".broken"), text);
}

TEST_F(RecordRangesTest, CarsAddedToAShortRecordAreNewCarsLikeAFreshRecordHas) {
    Progress::Shop stored;
    // Leaves one car in the stored text, two fewer than the three expected after loading.
    stored.Cars.resize(1);
    stored.Cars[0].bought = true;
    PlayerPrefs::SetString(kShopKey, XML::Serialize(stored));

    const Progress::Shop& shop = Progress::shop();
    // ASSERT and not EXPECT, since the lines below index up to Cars[2].
    ASSERT_EQ(shop.Cars.size(), 3u);
    EXPECT_TRUE(shop.Cars[0].bought);
    // The added cars match those of a newly built Shop and don't copy the bought flag of Cars[0].
    EXPECT_TRUE(shop.Cars[1] == Progress::Shop{}.Cars[1]);
    EXPECT_TRUE(shop.Cars[2] == Progress::Shop{}.Cars[2]);
    // The loop binds to a member of the temporary Shop, which keeps that Shop alive until the loop
    // ends. New cars share id 0; it isn't their index.
    for (const Progress::Shop::CarInfo& car : Progress::Shop{}.Cars) EXPECT_EQ(car.id, 0);
}

// The offset is -(10800 + 1800 + 52) = -12652 seconds, or 3:30:52 behind UTC. An offset kept in
// whole minutes would drop the 52 seconds and move the moment, and three cycles would show a shift
// that adds up.
TEST_F(RecordRangesTest, ALocalMomentKeepsItsSecondsThroughEverySaveAndLoad) {
    // A zone whose offset of the time had seconds (local mean time before standard time).
    Clock().SetLocalOffset(-(3 * 3600 + 30 * 60 + 52));
    // Taken after the offset is set, so the moment belongs to that zone.
    const DateTime taken = DateTime::Now();
    Progress::levels().TakeDate = taken;
    for (int cycle = 0; cycle < 3; ++cycle) {
        Progress::Save();
        Progress::LoadAllFields(Progress::instance());
        EXPECT_EQ(Progress::levels().TakeDate, taken) << PlayerPrefs::GetString(kLevelsKey);
    }
}

}  // namespace
