// The level format: documents read by the game's record loader, defaults for absent elements,
// enumerations by name, the writer's form, deep copies and the collider rules.

#include <gtest/gtest.h>

#include <string>

#include "core/Xml.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/LevelNode.hpp"

namespace {

using xmlClassTemplate::Collider;
using xmlClassTemplate::enItem;
using xmlClassTemplate::ObjectType;
using xmlClassTemplate::ScrapDynamic;
using xmlClassTemplate::ShadowType;
using xmlClassTemplate::XML;
using xmlClassTemplate::LevelData::LevelNode;

// Wraps a fragment in the XML declaration and the root element, so a test spells out just the
// fields it is about. A document that does not parse gives an empty optional, which is why callers
// assert the result before using it.
std::optional<LevelNode> Read(const std::string& body) {
    return XML::Deserialize<LevelNode>(
        "<?xml version=\"1.0\"?>\n<LevelNode xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">" +
        body + "</LevelNode>");
}

// Defaults are not all zero: the start position is (1, 1), and a sprite without scale or colour is
// drawn at full size in opaque white. finishPosition and the sprite id are given in the text,
// which shows that read values and defaults mix within one record.
TEST(LevelFormat, AbsentElementsKeepTheDefaults) {
    const auto level = Read(
        "<l_static><StaticObjectNode><sprite><collection>rocks</collection><id>2</id></sprite>"
        "</StaticObjectNode></l_static><finishPosition>300</finishPosition>");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->startPosition, (xmlClassTemplate::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(level->levelOffset, (xmlClassTemplate::Vector2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(level->finishPosition, 300.0f);
    ASSERT_EQ(level->l_static.size(), 1u);
    // May be dereferenced because the fragment has a sprite element; without one the optional
    // would be empty, as the collider is below.
    const auto& sprite = *level->l_static[0].sprite;
    EXPECT_EQ(sprite.scale, (xmlClassTemplate::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(sprite.color, (xmlClassTemplate::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(sprite.id, 2);
    EXPECT_FALSE(sprite.sortingLayer.has_value());
    // An absent record stays absent, never a default one.
    EXPECT_FALSE(level->l_static[0].collider.has_value());
    EXPECT_EQ(level->l_static[0].type, ObjectType::Default);
}

// Covers both spellings of an empty list, the self-closing l_ground and the l_ai pair with nothing
// inside, against a document that has neither element.
TEST(LevelFormat, EmptyAndAbsentListsAreAlikeAndPickupsUseTheirOwnElementName) {
    const auto empty = Read("<l_ground/><l_ai></l_ai>");
    const auto absent = Read("");
    ASSERT_TRUE(empty && absent);
    EXPECT_TRUE(empty->l_ground.empty() && empty->l_ai.empty());
    EXPECT_TRUE(absent->l_ground.empty() && absent->l_ai.empty());

    // The pickup list is l_colletible; an element spelt l_collectible is no field of the level.
    const auto misspelt = Read(
        "<l_collectible><CollectibleObjectNode><amount>5</amount></CollectibleObjectNode></l_collectible>");
    const auto right = Read(
        "<l_colletible><CollectibleObjectNode><amount>5</amount></CollectibleObjectNode></l_colletible>");
    // Both documents must parse. An unknown element is skipped without an error, so a misspelt
    // list shows only as an empty one.
    ASSERT_TRUE(misspelt && right);
    EXPECT_TRUE(misspelt->l_colletible.empty());
    ASSERT_EQ(right->l_colletible.size(), 1u);
    EXPECT_EQ(right->l_colletible[0].amount, 5);
}

// Enumerators are written by name, so a file does not depend on their numeric order. Renaming one
// changes the format: files that hold the old name would no longer match.
TEST(LevelFormat, EnumerationsTravelByMemberName) {
    LevelNode level;
    auto& d = level.l_dynamic.emplace_back();
    d.shadowType = ShadowType::FixedSize;
    d.snd_collision = xmlClassTemplate::CollSound::crash_metal_02_sn;
    d.snd_crash = xmlClassTemplate::CrashSound::crash_wood_01_sn;
    d.scrapList.push_back({ScrapDynamic::sc_boxes3, 4});
    d.scrapList.push_back({ScrapDynamic::duct03, 1});
    auto& s = level.l_static.emplace_back();
    s.type = ObjectType::StaticObject;
    auto& c = level.l_colletible.emplace_back();
    c.type = enItem::Ticket;

    const std::string text = xmlClassTemplate::LevelData::WriteLevel(level);
    // Looks for whole elements and not bare names, which also fixes the tag around each value and
    // the entry name ScrapDynamicObject. Ticket and StaticObject both travel under the tag "type",
    // each in its own record.
    for (const char* name :
         {"<shadowType>FixedSize</shadowType>", "<snd_collision>crash_metal_02_sn</snd_collision>",
          "<snd_crash>crash_wood_01_sn</snd_crash>", "<scrap>sc_boxes3</scrap>", "<scrap>duct03</scrap>",
          "<type>StaticObject</type>", "<type>Ticket</type>", "<l_colletible>", "<ScrapDynamicObject>"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    const auto back = XML::Deserialize<LevelNode>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->l_dynamic[0].scrapList[1].scrap, ScrapDynamic::duct03);
    EXPECT_EQ(back->l_dynamic[0].snd_crash, xmlClassTemplate::CrashSound::crash_wood_01_sn);
    EXPECT_EQ(back->l_colletible[0].type, enItem::Ticket);
    // Writing the level just read must give the same text. This covers the written fields not
    // compared one by one above: a value lost in reading would come back as its default and alter
    // the text wherever the two differ.
    EXPECT_EQ(xmlClassTemplate::LevelData::WriteLevel(*back), text);
}

// Three entries in order: an empty clipName element, the name "spin", and no element at all. Only
// the second has a clip, so HasClip must look at the content and not just at whether the element
// was present.
TEST(LevelFormat, AnEmptyClipNameCountsAsNone) {
    const auto level = Read(
        "<l_colletible><CollectibleObjectNode><clipName/></CollectibleObjectNode>"
        "<CollectibleObjectNode><clipName>spin</clipName></CollectibleObjectNode>"
        "<CollectibleObjectNode/></l_colletible>");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->l_colletible[0].HasClip());
    EXPECT_TRUE(level->l_colletible[1].HasClip());
    EXPECT_FALSE(level->l_colletible[2].HasClip());
    EXPECT_FALSE(level->l_colletible[2].sprite.has_value());
}

// Fills one entry in four of the lists, changes the copy at several depths and then checks that
// the source still holds its first values. A list shared between the two levels would show up
// here.
TEST(LevelFormat, ACloneIsIndependentOfItsSource) {
    LevelNode source;
    source.startPosition = {4.0f, 2.0f};
    source.finishPosition = 500.0f;
    auto& d = source.l_dynamic.emplace_back();
    d.health = 30;
    d.position = {10.0f, 1.0f, 0.0f};
    d.scrapList.push_back({ScrapDynamic::sc_barrel2, 3});
    source.l_ground.emplace_back().P4 = {40.0f, 0.0f};
    source.l_colletible.emplace_back().position = {20.0f, 2.0f, 0.0f};
    source.l_ai.emplace_back().type = 2;

    LevelNode copy = source.Clone();
    // The written text serves as the comparison of two levels, so it must be taken before the copy
    // is changed.
    EXPECT_EQ(xmlClassTemplate::LevelData::WriteLevel(copy), xmlClassTemplate::LevelData::WriteLevel(source));
    copy.l_dynamic[0].position.x = 15.0f;
    copy.l_dynamic[0].health = 4;
    // The nested debris list is changed twice, first an element and then the list itself. The
    // source must keep both its size of 1 and its count of 3.
    copy.l_dynamic[0].scrapList[0].num = 9;
    copy.l_dynamic[0].scrapList.clear();
    copy.l_colletible.clear();
    copy.l_ground[0].P4.x = 1.0f;
    copy.l_ai[0].type = 4;
    copy.startPosition.x = 0.0f;

    EXPECT_FLOAT_EQ(source.l_dynamic[0].position.x, 10.0f);
    EXPECT_EQ(source.l_dynamic[0].health, 30);
    ASSERT_EQ(source.l_dynamic[0].scrapList.size(), 1u);
    EXPECT_EQ(source.l_dynamic[0].scrapList[0].num, 3);
    EXPECT_EQ(source.l_colletible.size(), 1u);
    EXPECT_FLOAT_EQ(source.l_ground[0].P4.x, 40.0f);
    EXPECT_EQ(source.l_ai[0].type, 2);
    EXPECT_FLOAT_EQ(source.startPosition.x, 4.0f);

    // The same rule one storey up: cloning the game must also copy its packs and the levels inside
    // them. push_back stores a copy of `source`, so the check looks at the level inside `game`.
    xmlClassTemplate::GameNode game;
    game.packs.emplace_back().levels.push_back(source);
    xmlClassTemplate::GameNode gameCopy = game.Clone();
    gameCopy.packs[0].levels[0].l_ai.clear();
    EXPECT_EQ(game.packs[0].levels[0].l_ai.size(), 1u);
}

// The other tests parse strings in memory and need no fixture. This one loads by name through
// LoadLevel and watches the log.
class LevelLoadTest : public race::test::RaceTest {};

// Each kind of failure gives an empty result and not an exception: no such file, a document cut
// off inside an element, text where a number belongs, and well-formed XML with another root. Only
// the missing file is checked in the log, with "at least one" so that the number of lines stays
// open.
TEST_F(LevelLoadTest, AMissingOrBrokenLevelIsLoggedByNameAndGivesNothing) {
    race::test::LogLines log;
    EXPECT_FALSE(xmlClassTemplate::LevelData::LoadLevel("GameData/Level_9_9"));
    EXPECT_GE(log.Count("GameData/Level_9_9"), 1);
    EXPECT_FALSE(XML::Deserialize<LevelNode>("<LevelNode><l_ground><GroundObjectNode><elementNumber>x"));
    EXPECT_FALSE(XML::Deserialize<LevelNode>("<LevelNode><finishPosition>ten</finishPosition></LevelNode>"));
    EXPECT_FALSE(XML::Deserialize<LevelNode>("<PackNode/>"));
}

// Usable asks for a sprite whose collection has a name, and then for a collider where the kind of
// entry needs one. Pickups need one, and so do statics of type StaticObject. Decor and dynamic
// objects do without.
TEST(LevelFormat, EntriesWithoutAPictureOrANeededShapeAreUnusable) {
    const auto level = Read(
        "<l_static>"
        "<StaticObjectNode><type>Decor</type><sprite><collection>rocks</collection></sprite></"
        "StaticObjectNode>"
        "<StaticObjectNode><type>StaticObject</type><sprite><collection>rocks</collection></sprite></"
        "StaticObjectNode>"
        "<StaticObjectNode><type>Decor</type></StaticObjectNode>"
        "<StaticObjectNode><type>Decor</type><sprite><collection/></sprite></StaticObjectNode>"
        "</l_static><l_dynamic>"
        "<DynamicObjectNode><sprite><collection>crates</collection></sprite></DynamicObjectNode>"
        "<DynamicObjectNode/>"
        "</l_dynamic><l_colletible>"
        "<CollectibleObjectNode><sprite><collection>gems</collection></sprite><collider>"
        "<colliderType>CircleCollider2D</colliderType><vertices><Vector2><x>0</x><y>0</y></Vector2>"
        "<Vector2><x>0.5</x><y>0</y></Vector2></vertices></collider></CollectibleObjectNode>"
        "<CollectibleObjectNode><sprite><collection>gems</collection></sprite></CollectibleObjectNode>"
        "</l_colletible>");
    ASSERT_TRUE(level);
    EXPECT_TRUE(xmlClassTemplate::Usable(level->l_static[0]));
    EXPECT_FALSE(xmlClassTemplate::Usable(level->l_static[1]));  // a fixed obstacle without a shape
    EXPECT_FALSE(xmlClassTemplate::Usable(level->l_static[2]));  // no sprite record at all
    EXPECT_FALSE(xmlClassTemplate::Usable(level->l_static[3]));  // an empty collection name
    EXPECT_TRUE(xmlClassTemplate::Usable(level->l_dynamic[0]));  // a dynamic shape is optional
    EXPECT_FALSE(xmlClassTemplate::Usable(level->l_dynamic[1]));
    EXPECT_TRUE(xmlClassTemplate::Usable(level->l_colletible[0]));
    EXPECT_FALSE(xmlClassTemplate::Usable(level->l_colletible[1]));
}

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding halves away from zero
// would give 13 for the first and -3 for -2.5, so replacing the rounding would renumber the
// tickets that lie on a half.
TEST(LevelFormat, TicketsAreNumberedByTheirRoundedX) {
    EXPECT_EQ(xmlClassTemplate::TicketNumber(12.5f), 12);
    EXPECT_EQ(xmlClassTemplate::TicketNumber(13.5f), 14);
    EXPECT_EQ(xmlClassTemplate::TicketNumber(-2.5f), -2);
    EXPECT_EQ(xmlClassTemplate::TicketNumber(341.7f), 342);
}

TEST(LevelFormat, ColliderRules) {
    struct Case {
        const char* type;
        std::vector<xmlClassTemplate::Vector2> points;
        bool valid;
    };
    // Circles and boxes are described by two points, which may not coincide or leave a box flat. A
    // polygon needs three points or more, some area, no neighbours as close as 0.002 and no
    // crossing sides. An edge of length 0.004 is too short and one of 0.006 is long enough, so the
    // limit lies between them. A type name outside the known four, like MeshCollider, is refused
    // whatever its points are.
    const Case cases[] = {
        {"CircleCollider2D", {{0, 0}, {0.5f, 0}}, true},
        {"CircleCollider2D", {{0, 0}, {0, 0}}, false},
        {"CircleCollider2D", {{0, 0}}, false},
        {"BoxCollider2D", {{0, 0}, {1, 2}}, true},
        {"BoxCollider2D", {{0, 0}, {1, 0}}, false},
        {"PolygonCollider2D", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"PolygonCollider2D", {{0, 0}, {1, 0}}, false},
        {"PolygonCollider2D", {{0, 0}, {1, 0}, {2, 0}}, false},          // no area
        {"PolygonCollider2D", {{0, 0}, {1, 0}, {1.002f, 0}}, false},     // a near-duplicate point
        {"PolygonCollider2D", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},  // a bow tie
        {"EdgeCollider2D", {{0, 0}, {0.004f, 0}}, false},
        {"EdgeCollider2D", {{0, 0}, {0.006f, 0}}, true},
        {"MeshCollider", {{0, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        Collider col;
        col.colliderType = c.type;
        col.vertices = c.points;
        std::string why;
        EXPECT_EQ(col.Valid(&why), c.valid) << c.type << " " << c.points.size() << " " << why;
        // The reason is filled in exactly when the shape is refused. A valid shape must leave it
        // empty, so callers can log the text as it stands.
        EXPECT_EQ(why.empty(), c.valid);
    }
    // A collider as constructed, without type or points, is not valid. The call also shows that
    // the reason may be left out.
    Collider none;
    EXPECT_FALSE(none.Valid());
}

}  // namespace
