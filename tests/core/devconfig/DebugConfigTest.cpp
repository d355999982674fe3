// The developer configuration lists without a server: which files are offered, how times show,
// which names may become paths, the built-in list the build makes, the cache and the account.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/devconfig/ConfigSettings.hpp"
#include "core/devconfig/DebugConfig.hpp"
#include "core/devconfig/DevConfigFixture.hpp"
#include "engine/TestEngine.hpp"

namespace {

namespace fs = std::filesystem;
using devconfig::test::ReadText;
using devconfig::test::ScopedEnv;
using devconfig::test::Utc;
using devconfig::test::WriteText;
using Config = DebugConfig::Config;

class DebugConfigTest : public engine::test::EngineTest {
protected:
    // The settings live in one shared instance. Dropping it here keeps an account or folder loaded
    // by one test from reaching the next.
    void TearDown() override { ConfigSettings::Reset(); }

    /// Sets a file's last write time to a UTC moment.
    static void Touch(const fs::path& file, const DateTime& utc) {
        const auto sys = std::chrono::system_clock::time_point(std::chrono::microseconds(utc.UnixMicros()));
        // The file clock may count from another epoch than the system clock, so the time point has
        // to be converted rather than copied.
        fs::last_write_time(file, std::chrono::file_clock::from_sys(sys));
    }
};

// The rule under test: a server entry pairs with the first local entry of exactly the same name
// that is either cached or older than the server's. A cached copy pairs whatever its time, so it
// is still listed when the server has nothing newer, while a built-in entry with the same time is
// not.
TEST_F(DebugConfigTest, PairingFollowsTheCacheAndTheTimes) {
    const DateTime early = Utc(2026, 5, 1, 10, 0);
    const DateTime late = Utc(2026, 5, 2, 10, 0);
    struct Case {
        const char* what;
        std::vector<Config> local;
        DateTime server;
        std::optional<std::size_t> pairedWith;  // index into local; nothing: not listed
    };
    const std::vector<Case> cases{
        {"built-in only, server newer", {{"a.xml", early, false}}, late, 0},
        {"built-in only, same time", {{"a.xml", late, false}}, late, std::nullopt},
        {"built-in only, server older", {{"a.xml", late, false}}, early, std::nullopt},
        {"cached, server newer", {{"a.xml", early, true}}, late, 0},
        {"cached, same time", {{"a.xml", late, true}}, late, 0},
        {"cached, server older", {{"a.xml", late, true}}, early, 0},
        {"no local entry of that name", {{"b.xml", early, false}}, late, std::nullopt},
        {"names are case-sensitive", {{"A.xml", early, false}}, late, std::nullopt},
        {"the search goes on past an entry it cannot pair",
         {{"a.xml", late, false}, {"a.xml", early, false}},
         late,
         1},
        {"a cached entry pairs at once", {{"a.xml", early, true}, {"a.xml", early, false}}, early, 0},
    };
    for (const Case& c : cases) {
        DebugConfig config;
        config.localConfigs.allConfigs = c.local;
        config.serverConfigs.allConfigs = {{"a.xml", c.server, false}};
        const auto pairs = config.GetAvailableConfigs();
        // An empty optional asks for no pair at all, which is not the same as index 0, the first
        // local entry.
        if (!c.pairedWith) {
            EXPECT_TRUE(pairs.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(pairs.size(), 1u) << c.what;
        EXPECT_EQ(pairs[0].name, "a.xml") << c.what;
        EXPECT_EQ(pairs[0].server.lastModified, c.server) << c.what;
        // The time tells which local entry was taken: where a.xml appears twice with different
        // times, the late one at index 0 is not older than the server's, so index 1 must win.
        EXPECT_EQ(pairs[0].local.lastModified, c.local[*c.pairedWith].lastModified) << c.what;
        // In the last row both local entries have the same time, so the cached flag is what tells
        // them apart.
        EXPECT_EQ(pairs[0].local.cached, c.local[*c.pairedWith].cached) << c.what;
    }
}

TEST_F(DebugConfigTest, TheTableKeepsTheServerListsOrderAndOnePairPerName) {
    DebugConfig config;
    const DateTime early = Utc(2026, 1, 1);
    const DateTime late = Utc(2026, 2, 1);
    config.localConfigs.allConfigs = {
        {"a.xml", early, false}, {"b.xml", early, false}, {"c.xml", early, false}};
    // x.xml has no local partner and drops out, b.xml is not offered by the server, and the second
    // c.xml adds nothing. What is left follows the server's order, c before a, not the local one.
    config.serverConfigs.allConfigs = {
        {"c.xml", late, false}, {"x.xml", late, false}, {"a.xml", late, false}, {"c.xml", late, false}};
    std::vector<std::string> names;
    for (const auto& p : config.GetAvailableConfigs()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"c.xml", "a.xml"}));
}

TEST_F(DebugConfigTest, TimesShowTwoHoursAheadOfUtc) {
    // The two hours can carry into the next day, month or year: 31 March 23:30 shows as 01.04
    // 01:30. The July and December rows use the same offset, so there is no summer time in it, and
    // the year is not shown.
    EXPECT_EQ((Config{"a.xml", Utc(2026, 3, 31, 23, 30), false}.ToString()), "01.04 01:30");
    EXPECT_EQ((Config{"a.xml", Utc(2026, 12, 31, 22, 5), false}.ToString()), "01.01 00:05");
    EXPECT_EQ((Config{"a.xml", Utc(2026, 7, 9, 8, 0), false}.ToString()), "09.07 10:00");
}

TEST_F(DebugConfigTest, OnlyBareNamesOnTheBuiltInListCanBecomePaths) {
    DebugConfig config;
    // ".." and "a/b.xml" are put on the list on purpose: being listed is not enough, the name must
    // also be a plain file name.
    config.localConfigs.allConfigs = {
        {"Level_1_2.xml", {}, false}, {"..", {}, false}, {"a/b.xml", {}, false}};
    // Covers both kinds of slash, an absolute path and dots at either end. The last name holds a
    // zero byte; its explicit length of 7 keeps the string whole, where a plain literal would end
    // after "a".
    const std::vector<std::pair<std::string, bool>> cases{
        {"Level_1_2.xml", true},
        {"Other.xml", false},
        {"", false},
        {".", false},
        {"..", false},
        {"../Level_1_2.xml", false},
        {"a/b.xml", false},
        {"/etc/passwd", false},
        {"sub\\Level_1_2.xml", false},
        {"Level_1_2.xml/..", false},
        {"..Level_1_2.xml", false},
        {std::string("a\0b.xml", 7), false},
    };
    for (const auto& [name, listed] : cases) EXPECT_EQ(config.IsListed(name), listed) << name;
}

TEST_F(DebugConfigTest, TheBuildListsEveryXmlFileOfTheAssets) {
    const fs::path built = DebugConfig::BuiltInListFile();
    // Both are ASSERTs because the rest of the test reads this file.
    ASSERT_FALSE(built.empty());
    ASSERT_TRUE(fs::exists(built)) << built;
    const auto list = DebugConfig::Deserialize(ReadText(built));
    ASSERT_TRUE(list.has_value());
    // A multiset, because names are listed without their folders: two files of the same name in
    // different folders must appear twice, which a set would hide.
    std::multiset<std::string> listed;
    for (const Config& c : list->allConfigs) {
        listed.insert(c.fileName);
        EXPECT_FALSE(c.cached) << c.fileName;
        // A plain lower bound that an entry left with a default time would fail.
        EXPECT_GT(c.lastModified, Utc(2000, 1, 1)) << c.fileName;
    }
    std::multiset<std::string> onDisk;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(BM_SOURCE_DIR) / "data")) {
        if (e.is_regular_file() && e.path().extension() == ".xml")
            onDisk.insert(e.path().filename().string());
    }
    EXPECT_EQ(listed, onDisk);
    EXPECT_EQ(listed.count("ConfigSettings.xml"), 1u);
}

