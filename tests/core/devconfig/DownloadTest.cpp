// Downloads from a real FTP-over-TLS server on loopback: the server's list, single files into the
// persistent data folder, failures that leave the cache as it was, and the transport's refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Configs.hpp"
#include "core/devconfig/ConfigSettings.hpp"
#include "core/devconfig/DebugConfig.hpp"
#include "core/devconfig/DevConfigFixture.hpp"
#include "core/devconfig/FtpsTransfer.hpp"

namespace {

namespace fs = std::filesystem;
using devconfig::test::DevConfigServerTest;
using devconfig::test::FilesIn;
using devconfig::test::ReadText;
using devconfig::test::Utc;
using devconfig::test::WriteText;

/// The one field of the "Network" settings these tests read.
struct Network {
    static constexpr const char* kXmlName = "Network";
    // Zero differs from each value the tests expect (42 from the cache, 20 from the game's own
    // settings), so a field that was never read shows up as a failure.
    int timeoutSeconds = 0;
    // The string is the element name looked up in the XML, paired with a reference to the member
    // that receives its value.
    static void Fields(auto& r, auto& v) { v("timeoutSeconds", r.timeoutSeconds); }
};

class DownloadTest : public DevConfigServerTest {
protected:
    /// A config whose built-in list holds a few names of data/.
    DebugConfig LocalConfig() {
        DebugConfig config;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(config.GetLocalConfigs());
        return config;
    }
};

TEST_F(DownloadTest, TheServersListIsReadAndPairedWithTheBuiltInOne) {
    DebugConfig config = LocalConfig();
    const DateTime future = Utc(2031, 6, 1, 12, 0);
    ServeList({{"Network.xml", future, false},
               {"NotInTheGame.xml", future, false},
               {"Startup.xml", Utc(2001, 1, 1), false}});
    ASSERT_TRUE(config.GetServerConfigs());
    // Reading the list keeps all three entries as served; the filtering happens later, in
    // GetAvailableConfigs.
    ASSERT_EQ(config.serverConfigs.allConfigs.size(), 3u);
    EXPECT_EQ(config.serverConfigs.allConfigs[0].lastModified, future);
    const auto pairs = config.GetAvailableConfigs();
    ASSERT_EQ(pairs.size(), 1u);  // unknown name and older copy left out
    EXPECT_EQ(pairs[0].name, "Network.xml");
}

TEST_F(DownloadTest, AFetchedFileReplacesTheCachedCopyAndMarksItsEntry) {
    DebugConfig config = LocalConfig();
    const fs::path cached = eng_.DataDir() / "Network.xml";
    // Three different numbers tell the sources apart: 5 is the old cached copy, 42 the served one
    // and 20 the game's own settings.
    WriteText(cached, "<Network><timeoutSeconds>5</timeoutSeconds></Network>");
    const std::string served = "<Network>\n  <timeoutSeconds>42</timeoutSeconds>\n</Network>\n";
    Serve("Network.xml", served);

    // Fetch returns an empty optional when the callback never ran, so comparing with true rejects
    // both a reported failure and a missing answer.
    EXPECT_EQ(Fetch(config, "Network.xml"), true);
    EXPECT_EQ(ReadText(cached), served);
    EXPECT_EQ(FilesIn(eng_.DataDir()), std::vector<std::string>{"Network.xml"});  // no temporary left
    const auto entry =
        std::find_if(config.localConfigs.allConfigs.begin(), config.localConfigs.allConfigs.end(),
                     [](const DebugConfig::Config& c) { return c.fileName == "Network.xml"; });
    ASSERT_NE(entry, config.localConfigs.allConfigs.end());
    EXPECT_TRUE(entry->cached);
    // The entry takes the time of the file on disk, so it can be compared directly with what a
    // later look at the cache finds.
    EXPECT_EQ(entry->lastModified, DebugConfig::FileTimeUtc(cached));
    // The cache's reader sees the copy; the game's own load does not.
    EXPECT_EQ(Configs::LoadCached<Network>("settings/Network")->timeoutSeconds, 42);
    EXPECT_EQ(Configs::Load<Network>("settings/Network")->timeoutSeconds, 20);
}

TEST_F(DownloadTest, AFailedFetchLeavesTheCacheAsItWas) {
    const fs::path cached = eng_.DataDir() / "Network.xml";
    struct Case {
        const char* what;
        // Changes the settings or the server folder just before the fetch, so that it fails in the
        // way `what` describes.
        std::function<void(ConfigSettings&)> arrange;
    };
    const std::vector<Case> cases{
        {"the server has no such file", [](ConfigSettings&) {}},
        {"the password is wrong", [](ConfigSettings& s) { s.password = "wrongpw1"; }},
        {"the file is too long",
         [](ConfigSettings& s) {
             // 4096 bytes are served against a limit of 1024, so the transfer has to be given up
             // although the server does have the file.
             Serve("Network.xml", std::string(4096, 'x'));
             s.maxFileBytes = 1024;
         }},
        {"nobody listens there", [](ConfigSettings& s) { s.serverFolder = "ftp://127.0.0.1:1/"; }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty server folder, fresh settings and an empty log. Without
        // this a wrong password or a small size limit would carry over into the next case, and the
        // log check below could be met by a line from an earlier one.
        Rearrange();
        WriteText(cached, "the copy from before");
        DebugConfig config = LocalConfig();
        // This must follow Rearrange, which resets the settings and would undo the change.
        c.arrange(ConfigSettings::Instance());
        // The expected value is false and not an empty optional: a failed fetch still has to call
        // back.
        EXPECT_EQ(Fetch(config, "Network.xml"), false) << c.what;
        EXPECT_EQ(ReadText(cached), "the copy from before") << c.what;
        // The folder listing would also reveal a partly written or temporary file left beside the
        // old copy.
        EXPECT_EQ(FilesIn(eng_.DataDir()), std::vector<std::string>{"Network.xml"}) << c.what;
        EXPECT_TRUE(Logged("Error loading Network.xml")) << c.what;
    }
}

TEST_F(DownloadTest, NamesWithFoldersAreRefusedBeforeAnyRequest) {
    DebugConfig config = LocalConfig();
    // Even a list that names them cannot make them paths.
    config.localConfigs.allConfigs.push_back({"../escape.xml", {}, false});
    // With both names in the built-in list, a refusal cannot be put down to the name being
    // unknown; it has to come from the folder part.
    config.localConfigs.allConfigs.push_back({"sub/inner.xml", {}, false});
    fs::create_directories(ServerRoot() / "sub");
    // The file really exists on the server, so the false below does not come from a missing file.
    Serve("sub/inner.xml", "<x/>");
    // The last name has no folder part and is refused because the built-in list lacks it. The log
    // check includes the name, so each pass needs its own refusal line.
    for (const std::string name : {"../escape.xml", "sub/inner.xml", "..", "NotInTheGame.xml"}) {
        EXPECT_EQ(Fetch(config, name), false) << name;
        EXPECT_TRUE(Logged("Refused configuration file name \"" + name + "\"")) << name;
    }
    EXPECT_TRUE(fs::is_empty(eng_.DataDir()));
    // This is where "../escape.xml" would land if it were joined to the data folder unchecked.
    EXPECT_FALSE(fs::exists(eng_.DataDir().parent_path() / "escape.xml"));
}

TEST_F(DownloadTest, AListThatCannotBeFetchedLeavesNoServerEntries) {
    DebugConfig config = LocalConfig();
    // An entry is planted first, so the empty list afterwards shows that a failed read clears old
    // entries and does not merely add none.
    config.serverConfigs.allConfigs = {{"Network.xml", {}, false}};
    EXPECT_FALSE(config.GetServerConfigs());  // the folder holds no list
    EXPECT_TRUE(config.serverConfigs.allConfigs.empty());
    // Now the file can be fetched but not parsed, which has to end the same way as a missing list.
    Serve(DebugConfig::kServerListFile, "not a list");
    EXPECT_FALSE(config.GetServerConfigs());
    EXPECT_TRUE(config.serverConfigs.allConfigs.empty());
    ConfigSettings::Instance().serverFolder = "ftp://127.0.0.1:1/";
    EXPECT_FALSE(config.GetServerConfigs());
    EXPECT_TRUE(Logged(DebugConfig::kNoNetwork));
}

TEST_F(DownloadTest, TransfersNeedTlsAndATrustedCertificateForTheHost) {
    Serve("a.xml", "content");
    const ConfigSettings& s = ConfigSettings::Instance();
    // Folds a transfer into one string, either the body or "failed: " and the error text, so each
    // case below is a single comparison. `folder` must end with a slash because the file name is
    // appended directly.
    auto fetch = [&](const std::string& folder, const devconfig::FtpsOptions& options) {
        devconfig::FtpsTransfer t(folder + "a.xml", s.Account(), options);
        t.Wait();
        return t.Failed() ? "failed: " + t.Error() : t.Body();
    };
    // The unchanged settings come first and succeed, so each refusal below is due to the one thing
    // that case alters.
    EXPECT_EQ(fetch(s.serverFolder, s.Options()), "content");

    devconfig::FtpsOptions systemStore = s.Options();
    // Without this file the test's own certificate is no longer named as an authority, and the
    // same server has to be turned down.
    systemStore.caFile.clear();
    EXPECT_NE(fetch(s.serverFolder, systemStore).find("certificate"), std::string::npos)
        << "an unknown issuer";

    // The certificate names 127.0.0.1 only.
    const std::string byName = "ftp://localhost:" + std::to_string(server_->Port()) + "/";
    EXPECT_NE(fetch(byName, s.Options()).find("host name"), std::string::npos) << "another host name";

    // Declared before the server that serves it, so the folder is destroyed after the server
    // object.
    engine::test::TempDir plainRoot;
    WriteText(plainRoot.Path() / "a.xml", "content");
    devconfig::test::FtpsServer plain({fs::path(BM_SOURCE_DIR) / "tests/core/devconfig/ftps_server.py",
                                       plainRoot.Path(), plainRoot.Path() / "server.log",
                                       devconfig::test::kUser, devconfig::test::kPassword, certificate_,
                                       true});
    // Fatal, because a server that did not start would make the fetch below fail for another
    // reason than the missing TLS.
    ASSERT_EQ(plain.Error(), "");
    EXPECT_NE(fetch(plain.Folder(), s.Options()).find("SSL level failed"), std::string::npos)
        << "a server without TLS";
}

}  // namespace

namespace {

TEST_F(DownloadTest, TheServerTellsAFilesTimeAndWhetherItIsNewerThanTheCache) {
    Serve("Network.xml", "served");
    // The time has no seconds or fractions, so it survives a protocol that reports whole seconds
    // and can be compared exactly.
    const DateTime served = Utc(2024, 8, 9, 10, 11);
    fs::last_write_time(ServerRoot() / "Network.xml",
                        std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(
                            std::chrono::microseconds(served.UnixMicros()))));
    EXPECT_EQ(DebugConfig::LastModifiedOnServer("Network.xml"), served);
    // MinValue stands for "no time known", both for a file the server lacks and for a name with a
    // folder part.
    EXPECT_EQ(DebugConfig::LastModifiedOnServer("Missing.xml"), DateTime::MinValue());
    EXPECT_EQ(DebugConfig::LastModifiedOnServer("../Network.xml"), DateTime::MinValue());

    DateTime server;
    DateTime local;
    EXPECT_FALSE(DebugConfig::HasLocalVersion("Network.xml"));
    // With nothing cached the local time is MinValue, so the server's 2024 copy counts as newer.
    // Both times are handed back through the pointers.
    EXPECT_TRUE(DebugConfig::HasNewVersion("Network.xml", &server, &local));
    EXPECT_EQ(server, served);
    EXPECT_EQ(local, DateTime::MinValue());

    // Writing the file stamps it with the present moment, which is later than the 2024 time set on
    // the served copy, so the answer turns to false.
    WriteText(eng_.DataDir() / "Network.xml", "cached just now");  // written after the server's copy
    EXPECT_TRUE(DebugConfig::HasLocalVersion("Network.xml"));
    EXPECT_FALSE(DebugConfig::HasNewVersion("Network.xml", &server, &local));
    EXPECT_EQ(local, DebugConfig::LastModifiedLocal("Network.xml"));
    EXPECT_GT(local, served);
}

}  // namespace
