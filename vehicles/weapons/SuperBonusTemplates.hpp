#pragma once
// The object templates of the super bonuses: the three bonus objects ("Cloud", "MeteorShower",
// "FreezeStorm", each starting hidden), the falling rocks "Meteor_0" to "Meteor_2" and the block
// of ice "Ice" that the race object pool keeps.

namespace engine {
class Templates;
}

void RegisterSuperBonusTemplates(engine::Templates& templates);