// Does not use the fixture, since it needs an engine started on its own assets folder. With no
// list there, the names come from walking the folder; once a list is placed among the assets, that
// list is used instead.
TEST(DebugConfigAssets, AnotherAssetFolderIsListedFromItsOwnFilesOrItsOwnList) {
    engine::test::TempDir assets;
    engine::test::TempDir data;
    fs::create_directories(assets.Path() / "GameData");
    WriteText(assets.Path() / "GameData" / "Level_1_2.xml", "<Level/>");
    WriteText(assets.Path() / "shopData.xml", "<ShopSettings/>");
    WriteText(assets.Path() / "notes.txt", "not a configuration");
    // Kept to show later that listing a different folder does not overwrite the list made by the
    // build.
    const std::string builtBefore = ReadText(DebugConfig::BuiltInListFile());
    engine::EngineOptions options;
    options.assetsDir = assets.Path();
    options.dataDir = data.Path();
    // Created before the lists are asked for, so that they are taken from the temporary assets
    // folder.
    engine::Engine eng(std::move(options));

    DebugConfig config;
    ASSERT_TRUE(config.GetLocalConfigs());
    std::vector<std::string> names;
    for (const Config& c : config.localConfigs.allConfigs) names.push_back(c.fileName);
    // Subfolders are searched but their names are left out, and notes.txt is passed over because
    // it is not .xml.
    EXPECT_EQ(names, (std::vector<std::string>{"Level_1_2.xml", "shopData.xml"}));
    EXPECT_EQ(ReadText(DebugConfig::BuiltInListFile()), builtBefore);  // the build's list stays the build's

    // A list shipped among the assets is the list.
    DebugConfig::AllConfigs shipped;
    shipped.allConfigs = {{"Level_9_9.xml", Utc(2025, 1, 1), false}};
    WriteText(assets.Path() / "DebugVersions.xml", DebugConfig::Serialize(shipped));
    ASSERT_TRUE(config.GetLocalConfigs());
    // The earlier call had found two entries, so a count of one shows that loading replaces the
    // list rather than adding to it. The two files are still on disk but no longer count.
    ASSERT_EQ(config.localConfigs.allConfigs.size(), 1u);
    EXPECT_EQ(config.localConfigs.allConfigs[0].fileName, "Level_9_9.xml");
}

