// The game's level files read and written back unchanged, the level rules catching broken
// levels, and runs assembled from a base layout and chunks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "race/GroundSegments.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/ConstructionTemplates.hpp"
#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelAssembly.hpp"
#include "race/level/LevelNode.hpp"
#include "race/level/LevelRules.hpp"

namespace {

namespace fs = std::filesystem;
using xmlClassTemplate::enItem;
using xmlClassTemplate::LevelData::LevelNode;
using Ground = xmlClassTemplate::GroundObject::GroundObjectNode;

// Reads in binary, so line endings reach the comparison as they stand in the file. A file that
// cannot be opened gives an empty string, not an error.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelFilesTest : public race::test::RaceTest {};

// Compares the written text byte for byte with the file, so a change to the writer's number
// format, field order or line endings fails here as surely as a lost value.
TEST_F(LevelFilesTest, EveryLevelFileReadsAndWritesBackUnchanged) {
    int files = 0;
    for (const auto& f : fs::directory_iterator(fs::path(BM_DATA_DIR) / "GameData")) {
        const std::string name = f.path().stem().string();
        const auto level = xmlClassTemplate::LevelData::LoadLevel("GameData/" + name);
        ASSERT_TRUE(level) << name;
        const std::string text = Text(f.path());
        EXPECT_EQ(xmlClassTemplate::LevelData::WriteLevel(*level), text) << name;
        // Writing a clone as well shows up a written field that Clone() leaves out.
        EXPECT_EQ(xmlClassTemplate::LevelData::WriteLevel(level->Clone()), text) << name;
        ++files;
    }
    // Guards against the loop passing because it found too few files. The number has to change
    // whenever a level file is added to the folder or taken out of it.
    EXPECT_EQ(files, 73);
    const auto info = endless::EndlessLevInfoData::Load();
    ASSERT_TRUE(info);
    // Serialize() ends without the newline that closes the file, so it is added before comparing.
    EXPECT_EQ(xmlClassTemplate::XML::Serialize(*info) + "\n",
              Text(fs::path(BM_DATA_DIR) / "EndlessLevInfo.xml"));
    std::vector<std::string> problems;
    level_rules::CheckEndless(*info, problems);
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty vector. The same holds for the other checks here that print p.front() or
    // problems.front().
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelFilesTest, EveryStoryLevelHoldsThreeTicketsAndTheLaterPacksTheirProps) {
    for (int pack = 1; pack <= 4; ++pack) {
        for (int level = 1; level <= 9; ++level) {
            const auto l =
                xmlClassTemplate::LevelData::LoadLevel(xmlClassTemplate::LevelData::LevelPath(pack, level));
            ASSERT_TRUE(l);
            SCOPED_TRACE(std::to_string(pack) + "-" + std::to_string(level));
            int tickets = 0, turrets = 0, markers = 0;
            for (const auto& p : l->l_colletible) tickets += p.type == enItem::Ticket ? 1 : 0;
            for (const auto& c : l->l_construction) {
                // Props are counted by template path, the path and name joined. These two have an
                // empty path, so the bare name is the whole of it.
                turrets += c.TemplatePath() == "Turret" ? 1 : 0;
                markers += c.TemplatePath() == "DeathMarker" ? 1 : 0;
            }
            EXPECT_EQ(tickets, 3) << "the HUD shows three ticket slots";
            if (pack >= 3) {
                EXPECT_GE(turrets, 1) << "a turret guards a jump";
            }
            // The boss levels end in a chasm past the boss, its floor a death marker.
            EXPECT_EQ(markers, pack >= 2 && level == 9 ? 1 : 0);
        }
    }
}

// Takes the smallest x of each kind, so the order of the lists does not matter. The 1e9 start
// values stand for "none found": without a nitro the comparison with the rocket fails, and without
// a rocket every enemy fails the last check.
TEST_F(LevelFilesTest, TheFirstLevelTeachesTiltThenTurboThenFire) {
    const auto level = xmlClassTemplate::LevelData::LoadLevel("GameData/Level_1_1");
    ASSERT_TRUE(level);
    float y = 0.0f;
    // Only the return value counts here: there must be ground at x 130. The height put in y is not
    // used.
    EXPECT_TRUE(level_rules::GroundHeight(*level, 130.0f, y));
    float firstNitro = 1e9f, firstRocket = 1e9f, firstTurboRefill = 1e9f;
    for (const auto& p : level->l_colletible) {
        if (p.type == enItem::Nitro) firstNitro = std::min(firstNitro, p.position.x);
        if (p.type == enItem::Rocket) firstRocket = std::min(firstRocket, p.position.x);
        if (p.type == enItem::Nitro || p.type == enItem::Flip)
            firstTurboRefill = std::min(firstTurboRefill, p.position.x);
    }
    EXPECT_GT(firstNitro, 130.0f);
    EXPECT_LT(firstNitro, firstRocket);
    // Equal only if no flip pickup lies before the first nitro. Both values are copied from the
    // same position, so comparing floats exactly is fine.
    EXPECT_EQ(firstTurboRefill, firstNitro);
    for (const auto& e : level->l_ai) EXPECT_GT(e.position.x, firstRocket);
}

// ---- The level rules on small broken levels ----

Ground Segment(float x, float y, float length, float rise = 0.0f) {
    return race::test::GroundSegment(x, y, length, rise, race::test::Climb::Step, 20);
}

// A flat, sound level: eight segments of 60 run from x -80 to 400, with the start at 0 and the
// finish at 200. The broken cases change this road, so it has to pass the rules itself.
LevelNode Road() {
    LevelNode l;
    for (int i = 0; i < 8; ++i)
        l.l_ground.push_back(Segment(-80.0f + 60.0f * static_cast<float>(i), 0.0f, 60.0f));
    l.startPosition = {0.0f, 2.0f};
    l.finishPosition = 200.0f;
    return l;
}

// Answers from memory, so the rules run without asset files. Only the collection "rocks" exists,
// with 3 sprites; -1 means there is no such collection. Templates are looked up by full path, so
// "ramp_small" without its folder is unknown.
level_rules::Assets FakeAssets() {
    level_rules::Assets a;
    a.spriteCount = [](std::string_view c) { return c == "rocks" ? 3 : -1; };
    a.templateExists = [](std::string_view p) {
        return p == "Constructions/ramp_small" || p == "Turret" || p == "DeathMarker";
    };
    return a;
}

std::vector<std::string> Problems(const LevelNode& l, level_rules::Kind kind = level_rules::Kind::Story) {
    std::vector<std::string> p;
    level_rules::Check(l, kind, FakeAssets(), p);
    return p;
}

// Looks for a part of a message, so a test can name the rule it means and ignore other problems
// the same change causes. Rewording a message in the rules can break these tests.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const auto& p : problems) {
        if (p.find(part) != std::string::npos) return true;
    }
    return false;
}

