/*
 * Passes one template store through five registrars in turn; a new group of level templates needs
 * its own call in this list to be registered with the others.
 */
#include "race/level/LevelTemplates.hpp"

#include "race/EndlessLevelInfo.hpp"
#include "race/level/ConstructionTemplates.hpp"
#include "race/level/GroundTemplates.hpp"
#include "race/level/ParallaxTemplates.hpp"
#include "race/level/StreamTemplates.hpp"

namespace race_level {

void RegisterTemplates(engine::Templates& templates) {
    ground_templates::Register(templates);
    parallax_templates::Register(templates);
    construction_templates::Register(templates);
    stream_templates::Register(templates);
    EndlessLevelInfo::Register(templates);
}

}  // namespace race_level
