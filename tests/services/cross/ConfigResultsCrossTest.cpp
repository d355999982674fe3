/*
 * Checks the cross-promotion weights from end to end: the weighted draw over a list of entries,
 * the reading of a JSON document into such a list, and the download of that document over HTTPS.
 * The draw and the reader are static functions, tested from tables without an engine. The other
 * tests use the ConfigResultsCross singleton, whose listPercents and firstShow they set by hand,
 * and the showFirstCrossPromo flag in Progress. In a download, Enable empties the list, frames
 * carry the transfer along, and the list ends with either the entries read or the built-in ones.
 */
#include "services/cross/ConfigResultsCross.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"
#include "engine/net/TlsTestServer.hpp"
#include "engine/net/WebRequest.hpp"

namespace {

using Entry = ConfigResultsCross::PercentCrossPromoResults;
using Weights = std::vector<Entry>;
using ReadResult = ConfigResultsCross::ReadResult;

const Weights kBuiltIn = {{"QBX2", 15}, {"QBX3", 15}, {"QBX4", 15}, {"QBX5", 55}};

// Both ends of a range count, and the next range starts one above the last end. The first range
// also takes 0, so weights 15, 15, 15, 55 give 0-15, 16-30, 31-45 and from 46 on. If all weights
// are zero, 0 gives the first entry; an empty list falls back to "QBX5". A repeated key keeps a
// range of its own: 1, 1, 5 gives 0-1, 2 and 3-7, so 3 is "QBX4".
TEST(ConfigResultsCrossPick, DrawPicksTheEntryWhoseInclusiveBoundsHoldIt) {
    struct Case {
        Weights list;
        std::int64_t r;
        const char* expected;
    };
    // The ranges end at 2147483647, 4294967294 and 6442450941, so a draw of 5000000000 lies in the
    // third, which a 32-bit sum could not reach.
    const Weights huge = {{"QBX2", 2147483647}, {"QBX3", 2147483647}, {"QBX4", 2147483647}};
    const Case cases[] = {
        {kBuiltIn, 0, "QBX2"},
        {kBuiltIn, 15, "QBX2"},
        {kBuiltIn, 16, "QBX3"},
        {kBuiltIn, 30, "QBX3"},
        {kBuiltIn, 31, "QBX4"},
        {kBuiltIn, 45, "QBX4"},
        {kBuiltIn, 46, "QBX5"},
        {kBuiltIn, 99, "QBX5"},
        {{{"QBX2", 0}, {"QBX3", 0}, {"QBX4", 0}, {"QBX5", 0}}, 0, "QBX2"},
        {{}, 0, "QBX5"},
        {{{"QBX3", 1}, {"QBX3", 1}, {"QBX4", 5}}, 3, "QBX4"},
        // Sums beyond an int are taken in 64 bits.
        {huge, 5000000000, "QBX4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " entries=" << c.list.size());
        EXPECT_EQ(ConfigResultsCross::PickByDraw(c.list, c.r), c.expected);
    }
    EXPECT_EQ(ConfigResultsCross::SumOfWeights(huge), 6442450941);
    EXPECT_EQ(ConfigResultsCross::BuiltInWeights(), kBuiltIn);
}

// A key counts for a game when the game's name occurs anywhere in it, so "w_QBX3" feeds "QBX3". A
// key naming two games adds an entry for both, lower number first whatever their order in the key.
// Two keys for one game leave two entries, not a merged one.
TEST(ConfigResultsCrossRead, DocumentKeysAreMatchedByContainmentInOrder) {
    struct Case {
        const char* body;
        ReadResult result;
        Weights list;
        const char* firstShow;
    };
    // Numbers are cut to whole ones (12.5 gives 12), true counts as 1 and negatives become 0. A
    // string must hold a whole number, so "1.5" is a bad value, as are null and a number above
    // 2147483647. A bad value ends the reading: in the row with "abc" the entry before it stays
    // and the valid "QBX4" after it is not read.
    const Case cases[] = {
        {R"({"w_QBX3":10,"other":1,"QBX5_share":"20"})", ReadResult::Read, {{"QBX3", 10}, {"QBX5", 20}}, ""},
        {R"({"QBX4+QBX2":5})", ReadResult::Read, {{"QBX2", 5}, {"QBX4", 5}}, ""},
        {R"({"QBX2":1,"QBX2b":2})", ReadResult::Read, {{"QBX2", 1}, {"QBX2", 2}}, ""},
        {R"({"FirstShow":"QBX4"})", ReadResult::Read, {}, "QBX4"},
        {R"({"myFirstShow":3,"QBX2":7})", ReadResult::Read, {{"QBX2", 7}}, "3"},
        {R"({"QBX2":-5,"QBX3":" -1 ","QBX4":12.5,"QBX5":true})",
         ReadResult::Read,
         {{"QBX2", 0}, {"QBX3", 0}, {"QBX4", 12}, {"QBX5", 1}},
         ""},
        {R"({"QBX2":3,"QBX3":"abc","QBX4":1})", ReadResult::BadValue, {{"QBX2", 3}}, ""},
        {R"({"QBX2":2147483648})", ReadResult::BadValue, {}, ""},
        {R"({"QBX2":"99999999999"})", ReadResult::BadValue, {}, ""},
        {R"({"QBX2":null})", ReadResult::BadValue, {}, ""},
        {R"({"QBX2":"1.5"})", ReadResult::BadValue, {}, ""},
        {R"([15,15,15,55])", ReadResult::NotAnObject, {}, ""},
        {R"({"QBX2":1)", ReadResult::NotAnObject, {}, ""},
        {"", ReadResult::NotAnObject, {}, ""},
    };
    // Echo is shared by the whole process and is switched back on at the end. The checks in
    // between are EXPECTs because a failed ASSERT would return early and leave it off for later
    // tests.
    engine::Debug::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Weights list;
        std::string firstShow;
        EXPECT_EQ(ConfigResultsCross::ReadDocument(c.body, list, firstShow), c.result);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(firstShow, c.firstShow);
    }
    engine::Debug::SetEcho(true);
}

TEST(ConfigResultsCrossRead, DeepOrLargeDocumentsAreRefusedAndWideOnesReadInOrder) {
    engine::Debug::SetEcho(false);
    Weights list;
    std::string firstShow;
    const std::string deep = R"({"QBX2":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_EQ(ConfigResultsCross::ReadDocument(deep, list, firstShow), ReadResult::Refused);
    // The outer object is one level and the arrays add 15, which makes 16.
    const std::string nested = R"({"QBX2":3,"x":)" + std::string(15, '[') + std::string(15, ']') + "}";
    EXPECT_EQ(ConfigResultsCross::ReadDocument(nested, list, firstShow), ReadResult::Read)
        << "16 levels are fine";
    EXPECT_EQ(list, (Weights{{"QBX2", 3}}));

    // Keys after thousands of others still come in the document's order.
    std::string wide = "{";
    for (int i = 0; i < 5000; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    const std::string tail = R"("z_QBX5":5,"a_QBX3":3,"FirstShow":"QBX3"})";
    list.clear();
    EXPECT_EQ(ConfigResultsCross::ReadDocument(wide + tail, list, firstShow), ReadResult::Read);
    EXPECT_EQ(list, (Weights{{"QBX5", 5}, {"QBX3", 3}}));
    EXPECT_EQ(firstShow, "QBX3");

    // Grows the text from about 63 thousand characters, which must be read, to about 578 thousand,
    // which must be refused without leaving an entry behind.
    for (int i = 5000; i < 40000; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    list.clear();
    EXPECT_EQ(ConfigResultsCross::ReadDocument(wide + tail, list, firstShow), ReadResult::Refused);
    EXPECT_TRUE(list.empty());
    engine::Debug::SetEcho(true);
}

class ConfigResultsCrossTest : public engine::test::EngineTest {};

// While the flag is set and firstShow is not empty, the pick returns firstShow and clears the
// flag, so the next pick goes to the weights. With an empty list that gives "QBX5", and with a
// single entry that entry wins whatever the draw.
TEST_F(ConfigResultsCrossTest, FirstPickShowsTheFirstShowKeyOncePerPlayer) {
    ConfigResultsCross& cross = ConfigResultsCross::instance();
    EXPECT_EQ(cross.Owner().Name(), ConfigResultsCross::kObjectName);
    EXPECT_EQ(&ConfigResultsCross::instance(), &cross);
    cross.firstShow = "QBX3";
    ASSERT_TRUE(Progress::settings().showFirstCrossPromo);

    EXPECT_EQ(cross.GetRandomGameName(), "QBX3");
    EXPECT_FALSE(Progress::settings().showFirstCrossPromo);
    // No weights yet: every later pick falls back.
    EXPECT_EQ(cross.GetRandomGameName(), "QBX5");
    cross.listPercents = {{"QBX4", 10}};
    EXPECT_EQ(cross.GetRandomGameName(), "QBX4");
}

TEST_F(ConfigResultsCrossTest, WithoutFirstShowTheFirstPickIsWeightedAndClearsTheFlag) {
    ConfigResultsCross& cross = ConfigResultsCross::instance();
    cross.listPercents = {{"QBX2", 0}, {"QBX3", 0}};
    EXPECT_EQ(cross.GetRandomGameName(), "QBX2");
    EXPECT_FALSE(Progress::settings().showFirstCrossPromo);
}

// The first range includes 0, so among the draws 0 to 99 "QBX2" has 16 numbers (0-15) and "QBX5"
// has 54 (46-99). That is why 0.16 and 0.54 are expected and not the 0.15 and 0.55 of the weights.
TEST_F(ConfigResultsCrossTest, BuiltInWeightsGiveAboutSixteenAndFiftyFourPercent) {
    ConfigResultsCross& cross = ConfigResultsCross::instance();
    Progress::settings().showFirstCrossPromo = false;
    cross.listPercents = kBuiltIn;
    constexpr int kDraws = 20000;
    int first = 0;
    int last = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::string key = cross.GetRandomGameName();
        first += key == "QBX2" ? 1 : 0;
        last += key == "QBX5" ? 1 : 0;
    }
    // Over 20000 draws the standard deviation of a share is about 0.0026 at 0.16 and 0.0035 at
    // 0.54, so the margin is more than four of them.
    EXPECT_NEAR(first / double(kDraws), 0.16, 0.015);
    EXPECT_NEAR(last / double(kDraws), 0.54, 0.015);
}

/// Downloads from a loopback HTTPS server whose certificate the "Network" settings trust.
class ConfigResultsCrossDownload : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::test::HaveOpenssl()) GTEST_SKIP() << "the openssl command is not installed";
        ASSERT_TRUE(engine::test::MakeCertificate(served_.Path(), "server"));
        ASSERT_TRUE(engine::test::MakeCertificate(served_.Path(), "stranger"));
        server_ = std::make_unique<engine::test::TlsTestServer>(served_.Path(), "server");
        ASSERT_TRUE(server_->Running()) << "the test server did not start";
        std::filesystem::create_directories(assets_.Path() / "settings");
    }

    /// Runs a download in a fresh engine whose settings name `url` and trust `cert`, and returns
    /// the holder's weights and the log lines it wrote. With `enables` above 1 the download is
    /// started again that many times, a frame apart, while the first one runs.
    Weights Download(const std::string& url, const std::string& cert, std::vector<std::string>& log,
                     int enables = 1) {
        // The transfer limit and the wait below only end a hung download: a loaded machine may
        // take its time over a loopback handshake.
        engine::test::WriteFile(assets_.Path() / "settings" / "Network.xml",
                                "<Network><caFile>" + (served_.Path() / (cert + ".pem")).string() +
                                    "</caFile><timeoutSeconds>120</timeoutSeconds></Network>");
        engine::test::WriteFile(
            assets_.Path() / "settings" / "CrossPromoService.xml",
            "<CrossPromoService><weightsUrl>" + url + "</weightsUrl></CrossPromoService>");
        engine::test::TempDir data;
        engine::EngineOptions options = engine::test::TestOptions(data);
        options.assetsDir = assets_.Path();
        engine::Engine eng(std::move(options));
        // The handler writes into the caller's vector by reference, so it must be removed before
        // this function returns.
        const engine::HandlerId id = engine::Debug::OnLog().Add(
            [&log](const std::string& line, engine::LogType) { log.push_back(line); });
        ConfigResultsCross& cross = ConfigResultsCross::instance();
        // The stale entry makes the check after Enable meaningful: the list must be emptied at
        // once, before an answer has come.
        cross.listPercents = {{"stale", 1}};
        cross.Enable();
        EXPECT_TRUE(cross.listPercents.empty());
        // Starts at 1 because the Enable above was the first, so a value of 2 adds one restart.
        // The pending count must stay at 1, or two transfers could fill the list.
        for (int i = 1; i < enables; ++i) {
            eng.Frame(1.0 / 60.0);
            cross.listPercents = {{"stale", 1}};
            cross.Enable();
            EXPECT_TRUE(cross.listPercents.empty());
            EXPECT_EQ(engine::net::WebRequest::PendingCount(), 1u) << "the earlier transfer goes on";
        }
        // Longer than the 120 seconds given as timeoutSeconds, so a stuck transfer meets its own
        // limit before this loop gives up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (engine::net::WebRequest::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            eng.Frame(1.0 / 60.0);
            // Leaves the server the processor; how long makes no difference to the outcome.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine::net::WebRequest::PendingCount(), 0u) << "the download hung";
        eng.Frame(1.0 / 60.0);
        engine::Debug::OnLog().Remove(id);
        return cross.listPercents;
    }

    /// The log lines, for the message of a failed check.
    static std::string Text(const std::vector<std::string>& log) {
        std::string text = "log:";
        for (const std::string& line : log) text += "\n  " + line;
        return text;
    }

    static bool Logged(const std::vector<std::string>& log, const std::string& part) {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    engine::test::TempDir served_;
    engine::test::TempDir assets_;
    std::unique_ptr<engine::test::TlsTestServer> server_;
};

