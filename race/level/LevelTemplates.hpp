#pragma once
// The templates a race level is built from.

namespace engine {
class Templates;
}

namespace race_level {

/// Registers the ground, decoration, background, construction and streaming templates and the
/// arena and mission configuration.
void RegisterTemplates(engine::Templates& templates);

}  // namespace race_level