// A pickup that passes the rules as it is, with a known collection, a collider and an amount. The
// broken cases start from it and spoil a single field.
xmlClassTemplate::CollectibleObject::CollectibleObjectNode Pickup(float x, enItem type) {
    xmlClassTemplate::CollectibleObject::CollectibleObjectNode p;
    p.sprite.emplace().collection = "rocks";
    p.collider.emplace().colliderType = "CircleCollider2D";
    p.collider->vertices = {{0, 0}, {0.5f, 0}};
    p.type = type;
    p.amount = 1;
    p.position = {x, 2.0f, 0.0f};
    return p;
}

// The pickups stand in x order, and path and name join to "Constructions/ramp_small", which
// FakeAssets() knows. A single ticket is accepted: the count of three is tested on the real story
// levels, not here.
TEST(LevelRules, ASoundLevelHasNoProblems) {
    LevelNode l = Road();
    l.l_colletible.push_back(Pickup(50.0f, enItem::Ticket));
    l.l_colletible.push_back(Pickup(80.0f, enItem::Rubin));
    auto& c = l.l_construction.emplace_back();
    c.name = "ramp_small";
    c.path = "Constructions/";
    const auto p = Problems(l);
    EXPECT_TRUE(p.empty()) << p.front();
}

TEST(LevelRules, EachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        std::function<void(LevelNode&)> breakIt;
    };
    const Case cases[] = {
        {"not at its end", [](LevelNode& l) { l.l_ground[3].position.y = 1.0f; }},
        {"turns",
         [](LevelNode& l) {
             // Position and P4 stay as they were, so the segment still meets its neighbours and
             // only its direction changes.
             l.l_ground[3].P2 = {10.0f, 10.0f};
         }},
        {"P4.x must be above 0", [](LevelNode& l) { l.l_ground[7].P4.x = 0.0f; }},
        {"elementNumber", [](LevelNode& l) { l.l_ground[2].elementNumber = 0; }},
        {"rises", [](LevelNode& l) { l.l_ground[7].P2.y = 20.0f, l.l_ground[7].P3.y = 30.0f; }},
        {"out of x order",
         [](LevelNode& l) {
             // Both pickups are sound on their own; only their order, 90 before 40, is wrong.
             l.l_colletible = {Pickup(90, enItem::Rubin), Pickup(40, enItem::Rubin)};
         }},
        {"rounded x",
         [](LevelNode& l) {
             // Both round to x 40, which two tickets may not share. They are also out of order,
             // but the case looks only for the message about rounding.
             l.l_colletible = {Pickup(40.4f, enItem::Ticket), Pickup(39.6f, enItem::Ticket)};
         }},
        {"does not exist",
         [](LevelNode& l) {
             // FakeAssets() answers -1 for "cars".
             l.l_colletible = {Pickup(40, enItem::Rubin)}, *l.l_colletible[0].sprite->collection = "cars";
         }},
        {"outside",
         [](LevelNode& l) {
             // With 3 sprites the valid ids are 0 to 2, so 3 is the first one outside.
             l.l_colletible = {Pickup(40, enItem::Rubin)}, l.l_colletible[0].sprite->id = 3;
         }},
        {"no collider",
         [](LevelNode& l) {
             l.l_colletible = {Pickup(40, enItem::Rubin)}, l.l_colletible[0].collider.reset();
         }},
        {"no sprite",
         [](LevelNode& l) {
             l.l_colletible = {Pickup(40, enItem::Rubin)}, l.l_colletible[0].sprite.reset();
         }},
        {"no template", [](LevelNode& l) { l.l_construction.emplace_back().name = "ramp_small"; }},
        {"not 1 to 4", [](LevelNode& l) { l.l_ai.emplace_back().type = 5; }},
        {"not before the finish", [](LevelNode& l) { l.finishPosition = -10.0f; }},
        {"before the start", [](LevelNode& l) { l.startPosition.x = -40.0f; }},
        {"past the finish", [](LevelNode& l) { l.finishPosition = 300.0f; }},
        {"above the ground", [](LevelNode& l) { l.startPosition.y = 20.0f; }},
        {"enemies",
         [](LevelNode& l) {
             // Eleven enemies from x 100 to 110, in x order and of a valid type, so that their
             // number is what is wrong.
             for (int i = 0; i < 11; ++i)
                 l.l_ai.emplace_back().type = 1, l.l_ai.back().position.x = 100.0f + i;
         }},
        {"ground segments",
         [](LevelNode& l) {
             l.l_ground.clear();
             // Thirty joined flat segments of 15 cover x -80 to 370, still past the finish at 200,
             // so the road is broken by its segment count and not by a gap.
             for (int i = 0; i < 30; ++i) l.l_ground.push_back(Segment(-80.0f + 15.0f * i, 0.0f, 15.0f));
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh road, so no damage carries over to the next.
        LevelNode l = Road();
        c.breakIt(l);
        EXPECT_TRUE(Mentions(Problems(l), c.what)) << c.what;
    }
}

/// The road with a pit from x 110 to 150 whose floor, 6 down, runs from 118 to 142.
LevelNode RoadWithPit() {
    LevelNode l = Road();
    // Keeps the first three segments, which end at x 100. The new ones go on from there, each
    // starting where the last one ends, down 6 and up 6 again, and finish at x 400 like the plain
    // road.
    l.l_ground.resize(3);
    for (const Ground& g :
         {Segment(100.0f, 0.0f, 10.0f), Segment(110.0f, 0.0f, 8.0f, -6.0f), Segment(118.0f, -6.0f, 24.0f),
          Segment(142.0f, -6.0f, 8.0f, 6.0f), Segment(150.0f, 0.0f, 10.0f), Segment(160.0f, 0.0f, 120.0f),
          Segment(280.0f, 0.0f, 120.0f)}) {
        l.l_ground.push_back(g);
    }
    return l;
}

xmlClassTemplate::ConstructionObject::ConstructionObjectNode Prop(const char* name, float x, float y) {
    xmlClassTemplate::ConstructionObject::ConstructionObjectNode c;
    c.name = name;
    c.position = {x, y, 0.0f};
    return c;
}

// Covers both ways a prop can be wrong: its height and the kind of ground below it. At x 60 the
// road is flat at height 0, x 113 lies on the slope into the pit, and x 130 is over the floor at
// -6.
TEST(LevelRules, TurretsStandOnLevelGroundAndDeathMarkersLieInPits) {
    struct Case {
        const char* name;
        float x, y;
        const char* problem;  // null: none
    };
    const Case cases[] = {
        {"Turret", 60.0f, 0.0f, nullptr},
        {"DeathMarker", 130.0f, -6.0f, nullptr},
        {"Turret", 60.0f, 1.0f, "the Turret does not stand on level ground"},
        {"Turret", 113.0f, -2.0f, "the Turret does not stand on level ground"},
        {"DeathMarker", 60.0f, 0.0f, "the DeathMarker does not lie in a pit"},
        {"DeathMarker", 130.0f, -3.0f, "the DeathMarker does not lie on the ground"},
    };
    for (const Case& c : cases) {
        LevelNode l = RoadWithPit();
        l.l_construction.push_back(Prop(c.name, c.x, c.y));
        const auto p = Problems(l);
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x));
        if (c.problem) {
            EXPECT_TRUE(Mentions(p, c.problem));
        } else {
            // Checks only that no problem names the prop, so a complaint about something else in
            // the level does not fail the case.
            EXPECT_FALSE(Mentions(p, c.name)) << p.front();
        }
    }
}