TEST_F(ConfigResultsCrossDownload, TrustedServerGivesTheRemoteWeights) {
    // The body is 42 characters long and has three keys, "FirstShow" included; the log check below
    // depends on both numbers.
    engine::test::WriteFile(served_.Path() / "weights.json", R"({"QBX5":40,"QBX2":"60","FirstShow":"QBX2"})");
    std::vector<std::string> log;
    EXPECT_EQ(Download(server_->Url("weights.json"), "server", log), (Weights{{"QBX5", 40}, {"QBX2", 60}}))
        << Text(log);
    EXPECT_TRUE(Logged(log, "Cross-promotion weights: a document of 42 bytes with 3 keys")) << Text(log);
    EXPECT_FALSE(Logged(log, R"("QBX5":40)")) << "the document's size is logged, not its text";
}

TEST_F(ConfigResultsCrossDownload, ASecondEnableWhileTheFirstRunsGivesTheWeightsOnce) {
    engine::test::WriteFile(served_.Path() / "weights.json", R"({"QBX3":30,"QBX4":70})");
    std::vector<std::string> log;
    EXPECT_EQ(Download(server_->Url("weights.json"), "server", log, 2), (Weights{{"QBX3", 30}, {"QBX4", 70}}))
        << Text(log);
    EXPECT_FALSE(Logged(log, "not loaded")) << "the ended transfer is not reported\n" << Text(log);
}

