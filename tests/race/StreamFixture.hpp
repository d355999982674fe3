#pragma once
// The race's streaming under test: every template the level builder and its activators make (the
// ground, the generic level objects, pickups, signs, shadows, enemy cars, constructions,
// billboards, the configuration), a main camera to follow, entry makers and a recording stand-in
// of the race controller that does what the controller does with a streamed enemy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "race/GroundSegments.hpp"
#include "race/RaceFixture.hpp"
#include "race/level/LevelNode.hpp"
#include "race/level/LevelTemplates.hpp"
#include "race/level/RaceLogicCalls.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace race::test {

namespace x = xmlClassTemplate;

/// The race controller's part in enemy streaming: it switches the car on, shows its kind and aims
/// it at the target, and records every hand-over.
class RecordingRace : public engine::Component, public RaceLogicCalls {
public:
    struct Handed {
        engine::Ref<Car2DAIController> car;
        int kind = 0;
    };
    std::vector<Handed> handed;
    engine::Ref<engine::SceneObject> target;

    void InitAI(Car2DAIController& enemy, int kind) override {
        handed.push_back({enemy, kind});
        enemy.Owner().SetActive(true);
        enemy.constructor().SetCar(kind);
        engine::SceneObject* t = target.Get();
        enemy.Init(t ? &t->GetTransform() : nullptr);
    }
    void AILeft(Car2DAIController& enemy) override { left.emplace_back(enemy); }
    int MissionCount(Progress::MissionType) const override { return 0; }
    /// The cars the streaming took out of play without a death.
    std::vector<engine::Ref<Car2DAIController>> left;
};

class StreamTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Templates& t = eng_.GetTemplates();
        race_level::RegisterTemplates(t);
        RegisterPoolTemplates(t);
        RegisterEnemyTemplates(t);
        cross_views::RegisterTemplates(t);
        camera_ = &MakeCamera(0.0f, 0.0f);
    }
    void TearDown() override {
        RaceLogicCalls::Uninstall();
        RaceTest::TearDown();
    }
    void MoveCamera(float x, int frames = 1) {
        camera_->GetTransform().SetPosition({x, camera_->GetTransform().Position().y, -10.0f});
        Frames(frames);
    }
    RecordingRace& InstallRace() {
        RecordingRace& race = eng_.CreateObject("_raceLogic").AddComponent<RecordingRace>();
        RaceLogicCalls::Install(race);
        return race;
    }

    static x::Sprite Picture(const char* collection = "lvl_dynamic", int id = 0) {
        x::Sprite s;
        s.collection = std::string(collection);
        s.id = id;
        s.sortingLayer = std::string("Default");
        return s;
    }
    static x::Collider Box(float w, float h) {
        x::Collider c;
        c.colliderType = std::string(x::Collider::kBox);
        c.vertices = {{0.0f, 0.0f}, {w, h}};
        return c;
    }
    static x::Collider Circle(float r) {
        x::Collider c;
        c.colliderType = std::string(x::Collider::kCircle);
        c.vertices = {{0.0f, 0.0f}, {r, 0.0f}};
        return c;
    }
    static x::StaticObject::StaticObjectNode Static(float px, float py = 0.0f) {
        x::StaticObject::StaticObjectNode s;
        s.position = {px, py, 0.0f};
        s.type = x::ObjectType::Decor;
        s.sprite = Picture("lvl_static_1", 1);
        return s;
    }
    static x::DynamicObject::DynamicObjectNode Crate(float px, float py, int health = 30) {
        x::DynamicObject::DynamicObjectNode d;
        d.position = {px, py, 0.0f};
        d.sprite = Picture();
        d.collider = Box(1.6f, 1.6f);
        d.health = health;
        d.rigidBodyMass = 2.0f;
        d.shadowType = x::ShadowType::SmartSize;
        d.shadowSize = 1.6f;
        d.scrapList = {{x::ScrapDynamic::sc_boxes1, 2}};
        d.snd_collision = x::CollSound::crash_metal_01_sn;
        d.snd_crash = x::CrashSound::crash_wood_01_sn;
        return d;
    }
    static x::CollectibleObject::CollectibleObjectNode Pickup(float px, float py,
                                                              x::enItem type = x::enItem::Rubin) {
        x::CollectibleObject::CollectibleObjectNode p;
        p.position = {px, py, 0.0f};
        p.sprite = Picture("lvl_pickups", 0);
        p.collider = Circle(0.5f);
        p.type = type;
        p.amount = 3;
        return p;
    }
    static x::AIObject::AIObjectNode Enemy(float px, float py, bool isAhead = false, int type = 1) {
        x::AIObject::AIObjectNode e;
        e.position = {px, py, 0.0f};
        e.isAhead = isAhead;
        e.type = type;
        return e;
    }
    /// A straight ground segment from (px, py) over `length`, rising by `rise`.
    static x::GroundObject::GroundObjectNode Line(float px, float py, float length, float rise = 0.0f) {
        return GroundSegment(px, py, length, rise, Climb::Straight, 12);
    }

    engine::Camera* camera_ = nullptr;
};

}  // namespace race::test
