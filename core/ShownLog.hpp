#pragma once
// The log line of a moment a window shows the player something as theirs.

#include <string_view>

/// Logs "Stored and shown: <what>; rubies N" when a window shows the player something as theirs (a
/// purchase, banked rubies, an opened level). Called after the save that stores it, outside any
/// Batch: a process killed after this line must keep everything it names.
void LogShown(std::string_view what);
