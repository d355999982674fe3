// The game's layer table: the shipped settings file, and the built-in table when it is broken.

#include "vehicles/GameLayers.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

using engine::Layers;

// Loads the game's layer table into an engine, from the shipped settings and then from broken
// files, and holds both results to the same expectations. The table is reached through static
// calls, so each test declares this guard before its engine: it is then destroyed after the engine
// and resets the table for whatever test runs next.
struct LayerTableReset {
    ~LayerTableReset() { Layers::Reset(); }
};

void ExpectTheGameTable() {
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    for (const char* name : {"Ground", "Car", "EnemyCar", "Objects", "Boost", "CarRespawn"}) {
        EXPECT_GT(Layers::NameToLayer(name), 0) << name;
    }
    EXPECT_EQ(GameLayers::Ground(), Layers::NameToLayer("Ground"));
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    EXPECT_TRUE(world.GetIgnoreLayerCollision(GameLayers::CarRespawn(), GameLayers::EnemyCar()));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(GameLayers::Objects(), GameLayers::CarRespawn()));
    // Protection covers other cars and objects only; the car must still stand on the ground.
    EXPECT_FALSE(world.GetIgnoreLayerCollision(GameLayers::CarRespawn(), GameLayers::Ground()));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(GameLayers::Car(), GameLayers::EnemyCar()));
    // Casts that name no layers pass through a protected car's parts.
    EXPECT_FALSE(Layers::DefaultCastMask() & Layers::Bit(GameLayers::CarRespawn()));
    EXPECT_TRUE(Layers::DefaultCastMask() & Layers::Bit(GameLayers::Ground()));
}

TEST(GameLayers, TheShippedTableNamesTheLayersAndKeepsProtectedCarsApart) {
    LayerTableReset reset;
    engine::test::TempDir dir;
    engine::Engine eng(engine::test::TestOptions(dir));
    GameLayers::Load();
    ExpectTheGameTable();
}

TEST(GameLayers, ABrokenTableIsLoggedAndTheBuiltInOneUsed) {
    LayerTableReset reset;
    // The first two texts are well-formed and hold a lone Ground layer, the third does not parse;
    // all must end in the same built-in table.
    for (const char* text :
         {"<PhysicsLayers><Layer index=\"40\" name=\"Ground\"/></PhysicsLayers>",
          "<PhysicsLayers><Layer index=\"1\" name=\"Ground\"/></PhysicsLayers>", "not xml at all"}) {
        engine::test::TempDir assets;
        std::filesystem::create_directories(assets.Path() / "settings");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(assets.Path() / "settings" / "PhysicsLayers.xml") << text;
        engine::test::TempDir data;
        engine::EngineOptions options = engine::test::TestOptions(data);
        options.assetsDir = assets.Path();
        engine::Engine eng(std::move(options));
        engine::Debug::SetEcho(false);
        // The count runs on across the loop, so each text is measured against its own starting
        // value.
        const int errors = engine::Debug::Count(engine::LogType::Error);
        GameLayers::Load();
        EXPECT_GT(engine::Debug::Count(engine::LogType::Error), errors) << text;
        engine::Debug::SetEcho(true);
        ExpectTheGameTable();
    }
}

}  // namespace
