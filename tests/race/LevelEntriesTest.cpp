// The activators hold the level's entries through checked handles: a handle reads null once its
// activator was restarted on another list or let its list go, and the builder lets the lists go in
// the same call that replaces them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.hpp"
#include "race/StreamFixture.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/EntryRef.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/ObjectsActivator.hpp"

namespace {

using namespace race::test;

// Both vectors stay alive and unchanged to the end, so a handle turns null through the entries'
// own bookkeeping and not because memory went away. Attaching second without a Detach first is
// enough to end the handles into first.
TEST(LevelEntriesTest, AHandleReadsNullOnceItsListIsReplacedOrLetGo) {
    std::vector<int> first{1, 2, 3};
    std::vector<int> second{4, 5};
    LevelEntries<int> entries;
    entries.Attach(first);
    const EntryRef<int> two = entries.RefTo(first[1]);
    EXPECT_EQ(two, &first[1]);
    EXPECT_EQ(*two, 2);
    EXPECT_EQ(EntryRef<int>(), nullptr);

    entries.Attach(second);
    EXPECT_EQ(two, nullptr) << "a handle into the list before reads null";
    const EntryRef<int> five = entries.RefTo(second[1]);
    EXPECT_EQ(*five, 5);
    entries.Detach();
    EXPECT_EQ(five, nullptr);
    EXPECT_FALSE(five);
}

class LevelEntriesBuilderTest : public StreamTest {};

TEST_F(LevelEntriesBuilderTest, ALevelLoadedInPlaceLeavesNoHandleIntoTheReplacedCopy) {
    LevelBuilder& builder = eng_.CreateObject(LevelBuilder::kObjectName).AddComponent<LevelBuilder>();
    builder.StartBuilding(1, 1, {});
    // The activators need their stacks filled before the handles are taken: front() and back() are
    // undefined on an empty container, hence the asserts below.
    Frames(2);
    GroundActivation& ground = *builder.groundActivator;
    AIActivator& ai = *builder.aiActivator;
    StaticObjectsActivator& statics = *builder.staticActivator;
    ASSERT_FALSE(ground.rStack.empty());
    ASSERT_FALSE(ai.rStack.empty());
    ASSERT_FALSE(statics.activeDecors().empty());
    // The four handles are copied out, so they can still be asked after the reload has replaced
    // what the activators hold.
    const auto groundAhead = ground.rStack.back();
    const auto placed = ground.activeGrounds.front()->gNode;
    const auto enemyAhead = ai.rStack.back();
    const auto decor = statics.activeDecors().front()->node;
    // If one were null already, its check after the reload would prove nothing.
    ASSERT_TRUE(groundAhead && placed && enemyAhead && decor);

    ASSERT_TRUE(LevelBuilder::LoadLevel(2, 1));
    EXPECT_EQ(groundAhead, nullptr);
    EXPECT_EQ(placed, nullptr);
    EXPECT_EQ(enemyAhead, nullptr);
    EXPECT_EQ(decor, nullptr);
    // The activators stream the new copy.
    ASSERT_FALSE(ai.rStack.empty());
    EXPECT_EQ(ai.rStack.back(), &builder.levelNode.l_ai.front());
    ASSERT_FALSE(ground.activeGrounds.empty());
    const auto* first = ground.activeGrounds.front()->gNode.Get();
    ASSERT_NE(first, nullptr);
    // Which segment comes first is left open: its address must only fall inside the new l_ground,
    // from data() up to but not including data() + size().
    EXPECT_GE(first, builder.levelNode.l_ground.data());
    EXPECT_LT(first, builder.levelNode.l_ground.data() + builder.levelNode.l_ground.size());
}

}  // namespace
