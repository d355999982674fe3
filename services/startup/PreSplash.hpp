#pragma once
// The privacy and terms notice of "PreSplash": shown once, to a returning player who had already
// opened level 3 of pack 1; everybody else is marked as having seen it and goes on to "Splash".

#include <string_view>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class PreSplash final : public engine::Component {
public:
    /// Closes the notice and goes on to "Splash".
    engine::Ref<engine::Button> ok;
    /// Opens the privacy-policy page.
    engine::Ref<engine::Button> LearnMore;
    /// Opens the terms-of-service page.
    engine::Ref<engine::Button> LearnMoreSerises;
    /// The notice panel, hidden until the notice is due.
    engine::Ref<engine::SceneObject> Go;
    /// The scene's full-screen backdrop; taken away when the scene opens over another one.
    engine::Ref<engine::SceneObject> background;
    /// When set (the age gate is in the scene), the notice logic waits until an age is stored.
    bool waitForAge = false;

    /// Wires the buttons and runs the notice logic, after the age gate when one must be answered.
    void Start() override;

    /// Opens the web page whose address the "Startup" settings hold under `key`; headless runs log
    /// the address instead.
    static void OpenPage(std::string_view key);

private:
    engine::Routine NoticeAfterAge();
    void Decide();
    void WireButtons();
};
