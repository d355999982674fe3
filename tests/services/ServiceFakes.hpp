#pragma once
// Recording stand-ins for the phone services, and a capture of log lines.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"
#include "engine/TestLog.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/platform/Browser.hpp"

namespace services::test {

/// One event as the analytics service received it.
struct SentEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    bool operator==(const SentEvent&) const = default;
};

/// Keeps every session start and event; installed for the test and removed after it.
class RecordingAnalytics final : public engine::platform::AnalyticsService {
public:
    struct Log {
        std::vector<SentEvent> events;
        std::vector<std::string> sessionKeys;
    };

    /// Installs a recorder and returns what it will record.
    static std::shared_ptr<Log> Install() {
        auto log = std::make_shared<Log>();
        engine::platform::SetAnalytics(std::make_unique<RecordingAnalytics>(log));
        return log;
    }

    explicit RecordingAnalytics(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void StartSession(const std::string& apiKey, bool, const std::string&) override {
        log_->sessionKeys.push_back(apiKey);
    }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        log_->events.push_back({name, parameters});
    }

private:
    std::shared_ptr<Log> log_;
};

/// Keeps every address the game asked to open.
class RecordingBrowser final : public engine::platform::BrowserService {
public:
    explicit RecordingBrowser(std::shared_ptr<std::vector<std::string>> opened)
        : opened_(std::move(opened)) {}
    void Open(const std::string& url) override { opened_->push_back(url); }

private:
    std::shared_ptr<std::vector<std::string>> opened_;
};

using LogLines = engine::test::LogCapture;

}  // namespace services::test
