/*
 * Counts each log line, prints it to stderr unless echo is off, then raises it to the listeners of
 * OnLog.
 */
#include "engine/Log.hpp"

#include <cstdio>

namespace engine {
namespace {
bool g_echo = true;
bool g_raising = false;
// Indexed by LogType's numeric value, so a further level needs a larger array.
int g_counts[3] = {0, 0, 0};

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Info:
            break;
    }
    return "";
}
}  // namespace

Event<const std::string&, LogType>& Debug::OnLog() {
    static Event<const std::string&, LogType> event;
    return event;
}

void Debug::Write(LogType type, std::string_view text) {
    ++g_counts[static_cast<int>(type)];
    if (g_echo) {
        // The precision bounds the read, as a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(text.size()), text.data());
    }
    // Checked after the count, so lines logged by a handler are counted too.
    if (g_raising) return;
    g_raising = true;
    const std::string line(text);
    OnLog().Raise(line, type);
    g_raising = false;
}

void Debug::SetEcho(bool echo) {
    g_echo = echo;
}

int Debug::Count(LogType type) {
    return g_counts[static_cast<int>(type)];
}

}  // namespace engine
