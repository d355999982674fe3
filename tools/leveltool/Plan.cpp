/*
 * Reads the plan's XML into plain structs with pugixml. ReadPlan loads the file, turns each Level
 * element into a PlanRow through Row, and passes the Endless element to Endless, which fills the
 * schedules, the arena distances and the missions. Lists are kept in attributes as text split by
 * spaces, which Ints, Words and KindLists take apart. A missing attribute or element is no error:
 * pugixml hands back an empty handle and the reading code falls back to its default.
 */
#include "tools/leveltool/Plan.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

namespace leveltool {
namespace {

// Reading stops at the first piece that is not an int or doesn't fit one, and what came before is
// kept: "1 2 x 3" gives 1 and 2. Empty text gives an empty list.
std::vector<int> Ints(const char* text) {
    std::vector<int> out;
    std::istringstream in(text);
    int v = 0;
    while (in >> v) out.push_back(v);
    return out;
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

/// "1|1 2|2 3" gives three kind lists.
std::vector<endless::CarTypesClass> KindLists(const char* text) {
    std::vector<endless::CarTypesClass> out;
    std::string all(text);
    std::size_t start = 0;
    // The comparison includes the end so that empty pieces count: "1|" gives a second, empty list,
    // and empty text gives one empty list. The position of a list matters, so none may be dropped.
    while (start <= all.size()) {
        const std::size_t bar = all.find('|', start);
        const std::string part =
            all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        out.push_back({Ints(part.c_str())});
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

PlanRow Row(const pugi::xml_node n) {
    PlanRow r;
    const std::string kind = n.attribute("kind").as_string("story");
    // Any kind other than "base" or "chunk" is taken as a story row.
    r.kind = kind == "base" ? RowKind::Base : kind == "chunk" ? RowKind::Chunk : RowKind::Story;
    r.pack = n.attribute("pack").as_int(1);
    r.level = n.attribute("level").as_int(1);
    r.seed = n.attribute("seed").as_ullong(1);
    r.length = n.attribute("length").as_float(600.0f);
    r.terrain = n.attribute("terrain").as_string("meadow");
    r.difficulty = n.attribute("difficulty").as_float(0.0f);
    // The default follows the pack, so pack has to be read first: pack 3 gets location 3, and
    // packs above 4 get location 5.
    r.location = n.attribute("location").as_int(r.pack <= 4 ? r.pack : 5);
    r.enemies = n.attribute("enemies").as_int(0);
    // A row without the attribute gets the single kind 1, while one with an empty attribute gets
    // no kinds at all.
    r.kinds = Ints(n.attribute("kinds").as_string("1"));
    r.behind = n.attribute("behind").as_float(0.0f);
    r.boss = n.attribute("boss").as_bool(false);
    r.obstacles = n.attribute("obstacles").as_int(0);
    r.solids = n.attribute("solids").as_int(0);
    r.rubies = n.attribute("rubies").as_int(0);
    r.health = n.attribute("health").as_int(0);
    r.nitro = n.attribute("nitro").as_int(0);
    r.rockets = n.attribute("rockets").as_int(0);
    r.flips = n.attribute("flips").as_int(0);
    r.supers = n.attribute("supers").as_int(0);
    r.tickets = n.attribute("tickets").as_int(0);
    r.constructions = Words(n.attribute("constructions").as_string(""));
    r.gaps = n.attribute("gaps").as_int(0);
    r.chasms = n.attribute("chasms").as_int(0);
    r.turrets = n.attribute("turrets").as_int(0);
    r.cages = n.attribute("cages").as_int(0);
    return r;
}

int Formula(const pugi::xml_node n, const char* prefix, int pack, int level) {
    const std::string p(prefix);
    // The plain attribute is the value for pack 1, level 1, and the other two add a step for each
    // further pack and level. With 10, 5 per pack and 1.5 per level, pack 2 level 4 gives 10 + 5 +
    // 4.5 = 19.5. Rounding waits for the sum, so fractional steps add up, and the result here is
    // 20.
    const float v = n.attribute((p).c_str()).as_float() +
                    n.attribute((p + "PerPack").c_str()).as_float() * static_cast<float>(pack - 1) +
                    n.attribute((p + "PerLevel").c_str()).as_float() * static_cast<float>(level - 1);
    return static_cast<int>(std::lround(v));
}

void Endless(const pugi::xml_node n, endless::EndlessLevInfoData& e) {
    for (const pugi::xml_node s : n.children("Schedule")) {
        const int pack = s.attribute("pack").as_int();
        // Packs without a schedule slot are skipped. This one test also covers Spacings and Kinds,
        // which are dereferenced unchecked, so all three must know the same packs. A second
        // Schedule for a pack replaces the first.
        if (!e.ChangePoints(pack)) continue;
        *e.ChangePoints(pack) = Ints(s.attribute("change").as_string());
        *e.Spacings(pack) = Ints(s.attribute("spacing").as_string());
        *e.Kinds(pack) = KindLists(s.attribute("kinds").as_string());
    }
    const std::vector<int> arenas = Ints(n.child("Arenas").attribute("distances").as_string());
    int* const targets[] = {&e.Arena1, &e.Arena2, &e.Arena3, &e.Arena4};
    // Distances beyond the fourth are ignored, and with fewer than four the remaining arenas keep
    // the values they had.
    for (std::size_t i = 0; i < 4 && i < arenas.size(); ++i) *targets[i] = arenas[i];
    e.TimeToMisForLocInMinutes = Ints(n.child("MissionMinutes").attribute("values").as_string());
    using Type = Progress::MissionType;
    // Missions are added in the order of this table, not in that of the XML.
    const std::pair<const char*, Type> kinds[] = {{"Kills", Type::Kills},
                                                  {"Distance", Type::Distance},
                                                  {"FlipFront", Type::FlipFront},
                                                  {"FlipBack", Type::FlipBack},
                                                  {"Rubis", Type::Rubis}};
    // Builds 36 entries, 4 packs of 9 levels, and appends them to the list, so e should come in
    // with MissionsConfig empty.
    for (int pack = 1; pack <= 4; ++pack) {
        for (int level = 1; level <= 9; ++level) {
            endless::MisInLel entry;
            entry.Pack = pack;
            entry.Level = level;
            for (const auto& [name, type] : kinds) {
                const pugi::xml_node m = n.child("Missions").find_child_by_attribute("Mission", "type", name);
                // A type without a Mission element is left out of the entry; the entry itself is
                // added even if it has no missions.
                if (!m) continue;
                entry.Missions.push_back(
                    {type, Formula(m, "goal", pack, level), Formula(m, "reward", pack, level)});
            }
            e.MissionsConfig.push_back(std::move(entry));
        }
    }
}

}  // namespace

std::optional<Plan> ReadPlan(const std::filesystem::path& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_file(file.c_str());
    const pugi::xml_node root = doc.child("LevelPlan");
    // A file can parse well and still have another root element, so both are tested, and the
    // message tells which of the two failed.
    if (!res || !root) {
        std::fprintf(stderr, "leveltool: cannot read the plan %s: %s\n", file.c_str(),
                     res ? "no LevelPlan element" : res.description());
        return std::nullopt;
    }
    Plan plan;
    for (const pugi::xml_node n : root.children("Level")) plan.rows.push_back(Row(n));
    // Runs even when the plan has no Endless element: the mission list then still gets its 36
    // entries, with no missions in them.
    Endless(root.child("Endless"), plan.endless);
    return plan;
}

std::string FileName(int pack, int level) {
    // The numbers are not padded, so by name Level_2_10.xml sorts before Level_2_2.xml.
    return "Level_" + std::to_string(pack) + "_" + std::to_string(level) + ".xml";
}

}  // namespace leveltool
