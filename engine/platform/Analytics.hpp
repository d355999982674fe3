#pragma once
// The analytics service: a session started with an API key, and named events carrying a map of
// text parameters. The desktop service appends each as one JSON line to "analytics.jsonl" in the
// running engine's data folder.

#include <map>
#include <memory>
#include <string>

namespace engine::platform {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Starts a session with the key; crash reporting and the service's log level as given.
    virtual void StartSession(const std::string& apiKey, bool crashReporting,
                              const std::string& logLevel) = 0;
    /// Sends one event by name with its text parameters.
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

/// The desktop service.
std::unique_ptr<AnalyticsService> MakeDesktopAnalytics();

/// The service in use; the desktop one until another is installed.
AnalyticsService& Analytics();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetAnalytics(std::unique_ptr<AnalyticsService> service);

}  // namespace engine::platform
