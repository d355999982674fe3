#pragma once
// The fortune wheel's window opened headless over a plain scene as a result window would open it:
// the game in state Finish, the window template and the loading overlay registered, the race's
// doors to the wheel installed, the texts in English; helpers to reach the window, to wait for it,
// to drag its ring and to read the records as the preferences store holds them.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Loading.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
#include "engine/Localization.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneScenes.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/level/LevelBuilder.hpp"
#include "services/ScreenTest.hpp"

namespace fortune::test {

inline void ResetGameStatics() {
    Game::p_currentState = Game::gameState::None;
    Game::p_previousState = Game::gameState::Menu;
    Game::hooks = {};
    QuitGame::hooks = {};
    engine::Installed<RaceWheelCalls>::Uninstall();
    engine::Installed<RaceShopCalls>::Uninstall();
    LevelBuilder::hooks = {};
}

class FortuneTest : public services::test::ScreenTest {
protected:
    explicit FortuneTest(int width = 1280, int height = 720) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        engine::LanguageManager::Reset();  // English, whatever the machine's language
        engine::LanguageManager::SetDeviceLocales(std::vector<std::string>{});
        ResetGameStatics();
        engine::Random::Seed(11);
        Loading::RegisterTemplates(eng_.GetTemplates());
        RegisterFortune(eng_.Scenes());
        eng_.Scenes().Register("Over", [] { core_scenes::ScreenCanvas("Below", 0); });
        eng_.Scenes().Load("Over");
        Step();
        Game::instance();  // its Back-key object reads Back from here on
        Step();
        Game::OnStateChange(Game::gameState::Finish);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetGameStatics();
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::nullopt);
        ScreenTest::TearDown();
    }

    /// Frames covering `seconds` at 60 frames a second.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    /// Opens the wheel as the finish window does, with the record holding `tickets`, and waits
    /// until it has rolled in.
    FortuneModel& Open(int tickets) {
        Progress::levels().tickets = tickets;
        Fortune::ShowWheel(tickets, [this] { ++closed_; });
        Step(3);  // the loading overlay hands the template over
        FortuneModel* m = Fortune::pInstance.Get();
        EXPECT_NE(m, nullptr);
        WaitReady();
        return *m;
    }
    FortuneModel& Model() const { return *Fortune::pInstance; }
    Fortune& Wheel() const { return *Model().fortune; }
    /// Frames until the window neither moves nor animates nor spins (at most `limit`).
    void WaitReady(int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            const FortuneModel* m = Fortune::pInstance.Get();
            const Fortune* w = m ? m->fortune.Get() : nullptr;
            if (m && w && !m->isMoving && !m->animating && !w->forME) return;
            Step();
        }
        ADD_FAILURE() << "the wheel window never came to rest";
    }
    /// A screen point at `radius` canvas units from the wheel's centre, `degrees` round it.
    engine::Vec2 OnRing(float degrees, float radius = 140.0f) const {
        const engine::RectTransform* rt = Wheel().wheelTransform->GetComponent<engine::RectTransform>();
        const engine::Vec2 c = rt->ScreenCenter().value_or(engine::Vec2{});
        const float scale = display_->Height() / 720.0f;
        const float r = degrees * engine::kDeg2Rad;
        return {c.x + std::cos(r) * radius * scale, c.y - std::sin(r) * radius * scale};
    }
    /// A finger pressed at `from` degrees on the ring, moved to `to` over two frames and lifted
    /// there the frame after, as a flick reaches the game.
    void Flick(float from, float to) {
        engine::Input::FingerDown(0, OnRing(from));
        Step();
        engine::Input::FingerMove(0, OnRing((from + to) / 2.0f));
        Step();
        engine::Input::FingerMove(0, OnRing(to));
        Step();
        engine::Input::FingerUp(0, OnRing(to));
        Step();
    }

    /// The records as the preferences store holds them now.
    static Progress::Levels StoredLevels() {
        return Progress::Deserialize<Progress::Levels>(
                   engine::PlayerPrefs::GetString("Progress+Levels+p_levels"))
            .value_or(Progress::Levels{});
    }
    static Progress::Shop StoredShop() {
        return Progress::Deserialize<Progress::Shop>(engine::PlayerPrefs::GetString("Progress+Shop+p_shop"))
            .value_or(Progress::Shop{});
    }

    int closed_ = 0;
};

}  // namespace fortune::test
