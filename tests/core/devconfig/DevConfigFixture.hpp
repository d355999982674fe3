#pragma once
// An engine test with the developers' configuration server standing in on loopback: one FTP-over-
// TLS server per test suite serving a folder the tests fill, the account handed over through the
// environment, and every log line kept so a test can show that the password never appears.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/devconfig/ConfigSettings.hpp"
#include "core/devconfig/DebugConfig.hpp"
#include "core/devconfig/FtpsServer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"

namespace devconfig::test {

inline constexpr const char* kUser = "configs";
inline constexpr const char* kPassword = "k3v8q2m7";

/// Sets (or, given null, removes) an environment variable for as long as it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// Writes `text` to `file`, replacing it.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A moment in UTC from its calendar fields.
inline DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc).value();
}

/// The files of a folder, by name (hidden ones too).
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DevConfigServerTest : public engine::test::EngineTest {
protected:
    static inline std::unique_ptr<engine::test::TempDir> suiteDir_;
    static inline std::unique_ptr<FtpsServer> server_;
    static inline TestCertificate certificate_;
    static inline std::string startError_;

    static std::filesystem::path ServerRoot() { return suiteDir_->Path() / "served"; }

    static void SetUpTestSuite() {
        suiteDir_ = std::make_unique<engine::test::TempDir>();
        std::filesystem::create_directories(ServerRoot());
        certificate_ = TestCertificate::Make(suiteDir_->Path());
        if (!certificate_.error.empty()) {
            startError_ = certificate_.error;
            return;
        }
        server_ = std::make_unique<FtpsServer>(FtpsServer::Setup{
            std::filesystem::path(BM_SOURCE_DIR) / "tests/core/devconfig/ftps_server.py", ServerRoot(),
            suiteDir_->Path() / "server.log", kUser, kPassword, certificate_, false});
        startError_ = server_->Error();
    }
    static void TearDownTestSuite() {
        server_.reset();
        suiteDir_.reset();
    }

    std::vector<std::string> logLines_;
    engine::HandlerId logHandler_ = 0;

    void SetUp() override {
        // Without the server these tests cannot show anything: fail, do not skip.
        ASSERT_EQ(startError_, "") << "the loopback FTP-over-TLS server is needed";
        ASSERT_TRUE(server_ && server_->Port() > 0);
        Rearrange();
        engine::Debug::SetEcho(false);
        logHandler_ = engine::Debug::OnLog().Add(
            [this](const std::string& line, engine::LogType) { logLines_.push_back(line); });
    }
    void TearDown() override {
        engine::Debug::OnLog().Remove(logHandler_);
        engine::Debug::SetEcho(true);
        ForgetLog();
        ::unsetenv(ConfigSettings::kUserVariable);
        ::unsetenv(ConfigSettings::kPasswordVariable);
        ConfigSettings::Reset();
    }

    /// An empty server folder, the account in the environment, settings pointing at the server and
    /// no log lines kept yet.
    void Rearrange() {
        for (const auto& e : std::filesystem::directory_iterator(ServerRoot()))
            std::filesystem::remove_all(e.path());
        ::setenv(ConfigSettings::kUserVariable, kUser, 1);
        ::setenv(ConfigSettings::kPasswordVariable, kPassword, 1);
        ConfigSettings::Reset();
        ConfigSettings& settings = ConfigSettings::Instance();
        settings.serverFolder = server_->Folder();
        settings.caFile = certificate_.cert;
        // Only a hung transfer is to end: a loaded machine may take long over a loopback one.
        settings.timeoutSeconds = 120;
        ForgetLog();
    }
    /// Checks the lines so far for the password and forgets them.
    void ForgetLog() {
        for (const std::string& line : logLines_) {
            EXPECT_EQ(line.find(kPassword), std::string::npos) << "the password was logged: " << line;
        }
        logLines_.clear();
    }

    bool Logged(const std::string& text) const {
        return std::any_of(logLines_.begin(), logLines_.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    /// Puts the server's list in its folder.
    static void ServeList(const std::vector<DebugConfig::Config>& entries) {
        DebugConfig::AllConfigs list;
        list.allConfigs = entries;
        WriteText(ServerRoot() / DebugConfig::kServerListFile, DebugConfig::Serialize(list));
    }
    static void Serve(const std::string& name, const std::string& text) {
        WriteText(ServerRoot() / name, text);
    }

    /// Runs frames (a millisecond of real time apart) until `done`, or three minutes have passed
    /// (only a hang takes that long).
    template <class Done>
    bool FramesUntil(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Fetches one file with UpdateFile on a routine of its own and returns what its callback said
    /// (nothing when it never called back).
    std::optional<bool> Fetch(DebugConfig& config, const std::string& name) {
        auto result = std::make_shared<std::optional<bool>>();
        eng_.Routines().Start(config.UpdateFile(name, [result](bool ok) { *result = ok; }));
        FramesUntil([&] { return result->has_value(); });
        return *result;
    }
};

}  // namespace devconfig::test
