#pragma once
// Two small label helpers of the start-up scenes: the version label and a year fix.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Text;
}

/// Shows "v." and the settings record's version, every frame.
class TextSettingsVersions final : public engine::Component {
public:
    /// The label written.
    engine::Ref<engine::Text> versions;

    /// Writes the label.
    void Update() override;
};

/// Replaces "2019" by "2023" in its label every frame for the first 2 s of game time.
class Fix2019to2023 final : public engine::Component {
public:
    /// Seconds of game time the replacement runs.
    static constexpr float kSeconds = 2.0f;
    /// The label corrected.
    engine::Ref<engine::Text> text;

    /// Starts the replacement.
    void Start() override;

private:
    engine::Routine Replace();
};