TEST_F(DebugConfigTest, CachedCopiesInTheDataFolderMarkTheirEntries) {
    const fs::path data = eng_.DataDir();
    WriteText(data / "Network.xml", "<Network/>");
    // A time of its own, so the check below can tell that the entry took the time of the cached
    // file and not the one recorded in the built-in list.
    Touch(data / "Network.xml", Utc(2027, 1, 2, 3, 4));
    WriteText(data / "network.xml", "<Network/>");  // another name: case counts
    fs::create_directories(data / "sub");
    WriteText(data / "sub" / "Startup.xml", "<Startup/>");  // not directly in the folder

    DebugConfig config;
    ASSERT_TRUE(config.GetLocalConfigs());
    // Guards the loop below, which would pass on an empty list without checking anything.
    ASSERT_FALSE(config.localConfigs.allConfigs.empty());
    for (const Config& c : config.localConfigs.allConfigs) {
        if (c.fileName == "Network.xml") {
            EXPECT_TRUE(c.cached);
            EXPECT_EQ(c.lastModified, Utc(2027, 1, 2, 3, 4));
        } else {
            EXPECT_FALSE(c.cached) << c.fileName;
        }
    }
}

TEST_F(DebugConfigTest, ClearingTheCacheRemovesOnlyCachedCopies) {
    const fs::path data = eng_.DataDir();
    WriteText(data / "Network.xml", "cached");
    WriteText(data / "Startup.xml", "cached");
    WriteText(data / "notifications.xml", "the game's own schedule");
    WriteText(data / "prefs.sqlite", "store");
    fs::create_directories(data / "sub");
    WriteText(data / "sub" / "Ads.xml", "deeper");

    DebugConfig config;
    // Loaded before clearing, so the local list is filled when ClearCache runs.
    config.GetLocalConfigs();
    // The result is the number of files removed. notifications.xml stays although it is an .xml
    // file in the same folder, so the ending alone does not decide, and the copy in the subfolder
    // is not reached.
    EXPECT_EQ(config.ClearCache(), 2u);
    EXPECT_FALSE(fs::exists(data / "Network.xml"));
    EXPECT_FALSE(fs::exists(data / "Startup.xml"));
    EXPECT_TRUE(fs::exists(data / "notifications.xml"));
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
    EXPECT_TRUE(fs::exists(data / "sub" / "Ads.xml"));
}

