#pragma once
// The on-screen log console: a scrollable text that the debug panel fills with the log. It is a copy
// of the template "ConsolePrefab" (a canvas below the panel's strip with a dark scroll view and a
// text in it) and survives scene loads from its first frame on.

#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Templates;
class Text;
}  // namespace engine

namespace Varnolt::DebugModule {

/// Registers "ConsolePrefab". The panel does it itself on the first CONSOLE press when nobody did.
void RegisterConsoleTemplate(engine::Templates& templates);

class Console : public engine::Component {
public:
    static constexpr const char* kTemplate = "ConsolePrefab";

    /// The text element showing the log.
    engine::Ref<engine::Text> text;

    void Start() override;

    /// Shows or hides the console's object.
    void Toggle();
    /// The shown text becomes "\n" + the shown text + `added`.
    void AddText(const std::string& added);
    /// Empties the shown text.
    void ClearText();
    /// Sizes the text's rectangle to the console's width and the text's whole height, so the
    /// enclosing scroll view scrolls over all of it.
    void UpdateSize();

    /// The width of the text in pixels: the screen width read the first time it is asked for.
    std::int32_t fixedSizeX();
    /// The text shown now.
    const std::string& ShownText() const;

private:
    std::int32_t _fixedSizeX = 0;
};

}  // namespace Varnolt::DebugModule
