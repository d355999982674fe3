// The saved-record store: the holder "_progress", loading from the preferences store, the moments
// records are written, broken stored texts, the widening of old car arrays and the reset.

#include <gtest/gtest.h>

#include <functional>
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

class ProgressStoreTest : public records::test::RecordsTest {
protected:
    void SetUp() override {
        eng_.Scenes().Register("Menu", [] {});
    }

    /// A single scene load, finished.
    void LoadScene() {
        eng_.Scenes().Load("Menu");
        Frames();
    }
    static int KeysStored() {
        int n = 0;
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
    LoadScene();
    LoadScene();
    EXPECT_EQ(&Progress::GetInstance(), &holder);
    EXPECT_EQ(eng_.FindObjectsOfType<Progress>().size(), 1u);
    EXPECT_EQ(engine::Find("_progress"), &holder.Owner());
}

TEST_F(ProgressStoreTest, AnEmptyStoreGivesTenDefaultsAndTenKeysAfterTheFirstSceneLoad) {
    ExpectAllDefaults();
    EXPECT_EQ(KeysStored(), 0);  // defaults wait for the next save moment
    LoadScene();
    EXPECT_EQ(KeysStored(), 10);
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
    EXPECT_EQ(KeysStored(), 1);
}

TEST_F(ProgressStoreTest, ACorruptRecordKeepsTheOtherNineAndABackupOfItsText) {
    StoreSamples();
    const std::string broken = "<Levels><active_pack>2</active_pack><active_level>";
    PlayerPrefs::SetString(kLevelsKey, broken);

    const LogCapture log;
    EXPECT_TRUE(Progress::levels() == Progress::Levels{});
    EXPECT_TRUE(log.Has("Error loading Progress+Levels+p_levels"));
    EXPECT_TRUE(Progress::shop() == records::test::SampleShop());
    EXPECT_TRUE(Progress::settings() == records::test::SampleSettings());
    EXPECT_TRUE(Progress::achievements() == records::test::SampleAchievements());
    EXPECT_TRUE(Progress::notifications() == records::test::SampleNotifications());
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Levels+p_levels.broken"), broken);

    LoadScene();  // the defaults go over the key; the backup stays
    EXPECT_EQ(PlayerPrefs::GetString(kLevelsKey), XML::Serialize(Progress::levels()));
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Levels+p_levels.broken"), broken);
}

TEST_F(ProgressStoreTest, EachDifferentUnreadableTextGetsABackupOfItsOwn) {
    PlayerPrefs::SetString(kShopKey, "not xml");
    PlayerPrefs::SetString(kSettingsKey, "");
    const LogCapture log;
    Progress::LoadAllFields(Progress::instance());
    Progress::LoadAllFields(Progress::instance());  // the same text again: no second copy
    PlayerPrefs::SetString(kShopKey, "<Shop><currency>many</currency></Shop>");
    Progress::LoadAllFields(Progress::instance());

    EXPECT_EQ(PlayerPrefs::GetString("Progress+Shop+p_shop.broken"), "not xml");
    EXPECT_EQ(PlayerPrefs::GetString("Progress+Shop+p_shop.broken.1"),
              "<Shop><currency>many</currency></Shop>");
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress+Shop+p_shop.broken.2"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Progress+Settings+p_settings.broken"));
    EXPECT_TRUE(log.Has("Error loading Progress+Settings+p_settings: the text is empty"));
    EXPECT_TRUE(Progress::settings() == Progress::Settings{});
}

TEST_F(ProgressStoreTest, ChangesInPlaceReachTheStoreAtEverySaveMoment) {
    struct Moment {
        const char* what;
        std::function<void()> run;
    };
    const Moment moments[] = {
        {"scene load", [this] { LoadScene(); }},
        {"pause", [this] { eng_.NotifyPause(true); }},
        {"resume", [this] { eng_.NotifyPause(false); }},
        {"quit", [this] { eng_.NotifyQuit(); }},
    };
    int coins = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        Progress::shop().currency = ++coins;
        Progress::achievements().flipsDone = coins;
        EXPECT_NE(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::shop()));
        m.run();
        EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::shop()));
        EXPECT_EQ(PlayerPrefs::GetString("Progress+Achievements+p_achievements"),
                  XML::Serialize(Progress::achievements()));
        EXPECT_EQ(KeysStored(), 10);
    }
    // After quit the store is flushed: a fresh connection reads the last values.
    PlayerPrefs::Close();
    EXPECT_EQ(XML::Deserialize<Progress::Shop>(PlayerPrefs::GetString(kShopKey))->currency, coins);
}

