/*
 * Writes analytics as lines of JSON to a file in the engine's data directory. Both public calls
 * build an object and pass it to Append(), which stamps the time and writes it. Callers reach the
 * service through a shared slot that SetAnalytics() can refill.
 */
#include "engine/platform/Analytics.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

/// Appends one JSON object per line; a failed write is logged and the line dropped.
class DesktopAnalytics final : public AnalyticsService {
public:
    void StartSession(const std::string& apiKey, bool crashReporting, const std::string& logLevel) override {
        Append({{"session", "start"},
                {"apiKey", apiKey},
                {"crashReporting", crashReporting},
                {"logLevel", logLevel}});
    }

    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list, not an array.
        Append({{"event", name}, {"parameters", parameters}});
    }

private:
    static void Append(nlohmann::json line) {
        // The clock and the directory both come from the engine, so this must precede
        // Engine::Get().
        if (!Engine::Exists()) {
            Debug::LogWarning("Analytics: no engine running, event dropped");
            return;
        }
        const Engine& eng = Engine::Get();
        line["utcMicros"] = eng.GetClock().UtcMicros();
        const std::filesystem::path file = eng.DataDir() / kFileName;
        std::error_code ec;
        // The error code keeps this from throwing; if the directory is missing, opening the file
        // fails and the warning below reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::app);
        // An indent of -1 keeps the object on one line, and invalid UTF-8 is replaced where the
        // default handler would throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) Debug::LogWarning("Analytics: could not append to " + file.string());
    }
};

using Slot = ServiceSlot<AnalyticsService, MakeDesktopAnalytics>;

}  // namespace

std::unique_ptr<AnalyticsService> MakeDesktopAnalytics() {
    return std::make_unique<DesktopAnalytics>();
}

AnalyticsService& Analytics() {
    return Slot::Get();
}

void SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    Slot::Set(std::move(service));
}

}  // namespace engine::platform
