#pragma once
// The lines logged during a test, kept off the test output.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"

namespace engine::test {

/// Keeps the lines logged while it lives (every line, or only warnings and errors) and keeps them
/// off the test output.
class LogCapture {
public:
    enum class Keep { All, Problems };

    explicit LogCapture(Keep keep = Keep::All) {
        Debug::SetEcho(false);
        id_ = Debug::OnLog().Add([this, keep](const std::string& line, LogType type) {
            if (keep == Keep::Problems && type == LogType::Info) return;
            lines.push_back(line);
            types_.push_back(type);
        });
    }
    ~LogCapture() {
        Debug::OnLog().Remove(id_);
        Debug::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many lines contain `part`.
    int Count(std::string_view part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    /// How many lines are of this kind.
    int Count(LogType type) const {
        int n = 0;
        for (LogType t : types_) n += t == type ? 1 : 0;
        return n;
    }
    /// Whether some line contains `part`.
    bool Has(std::string_view part) const { return Count(part) > 0; }
    /// Whether some line starts with `prefix`.
    bool HasPrefix(std::string_view prefix) const {
        for (const std::string& l : lines) {
            if (std::string_view(l).starts_with(prefix)) return true;
        }
        return false;
    }
    const std::vector<std::string>& Lines() const { return lines; }
    void Clear() {
        lines.clear();
        types_.clear();
    }

    /// The lines in the order logged.
    std::vector<std::string> lines;

private:
    std::vector<LogType> types_;
    HandlerId id_ = 0;
};

}  // namespace engine::test
