#pragma once
// A stand-alone model of the developer scene, for trying a view without a server: it always says
// it is in use and answers every update, after a short real-time pause, that nothing was updated.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

/// What a developer scene's view asks of its model.
class DebugSceneInterface {
public:
    virtual ~DebugSceneInterface() = default;
    virtual bool isUse() const = 0;
    virtual void isUse(bool value) = 0;
    virtual bool hasNewVersion() const = 0;
    virtual const std::string& currentVersion() const = 0;
    /// Updates the configuration and calls `callback` with whether it worked.
    virtual void UpdateNode(std::function<void(bool)> callback) = 0;
};

class DebugSceneModel : public engine::Component, public DebugSceneInterface {
public:
    DebugSceneModel() = default;
    DebugSceneModel(const DebugSceneModel&) = default;

    /// Always true, whatever was written.
    bool isUse() const override { return true; }
    /// Stores the value and logs "used: True" or "used: False".
    void isUse(bool value) override;
    bool hasNewVersion() const override { return hasNewVersion_; }
    const std::string& currentVersion() const override { return currentVersion_; }
    /// Clears the new-version flag and calls back with false after 0.3 s of real time.
    void UpdateNode(std::function<void(bool)> callback) override;
    /// Runs `action` after `seconds` of real time (they pass while the game is paused).
    engine::Routine RunAfterTime(float seconds, std::function<void()> action);

    static constexpr float kUpdateSeconds = 0.3f;

private:
    bool isUse_ = true;
    bool hasNewVersion_ = true;
    std::string currentVersion_ = "11.02.15";
};
