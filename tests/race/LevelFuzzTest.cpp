// A small fuzzing run of the race: mutated values written into a copy of level 1-3 and raced by the
// race probe for a few seconds. Through the game's reader a value outside the level limits leaves
// no race and a line naming it, and a value at the limits races; handed to the streaming behind the
// reader's back (the level rebuilt in a running probe), the terrain, the pools and the physics hold
// it. None of them crashes, asserts or hangs, and every body stays a finite pose.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "race/RaceFixture.hpp"
#include "race/dev/RaceProbe.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelLimits.hpp"
#include "race/level/LevelNode.hpp"
#include "race/level/LevelRules.hpp"
#include "race/level/LevelTemplates.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace {

namespace fs = std::filesystem;
namespace x = xmlClassTemplate;
using x::LevelData::LevelNode;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kPack = 1;
constexpr int kLevel = 3;
constexpr const char* kFile = "GameData/Level_1_3";
/// Four seconds of the race: the probe's car drives through the first entries of every list.
constexpr int kFrames = 240;

LevelNode Shipped() {
    std::ifstream in(fs::path(BM_DATA_DIR) / (std::string(kFile) + ".xml"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return *x::XML::Deserialize<LevelNode>(s.str());
}

/// The first entry of a list that `has` holds for (its lists are in x order: the nearest the start).
template <class T, class F>
T& First(std::vector<T>& list, F&& has) {
    for (T& e : list) {
        if (has(e)) return e;
    }
    ADD_FAILURE() << "level 1-3 has no such entry";
    return list.front();
}
/// Puts an entry on the ground at `x`, in the car's way within the first seconds.
template <class T>
T& InTheWay(LevelNode& l, T& entry, float x) {
    float y = 0.0f;
    level_rules::GroundHeight(l, x, y);
    entry.position.x = x;
    entry.position.y = y + 1.2f;
    return entry;
}
/// The first crate that breaks into debris, moved into the car's way (still the first of its list).
auto Crate(LevelNode& l) -> auto& {
    return InTheWay(
        l, First(l.l_dynamic, [](const auto& d) { return !d.scrapList.empty() && d.rigidBodyMass > 0.0f; }),
        20.0f);
}
/// The first pickup, moved into the car's way.
auto Pickup(LevelNode& l) -> auto& {
    return InTheWay(l, l.l_colletible.front(), 15.0f);
}

struct Mutation {
    const char* name;
    std::function<void(LevelNode&)> change;
    /// True when the reader refuses it; false for a value at the limits, which races.
    bool refused;
    /// Also handed to the streaming past the reader.
    bool streamed = true;
};

void PrintTo(const Mutation& m, std::ostream* os) {
    *os << m.name;
}

const Mutation kMutations[] = {
    {"GroundSteps", [](LevelNode& l) { l.l_ground[0].elementNumber = kIntMax; }, true},
    {"DebrisPieces", [](LevelNode& l) { Crate(l).scrapList[0].num = kIntMax; }, true},
    {"MassOfTheLargestFloat", [](LevelNode& l) { Crate(l).rigidBodyMass = 3.4e38f; }, true},
    {"InfiniteMass", [](LevelNode& l) { Crate(l).rigidBodyMass = kInf; }, true},
    {"DenormalMass", [](LevelNode& l) { Crate(l).rigidBodyMass = 1e-45f; }, true},
    {"InfiniteDepth", [](LevelNode& l) { l.l_ground[1].segmentHeight = kInf; }, true},
    {"DepthOf1e30", [](LevelNode& l) { l.l_ground[1].segmentHeight = 1e30f; }, true},
    {"GroundNear1e38", [](LevelNode& l) { l.l_ground[2].P4.y = 3e38f; }, true},
    {"InfiniteRotation", [](LevelNode& l) { Crate(l).position.z = kInf; }, true},
    {"RotationNotANumber",
     [](LevelNode& l) {
         for (auto& s : l.l_static) {
             if (std::fabs(s.position.x) < 30.0f) s.position.z = kNaN;
         }
     },
     true},
    {"PositionNotANumber", [](LevelNode& l) { Crate(l).position.x = kNaN; }, true},
    {"PositionOf1e30", [](LevelNode& l) { Crate(l).position.y = 1e30f; }, true},
    {"PickupWorthTooMuch", [](LevelNode& l) { Pickup(l).amount = 99999999; }, true},
    {"ColliderNotANumber", [](LevelNode& l) { Crate(l).collider->vertices[1].x = kNaN; }, true},
    {"TwoThousandGroundNodes", [](LevelNode& l) { l.l_ground.resize(2000, l.l_ground[0]); }, true, false},
    {"CratesCrowdingTheStart",
     [](LevelNode& l) {
         const auto crate = Crate(l);
         l.l_dynamic.insert(l.l_dynamic.begin(), 400, crate);
     },
     true, false},
    {"StepsAtTheLimit", [](LevelNode& l) { l.l_ground[0].elementNumber = level_limits::kMaxElementNumber; },
     false},
    {"DebrisAtTheLimit",
     [](LevelNode& l) {
         auto& c = Crate(l);
         c.scrapList.assign(level_limits::kMaxScrapKinds,
                            {x::ScrapDynamic::sc_boxes2, level_limits::kMaxScrapPieces});
         c.health = 1;
     },
     false},
    {"HeaviestCrate", [](LevelNode& l) { Crate(l).rigidBodyMass = level_limits::kMaxMass; }, false},
    {"LightestCrate", [](LevelNode& l) { Crate(l).rigidBodyMass = level_limits::kMinMass; }, false},
    {"DeepestGround", [](LevelNode& l) { l.l_ground[1].segmentHeight = level_limits::kMaxSegmentHeight; },
     false},
    {"TurnedCrate", [](LevelNode& l) { Crate(l).position.z = level_limits::kMaxAngle; }, false},
    {"BiggestCollider",
     [](LevelNode& l) {
         Crate(l).collider->vertices = {{0.0f, 0.0f}, {level_limits::kMaxShapeExtent, 2.0f}};
     },
     false},
    {"PickupAtTheLimit", [](LevelNode& l) { Pickup(l).amount = level_limits::kMaxPickupAmount; }, false},
};

/// The probe on an asset folder that is data/ with level 1-3 replaced.
class LevelFuzzTest : public ::testing::TestWithParam<Mutation> {
protected:
    void SetUp() override {
        const fs::path data = BM_DATA_DIR;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename() != "GameData") {
                fs::create_directory_symlink(entry.path(), assets_.Path() / entry.path().filename());
            }
        }
        fs::create_directories(assets_.Path() / "GameData");
        for (const auto& entry : fs::directory_iterator(data / "GameData")) {
            fs::create_symlink(entry.path(), assets_.Path() / "GameData" / entry.path().filename());
        }
    }
    void TearDown() override {
        eng_.reset();
        engine::Layers::Reset();
    }

    void WriteLevel(const LevelNode& level) {
        const fs::path file = assets_.Path() / (std::string(kFile) + ".xml");
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << x::LevelData::WriteLevel(level);
    }
    /// A fresh engine with the race's templates, a camera and the probe on level 1-3.
    RaceProbe& StartProbe() {
        engine::EngineOptions o = engine::test::TestOptions(saved_);
        o.assetsDir = assets_.Path();
        eng_ = std::make_unique<engine::Engine>(std::move(o));
        GameLayers::Load();
        engine::Templates& t = eng_->GetTemplates();
        race_level::RegisterTemplates(t);
        RegisterPoolTemplates(t);
        RegisterEnemyTemplates(t);
        RegisterPlayerCarTemplates(t);
        cross_views::RegisterTemplates(t);
        engine::Camera::CreateMain({}, 12.0f).Owner().AddComponent<CarFollow>();
        RaceProbe::Options options;
        options.pack = kPack;
        options.level = kLevel;
        options.log = false;
        return eng_->CreateObject("_raceProbe").AddComponent<RaceProbe>(options);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Frame(1.0 / 60.0);
    }
    /// Every body in play stands at a finite pose the physics can step.
    void ExpectFinitePoses() const {
        int bodies = 0;
        for (const engine::Rigidbody2D* b : eng_->FindObjectsOfType<engine::Rigidbody2D>()) {
            const engine::Vec2 p = b->Position();
            EXPECT_TRUE(engine::physics_limits::Within(p, engine::physics_limits::kMaxCoordinate) &&
                        std::isfinite(b->Rotation()))
                << b->Owner().Name() << " at " << p.x << ", " << p.y;
            ++bodies;
        }
        EXPECT_GT(bodies, 0);
    }

    engine::test::TempDir assets_;
    engine::test::TempDir saved_;
    std::unique_ptr<engine::Engine> eng_;
    race::test::LogLines log_;
};

