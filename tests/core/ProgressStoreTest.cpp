// The saved-record store: the holder "_progress", loading from the preferences store, the moments
// records are written, broken stored texts, the widening of old car arrays and the reset.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RecordSamples.hpp"
#include "RecordsFixture.hpp"
#include "core/Progress.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

using engine::PlayerPrefs;
using records::test::LogCapture;
using xmlClassTemplate::XML;

// The order matters: StoreSamples() and several tests pick a key by its index and pair it with a
// record type by position, for example 6 for the notifications and 8 for the achievements. A
// reordered list would store records under the wrong keys.
const char* const kKeys[] = {
    "Progress+Shop+p_shop",
    "Progress+Levels+p_levels",
    "Progress+PackInfo+p_Info",
    "Progress+Review+p_review",
    "Progress+Settings+p_settings",
    "Progress+GameEnergy+p_energy",
    "Progress+Notifications+p_notifications",
    "Progress+Notification+p_notification",
    "Progress+Achievements+p_achievements",
    "Progress+AchievementsProgress+p_achievementProgress",
};
constexpr const char* kShopKey = "Progress+Shop+p_shop";
constexpr const char* kLevelsKey = "Progress+Levels+p_levels";
constexpr const char* kSettingsKey = "Progress+Settings+p_settings";

// Records are read from the store when Progress is first used, and SetUp() leaves Progress alone.
// A test can therefore fill PlayerPrefs first and then see it loaded by the first accessor call;
// later changes to the store need LoadAllFields().
class ProgressStoreTest : public records::test::RecordsTest {
protected:
    void SetUp() override {
        // The scene builds nothing, because the tests need only the load itself, as a save moment
        // and as a change that the holder must survive.
        eng_.Scenes().Register("Menu", [] {});
    }

    /// A single scene load, finished.
    void LoadScene() {
        eng_.Scenes().Load("Menu");
        Frames();
    }
    static int KeysStored() {
        int n = 0;
        // Only the ten record keys are counted. Backups under ".broken" names and other
        // preferences do not change the number.
        for (const char* key : kKeys) n += PlayerPrefs::HasKey(key) ? 1 : 0;
        return n;
    }
    /// Stores all ten records with values of their own, as an earlier run would have.
    static void StoreSamples() {
        using namespace records::test;
        PlayerPrefs::SetString(kKeys[0], XML::Serialize(SampleShop()));
        PlayerPrefs::SetString(kKeys[1], XML::Serialize(SampleLevels()));
        PlayerPrefs::SetString(kKeys[2], XML::Serialize(SamplePackInfo()));
        PlayerPrefs::SetString(kKeys[3], XML::Serialize(SampleReview()));
        PlayerPrefs::SetString(kKeys[4], XML::Serialize(SampleSettings()));
        PlayerPrefs::SetString(kKeys[5], XML::Serialize(SampleGameEnergy()));
        PlayerPrefs::SetString(kKeys[6], XML::Serialize(SampleNotifications()));
        PlayerPrefs::SetString(kKeys[7], XML::Serialize(SampleNotification()));
        PlayerPrefs::SetString(kKeys[8], XML::Serialize(SampleAchievements()));
        PlayerPrefs::SetString(kKeys[9], XML::Serialize(SampleAchievementsProgress()));
    }
    static void ExpectAllDefaults() {
        // Comparing through the accessors makes this call load the records if nothing has used
        // Progress yet, so it also checks the first load.
        EXPECT_TRUE(Progress::shop() == Progress::Shop{});
        EXPECT_TRUE(Progress::levels() == Progress::Levels{});
        EXPECT_TRUE(Progress::packInfo() == Progress::PackInfo{});
        EXPECT_TRUE(Progress::review() == Progress::Review{});
        EXPECT_TRUE(Progress::settings() == Progress::Settings{});
        EXPECT_TRUE(Progress::gameEnergy() == Progress::GameEnergy{});
        EXPECT_TRUE(Progress::notifications() == Progress::Notifications{});
        EXPECT_TRUE(Progress::notification() == Progress::Notification{});
        EXPECT_TRUE(Progress::achievements() == Progress::Achievements{});
        EXPECT_TRUE(Progress::achievementsProgress() == Progress::AchievementsProgress{});
    }
};

TEST_F(ProgressStoreTest, TheHolderIsOnePersistentObject) {
    Progress& holder = Progress::instance();
    EXPECT_EQ(holder.Owner().Name(), "_progress");
    // Two loads, since a holder tied to its scene would be destroyed by the first, and one made
    // anew per scene would leave duplicates.
    LoadScene();
    LoadScene();
    EXPECT_EQ(&Progress::GetInstance(), &holder);
    EXPECT_EQ(eng_.FindObjectsOfType<Progress>().size(), 1u);
    EXPECT_EQ(engine::Find("_progress"), &holder.Owner());
}

