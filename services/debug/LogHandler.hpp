#pragma once
// The log capture of the debug panel: every line the game logs becomes a record with its level and
// stack trace, kept for the rest of the process and handed to one event per level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Log.hpp"

namespace Varnolt::DebugModule {

class LogHandler : public engine::Component {
public:
    /// Log levels, numbered as the records store them.
    enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    /// One captured line.
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };

    using OnLogReceive = engine::Event<const Log&>;

    OnLogReceive OnError;
    OnLogReceive OnAssert;
    OnLogReceive OnWarning;
    OnLogReceive OnLog;
    OnLogReceive OnException;

    /// The name a level is shown with: "Error", "Assert", "Warning", "Log", "Exception".
    static const char* LevelName(LogType type);
    /// The level of an engine log line.
    static LogType LevelOf(engine::LogType type);

    void OnEnable() override;
    void OnDisable() override;

    /// Stores one line and raises the event of its level (none for an unknown level). A line
    /// captured while a handler of this capture runs is stored but not raised again, so a handler
    /// that logs cannot feed itself.
    void Capture(const std::string& message, const std::string& stackTrace, LogType type);

    /// Every record so far, oldest first.
    std::vector<Log> GetAllLogs() const;
    /// The records of one level, oldest first.
    std::vector<Log> GetAllLogs(LogType type) const;

private:
    std::vector<Log> allLogs;
    engine::HandlerId subscription_ = 0;
    bool raising_ = false;
};

}  // namespace Varnolt::DebugModule