TEST(LevelRules, ChunksJoinFlatAndCarryNoTickets) {
    LevelNode chunk;
    for (int i = 0; i < 3; ++i) chunk.l_ground.push_back(Segment(60.0f * i, 0.0f, 60.0f));
    chunk.levelLength = 180.0f;
    chunk.finishPosition = 180.0f;
    EXPECT_TRUE(Problems(chunk, level_rules::Kind::Chunk).empty());

    LevelNode rising = chunk;
    // P3 and P4 rise together, so the chunk ends 2 above the height it starts at.
    rising.l_ground.back().P3.y = rising.l_ground.back().P4.y = 2.0f;
    EXPECT_TRUE(Mentions(Problems(rising, level_rules::Kind::Chunk), "end flat"));
    LevelNode wrongFinish = chunk;
    // The chunk covers x 0 to 180, so a finish at 170 no longer matches its length.
    wrongFinish.finishPosition = 170.0f;
    EXPECT_TRUE(Mentions(Problems(wrongFinish, level_rules::Kind::Chunk), "finishPosition"));
    LevelNode ticket = chunk;
    ticket.l_colletible.push_back(Pickup(50.0f, enItem::Ticket));
    EXPECT_TRUE(Mentions(Problems(ticket, level_rules::Kind::Chunk), "no tickets"));
}

