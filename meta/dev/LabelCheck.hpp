#pragma once
// The label-width check, a developer scene loaded over the screen to check ("load LabelCheck
// additive" in a script): a frame later it measures every label on an active object with the font
// it is drawn in, logs as an error each one whose text is wider than its widget (or, wrapping, a
// word wider than a line or lines taller than the widget), and unloads itself.

#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneManager;
class Text;
}  // namespace engine

class LabelCheck : public engine::Component {
public:
    static constexpr const char* kSceneName = "LabelCheck";

    void Start() override;

    /// What is wrong with one label's fit, or nothing ("" when it fits).
    static std::string Problem(engine::Text& label);
    /// Measures every label on an active object (or, asked, on any object: the texts hidden windows
    /// hold); logs each that does not fit and a summary; returns how many do not fit.
    static int CheckAll(bool includeInactive = false);

private:
    engine::Routine Measure();
};

/// Registers the developer scenes of the menus: "LabelCheck" and "VideoButtonsTest".
void RegisterMetaDevScenes(engine::SceneManager& scenes);