TEST_F(ConfigResultsCrossDownload, AValueThatDoesNotConvertKeepsTheEntriesReadBeforeIt) {
    engine::test::WriteFile(served_.Path() / "weights.json", R"({"QBX2":3,"QBX3":"abc","QBX4":1})");
    std::vector<std::string> log;
    EXPECT_EQ(Download(server_->Url("weights.json"), "server", log), (Weights{{"QBX2", 3}}))
        << "no built-in weights after a bad value\n"
        << Text(log);
    EXPECT_TRUE(Logged(log, "\"QBX3\" is not a whole number")) << Text(log);
}

TEST_F(ConfigResultsCrossDownload, FailuresFallBackToTheBuiltInWeightsAndAreLogged) {
    engine::test::WriteFile(served_.Path() / "weights.json", R"({"QBX5":40})");
    engine::test::WriteFile(served_.Path() / "broken.json", R"({"QBX5":40,)");
    struct Case {
        const char* what;
        std::string url;
        const char* cert;
        const char* logged;
    };
    // In the first row the settings trust "stranger" while the server presents "server", so the
    // handshake fails although the address is right. The last body breaks off after a comma, and
    // its readable "QBX5" entry must not survive, since the whole built-in list is expected.
    const Case cases[] = {
        {"untrusted certificate", server_->Url("weights.json"), "stranger", "not loaded"},
        {"closed port", "https://127.0.0.1:" + std::to_string(engine::test::FreePort()) + "/weights.json",
         "server", "not loaded"},
        {"malformed body", server_->Url("broken.json"), "server", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        EXPECT_EQ(Download(c.url, c.cert, log), kBuiltIn) << Text(log);
        EXPECT_TRUE(Logged(log, c.logged)) << Text(log);
    }
}

}  // namespace