// ---- Assembled runs ----

LevelNode Chunk(float offset, float y, float length) {
    // Two flat segments, each half the length, starting at offset. The ticket and the enemy are
    // there on purpose: the assembly has to leave them out, and the test below checks that it did.
    LevelNode c;
    c.levelOffset = {offset, 0.0f};
    c.levelLength = length;
    c.finishPosition = offset + length;
    c.l_ground.push_back(Segment(offset, y, length / 2.0f));
    c.l_ground.push_back(Segment(offset + length / 2.0f, y, length / 2.0f));
    c.l_colletible.push_back(Pickup(offset + 10.0f, enItem::Rubin));
    c.l_colletible.push_back(Pickup(offset + 20.0f, enItem::Ticket));
    c.l_ai.emplace_back().type = 3;
    return c;
}

TEST(LevelAssembly, ChunksContinueTheGroundAndTheScheduleFillsThemWithEnemies) {
    LevelNode base = Road();
    // The base covers x -80 to 400, the same stretch as its ground. Offset and length must agree
    // with the segments, since the chunks are placed after them.
    base.levelOffset = {-80.0f, 0.0f};
    base.levelLength = 480.0f;
    base.finishPosition = 250.0f;
    base.l_ai.emplace_back().type = 2;
    base.l_ground.back().position.y = 0.0f;

    // Two stages: one enemy per 100 with kind 1, then one per 60 with kinds 2 and 3. The second
    // change point lies far beyond this run, so stage 1 is the last one reached. The schedule
    // keeps pointers to these vectors, which therefore have to outlive it.
    const std::vector<int> change = {500, 100000};
    const std::vector<int> spacing = {100, 60};
    const std::vector<endless::CarTypesClass> kinds = {{{1}}, {{2, 3}}};
    const level_assembly::Schedule schedule{&change, &spacing, &kinds};
    int calls = 0;
    const level_assembly::ChunkSource source = [&calls](int n) -> std::optional<LevelNode> {
        ++calls;
        // The height changes with n, so the chunks line up with the base only if the assembly
        // shifts them in y as well as in x.
        return Chunk(10.0f, 5.0f * n, 100.0f);
    };
    // Takes the lowest value of the range, which makes the run repeatable: from the kinds 2 and 3
    // it picks 2.
    const level_assembly::RandomInt random = [](int lo, int) { return lo; };
    const LevelNode run = level_assembly::Assemble(base, source, schedule, random, 3);
    EXPECT_EQ(calls, 3);

    // The first chunk starts where the base ends (dx = 480 - 80 - 10) at the base's last height.
    ASSERT_EQ(run.l_ground.size(), 8u + 6u);
    // The chunk's own first segment is at x 10, and 10 + 390 = 400. The second chunk follows 100
    // later, at 500, and the length grows to 480 + 3 * 100 = 780.
    EXPECT_FLOAT_EQ(run.l_ground[8].position.x, 400.0f);
    EXPECT_FLOAT_EQ(run.l_ground[8].position.y, 0.0f);
    EXPECT_FLOAT_EQ(run.l_ground[10].position.x, 500.0f);
    EXPECT_FLOAT_EQ(run.levelLength, 780.0f);
    EXPECT_FLOAT_EQ(run.finishPosition, 250.0f + 3 * 100.0f);
    std::vector<std::string> problems;
    level_rules::Check(run, level_rules::Kind::Assembled, FakeAssets(), problems);
    EXPECT_FALSE(Mentions(problems, "ground segment")) << problems.front();

    // No ticket comes from a chunk, the chunks' own enemies are not used, the base's are dropped.
    for (const auto& p : run.l_colletible) EXPECT_NE(p.type, enItem::Ticket);
    // Enemies stand 4 above the ground entries whose x has reached the running sum (from 0, +100
    // per enemy in stage 0, +60 in stage 1). The stage moves on only past the change point 500:
    // the enemy at 500 is still of stage 0, and so is the one at 550 that passes it.
    std::vector<float> xs;
    std::vector<int> types;
    for (const auto& e : run.l_ai) {
        xs.push_back(e.position.x);
        types.push_back(e.type);
        EXPECT_FLOAT_EQ(e.position.y, 4.0f);
        EXPECT_FALSE(e.isAhead);
    }
    // Four enemies at 100 each bring the sum to 400, and the fifth, at 60, to 460. It stays behind
    // the x of the next entry throughout, so each of the six chunk segments gets one enemy.
    EXPECT_EQ(xs, (std::vector<float>{400, 450, 500, 550, 600, 650}));
    EXPECT_EQ(types, (std::vector<int>{1, 1, 1, 1, 2, 2}));
}

