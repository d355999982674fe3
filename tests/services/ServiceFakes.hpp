#pragma once
// Recording stand-ins for the phone services, and a capture of log lines.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"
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

/// Keeps the log lines written while it lives, off the test output.
class LogLines {
public:
    LogLines() {
        engine::Debug::SetEcho(false);
        id_ = engine::Debug::OnLog().Add(
            [this](const std::string& line, engine::LogType) { lines_.push_back(line); });
    }
    ~LogLines() {
        engine::Debug::OnLog().Remove(id_);
        engine::Debug::SetEcho(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    /// How many lines contain `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    engine::HandlerId id_{};
    std::vector<std::string> lines_;
};

}  // namespace services::test
