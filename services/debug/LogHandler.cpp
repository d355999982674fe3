/*
 * Listens to the engine's log while enabled, stores each line as a record and raises the event of
 * its level. Lines from the engine pass through LevelOf into Capture, which stores first and
 * notifies second, so a handler that asks for the logs already finds the line it was told about.
 */
#include "services/debug/LogHandler.hpp"

namespace Varnolt::DebugModule {

const char* LogHandler::LevelName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

// The engine's three levels map to Error, Warning and Log, so Assert and Exception records arise
// only from direct calls of Capture.
LogHandler::LogType LogHandler::LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return LogType::Error;
        case engine::LogType::Warning:
            return LogType::Warning;
        case engine::LogType::Info:
            break;
    }
    return LogType::Log;
}

void LogHandler::OnEnable() {
    // The engine gives no stack trace with its lines; the record keeps an empty one.
    subscription_ = engine::Debug::OnLog().Add(
        *this, [this](const std::string& text, engine::LogType type) { Capture(text, {}, LevelOf(type)); });
}

void LogHandler::OnDisable() {
    engine::Debug::OnLog().Remove(subscription_);
    subscription_ = 0;
}

void LogHandler::Capture(const std::string& message, const std::string& stackTrace, LogType type) {
    allLogs.push_back({message, stackTrace, type});
    // A line logged by a handler during a raise is stored but raises nothing; otherwise a handler
    // that logs would call itself without end.
    if (raising_) return;
    OnLogReceive* event = nullptr;
    switch (type) {
        case LogType::Error:
            event = &OnError;
            break;
        case LogType::Assert:
            event = &OnAssert;
            break;
        case LogType::Warning:
            event = &OnWarning;
            break;
        case LogType::Log:
            event = &OnLog;
            break;
        case LogType::Exception:
            event = &OnException;
            break;
        default:
            // A value outside the five levels stays stored, but no event is raised for it.
            return;
    }
    // Raise a copy: a handler may capture more lines, which moves the stored ones.
    const Log record = allLogs.back();
    raising_ = true;
    // The destructor clears the flag even if a handler throws; left set, it would silence the
    // events of later lines.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{raising_};
    event->Raise(record);
}

std::vector<LogHandler::Log> LogHandler::GetAllLogs() const {
    return allLogs;
}

// Returns copies in the order of capture, or an empty list if no record has this level.
std::vector<LogHandler::Log> LogHandler::GetAllLogs(LogType type) const {
    std::vector<Log> out;
    for (const Log& l : allLogs) {
        if (l.type == type) out.push_back(l);
    }
    return out;
}

}  // namespace Varnolt::DebugModule
