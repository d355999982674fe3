#include "services/debug/DebugSettings.hpp"

#include <SDL.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace Varnolt::DebugModule {

DebugSettings::DebugSettings() : editorKeys{static_cast<std::int32_t>(SDLK_F12)} {}

DebugSettings DebugSettings::Instance() {
    DebugSettings settings;
    const pugi::xml_node root =
        engine::Engine::Get().GetAssets().Settings("DebugSettings").child("DebugSettings");
    if (!root) return settings;
    if (const pugi::xml_node keys = root.child("editorKeys")) {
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
    if (const pugi::xml_node touches = root.child("touchesToSwipe")) {
        const int count = touches.text().as_int(0);
        if (count >= 1) {
            settings.touchesToSwipe = count;
        } else {
            engine::Debug::LogWarning("DebugSettings: touchesToSwipe must be at least 1; using " +
                                      std::to_string(settings.touchesToSwipe));
        }
    }
    return settings;
}

}  // namespace Varnolt::DebugModule