TEST_F(ProgressStoreTest, AnEmptyStoreGivesTenDefaultsAndTenKeysAfterTheFirstSceneLoad) {
    ExpectAllDefaults();
    // Reading must not write: the records exist in memory now, yet none of the keys does.
    EXPECT_EQ(KeysStored(), 0);  // defaults wait for the next save moment
    LoadScene();
    EXPECT_EQ(KeysStored(), 10);
    // RecordTexts() gives each key with the text of the record in memory, so this compares all the
    // stored texts with what the game currently holds.
    for (const auto& [key, text] : Progress::RecordTexts())
        EXPECT_EQ(PlayerPrefs::GetString(key), text) << key;
    EXPECT_EQ(PlayerPrefs::GetString(kSettingsKey), XML::Serialize(Progress::Settings{}));
}

TEST_F(ProgressStoreTest, AStoreHoldingOnlyTheShopLoadsItAndNineDefaults) {
    Progress::Shop stored;
    stored.currency = 77;
    stored.Cars[2].bought = true;
    PlayerPrefs::SetString(kShopKey, XML::Serialize(stored));

    EXPECT_TRUE(Progress::shop() == stored);
    EXPECT_TRUE(Progress::levels() == Progress::Levels{});
    EXPECT_TRUE(Progress::settings() == Progress::Settings{});
    EXPECT_TRUE(Progress::achievementsProgress() == Progress::AchievementsProgress{});
    // The nine missing records got their defaults in memory only; loading did not add their keys.
    EXPECT_EQ(KeysStored(), 1);
}

TEST_F(ProgressStoreTest, ACorruptRecordKeepsTheOtherNineAndABackupOfItsText) {
    StoreSamples();
    // The text breaks off inside an element, so it is no complete document. Even the readable
    // active_pack of 2 is given up and the whole record falls back to defaults, unlike a
    // well-formed text with one bad field.
    const std::string broken = "<Levels><active_pack>2</active_pack><active_level>";
    PlayerPrefs::SetString(kLevelsKey, broken);

    const LogCapture log;
    EXPECT_TRUE(Progress::levels() == Progress::Levels{});
    EXPECT_TRUE(log.HasPrefix("Error loading Progress+Levels+p_levels"));
    EXPECT_TRUE(Progress::shop() == records::test::SampleShop());
    EXPECT_TRUE(Progress::settings() == records::test::SampleSettings());
    EXPECT_TRUE(Progress::achievements() == records::test::SampleAchievements());
    EXPECT_TRUE(Progress::notifications() == records::test::SampleNotifications());
    // The backup must exist before the next save, which replaces the text under the original key
    // for good.
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Levels+p_levels.broken"), broken);

    LoadScene();  // the defaults go over the key; the backup stays
    EXPECT_EQ(PlayerPrefs::GetString(kLevelsKey), XML::Serialize(Progress::levels()));
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Levels+p_levels.broken"), broken);
}

TEST_F(ProgressStoreTest, EachDifferentUnreadableTextGetsABackupOfItsOwn) {
    PlayerPrefs::SetString(kShopKey, "not xml");
    PlayerPrefs::SetString(kSettingsKey, "");
    const LogCapture log;
    // LoadAllFields() reads the store again into the existing holder, which lets one test go
    // through several loads without a new engine.
    Progress::LoadAllFields(Progress::instance());
    Progress::LoadAllFields(Progress::instance());  // the same text again: no second copy
    PlayerPrefs::SetString(kShopKey, "<Shop><currency>many</currency></Shop>");
    Progress::LoadAllFields(Progress::instance());

    EXPECT_EQ(PlayerPrefs::GetString("Progress+Shop+p_shop.broken"), "not xml");
    // The first unreadable text goes under ".broken" and a different one under ".broken.1". The
    // repeated "not xml" matched the existing backup and used up no name, so ".broken.2" stays
    // free.
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Shop+p_shop.broken.1"),
              "<Shop><currency>many</currency></Shop>");
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress+Shop+p_shop.broken.2"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Progress+Settings+p_settings.broken"));
    EXPECT_TRUE(log.HasPrefix("Error loading Progress+Settings+p_settings: the text is empty"));
    EXPECT_TRUE(Progress::settings() == Progress::Settings{});
}

TEST_F(ProgressStoreTest, ChangesInPlaceReachTheStoreAtEverySaveMoment) {
    struct Moment {
        const char* what;
        std::function<void()> run;
    };
    // The order matters for the end of the test: quit comes last, so the store is closed right
    // after its flush.
    const Moment moments[] = {
        {"scene load", [this] { LoadScene(); }},
        {"pause", [this] { eng_.NotifyPause(true); }},
        {"resume", [this] { eng_.NotifyPause(false); }},
        {"quit", [this] { eng_.NotifyQuit(); }},
    };
    int coins = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // Changes the record through the reference, with no setter and no Save(). Only the moment
        // run below can bring the value into the store.
        Progress::shop().currency = ++coins;
        Progress::achievements().flipsDone = coins;
        // Shows that the store is behind before the moment runs. Without this check, a text
        // already written by something else would let the comparison below pass.
        EXPECT_NE(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::shop()));
        m.run();
        EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::shop()));
        EXPECT_EQ(PlayerPrefs::GetString("Progress+Achievements+p_achievements"),
                  XML::Serialize(Progress::achievements()));
        EXPECT_EQ(KeysStored(), 10);
    }
    // After quit the store is flushed: a fresh connection reads the last values.
    PlayerPrefs::Close();
    // The four moments raised coins to 4. Closing first makes this read come from the file and not
    // from values held by the open connection.
    EXPECT_EQ(XML::Deserialize<Progress::Shop>(PlayerPrefs::GetString(kShopKey))->currency, coins);
}