TEST_P(LevelFuzzTest, TheReaderRefusesOrTheRaceRunsAndEveryPoseStaysFinite) {
    LevelNode level = Shipped();
    GetParam().change(level);
    WriteLevel(level);
    RaceProbe& probe = StartProbe();
    Frames(kFrames);
    if (GetParam().refused) {
        EXPECT_EQ(probe.Car(), nullptr) << "a refused level builds no race";
        EXPECT_GE(log_.Count(std::string("Error loading ") + kFile + ": "), 1);
        EXPECT_EQ(log_.Count("Level 1-3 cannot be built: GameData/Level_1_3 is missing or broken"), 1);
    } else {
        ASSERT_NE(probe.Car(), nullptr);
        EXPECT_GT(probe.Car()->GetTransform().Position().x, 10.0f) << "the car drives on";
        EXPECT_EQ(log_.Count("Error loading"), 0);
        ExpectFinitePoses();
    }
}

class StreamedFuzzTest : public LevelFuzzTest {};

TEST_P(StreamedFuzzTest, PastTheReaderTheValueIsHeldAndEveryPoseStaysFinite) {
    WriteLevel(Shipped());
    RaceProbe& probe = StartProbe();
    Frames(30);
    ASSERT_NE(probe.Car(), nullptr);
    LevelBuilder& builder = *LevelBuilder::Find();
    GetParam().change(builder.levelNodeInput);
    ASSERT_TRUE(LevelBuilder::LoadLevel(kLevel, kPack));  // the running level, rebuilt from the changed copy
    Frames(kFrames);
    EXPECT_GT(probe.Car()->GetTransform().Position().x, 10.0f) << "the car drives on";
    ExpectFinitePoses();
}

std::string NameOf(const ::testing::TestParamInfo<Mutation>& info) {
    return info.param.name;
}

std::vector<Mutation> Streamed() {
    std::vector<Mutation> out;
    for (const Mutation& m : kMutations) {
        if (m.streamed) out.push_back(m);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Race, LevelFuzzTest, ::testing::ValuesIn(kMutations), NameOf);
// Not the crowds: only the reader bounds them.
INSTANTIATE_TEST_SUITE_P(Race, StreamedFuzzTest, ::testing::ValuesIn(Streamed()), NameOf);

}  // namespace
