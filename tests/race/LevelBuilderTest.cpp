// The level builder: story levels and assembled runs built into a scene with their six activators,
// markers, signs, wall and billboards; collected tickets left out; Restart and Next in the running
// scene; the test strip; and the assembly's shifts and enemy schedule on fixture chunks.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/StreamFixture.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelAssembly.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/ObjectsActivator.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace {

using namespace race::test;
using LevelNode = x::LevelData::LevelNode;

class LevelBuilderTest : public StreamTest {
protected:
    LevelBuilder& Builder() {
        if (!builder_) builder_ = &eng_.CreateObject(LevelBuilder::kObjectName).AddComponent<LevelBuilder>();
        return *builder_;
    }
    /// Builds and returns how often the callback ran.
    int Build(int pack, int level) {
        int calls = 0;
        Builder().StartBuilding(pack, level, [&](engine::Transform& s, engine::Transform& f) {
            ++calls;
            start_ = s.Position();
            finish_ = f.Position();
        });
        return calls;
    }
    /// The names of the segments the ground activator placed.
    std::string GroundTemplate() const {
        const GroundActivation* g = builder_->groundActivator.Get();
        return g && !g->activeGrounds.empty() ? g->activeGrounds.front()->node->Owner().Name() : "";
    }
    void TearDown() override {
        Progress::shop().endlessLevel = false;
        Progress::shop().MissionLevel = false;
        StreamTest::TearDown();
    }

    LevelBuilder* builder_ = nullptr;
    engine::Vec3 start_;
    engine::Vec3 finish_;
    LogLines log_;
};

TEST(LevelBuilderTickets, CollectedTicketsAreKnownByTheirEvenRoundedX) {
    struct Case {
        const char* collected;
        std::vector<float> left;
    };
    const Case cases[] = {
        {"12|14", {}},            // 12.5 is 12 and 13.5 is 14
        {"13", {12.5f, 13.5f}},   // halves go to the even neighbour, not up
        {"", {12.5f, 13.5f}},     // nothing collected
        {"a|b", {12.5f, 13.5f}},  // no whole numbers
        {"a|14", {12.5f}},        // "a" is ignored, 14 counts
        {" 12 |x|", {13.5f}},     // blanks around a number are allowed
    };
    for (const Case& c : cases) {
        LevelNode node;
        for (const float px : {12.5f, 13.5f}) {
            auto& p = node.l_colletible.emplace_back();
            p.type = x::enItem::Ticket;
            p.position.x = px;
        }
        node.l_colletible.emplace_back().position.x = 12.0f;  // a ruby at a collected x stays
        LevelBuilder::RemoveCollectedTickets(node, c.collected);
        std::vector<float> left;
        for (const auto& p : node.l_colletible) {
            if (p.type == x::enItem::Ticket) left.push_back(p.position.x);
        }
        EXPECT_EQ(left, c.left) << '"' << c.collected << '"';
        EXPECT_EQ(node.l_colletible.back().type, x::enItem::Rubin);
    }
}