TEST_F(ProgressStoreTest, SettersAndSaveByKindWriteOneRecordAtOnce) {
    Progress::Settings s;
    s.isMusic = false;
    // The setter replaces the record and writes it at once, but only its own key; the other nine
    // wait.
    Progress::settings(s);
    EXPECT_EQ(PlayerPrefs::GetString(kSettingsKey), XML::Serialize(s));
    EXPECT_EQ(KeysStored(), 1);

    // A change through the reference is not noticed by the store, so it takes the Save() of that
    // kind to write it before the next save moment.
    Progress::settings().isSound = false;
    Progress::Save(Progress::SaveType::Settings);
    EXPECT_FALSE(XML::Deserialize<Progress::Settings>(PlayerPrefs::GetString(kSettingsKey))->isSound);

    const std::pair<Progress::SaveType, const char*> kinds[] = {
        {Progress::SaveType::Shop, kShopKey},
        {Progress::SaveType::Levels, kLevelsKey},
        {Progress::SaveType::Review, "Progress+Review+p_review"},
    };
    for (const auto& [kind, key] : kinds) {
        // The key must be missing beforehand, which shows that saving one kind does not write the
        // others along with it.
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        Progress::Save(kind);
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    Progress::notification({"daily", 1});
    Progress::packInfo(records::test::SamplePackInfo());
    EXPECT_EQ(XML::Deserialize<Progress::Notification>(PlayerPrefs::GetString(kKeys[7]))->id, 1);
    EXPECT_TRUE(XML::Deserialize<Progress::PackInfo>(PlayerPrefs::GetString(kKeys[2]))->packAnimed);
    // Settings, then shop, levels and review by kind, then the notification and pack info setters
    // make 6. The other four records have not been written.
    EXPECT_EQ(KeysStored(), 6);
}

TEST_F(ProgressStoreTest, OneUnreadableFieldKeepsEveryOtherStoredValue) {
    Progress::Shop stored = records::test::SampleShop();
    stored.currency = 9999;
    std::string text = XML::Serialize(stored);
    const std::string tickets = "<tickets>0</tickets>";
    // Without the text to replace, find() would give npos and replace() would throw; this stops
    // the test with a clear failure instead.
    ASSERT_NE(text.find(tickets), std::string::npos);
    // 99999999999 is a number but exceeds 2147483647, the largest 32-bit int, so the document
    // stays well-formed and just this one field cannot be read.
    text.replace(text.find(tickets), tickets.size(), "<tickets>99999999999</tickets>");
    PlayerPrefs::SetString(kShopKey, text);

    const LogCapture log;
    EXPECT_EQ(Progress::shop().currency, 9999);
    // The whole record can be compared because the unreadable field ends up as 0, which is also
    // the value the sample had.
    EXPECT_TRUE(Progress::shop() == stored) << "every readable field keeps its stored value";
    EXPECT_TRUE(
        log.HasPrefix("Error loading Progress+Shop+p_shop: field tickets: unreadable value '99999999999'"));
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Shop+p_shop.broken"), text) << "the original text is kept";

    // The save replaces the damaged text with the record as loaded. Reading it back shows that the
    // kept values also survive that round trip.
    LoadScene();  // a save moment
    Progress::LoadAllFields(Progress::instance());
    EXPECT_EQ(Progress::shop().currency, 9999);
    EXPECT_EQ(XML::Deserialize<Progress::Shop>(PlayerPrefs::GetString(kShopKey))->currency, 9999);
}

TEST_F(ProgressStoreTest, ShortStoredArraysAreWidenedToTheirSlotsOnRead) {
    using P = Progress;
    // Describes one array: how to store it cut short, how to measure it after loading and how to
    // tell a stored entry from an added one. The loop below can then treat flags, cars, packs,
    // levels and counters alike.
    struct Case {
        const char* what;  // as the log line names it
        std::size_t slots;
        std::function<void(std::size_t)> store;  // stores the record with the array cut to n marked entries
        std::function<std::size_t()> size;
        std::function<bool(std::size_t)> marked;  // entry i holds the stored mark
    };
    // The three flag arrays of a car differ only in the member, so a pointer to member builds
    // their cases. The name is left null here and must be filled in before the loop, which puts it
    // into a string.
    const auto flags = [](std::vector<bool> P::Shop::CarInfo::*array) {
        return Case{nullptr, 5,
                    [array](std::size_t n) {
                        P::Shop shop;
                        // Car 1 is used instead of car 0, so the index in the logged name is
                        // checked as well.
                        shop.Cars[1].*array = std::vector<bool>(n, true);
                        PlayerPrefs::SetString(kShopKey, XML::Serialize(shop));
                    },
                    [array] { return (P::shop().Cars[1].*array).size(); },
                    [array](std::size_t i) { return (P::shop().Cars[1].*array)[i]; }};
    };
    Case gadgets = flags(&P::Shop::CarInfo::boughtGadgets);
    gadgets.what = "Cars[1].boughtGadgets";
    Case bought = flags(&P::Shop::CarInfo::premiumBougth);
    bought.what = "Cars[1].premiumBougth";
    Case equipped = flags(&P::Shop::CarInfo::premiumEquipped);
    equipped.what = "Cars[1].premiumEquipped";
    const Case cases[] = {
        gadgets,
        bought,
        equipped,
        {"Cars", 3,
         [](std::size_t n) {
             P::Shop shop;
             shop.Cars.resize(n);
             for (P::Shop::CarInfo& car : shop.Cars) car.bought = true;
             PlayerPrefs::SetString(kShopKey, XML::Serialize(shop));
         },
         [] { return P::shop().Cars.size(); }, [](std::size_t i) { return P::shop().Cars[i].bought; }},
        {"_pack", 6,
         [](std::size_t n) {
             P::Levels levels;
             // The first value is isOpen, the mark looked for later. Slots added by widening hold
             // no pack at all, so the check asks has_value() before reading it.
             levels._pack.assign(n, P::PackInfo{true, false, {}});
             PlayerPrefs::SetString(kLevelsKey, XML::Serialize(levels));
         },
         [] { return P::levels()._pack.size(); },
         [](std::size_t i) { return P::levels()._pack[i].has_value() && P::levels()._pack[i]->isOpen; }},
        {"_pack[1]._level", 11,
         [](std::size_t n) {
             P::Levels levels;
             // Pack(1) makes the pack record first; its full level array is then replaced by one
             // of n marked levels.
             levels.Pack(1)._level.assign(n, P::PackInfo::LevelInfo{true, false, false, ""});
             PlayerPrefs::SetString(kLevelsKey, XML::Serialize(levels));
         },
         [] { return P::levels()._pack[1]->_level.size(); },
         [](std::size_t i) {
             const auto& level = P::levels()._pack[1]->_level[i];
             return level.has_value() && level->isOpen;
         }},
        {"_level", 11,
         [](std::size_t n) {
             P::PackInfo pack;
             pack._level.assign(n, P::PackInfo::LevelInfo{true, false, false, ""});
             PlayerPrefs::SetString(kKeys[2], XML::Serialize(pack));
         },
         [] { return P::packInfo()._level.size(); },
         [](std::size_t i) {
             return P::packInfo()._level[i].has_value() && P::packInfo()._level[i]->isOpen;
         }},
        {"bossesDestroyed", 4,
         [](std::size_t n) {
             P::Achievements a;
             // The 7 marks the stored counters; an added counter must hold something else.
             a.bossesDestroyed.assign(n, 7);
             PlayerPrefs::SetString(kKeys[8], XML::Serialize(a));
         },
         [] { return P::achievements().bossesDestroyed.size(); },
         [](std::size_t i) { return P::achievements().bossesDestroyed[i] == 7; }},
    };
    for (const Case& c : cases) {
        // Covers the empty array, a single entry and one entry short: 0, 1 and 2 for the cars, 0,
        // 1 and 10 for the levels. The full length is left out because it needs no widening and
        // would log none.
        for (const std::size_t stored : {std::size_t{0}, std::size_t{1}, c.slots - 1}) {
            SCOPED_TRACE(std::string(c.what) + " stored with " + std::to_string(stored) + " entries");
            // Clears what the previous round stored, so the load sees this case's record and
            // defaults for the rest, and the log lines come from this case alone.
            PlayerPrefs::DeleteAll();
            c.store(stored);
            const LogCapture log;
            Progress::LoadAllFields(Progress::instance());
            // Stops here on a wrong size, because the loop below indexes up to the last slot and
            // would read past a shorter array.
            ASSERT_EQ(c.size(), c.slots);
            // Stored entries keep their positions and the new ones follow behind. With 2 of 3 cars
            // stored, entries 0 and 1 are marked and entry 2 is not.
            for (std::size_t i = 0; i < c.slots; ++i) EXPECT_EQ(c.marked(i), i < stored) << "entry " << i;
            EXPECT_TRUE(log.HasPrefix("Progress+")) << "no log line";
            bool named = false;
            // The lines begin with the record's key, which differs between cases, so the rest is
            // searched inside them: "Cars held 1 entries; widened to 3" is one such part.
            for (const std::string& line : log.Lines())
                named |= line.find(std::string(": ") + c.what + " held " + std::to_string(stored) +
                                   " entries; widened to " + std::to_string(c.slots)) != std::string::npos;
            EXPECT_TRUE(named) << (log.Lines().empty() ? "" : log.Lines().front());
        }
    }
}

TEST_F(ProgressStoreTest, WidenedArraysReachTheStoreAtTheNextSaveMoment) {
    Progress::Shop old;
    old.Cars[1].premiumBougth = {true, false, true, true};
    old.Cars[1].premiumEquipped = {true, false, false, false};
    PlayerPrefs::SetString(kShopKey, XML::Serialize(old));

    const LogCapture log;
    // A reference, not a copy: the comparison after the scene load uses the record as it is then.
    const Progress::Shop& shop = Progress::shop();
    EXPECT_TRUE(log.HasPrefix("Progress+Shop+p_shop: Cars[1].premiumBougth held 4 entries; widened to 5"));
    // The added flag is false and sits at the end, so a purchase stored at index 2 or 3 still
    // belongs to the same item.
    EXPECT_EQ(shop.Cars[1].premiumBougth, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(shop.Cars[1].premiumEquipped, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(KeysStored(), 1) << "loading writes nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress+Shop+p_shop.broken")) << "widening loses nothing to back up";
    LoadScene();
    // Loading changed memory only. This save is what turns the stored four-entry arrays into
    // five-entry ones.
    EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(shop));

    // A record handed in from outside (the cloud copy goes through the setters) is widened too.
    Progress::Shop cloud;
    cloud.Cars.resize(1);
    cloud.Cars[0].boughtGadgets = {true};
    Progress::shop(cloud);
    ASSERT_EQ(Progress::shop().Cars.size(), 3u);
    // The added car is compared with the same index of a new Shop, so it must match what a new
    // player has in that place.
    EXPECT_TRUE(Progress::shop().Cars[2] == Progress::Shop{}.Cars[2]) << "a new car record";
    EXPECT_EQ(Progress::shop().Cars[0].boughtGadgets, (std::vector<bool>{true, false, false, false, false}));
    // The setter widens before it writes. Otherwise the short arrays would be stored and need
    // widening again at the next load.
    EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::shop()));
}