TEST_F(ProgressStoreTest, SettersAndSaveByKindWriteOneRecordAtOnce) {
    Progress::Settings s;
    s.isMusic = false;
    Progress::settings(s);
    EXPECT_EQ(PlayerPrefs::GetString(kSettingsKey), XML::Serialize(s));
    EXPECT_EQ(KeysStored(), 1);

    Progress::settings().isSound = false;
    Progress::Save(Progress::SaveType::Settings);
    EXPECT_FALSE(XML::Deserialize<Progress::Settings>(PlayerPrefs::GetString(kSettingsKey))->isSound);

    const std::pair<Progress::SaveType, const char*> kinds[] = {
        {Progress::SaveType::Shop, kShopKey},
        {Progress::SaveType::Levels, kLevelsKey},
        {Progress::SaveType::Review, "Progress+Review+p_review"},
    };
    for (const auto& [kind, key] : kinds) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        Progress::Save(kind);
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    Progress::notification({"daily", 1});
    Progress::packInfo(records::test::SamplePackInfo());
    EXPECT_EQ(XML::Deserialize<Progress::Notification>(PlayerPrefs::GetString(kKeys[7]))->id, 1);
    EXPECT_TRUE(XML::Deserialize<Progress::PackInfo>(PlayerPrefs::GetString(kKeys[2]))->packAnimed);
    EXPECT_EQ(KeysStored(), 6);
}

TEST_F(ProgressStoreTest, OldCarArraysAreWidenedOnReadAndAllTenWrittenAtOnce) {
    Progress::Shop old;
    old.Cars[1].premiumBougth = {true, false, true, true};
    old.Cars[1].premiumEquipped = {true, false, false, false};
    old.Cars[2].premiumBougth = {false, false, false, false};
    PlayerPrefs::SetString(kShopKey, XML::Serialize(old));

    const Progress::Shop& shop = Progress::shop();
    EXPECT_EQ(shop.Cars[1].premiumBougth, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(shop.Cars[1].premiumEquipped, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(shop.Cars[2].premiumBougth.size(), 5u);
    EXPECT_EQ(shop.Cars[0].premiumBougth.size(), 5u);
    EXPECT_EQ(KeysStored(), 10);
    EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(shop));

    PlayerPrefs::DeleteKey(kLevelsKey);
    Progress::shop();  // nothing left to widen: nothing written
    EXPECT_FALSE(PlayerPrefs::HasKey(kLevelsKey));
}

TEST_F(ProgressStoreTest, ResetClearsEveryKeyAndGivesDefaultRecords) {
    StoreSamples();
    PlayerPrefs::SetInt("gp_connect", 1);
    PlayerPrefs::SetInt("tutorial_turbo", 1);
    PlayerPrefs::SetString("tutorial_fortune", "done");
    Progress::shop().currency = 500;

    Progress::Reset();
    for (const char* key : {"gp_connect", "tutorial_turbo", "tutorial_fortune"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
    EXPECT_EQ(KeysStored(), 0);
    ExpectAllDefaults();
    EXPECT_EQ(Progress::instance().Owner().Name(), "_progress");  // the holder stays

    LoadScene();
    EXPECT_EQ(PlayerPrefs::GetString(kShopKey), XML::Serialize(Progress::Shop{}));
    EXPECT_FALSE(PlayerPrefs::HasKey("gp_connect"));
}

TEST(ProgressRestartTest, ANewRunLoadsWhatTheLastOneWroteOnQuit) {
    const engine::test::TempDir data;
    const auto run = [&data](const std::function<void()>& body) {
        engine::EngineOptions o;
        o.dataDir = data.Path();
        engine::Engine eng(std::move(o));
        body();
        eng.NotifyQuit();
        PlayerPrefs::Close();
    };
    run([] {
        Progress::levels().active_pack = 3;
        Progress::shop().Cars[0].turboActLev = 4;
    });
    run([] {
        EXPECT_EQ(Progress::levels().active_pack, 3);
        EXPECT_EQ(Progress::shop().Car().turboActLev, 4);
    });
}

}  // namespace
