/*
 * Starts from the built-in defaults and overlays what the settings asset holds, so a missing root
 * or element leaves its default in place. Instance builds a fresh value on each call, so a caller
 * that changes its copy alters neither the asset nor another caller's settings.
 */
#include "services/debug/DebugSettings.hpp"

#include <SDL.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SettingValue.hpp"

namespace Varnolt::DebugModule {

DebugSettings::DebugSettings() : editorKeys{static_cast<std::int32_t>(SDLK_F12)} {}

DebugSettings DebugSettings::Instance() {
    DebugSettings settings;
    const pugi::xml_node root =
        engine::Engine::Get().GetAssets().Settings("DebugSettings").child("DebugSettings");
    if (!root) return settings;
    if (const pugi::xml_node keys = root.child("editorKeys")) {
        // The listed keys replace F12 rather than join it: an element without a usable key leaves
        // the list empty, while a missing element keeps F12.
        settings.editorKeys.clear();
        for (const pugi::xml_node key : keys.children("key")) {
            const SDL_Keycode code = SDL_GetKeyFromName(key.text().as_string());
            if (code == SDLK_UNKNOWN) {
                engine::Debug::LogWarning(std::string("DebugSettings: unknown key '") +
                                          key.text().as_string() + "'");
                continue;
            }
            settings.editorKeys.push_back(static_cast<std::int32_t>(code));
        }
    }
    // A swipe takes from one finger to as many as a touch screen (and the input script) tracks.
    settings.touchesToSwipe = static_cast<std::int32_t>(
        engine::SettingWhole(root, "touchesToSwipe", settings.touchesToSwipe, 1, 10));
    return settings;
}

}  // namespace Varnolt::DebugModule