TEST_F(DebugConfigTest, TheAccountComesFromTheEnvironmentOrTheDevelopersFile) {
    // The game's own data never carries it.
    const std::string asset = ReadText(fs::path(BM_SOURCE_DIR) / "data/settings/ConfigSettings.xml");
    // Searching without the closing ">" also finds an element that carries attributes.
    EXPECT_EQ(asset.find("<username"), std::string::npos);
    EXPECT_EQ(asset.find("<password"), std::string::npos);

    engine::test::TempDir home;
    // Points the configuration folder at an empty temporary one, so a developer's real account
    // file cannot affect the result. The two account variables are cleared for the same reason.
    const ScopedEnv xdg("XDG_CONFIG_HOME", home.Path().c_str());
    ScopedEnv user(ConfigSettings::kUserVariable, nullptr);
    ScopedEnv pass(ConfigSettings::kPasswordVariable, nullptr);
    EXPECT_EQ(ConfigSettings::AccountFile(), home.Path() / "brumblemaw" / "devconfig.xml");

    // Settings are read when the instance is first used and then kept, so each change of file or
    // environment below needs a Reset before it can be seen.
    ConfigSettings::Reset();
    EXPECT_EQ(ConfigSettings::Instance().username, "");
    EXPECT_EQ(ConfigSettings::Instance().password, "");

    fs::create_directories(home.Path() / "brumblemaw");
    WriteText(ConfigSettings::AccountFile(),
              "<devconfig><username>filer</username><password>f1l3pass</password>"
              "<serverFolder>ftp://configs.test/brumblemaw/</serverFolder></devconfig>");
    ConfigSettings::Reset();
    EXPECT_EQ(ConfigSettings::Instance().username, "filer");
    EXPECT_EQ(ConfigSettings::Instance().password, "f1l3pass");
    EXPECT_EQ(ConfigSettings::Instance().serverFolder, "ftp://configs.test/brumblemaw/");

    // The environment wins over the file, but field by field: the name and password change while
    // the server folder still comes from the file. These objects are destroyed before the two that
    // cleared the same variables, so the changes are undone in reverse order.
    const ScopedEnv envUser(ConfigSettings::kUserVariable, "enver");
    const ScopedEnv envPass(ConfigSettings::kPasswordVariable, "3nvpass0");
    ConfigSettings::Reset();
    EXPECT_EQ(ConfigSettings::Instance().username, "enver");
    EXPECT_EQ(ConfigSettings::Instance().password, "3nvpass0");
    EXPECT_EQ(ConfigSettings::Instance().serverFolder, "ftp://configs.test/brumblemaw/");
}

TEST_F(DebugConfigTest, WithoutAServerNothingIsFetchedOrWritten) {
    engine::test::TempDir home;  // no developer's file either
    const ScopedEnv xdg("XDG_CONFIG_HOME", home.Path().c_str());
    engine::Debug::SetEcho(false);
    ConfigSettings::Reset();
    ASSERT_EQ(ConfigSettings::Instance().serverFolder, "");  // the shipped settings name no server
    DebugConfig config;
    config.GetLocalConfigs();
    // An entry left from an earlier fetch: the failed call must also empty the list, or old files
    // would still be offered as if the server had them.
    config.serverConfigs.allConfigs = {{"stale.xml", {}, false}};
    EXPECT_FALSE(config.GetServerConfigs());
    EXPECT_TRUE(config.serverConfigs.allConfigs.empty());

    // Empty until the callback runs, which separates a callback that was not called from one that
    // reported failure.
    std::optional<bool> result;
    eng_.Routines().Start(config.UpdateFile("Network.xml", [&](bool ok) { result = ok; }));
    // No frame is run in between, so the routine must report its failure during Start itself.
    EXPECT_EQ(result, false);
    EXPECT_TRUE(fs::is_empty(eng_.DataDir()) || !fs::exists(eng_.DataDir() / "Network.xml"));
    // Echo is a static switch shared with other tests, so it is turned back on.
    engine::Debug::SetEcho(true);
}

}  // namespace
