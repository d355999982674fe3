#pragma once
// The ghost: records a car's path (position and angle at every physics step) as a text in the
// preferences store, and replays such a record on another body, optionally re-skinning it from the
// record's header. Complete, but nothing in the game creates one yet.

#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/Car2DModuleBase.hpp"

class Car2DGhostModuleBase : public Car2DModuleBase, public IGhostModule {
public:
    /// A re-skin request at replay: body, wheels, turbo, engine and absorber kinds, the tuning
    /// kinds, the paint kind and the colour.
    struct GhostSkin {
        int bodyKind = 0;
        int wheelsKind = 0;
        int turboKind = 0;
        int engineKind = 0;
        int absorberKind = 0;
        std::vector<int> tuningKinds;
        int paintKind = 0;
        int color = 0;
    };
    engine::Event<const GhostSkin&> GhostSkinEvent;

    /// Stores wheels, body and record name (its last character is a slot digit), builds the header.
    void Init(const TransformList& wheels, engine::SceneObject& body, std::string recordName, int engineKind,
              int turbo, int bodyKind, int wheelsKind, int absorberKind, const std::vector<int>& tuningKinds,
              int paintKind, int color) override;
    /// Switches on and, with a record name, records at every physics step.
    void StartRecording();
    /// Switches on, opens the first of the record's ten slots that exists and replays it.
    void StartPlay();
    void Pause() { moduleEnabled(false); }
    void Resume() { moduleEnabled(true); }
    /// Writes the record after `seconds` of game time.
    engine::RoutineHandle SaveRecord(float seconds);
    /// Writes the record, clearing the ten slots of its name first; nothing without samples.
    void SaveRecord() override;

    const std::string& Header() const { return tempShadowCar; }
    const std::string& RecordName() const { return _recordName; }
    const std::vector<std::string>& Samples() const { return shadowList; }
    bool IsWriting() const { return isWrite; }
    /// The replay line in use.
    int Line() const { return i; }

    /// Wheel turn per replay line, in degrees.
    float rotZ = -10.0f;

protected:
    void onModuleEnable() override {}
    void onModuleDisable() override {}
    void onModuleInited() override {}

private:
    engine::Routine Steps();
    engine::Routine SaveLater(float seconds);
    void RecordStep();
    /// False when the line does not hold a position and an angle: the replay ends there.
    bool ReplayStep();
    std::string SlotKey(int slot) const;

    TransformList Wheels;
    std::string _recordName;
    std::vector<std::string> _lineReaded;
    std::string tempShadowCar;
    std::string tempShadow;
    bool isWrite = false;
    engine::Ref<engine::SceneObject> Body;
    std::vector<std::string> shadowList;
    int i = 0;
    engine::RoutineHandle steps_;
};