TEST_F(ProgressStoreTest, AnEnumStoredAsANumberIsWrittenBackByName) {
    const std::pair<const char*, Progress::MissionType> cases[] = {
        {"3", Progress::MissionType::FlipFront},
        {"5", Progress::MissionType::Rubis},
        {"9", Progress::MissionType::None},  // names no member: the default
        {"-1", Progress::MissionType::None},
    };
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE(number);
        // The text is put together by hand, because Serialize() writes member names and could not
        // produce a number here. The currency of 12 shows that a refused mission type leaves its
        // neighbour alone.
        PlayerPrefs::SetString(kShopKey, "<Shop><ActiveMissionType>" + std::string(number) +
                                             "</ActiveMissionType><currency>12</currency></Shop>");
        const LogCapture log;
        Progress::LoadAllFields(Progress::instance());
        EXPECT_EQ(Progress::shop().ActiveMissionType, expected);
        EXPECT_EQ(Progress::shop().currency, 12);
        // None is the expected result only for the refused numbers 9 and -1, so the error line
        // must appear exactly in those cases.
        EXPECT_EQ(log.HasPrefix("Error loading Progress+Shop+p_shop: field ActiveMissionType"),
                  expected == Progress::MissionType::None);
        Progress::Save(Progress::SaveType::Shop);
        const std::string name = expected == Progress::MissionType::FlipFront ? "FlipFront"
                                 : expected == Progress::MissionType::Rubis   ? "Rubis"
                                                                              : "None";
        // After one save the number is gone from the store: a stored 3 becomes FlipFront, and a
        // refused 9 becomes None.
        EXPECT_NE(
            PlayerPrefs::GetString(kShopKey).find("<ActiveMissionType>" + name + "</ActiveMissionType>"),
            std::string::npos);
    }
}

