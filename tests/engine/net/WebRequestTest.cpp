/*
 * Fetches a small file from a local HTTPS server through the engine's request class and checks
 * both the answer and the ways a request can end without one. The fixture builds an engine, makes
 * two certificates, starts the server with the first and then runs engine frames by hand. A
 * request completes while frames run, when it is aborted or when the engine ends, so the tests
 * start one, pump frames and then look at its state. Certificates, served file and options share
 * one temporary folder.
 */
#include "engine/net/WebRequest.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../TestEngine.hpp"
#include "TlsTestServer.hpp"
#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"

namespace {

using engine::net::RequestOptions;
using engine::net::WebRequest;

/// Keeps the last request a routine awaited and what it saw after the wait.
class Fetcher : public engine::Component {
public:
    // Stays empty until the wait is over, and is filled in the same resumption that sets the flag
    // below, so a test that sees the flag may read it.
    std::string seenBody;
    bool resumed = false;

    // Both parameters are taken by value, so they live in the coroutine's own frame. References to
    // the caller's temporaries would dangle once the routine is suspended.
    engine::Routine Fetch(std::string url, RequestOptions options) {
        auto request = WebRequest::Get(std::move(url), options);
        co_await request;
        resumed = true;
        seenBody = request->Body();
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng_ = std::make_unique<engine::Engine>(engine::test::TestOptions(dir_));
        // Skipping or failing an assertion here leaves SetUp at once, and GoogleTest then does not
        // run the test body, so the tests may use the server without a null check.
        if (!engine::test::HaveOpenssl()) GTEST_SKIP() << "the openssl command is not installed";
        ASSERT_TRUE(engine::test::MakeCertificate(dir_.Path(), "server"));
        // A well-formed certificate that the server does not use, for the case where trust is set
        // but does not fit.
        ASSERT_TRUE(engine::test::MakeCertificate(dir_.Path(), "stranger"));
        engine::test::WriteFile(dir_.Path() / "doc.txt", "hello over tls");
        // Comes after the certificate and the document are written, since the server process loads
        // its certificate and key as it starts.
        server_ = std::make_unique<engine::test::TlsTestServer>(dir_.Path(), "server");
        ASSERT_TRUE(server_->Running()) << "the test server did not start";
    }

    /// Options trusting `cert`, whose transfer limit only ends a hang (a loaded machine may take
    /// long over a loopback one).
    RequestOptions Trusting(const std::string& cert) const {
        RequestOptions o;
        o.caFile = dir_.Path() / (cert + ".pem");
        o.timeoutSeconds = 120;
        return o;
    }

    /// Runs frames until `done` holds, giving the loopback server real time to answer (three
    /// minutes at most: only a hang takes that long).
    void FramesUntil(const std::function<bool()>& done) {
        // Returns without a failure when time runs out, so callers check the awaited state
        // themselves afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            eng_->Frame(1.0 / 60.0);
            // Engine time advances by 1/60 second a turn whatever the clock says; the pause keeps
            // the loop from spinning while the server answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void FramesUntilDone(const WebRequest& request) {
        FramesUntil([&request] { return request.IsDone(); });
    }

    // Members are destroyed in reverse order: the server stops first, then the engine ends, and
    // the folder object goes last.
    engine::test::TempDir dir_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::test::TlsTestServer> server_;
};

TEST_F(WebRequestTest, TrustedServerAnswersOnALaterFrameAndResumesTheRoutine) {
    auto& fetcher = eng_->CreateObject("fetcher").AddComponent<Fetcher>();
    fetcher.StartCoroutine(fetcher.Fetch(server_->Url("doc.txt"), Trusting("server")));
    EXPECT_FALSE(fetcher.resumed);
    EXPECT_EQ(WebRequest::PendingCount(), 1u);

    FramesUntil([&fetcher] { return fetcher.resumed; });
    EXPECT_TRUE(fetcher.resumed);
    EXPECT_EQ(fetcher.seenBody, "hello over tls");
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, FailuresAreReportedAsText) {
    struct Case {
        const char* what;
        std::string url;
        RequestOptions options;
    };
    RequestOptions small = Trusting("server");
    // The document has 14 bytes, so a limit of 4 is passed.
    small.maxBodyBytes = 4;
    const Case cases[] = {
        {"certificate not trusted", server_->Url("doc.txt"), Trusting("stranger")},
        {"system store only", server_->Url("doc.txt"), RequestOptions{}},
        {"closed port", "https://127.0.0.1:" + std::to_string(engine::test::FreePort()) + "/doc.txt",
         Trusting("server")},
        {"plain http refused", "http://127.0.0.1:" + std::to_string(server_->Port()) + "/doc.txt",
         Trusting("server")},
        {"body too long", server_->Url("doc.txt"), small},
        {"no address", "", Trusting("server")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = WebRequest::Get(c.url, c.options);
        FramesUntilDone(*request);
        // Stops here on a timeout, as the checks below mean nothing for an unfinished request.
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->Failed());
        EXPECT_FALSE(request->Error().empty());
        EXPECT_TRUE(request->Body().empty());
    }
}

TEST_F(WebRequestTest, TrustedCertificateComesFromTheNetworkSettings) {
    engine::test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "settings");
    engine::test::WriteFile(assets.Path() / "settings" / "Network.xml",
                            "<Network><caFile>" + (dir_.Path() / "server.pem").string() +
                                "</caFile><timeoutSeconds>120</timeoutSeconds></Network>");
    engine::EngineOptions options = engine::test::TestOptions(dir_);
    options.assetsDir = assets.Path();
    // The old engine must end before the next is built: assigning directly would construct the new
    // one while the old was still alive.
    eng_.reset();
    eng_ = std::make_unique<engine::Engine>(std::move(options));

    const RequestOptions read = WebRequest::SettingsOptions();
    EXPECT_EQ(read.caFile, dir_.Path() / "server.pem");
    EXPECT_EQ(read.timeoutSeconds, 120);
    // Passes no options, so the request can trust the self-signed server only through the file
    // named in the settings.
    const auto request = WebRequest::Get(server_->Url("doc.txt"));
    FramesUntilDone(*request);
    EXPECT_EQ(request->Body(), "hello over tls") << request->Error();
}

TEST_F(WebRequestTest, EndingTheEngineFailsWhatIsStillPending) {
    const auto request = WebRequest::Get(server_->Url("doc.txt"), Trusting("server"));
    // No frame has run since the request began; the handle held here outlives the engine and still
    // shows the outcome.
    eng_.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    const auto request = WebRequest::Get(server_->Url("doc.txt"), Trusting("server"));
    request->Abort("not needed");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "not needed");
    // Further frames must not replace the abort text with a late answer or another error.
    for (int i = 0; i < 3; ++i) eng_->Frame(1.0 / 60.0);
    EXPECT_EQ(request->Error(), "not needed");
}

}  // namespace
