#pragma once
// The log: three levels, printed to stderr, with a notice others (the console) can listen to.

#include <string>
#include <string_view>

#include "engine/Event.hpp"

namespace engine {

enum class LogType { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view text) { Write(LogType::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
    static void LogError(std::string_view text) { Write(LogType::Error, text); }
    static void Write(LogType type, std::string_view text);

    /// Raised for every line. A line logged from inside a handler is printed but not raised again,
    /// so a listener that logs cannot recurse into itself.
    static Event<const std::string&, LogType>& OnLog();
    /// Silences printing to stderr (tests that expect errors); the notice still goes out.
    static void SetEcho(bool echo);
    /// Lines of each level so far (tests and the headless summary read them).
    static int Count(LogType type);
};

}  // namespace engine