TEST_F(ProgressStoreTest, StoredLevelsAndCountsAreBroughtIntoRange) {
    // Upgrade levels are held between 0 and 5, counts only at 0 or above. The record mixes values
    // beyond both ends with valid ones, engine level 4 and turbo boost 2, which must pass
    // unchanged.
    Progress::Shop shop;
    shop.Cars[0].healthActLev = 2147483647;
    shop.Cars[0].turboActLev = 2147483647;
    shop.Cars[0].wheelsActLev = -3;
    shop.Cars[0].engineActLev = 4;
    shop.Cars[0].boughtGadgets = {true, true, false, false, false};
    shop.currency = -50;
    shop.turboBoost = 2;
    PlayerPrefs::SetString(kShopKey, XML::Serialize(shop));
    Progress::Achievements counters;
    counters.rubiesHighscore = 2147483000;
    counters.enemiesDestroyed = -7;
    PlayerPrefs::SetString(kKeys[8], XML::Serialize(counters));

    const LogCapture log;
    const Progress::Shop::CarInfo& car = Progress::shop().Cars[0];
    EXPECT_EQ(car.healthActLev, 5);
    EXPECT_EQ(car.turboActLev, 5);
    EXPECT_EQ(car.wheelsActLev, 0);
    EXPECT_EQ(car.engineActLev, 4);
    EXPECT_EQ(Progress::shop().currency, 0);
    EXPECT_EQ(Progress::shop().turboBoost, 2);
    // The sum is 16, taken from the corrected levels and the two bought gadgets. With the stored
    // numbers, the two levels of 2147483647 alone would not fit an int.
    EXPECT_EQ(Progress::achievements().purchasedUpgrades(), 5 + 5 + 0 + 4 + 0 + 2);
    EXPECT_EQ(Progress::achievements().enemiesDestroyed, 0);
    EXPECT_EQ(Progress::achievements().rubiesHighscore, 2147483000) << "a large count is a count";
    EXPECT_TRUE(log.HasPrefix(
        "Progress+Shop+p_shop: Cars[0].healthActLev 2147483647 lies outside 0 to 5; taken as 5"));
    EXPECT_TRUE(log.HasPrefix("Progress+Achievements+p_achievements: enemiesDestroyed -7 lies outside"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Progress+Shop+p_shop.broken")) << "the stored text is kept";

    // Levels set in memory beyond their table still sum without overflowing.
    Progress::shop().Cars[0].healthActLev = 2147483647;
    Progress::shop().Cars[0].turboActLev = 2147483647;
    // The range check belongs to loading and does not see these assignments. The true sum would be
    // 4294967300, so the total stops at the largest int instead of wrapping to a small or negative
    // number.
    EXPECT_EQ(Progress::achievements().purchasedUpgrades(), 2147483647);
}

TEST_F(ProgressStoreTest, ARecordStoredAsABlobOrANumberIsReadAndKeptAsItWas) {
    using Stored = PlayerPrefs::StoredValue;
    Progress::Shop shop = records::test::SampleShop();
    shop.currency = 9999;
    // A stored value carries its kind beside its bytes. This one holds the correct record text
    // under the wrong kind, while the integer below has nothing a record could be read from.
    const Stored blob{Stored::Kind::Blob, XML::Serialize(shop)};
    const Stored number{Stored::Kind::Integer, "42"};
    PlayerPrefs::SetStored(kShopKey, blob);
    PlayerPrefs::SetStored(kLevelsKey, number);

    const LogCapture log;
    EXPECT_TRUE(Progress::shop() == shop) << "the bytes of a BLOB are read as the record's text";
    EXPECT_TRUE(Progress::levels() == Progress::Levels{});
    EXPECT_TRUE(log.HasPrefix("Progress+Shop+p_shop holds a BLOB of "));
    EXPECT_TRUE(log.HasPrefix("Progress+Levels+p_levels holds the integer 42 where a text belongs"));
    // An integer must not be taken for an empty text, since that message would hide what the key
    // really holds.
    EXPECT_FALSE(log.HasPrefix("Error loading Progress+Levels+p_levels: the text is empty"));
    // Compares kind and bytes together: a backup turned into text would no longer equal the stored
    // BLOB.
    EXPECT_TRUE(PlayerPrefs::GetStored("Progress+Shop+p_shop.broken") == blob) << "kept as it was";
    EXPECT_TRUE(PlayerPrefs::GetStored("Progress+Levels+p_levels.broken") == number);

    LoadScene();
    // The save writes the record back as ordinary text, so GetString() can read it and the
    // currency has survived the change of kind.
    EXPECT_EQ(XML::Deserialize<Progress::Shop>(PlayerPrefs::GetString(kShopKey))->currency, 9999);
    EXPECT_TRUE(PlayerPrefs::GetStored("Progress+Levels+p_levels.broken") == number) << "the save keeps it";
}

TEST_F(ProgressStoreTest, ADamagedPageOfTheStoreCostsOnlyTheRecordOnIt) {
    StoreSamples();
    // A notifications record long enough to fill pages of the file on its own.
    Progress::Notifications many;
    // Three hundred entries make a text of several pages, and the running numbers keep its parts
    // distinct, so a page of the file can be matched to this record.
    for (int i = 0; i < 300; ++i) many.Add(i, "gadjet" + std::to_string(i));
    const std::string manyText = XML::Serialize(many);
    PlayerPrefs::SetString(kKeys[6], manyText);
    // The file is read and changed directly below, so the connection has to be closed first; the
    // next use of Progress opens the damaged file.
    PlayerPrefs::Close();

    const std::filesystem::path file = data_.Path() / "prefs.sqlite";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr std::size_t kPage = 4096;
    // Page 0 is skipped because it holds the database header, and damage there would affect the
    // whole store rather than one record.
    std::size_t page = 1;
    // A page holding nothing but a part of that record's text, after its link to the next page.
    while ((page + 1) * kPage <= bytes.size() &&
           manyText.find(bytes.substr(page * kPage + 4, kPage - 4)) == std::string::npos)
        ++page;
    // The search also ends when no page matches. This stops the test then, before the replacement
    // reaches past the end of the bytes.
    ASSERT_LE((page + 1) * kPage, bytes.size());
    // Zeros wipe the text and the link to the following page. The length stays the same, so the
    // other pages keep their places in the file.
    bytes.replace(page * kPage, kPage, std::string(kPage, '\0'));
    // The temporary stream is closed at the end of this statement, so the damaged file is complete
    // before the store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const LogCapture log;
    using namespace records::test;
    EXPECT_TRUE(Progress::shop() == SampleShop());
    EXPECT_TRUE(Progress::levels() == SampleLevels());
    EXPECT_TRUE(Progress::packInfo() == SamplePackInfo());
    EXPECT_TRUE(Progress::review() == SampleReview());
    EXPECT_TRUE(Progress::settings() == SampleSettings());
    EXPECT_TRUE(Progress::gameEnergy() == SampleGameEnergy());
    EXPECT_TRUE(Progress::notifications() == Progress::Notifications{}) << "the damaged record starts afresh";
    EXPECT_TRUE(Progress::notification() == SampleNotification());
    EXPECT_TRUE(Progress::achievements() == SampleAchievements());
    EXPECT_TRUE(Progress::achievementsProgress() == SampleAchievementsProgress());
    // Nine of the ten keys are readable; the notifications are the one left behind, and the next
    // check wants that key named in the log.
    EXPECT_TRUE(log.HasPrefix("PlayerPrefs: carried over 9 keys from the broken store"));
    bool named = false;
    for (const std::string& line : log.Lines())
        named |= line.ends_with("could not read the values of: Progress+Notifications+p_notifications");
    EXPECT_TRUE(named);
}

TEST_F(ProgressStoreTest, AReadOnlyDataFolderLoadsTheProgressAndSavesNothing) {
    StoreSamples();
    // Closes the store while writing is still possible, so the bytes compared later are those of a
    // finished file.
    PlayerPrefs::Close();
    const std::filesystem::path file = data_.Path() / "prefs.sqlite";
    const auto fileBytes = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = fileBytes();

    // Each failed check returns its own number instead of using EXPECT, so a result of 3, for
    // example, points to the count of warnings.
    const int result = engine::test::RunWithoutWriteAccess(data_.Path(), [this] {
        const LogCapture log;
        // Taken before the first load, so the later comparison covers loading as well as both save
        // moments.
        const int errors = engine::Debug::Count(engine::LogType::Error);
        if (!(Progress::shop() == records::test::SampleShop())) return 1;
        if (!(Progress::achievements() == records::test::SampleAchievements())) return 2;
        // Gives the scene load and the quit something to write; without a change, an untouched
        // file would prove little.
        Progress::shop().currency = 5;
        LoadScene();
        eng_.NotifyQuit();
        int saidSo = 0;
        for (const std::string& line : log.Lines())
            saidSo += line.find("will not be saved") != std::string::npos ? 1 : 0;
        // The notice has to appear exactly once, although two save moments pass. A line at each
        // would fill the log, and none would leave the player unaware.
        if (saidSo != 1) return 3;
        if (engine::Debug::Count(engine::LogType::Error) != errors) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(ProgressStoreTest, WhenEveryBackupNameIsTakenTheFirstAndTheNewestAreKept) {
    // Number 0 means the name without a suffix, ".broken"; numbers 1 to 9 add ".1" to ".9", which
    // makes ten names.
    const auto backup = [](int n) {
        return PlayerPrefs::GetString(std::string(kShopKey) + ".broken" +
                                      (n == 0 ? "" : "." + std::to_string(n)));
    };
    const LogCapture log;
    // Twelve different texts meet ten names. Texts 0 to 9 fill them, then 10 and 11 each push out
    // the one under ".broken.1" and move the later ones down.
    for (int i = 0; i <= 11; ++i) {
        PlayerPrefs::SetString(kShopKey, "not xml " + std::to_string(i));
        Progress::LoadAllFields(Progress::instance());
    }
    EXPECT_EQ(backup(0), "not xml 0") << "the first backup stays";
    // Texts 1 and 2 were dropped, so ".broken.1" now holds text 3 and ".broken.9" text 11. The
    // suffixes still run from older to newer.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(backup(n), "not xml " + std::to_string(n + 2)) << n;
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(kShopKey) + ".broken.10"));
    EXPECT_TRUE(
        log.HasPrefix("All 10 backup keys of Progress+Shop+p_shop are taken: dropped the backup that was "
                      "under Progress+Shop+p_shop.broken.1"));
}

TEST_F(ProgressStoreTest, ResetClearsEveryKeyAndGivesDefaultRecords) {
    StoreSamples();
    // These three keys belong to no record, so their removal shows that the reset empties the
    // whole store and not just the ten record keys.
    PlayerPrefs::SetInt("gp_connect", 1);
    PlayerPrefs::SetInt("tutorial_turbo", 1);
    PlayerPrefs::SetString("tutorial_fortune", "done");
    // This first use loads the samples and then changes one, so the reset has loaded and unsaved
    // values to discard.
    Progress::shop().currency = 500;

    Progress::Reset();
    for (const char* key : {"gp_connect", "tutorial_turbo", "tutorial_fortune"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
    // The reset itself writes no defaults. Checked before any further save moment, which would
    // bring the ten keys back.
    EXPECT_EQ(KeysStored(), 0);
    ExpectAllDefaults();
    EXPECT_EQ(Progress::instance().Owner().Name(), "_progress");  // the holder stays

    LoadScene();
    // Had the old record stayed in memory, this save would have put the currency of 500 back into
    // the cleared store.
    EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::Shop{}));
    EXPECT_FALSE(PlayerPrefs::HasKey("gp_connect"));
}

// Stands outside the fixture because it needs two engines, one after the other, on the same
// folder.
TEST(ProgressRestartTest, ANewRunLoadsWhatTheLastOneWroteOnQuit) {
    const engine::test::TempDir data;
    // Acts as one whole run of the game: start, play, quit, close. The folder is shared by
    // reference; the engine and the records in memory end with each call, so only the file links
    // the two runs.
    const auto run = [&data](const std::function<void()>& body) {
        engine::EngineOptions o;
        o.dataDir = data.Path();
        engine::Engine eng(std::move(o));
        body();
        eng.NotifyQuit();
        // Without the close, the second run could be answered by the connection still open from
        // the first and would not show what reached the file.
        PlayerPrefs::Close();
    };
    run([] {
        Progress::levels().active_pack = 3;
        Progress::shop().Cars[0].turboActLev = 4;
    });
    run([] {
        EXPECT_EQ(Progress::levels().active_pack, 3);
        // No active car was stored, so Car() gives car 0, the one changed in the first run.
        EXPECT_EQ(Progress::shop().Car().turboActLev, 4);
    });
}

#ifdef BM_RECORDS_TOOL
TEST(RecordsToolTest, PrintingLeavesTheStoreByteForByteUnchanged) {
    namespace fs = std::filesystem;
    const engine::test::TempDir data;
    {
        // The inner scope ends the engine before the first snapshot, so the store is closed and
        // its file no longer changes.
        engine::EngineOptions o;
        o.dataDir = data.Path();
        const engine::Engine eng(std::move(o));
        // One record has an unreadable field and the other is not XML at all. Loading these in the
        // game would add backup keys, so an unchanged file shows that the tool avoids that write
        // as well.
        PlayerPrefs::SetString(kShopKey, "<Shop><currency>9999</currency><tickets>many</tickets></Shop>");
        PlayerPrefs::SetString(kLevelsKey, "not a record");
        PlayerPrefs::SetInt("gp_connect", 1);
    }
    const auto snapshot = [&data] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(data.Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(
                entry.path().filename().string(),
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        // The order in which a folder is listed is not fixed, so the list is sorted by name before
        // two snapshots are compared.
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = snapshot();
    // Exactly one file means that no journal lies beside the store. One left over here could
    // vanish or change when the tool opens the store and spoil the comparison.
    ASSERT_EQ(before.size(), 1u) << "the store was closed cleanly";

    // Placed next to the data folder, not in it, since the output file would otherwise appear in
    // the second snapshot as a change.
    const fs::path out = data.Path().parent_path() / (data.Path().filename().string() + "-records.txt");
    // The quotes keep paths with spaces in one piece, and 2>&1 sends error lines to the same file,
    // where the last check looks for one.
    const std::string command = std::string("'") + BM_RECORDS_TOOL + "' --data-dir '" + data.Path().string() +
                                "' > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(out);

    EXPECT_TRUE(snapshot() == before) << "nothing written, nothing left beside the store";
    EXPECT_NE(printed.find("<!-- Progress+Shop+p_shop -->"), std::string::npos) << printed;
    EXPECT_NE(printed.find("<currency>9999</currency>"), std::string::npos) << "printed as the game loads it";
    EXPECT_NE(printed.find("Error loading Progress+Levels+p_levels"), std::string::npos) << printed;
}

TEST(RecordsToolTest, AStoreThatIsAFifoIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    const engine::test::TempDir data;
    // Opening a FIFO for reading normally waits until someone opens it for writing, and here
    // nobody does. A tool that opened it without looking at the file type first would hang this
    // test.
    ASSERT_EQ(mkfifo((data.Path() / "prefs.sqlite").c_str(), 0600), 0);
    // The output may lie inside the data folder here, because this test compares no snapshots.
    const fs::path out = data.Path() / "records.txt";
    // Printing and resetting are both tried, as either could be the one to open or replace the
    // file.
    for (const char* args : {"", " --reset"}) {
        const std::string command = std::string("'") + BM_RECORDS_TOOL + "' --data-dir '" +
                                    data.Path().string() + "'" + args + " > '" + out.string() + "' 2>&1";
        // system() returns a wait status, not the exit code. WIFEXITED must hold before
        // WEXITSTATUS means anything, and together they tell a refusal with code 1 from a crash.
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args << ": " << status << "\n"
                                                                   << printed;
        EXPECT_NE(printed.find("prefs.sqlite is a FIFO, not a store file"), std::string::npos) << printed;
        // Checked in each round, above all after --reset, which must not delete the FIFO or put a
        // new store in its place.
        EXPECT_TRUE(fs::is_fifo(data.Path() / "prefs.sqlite")) << "left alone";
    }
}
#endif

}  // namespace
