#pragma once
// A headless engine with the game's assets and physics layers, frames at 60 per second, a recorder
// of log lines, and helpers that build module cars on flat or sloped physics ground.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/RecordsFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Prefs.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"

namespace vehicles::test {

using records::test::LogCapture;

class VehiclesTest : public ::testing::Test {
protected:
    VehiclesTest() { GameLayers::Load(); }
    ~VehiclesTest() override {
        engine::PlayerPrefs::Close();
        engine::Layers::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng_.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// Frames until `n` more physics steps ran.
    void Steps(int n) {
        const std::int64_t until = engine::Time::FixedStepCount() + n;
        while (engine::Time::FixedStepCount() < until) Frames();
    }

    /// An object with a component of type T on it.
    template <class T>
    T& Add(const std::string& name = "Car") {
        return engine::CreateObject(name).AddComponent<T>();
    }

    /// Ground: a two-sided line through the points.
    engine::SceneObject& Ground(std::vector<engine::Vec2> points) {
        engine::SceneObject& g = engine::CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
        return g;
    }
    engine::SceneObject& FlatGround(float y = 0.0f) { return Ground({{-200.0f, y}, {400.0f, y}}); }

    static CarsValues::StartData PlayerTuning() { return *CarsValues::StartData::GetCarSettings(false, 0); }
    /// The player's car 0 with its wheels resting on flat ground at y 0.
    ModuleCar PlayerCar(engine::Vec2 at = {0.0f, 1.8f}) {
        const CarsValues::StartData t = PlayerTuning();
        return BuildModuleCar({&t, 1}, at, ModuleCarRole::Player, ModuleCarShape::Player());
    }
    /// An enemy of kind 1 in pack 1 after "AIStartValue", facing -x.
    ModuleCar EnemyCar(engine::Vec2 at = {0.0f, 1.8f}) {
        const CarsValues::StartData records[] = {*CarsValues::StartData::GetCarSettings(true, 0),
                                                 *CarsValues::StartData::GetCurrentAISettings(0)};
        return BuildModuleCar(records, at, ModuleCarRole::Enemy, ModuleCarShape::Enemy(), -1);
    }

    engine::test::TempDir data_;
    engine::Engine eng_{engine::test::TestOptions(data_)};
};

/// An asset folder of its own for broken or hand-made tuning files.
class OwnAssetsTest : public ::testing::Test {
protected:
    static engine::EngineOptions Options(const engine::test::TempDir& data,
                                         const engine::test::TempDir& assets) {
        engine::EngineOptions o = engine::test::TestOptions(data);
        o.assetsDir = assets.Path();
        return o;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets_.Path() / (name + ".xml")) << text;
    }

    engine::test::TempDir data_;
    engine::test::TempDir assets_;
    engine::Engine eng_{Options(data_, assets_)};
    LogCapture log_;
};

}  // namespace vehicles::test
