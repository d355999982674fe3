/*
 * Writes one log line from the caller's text and the shop currency at that moment.
 */
#include "core/ShownLog.hpp"

#include <string>

#include "core/Progress.hpp"
#include "engine/Log.hpp"

void LogShown(std::string_view what) {
    engine::Debug::Log("Stored and shown: " + std::string(what) + "; rubies " +
                       std::to_string(Progress::shop().currency));
}
