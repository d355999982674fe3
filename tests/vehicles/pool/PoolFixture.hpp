#pragma once
// A headless race scene with the pool's templates, the null sound device, a recording stand-in for
// the race and the log kept off the output.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/AudioManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/TestLog.hpp"
#include "engine/Time.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/RaceCalls.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/pool/Pool.hpp"

namespace vehicles::test {

using engine::test::LogCapture;

/// The race as the vehicles see it: whether it has started, every hit on the player's car, every
/// pickup and ticket taken, and the player's car it hands out.
class RecordingRace : public engine::Component, public RaceCalls {
public:
    bool started = true;
    std::vector<float> hits;
    std::vector<std::pair<enItem, int>> collected;
    std::vector<int> tickets;
    engine::Ref<engine::SceneObject> car;

    void HitMainCar(float damage) override { hits.push_back(damage); }
    bool isStarted() const override { return started; }
    void Collect(enItem item, int amount) override { collected.emplace_back(item, amount); }
    void CollectTicket(int x) override { tickets.push_back(x); }
    engine::SceneObject* p_car() const override { return car.Get(); }
};

/// The null sound device with the built clips, opened before the engine is made.
struct NullAudio {
    NullAudio() {
        engine::AudioDevice::OpenNull();
        engine::AudioDevice::SetSoundsDir(BM_SOUNDS_DIR);
    }
};

class PoolTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    PoolTest() {
        engine::Input::Reset();
        GameCenter::ResetForTests();
        engine::SceneObject& raceObject = eng_.CreateObject("_raceLogic");
        eng_.DontDestroyOnLoad(raceObject);
        race_ = &raceObject.AddComponent<RecordingRace>();
        RaceCalls::Install(*race_);
        GameLayers::Load();
        RegisterVehiclePoolScenes(eng_.Scenes());
        eng_.Scenes().Register("Race", [] { engine::CreateObject("RaceRoot"); });
        eng_.Scenes().Load("Race");
        Frames();
    }
    ~PoolTest() override {
        RaceCalls::Uninstall();
        GameCenter::ResetForTests();
        engine::PlayerPrefs::Close();
        engine::Input::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            eng_.Frame(kFrame);
        }
    }
    /// Frames covering `seconds` of real time at 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    /// Runs frames of 0.02 s, so each one runs exactly one physics step at time scale 1.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng_.Frame(engine::Time::FixedDeltaTime());
    }

    /// Copies under the pool's root, at any depth below a folder.
    static int Copies() {
        int n = 0;
        for (const engine::Transform* folder : Pool::instance().poolObject->GetTransform().Children()) {
            n += folder->ChildCount();
        }
        return n;
    }
    /// Clip names of the effects sounding now.
    static std::vector<std::string> Sounds() {
        std::vector<engine::AudioSource*> sources;
        if (const engine::SceneObject* o = engine::Find("_audio controller/_sounds"))
            o->GetComponents(sources);
        std::vector<std::string> names;
        for (const engine::AudioSource* s : sources) {
            if (s->Clip()) names.push_back(s->Clip()->Name());
        }
        return names;
    }

    LogCapture log_;
    NullAudio audio_;
    engine::test::TempDir data_;
    engine::Engine eng_{engine::test::TestOptions(data_)};
    RecordingRace* race_ = nullptr;
};

}  // namespace vehicles::test