TEST_F(LevelBuilderTest, AStoryLevelStandsWithItsActivatorsMarkersSignsWallAndBillboard) {
    ASSERT_EQ(Build(1, 4), 1);
    const LevelBuilder& b = Builder();
    const LevelNode& node = b.levelNode;
    EXPECT_EQ(start_, (engine::Vec3{node.startPosition.x, node.startPosition.y, 0.0f}));
    EXPECT_EQ(finish_, (engine::Vec3{node.finishPosition + 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(b.tStart->Tag(), "Start");
    EXPECT_EQ(b.tFinish->Tag(), "Finish");
    EXPECT_EQ(camera_->GetTransform().Position(), (engine::Vec3{node.startPosition.x, 1000.0f, -10.0f}));

    for (const char* child : {"_Ground", "_Decor", "_dynamics", "_collectibles", "_constructions", "_AIs"}) {
        const engine::SceneObject* obj =
            engine::FindIncludingInactive(std::string(LevelBuilder::kObjectName) + "/" + child);
        EXPECT_NE(obj, nullptr) << child;
    }
    EXPECT_EQ(b.staticActivator->PoolSize(), 20);
    EXPECT_EQ(b.dynamicActivator->PoolSize(), 30);
    EXPECT_EQ(b.collectibleActivator->PoolSize(), 50);
    EXPECT_EQ(b.aiActivator->stack.size(), 10u);
    EXPECT_EQ(GroundTemplate(), "Ground_1");
    EXPECT_EQ(b.constructionsActivator->Nodes().size(), node.l_construction.size());

    // The signs stand at the start and the finish (their offsets added), ready to drop.
    const StartFinishSigns& startDrop = *b.startSign->GetComponent<StartFinishSigns>();
    EXPECT_TRUE(startDrop.Enabled());
    EXPECT_EQ(b.startSign->GetTransform().Position().x, node.startPosition.x + startDrop.offset.x);
    EXPECT_EQ(b.finishSign->GetTransform().Position().x, node.finishPosition + 1.0f);
    // The wall: centred 20 behind the start, 10 wide and 100 high.
    const engine::SceneObject* wall = engine::Find("_lockStart");
    ASSERT_NE(wall, nullptr);
    const auto* box = wall->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box->Offset(), (engine::Vec2{-20.0f, 0.0f}));
    EXPECT_EQ(box->Size(), (engine::Vec2{10.0f, 100.0f}));
    EXPECT_EQ(wall->GetTransform().Position().x, node.startPosition.x);
    // Level 1-4 has one board of the third game.
    EXPECT_NE(engine::Find("Decor_cross_promo2(Clone)"), nullptr);
    EXPECT_EQ(engine::Find("Decor_cross_promo(Clone)"), nullptr);
    EXPECT_EQ(LevelBuilder::Find(), &b);
    EXPECT_EQ(log_.lines.size(), 0u) << log_.lines.front();
}

TEST_F(LevelBuilderTest, TheWindowFollowsTheCamerasWidth) {
    Build(1, 1);
    Frames();
    const float width = LevelBuilder::camWidth();
    EXPECT_NEAR(width, 12.0f * 16.0f / 9.0f, 1e-3f);
    EXPECT_EQ(LevelBuilder::staticAD(), width + 15.0f);
    EXPECT_EQ(LevelBuilder::aiAD(), width + 10.0f);
    camera_->orthographicSize = 15.0f;
    Frames();
    EXPECT_NEAR(LevelBuilder::groundAD(), 15.0f * 16.0f / 9.0f + 40.0f, 1e-3f);
    EXPECT_EQ(builder_->groundActivator->distanceToActivate(), LevelBuilder::groundAD());
}

TEST_F(LevelBuilderTest, AnArenaRunUsesGroundSetFiveAndAMissionRunThePacks) {
    Progress::shop().endlessLevel = true;
    Build(2, 10);
    EXPECT_EQ(GroundTemplate(), "Ground_5");
    EXPECT_EQ(engine::Find("Decor_cross_promo(Clone)"), nullptr);
    EXPECT_EQ(engine::Find("Decor_cross_promo2(Clone)"), nullptr);
    EXPECT_FALSE(builder_->levelNode.l_ai.empty());

    engine::Destroy(builder_->Owner());
    Frames();
    builder_ = nullptr;
    Progress::shop().endlessLevel = false;
    Progress::shop().MissionLevel = true;
    Build(3, 10);
    EXPECT_EQ(GroundTemplate(), "Ground_3");
}

TEST_F(LevelBuilderTest, AnArenaOfOneSeedIsTheSameRunAndEndsPastThreeThousand) {
    Progress::shop().endlessLevel = true;
    engine::Random::Seed(77);
    const std::optional<LevelNode> a = LevelBuilder::Assemble(2);
    engine::Random::Seed(77);
    const std::optional<LevelNode> b = LevelBuilder::Assemble(2);
    const std::optional<LevelNode> c = LevelBuilder::Assemble(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_GT(a->FinishPoint().x, 3000.0f);
    EXPECT_EQ(a->finishPosition, b->finishPosition);
    EXPECT_EQ(x::LevelData::WriteLevel(*a), x::LevelData::WriteLevel(*b));
    EXPECT_NE(x::LevelData::WriteLevel(*a), x::LevelData::WriteLevel(*c));
    for (const auto& p : a->l_colletible) EXPECT_NE(p.type, x::enItem::Ticket);
}

/// The x of the tickets of a description.
std::vector<float> Tickets(const LevelNode& node) {
    std::vector<float> out;
    for (const auto& p : node.l_colletible) {
        if (p.type == x::enItem::Ticket) out.push_back(p.position.x);
    }
    return out;
}

TEST_F(LevelBuilderTest, RestartReusesTheDescriptionAndNextReadsTheNewLevelTicketsLeftOutInBoth) {
    Progress::levels().active_pack = 1;
    Progress::levels().active_level = 4;
    Build(1, 4);
    LevelBuilder& b = Builder();
    const std::vector<float> tickets = Tickets(b.levelNodeInput);
    ASSERT_FALSE(tickets.empty());
    // A mark only the loaded description carries, and a ticket taken during the run.
    b.levelNodeInput.levelLength = -1.0f;
    Progress::levels().Pack(1).Level(4).tickets = std::to_string(x::TicketNumber(tickets.front()));

    LevelBuilder::LoadLevel(4, 1);
    EXPECT_EQ(b.levelNodeInput.levelLength, -1.0f);
    EXPECT_EQ(b.levelNode.levelLength, -1.0f);
    EXPECT_EQ(Tickets(b.levelNodeInput).size(), tickets.size() - 1);
    EXPECT_EQ(Tickets(b.levelNode).size(), tickets.size() - 1);
    EXPECT_EQ(b.level, 4);

    const std::optional<LevelNode> file = LevelBuilder::LoadStory(1, 5);
    ASSERT_TRUE(file);
    ASSERT_FALSE(Tickets(*file).empty());
    Progress::levels().active_level = 5;
    Progress::levels().Pack(1).Level(5).tickets =
        "a|" + std::to_string(x::TicketNumber(Tickets(*file).front()));
    LevelBuilder::LoadLevel(5, 1);
    EXPECT_EQ(b.level, 5);
    EXPECT_EQ(b.pack, 1);
    EXPECT_NE(b.levelNodeInput.levelLength, -1.0f);
    EXPECT_EQ(Tickets(b.levelNode).size(), Tickets(*file).size() - 1);
    EXPECT_EQ(b.levelNode.l_ground.size(), file->l_ground.size());
    EXPECT_EQ(b.tStart->GetTransform().Position().x, file->startPosition.x);
    EXPECT_EQ(b.tFinish->GetTransform().Position().x, file->finishPosition + 1.0f);
    EXPECT_TRUE(b.groundActivator->Enabled());
    EXPECT_TRUE(b.aiActivator->Enabled());
    EXPECT_EQ(b.aiActivator->rStack.size(), file->l_ai.size());
    // The markers and signs are the same objects, moved.
    EXPECT_EQ(eng_.FindObjectsOfType<StartFinishSigns>(true).size(), 2u);
}

TEST_F(LevelBuilderTest, TheTestRaceIsAFlatStripWithAStartAndAFinish) {
    int calls = 0;
    Builder().buildTestRace(0, 5, [&](engine::Transform& s, engine::Transform& f) {
        ++calls;
        start_ = s.Position();
        finish_ = f.Position();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_LT(start_.x, finish_.x);
    EXPECT_EQ(builder_->level, 5);
    EXPECT_EQ(builder_->pack, 0);
    EXPECT_FALSE(builder_->groundActivator->activeGrounds.empty());
    EXPECT_EQ(log_.Count("No ground set for pack 0"), 1);

    // Built again in the same scene: the same activators stream it.
    const GroundActivation* ground = builder_->groundActivator.Get();
    EXPECT_EQ(Build(1, 2), 1);
    EXPECT_EQ(builder_->groundActivator.Get(), ground);
    EXPECT_EQ(eng_.FindObjectsOfType<AIActivator>().size(), 1u);
    EXPECT_EQ(builder_->aiActivator->rStack.size(), builder_->levelNode.l_ai.size());
}

TEST_F(LevelBuilderTest, ALevelThatCannotBeReadIsLoggedWithItsFileAndNothingIsBuilt) {
    EXPECT_EQ(Build(1, 42), 0);
    EXPECT_EQ(log_.Count("Level 1-42 cannot be built: GameData/Level_1_42 is missing or broken"), 1);
    EXPECT_EQ(builder_->groundActivator.Get(), nullptr);
    // A rebuild in place of a level that cannot be read keeps the running one.
    ASSERT_EQ(Build(1, 4), 1);
    const std::size_t grounds = builder_->levelNode.l_ground.size();
    EXPECT_FALSE(LevelBuilder::LoadLevel(42, 1));
    EXPECT_EQ(builder_->level, 4);
    EXPECT_EQ(builder_->levelNode.l_ground.size(), grounds);
}

// ---- the assembly on two fixture chunks ----

x::GroundObject::GroundObjectNode Segment(float px, float py, float length, float rise) {
    return GroundSegment(px, py, length, rise, Climb::Step, 8);
}

TEST(LevelBuilderAssembly, ChunksAreShiftedByTheLengthsAndTheLastSegmentsHeight) {
    LevelNode base;
    base.levelOffset = {-50.0f, 0.0f};
    base.levelLength = 150.0f;
    base.finishPosition = 60.0f;
    base.l_ground = {Segment(-50.0f, 0.0f, 100.0f, 0.0f), Segment(50.0f, 2.0f, 50.0f, 3.0f)};
    // Chunk A starts at its offset 20 at y 7, ends rising by 4; chunk B is flat at y 1.
    LevelNode a;
    a.levelOffset = {20.0f, 0.0f};
    a.levelLength = 60.0f;
    a.finishPosition = 80.0f;
    a.l_ground = {Segment(20.0f, 7.0f, 30.0f, 0.0f), Segment(50.0f, 7.0f, 30.0f, 4.0f)};
    a.l_static.emplace_back().position = {25.0f, 9.0f, 45.0f};
    LevelNode b;
    b.levelOffset = {0.0f, 0.0f};
    b.levelLength = 40.0f;
    b.finishPosition = 40.0f;
    b.l_ground = {Segment(0.0f, 1.0f, 20.0f, 0.0f), Segment(20.0f, 1.0f, 20.0f, 0.0f)};

    // Enemies from S = 0, 60 apart in the first stage, which ends past 130.
    const std::vector<int> change = {130, 100000};
    const std::vector<int> spacing = {60, 20};
    const std::vector<endless::CarTypesClass> kinds = {{{1}}, {{3}}};
    const level_assembly::Schedule schedule{&change, &spacing, &kinds};
    int n = 0;
    const level_assembly::ChunkSource source = [&](int) -> std::optional<LevelNode> {
        return n++ == 0 ? a.Clone() : b.Clone();
    };
    const level_assembly::RandomInt first = [](int lo, int) { return lo; };
    const LevelNode run = level_assembly::Assemble(base, source, schedule, first, 2);

    // A: dx = 150 - 50 - 20 = 80; dy = 2 - 3 - 7 = -8 (the last segment's P4.y is subtracted).
    ASSERT_EQ(run.l_ground.size(), 6u);
    EXPECT_EQ(run.l_ground[2].position.x, 100.0f);
    EXPECT_EQ(run.l_ground[2].position.y, -1.0f);
    EXPECT_EQ(run.l_static[0].position.x, 105.0f);
    EXPECT_EQ(run.l_static[0].position.y, 1.0f);
    EXPECT_EQ(run.l_static[0].position.z, 45.0f);
    // B: dx = (150 + 60) - 50 - 0 = 160; dy = -1 - 4 - 1 = -6.
    EXPECT_EQ(run.l_ground[4].position.x, 160.0f);
    EXPECT_EQ(run.l_ground[4].position.y, -5.0f);
    EXPECT_EQ(run.levelLength, 250.0f);
    EXPECT_EQ(run.finishPosition, 60.0f + 60.0f + 40.0f);

    // Ground points 100, 130, 160 and 180: S goes 0, 60, 120, 180, so each gets an enemy, the last
    // exactly at S. The stage moves on only past 130 (not at it), after the enemy at 160: the enemy
    // at 180 is the first of the second stage's kind.
    std::vector<float> xs;
    std::vector<int> types;
    for (const auto& e : run.l_ai) {
        xs.push_back(e.position.x);
        types.push_back(e.type);
    }
    EXPECT_EQ(xs, (std::vector<float>{100.0f, 130.0f, 160.0f, 180.0f}));
    EXPECT_EQ(types, (std::vector<int>{1, 1, 1, 3}));
    EXPECT_EQ(run.l_ai[0].position.y, -1.0f + 4.0f);
    EXPECT_EQ(run.l_ai[2].position.y, -5.0f + 4.0f);
}

}  // namespace