TEST_F(LevelFilesTest, TheGamesRunsReachPastTheArenasEnd) {
    const auto base = xmlClassTemplate::LevelData::LoadLevel("GameData/Level_5_0");
    const auto info = endless::EndlessLevInfoData::Load();
    ASSERT_TRUE(base && info);
    int n = 0;
    // Steps through the range in turn instead of drawing at random: for 2 to 4 a count from 0
    // gives 2, 3, 4, 2. The counter runs on across the packs, so they do not all begin with the
    // same picks.
    const level_assembly::RandomInt random = [&n](int lo, int hi) { return lo + (n++ % (hi - lo + 1)); };
    for (int pack = 1; pack <= 4; ++pack) {
        const level_assembly::ChunkSource source = [pack](int k) {
            return xmlClassTemplate::LevelData::LoadLevel(
                xmlClassTemplate::LevelData::LevelPath(pack + 4, k));
        };
        // Leaves out the last argument, so the run gets the default number of chunks, unlike the
        // test above, which asks for 3.
        const LevelNode run =
            level_assembly::Assemble(*base, source, level_assembly::ScheduleOf(*info, pack), random);
        EXPECT_GT(run.FinishPoint().x, level_rules::kArenaEnd);
        // Ground must go on behind the finish by more than the margin the rules ask for, measured
        // from the end of the last segment.
        EXPECT_GT(run.l_ground.back().EndX(), run.FinishPoint().x + level_rules::kGroundAfterFinish);
        EXPECT_FALSE(run.l_ai.empty());
    }
}

}  // namespace
