#pragma once
// The enemy car templates: "Enemy 1" to "Enemy 4", one per pack, each holding the bodies and wheel
// sets of the pack's four kinds facing both ways, and the enemies' health bar "AIHealthBar".

#include <string>

namespace engine {
class Templates;
}

/// The template of the enemies of `pack` (1 to 4): "Enemy " followed by the pack.
std::string EnemyTemplateName(int pack);

/// Registers "Enemy 1" to "Enemy 4" and "AIHealthBar".
void RegisterEnemyTemplates(engine::Templates& templates);
