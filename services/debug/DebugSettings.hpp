#pragma once
// Settings of the debug panel, from the settings asset "DebugSettings" (data/settings/DebugSettings.xml).
// A missing asset or value gives the defaults below.

#include <cstdint>
#include <vector>

namespace Varnolt::DebugModule {

struct DebugSettings {
    /// Desktop keys meant to open the panel, as SDL key codes (default F12). Nothing reads them yet.
    std::vector<std::int32_t> editorKeys;
    /// Fingers a swipe needs to show or hide the panel.
    std::int32_t touchesToSwipe = 3;

    DebugSettings();

    /// The settings of the running engine, read from its asset store (which parses the file once).
    static DebugSettings Instance();
};

}  // namespace Varnolt::DebugModule
