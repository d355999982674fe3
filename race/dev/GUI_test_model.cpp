/*
 * Builds a scene for trying the race HUD without a race: a spinning test body, mock tallies and a
 * model that connects them to the real HUD panels. The GUI scene is loaded on top, and the model
 * wires its buttons once the container exists. From then on Update passes the tilt and turbo input
 * to the test car and its levels back to the bars. A column of ImGui buttons changes the tallies
 * and opens the windows and offers, whose callbacks work on the model's own figures and not on the
 * player's shop.
 */
#include "race/dev/GUI_test_model.hpp"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "vehicles/dev/GUI_test_car_controller.hpp"

namespace {

using engine::Ref;

/// The bomb icon the info bars show here.
constexpr int kBombIcon = 5;
constexpr float kBoosterTime = 3.0f;
constexpr float kReviveTime = 4.5f;

void Log(const std::string& what) {
    engine::Debug::Log(what);
}

// Wraps an action on the model into a plain callback for the HUD. The HUD can outlive the model,
// so the callback holds a Ref and does nothing once the model is gone. The action gets the model
// as its argument and need not capture this.
template <class F>
std::function<void()> Bound(GUI_test_model& model, F f) {
    const Ref<GUI_test_model> ref(model);
    return [ref, f] {
        if (GUI_test_model* m = ref.Get()) f(*m);
    };
}

void ReloadScene() {
    engine::Engine::Get().Scenes().Reload();
}

// The test car and the tallies are created before the model's references to them are filled in,
// and this happens before EndBuild, so the model is complete when the build closes.
void BuildGuiTestModel() {
    engine::Engine& eng = engine::Engine::Get();
    eng.BeginBuild();
    engine::Camera::CreateMain({0.0f, 0.0f, -10.0f}, 6.0f);

    // The test body: a wheel that spins on the tilt buttons and shows the turbo level in blue.
    engine::SceneObject& body = engine::CreateObject("TestBody");
    body.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    engine::Rigidbody2D& rb = body.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity and contacts do not carry the body off the screen while it is being
    // turned.
    rb.SetKinematic(true);
    // The sprite sits on a child of the body, which is why AddHalfTurbo searches the children when
    // it tints it.
    engine::SceneObject& look = engine::CreateObject("Sprite", &body.GetTransform());
    look.AddComponent<engine::SpriteRenderer>("hud", "wheel");
    engine::SceneObject& carObj = engine::CreateObject("GUI_test_car_controller");
    GUI_test_car_controller& testCar = carObj.AddComponent<GUI_test_car_controller>();
    testCar.body = Ref<engine::SceneObject>(body);

    engine::SceneObject& logic = engine::CreateObject("_GUI_test_model");
    GUI_test_mock_race_manager& tallies = logic.AddComponent<GUI_test_mock_race_manager>();
    GUI_test_model& model = logic.AddComponent<GUI_test_model>();
    model.raceManager = Ref<GUI_test_mock_race_manager>(tallies);
    model.car = Ref<GUI_test_car_controller>(testCar);
    eng.EndBuild();
}

}  // namespace

void GUI_test_model::Start() {
    StartCoroutine(LoadHud(), "LoadHud");
}

engine::Routine GUI_test_model::LoadHud() {
    // Loaded additively, because a plain load would replace this test scene. A container that is
    // already present is used as it is, so no second HUD appears.
    if (!GuiContainer::Find()) engine::Engine::Get().Scenes().Load("GUI", engine::LoadMode::Additive);
    co_await engine::WaitUntil{[] { return GuiContainer::Find() != nullptr; }};
    co_await engine::NextFrame{};  // the HUD's first run
    // Looked up afresh after the waits, since the container seen by the wait could be gone one
    // frame later.
    GuiContainer* gui = GuiContainer::Find();
    if (!gui) co_return;
    // Setting this Ref is what brings the scene to life: until then Update and OnGUI return early,
    // so nothing touches a HUD that has not had its first frame.
    _gui = Ref<GuiContainer>(*gui);
    Wire(*gui);
    Log("GUI_test_model: ready");
}

void GUI_test_model::Wire(GuiContainer& gui) {
    // Makes one callback for each direction: -1 and 1 turn the body, and 0 stops it. The value
    // stays in rotationDir until the next callback, and Update hands it on frame by frame.
    const auto tilt = [this](int dir) {
        return Bound(*this, [dir](GUI_test_model& m) { m.rotationDir = dir; });
    };
    const auto turbo = [this](bool use) {
        return Bound(*this, [use](GUI_test_model& m) { m.turboUse = use; });
    };
    gui.interface_Controlls->InitControlls(tilt(-1), tilt(1), tilt(0), turbo(true), turbo(false),
                                           Bound(*this,
                                                 [](GUI_test_model& m) {
                                                     if (GUI_test_car_controller* c = m.car.Get()) c->Fire();
                                                 }),
                                           Bound(*this, [](GUI_test_model& m) { m.PauseTest(); }));
    const Ref<GUIControllsMessenger> controls = gui.interface_Controlls;
    // These two closures hold a Ref to the controls panel alone, so Update can call them without
    // going through the container.
    turboAvailable = [controls](bool on) {
        if (controls) controls->SetTurboButtonState(on);
    };
    fireAvailable = [controls](bool on) {
        if (controls) controls->SetBombButtonState(on);
    };
    // Only the restart action is given; the other actions of the window are passed as null in this
    // scene.
    gui.windows_gameover->Init(nullptr,
                               Bound(*this,
                                     [](GUI_test_model& m) {
                                         if (GuiContainer* g = m._gui.Get()) g->windows_gameover->Hide();
                                         ReloadScene();
                                     }),
                               nullptr, nullptr);
    gui.interface_CarInfoBars->SetActiveRecharger(true, [] { Log("Add one bomb"); });
    gui.interface_CarInfoBars->SetBombIcon(kBombIcon);
}

void GUI_test_model::Update() {
    GUI_test_car_controller* body = car.Get();
    GuiContainer* gui = _gui.Get();
    if (!body || !gui) return;
    // The input goes in before the levels are read, so the bars below show the levels as they
    // stand after this call.
    body->Set(rotationDir, turboUse);
    gui->interface_CarInfoBars->ChangeTurboBar(body->turboBarel);
    gui->interface_CarInfoBars->ChangeRocketCount(static_cast<float>(body->bombBarel));
    // Both functions are empty until Wire has filled them, and calling an empty std::function
    // throws, hence the tests. A button is available while its barrel holds more than 0.
    if (turboAvailable) turboAvailable(body->turboBarel > 0.0f);
    if (fireAvailable) fireAvailable(body->bombBarel > 0);
}

// Places the button with its right edge on the column's boundary and moves offset1 one row down
// for the next call. With a column width of 200 and a button width of 150, column 1 would start at
// x 50 and column 2 at x 250. The caller sets _column and offset1 before the first button of a
// column.
bool GUI_test_model::Button(const char* caption) {
    const float x = static_cast<float>(_column) * kColumnWidth - buttonWidth;
    ImGui::SetCursorScreenPos({x, offset1});
    offset1 += kRowStep;
    return ImGui::Button(caption, {buttonWidth, buttonHeigh});
}

void GUI_test_model::OnGUI() {
    // Returns before Begin, so the Begin and End calls stay paired in a frame without a HUD.
    if (!_gui) return;
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::Begin(
        "GUI_test_model", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground);
    // ImGui lays the buttons out anew each frame, so the column and the row offset must go back to
    // their start here. Without the reset the buttons would wander down the screen.
    _column = 1;
    offset1 = kTop;
    if (Button("Add 5 Rubins")) AddRubins(&RunTally::Rubins, 5);
    if (Button("Add 5 RubinsAi")) AddRubins(&RunTally::RubinsAI, 5);
    if (Button("Add 100 RubinsBonus")) AddRubins(&RunTally::RubinsBonus, 100);
    if (Button("Simulate WON")) SimulateWon();
    if (Button("Simulate FAIL")) SimulateFail();
    if (Button("Restart")) Restart();
    if (Button("Boosters")) BoostersTest();
    if (Button("Boost Restore")) BoostRestoreTest();
    _column = 2;
    offset1 = kTop;
    if (Button("Add 5 Bombs")) AddBombs();
    if (Button("Add half Turbo")) AddHalfTurbo();
    ImGui::End();
}

void GUI_test_model::ShowPanels(bool shown) const {
    if (const GuiContainer* gui = _gui.Get()) gui->ShowPanels(shown);
}

// The pointer to member picks the tally to raise, so one method serves the three buttons. Two taps
// on "Add 5 RubinsAi" from 0 leave RubinsAI at 10, while the bar shows the figure from
// allRubins().
void GUI_test_model::AddRubins(int RunTally::*tally, int amount) {
    GUI_test_mock_race_manager* m = raceManager.Get();
    GuiContainer* gui = _gui.Get();
    if (!m || !gui) return;
    AddSaturated(m->tally.*tally, amount);
    gui->interface_CarInfoBars->SetRubins(m->allRubins());
}

void GUI_test_model::SimulateWon() {
    const GUI_test_mock_race_manager* m = raceManager.Get();
    GuiContainer* gui = _gui.Get();
    if (!m || !gui) return;
    // Shown as level 1 with the last argument false, the value RunFlow passes for a level that is
    // not the last of its pack.
    gui->windows_finish->Show(1, m->tally, false);
    ShowPanels(false);
    Log("GUI_test_model: won with " + std::to_string(m->tally.Rubins) + ", " +
        std::to_string(m->tally.RubinsAI) + ", " + std::to_string(m->tally.RubinsBonus));
}

void GUI_test_model::SimulateFail() {
    const GUI_test_mock_race_manager* m = raceManager.Get();
    GuiContainer* gui = _gui.Get();
    if (!m || !gui) return;
    gui->windows_gameover->Show(1, m->tally);
    ShowPanels(false);
    Log("GUI_test_model: failed with " + std::to_string(m->tally.Rubins) + ", " +
        std::to_string(m->tally.RubinsAI));
}

void GUI_test_model::Restart() {
    ReloadScene();
    // ShowPanels tests its Ref, so this is harmless if the HUD is already gone after the reload.
    ShowPanels(true);
}

// Uses the same pause window as the race but leaves the game state alone. Hiding and showing the
// panels is therefore done by hand here and in the resume and restart callbacks.
void GUI_test_model::PauseTest() {
    GuiContainer* gui = _gui.Get();
    if (!gui) return;
    ShowPanels(false);
    const Progress::Settings& settings = Progress::settings();
    gui->windows_pause->Show(
        kPauseLevel,
        Bound(*this,
              [](GUI_test_model& m) {
                  if (GuiContainer* g = m._gui.Get()) g->windows_pause->Hide();
                  Log("Resume");
                  m.ShowPanels(true);
              }),
        Bound(*this,
              [](GUI_test_model& m) {
                  if (GuiContainer* g = m._gui.Get()) g->windows_pause->Hide();
                  ReloadScene();
                  Log("Restart");
                  m.ShowPanels(true);
              }),
        [] { engine::Engine::Get().Scenes().Load("Levels"); },
        [] {
            Audio::soundEnabled(!Audio::soundEnabled());
            Progress::settings().isSound = Audio::soundEnabled();
            Log(std::string("Sound  : ") + (Audio::soundEnabled() ? "True" : "False"));
        },
        [] {
            Audio::musicEnabled(!Audio::musicEnabled());
            Progress::settings().isMusic = Audio::musicEnabled();
        },
        settings.isSound, settings.isMusic);
}

void GUI_test_model::BoostersTest() {
    GuiContainer* gui = _gui.Get();
    if (!gui) return;
    // The marks belong to one offer. Left set from an earlier one, they would show a booster as
    // bought at the first refresh.
    turboBought_ = false;
    healthBought_ = false;
    // Builds the tap action for either booster from pointers to its count, its price and its
    // bought mark, so turbo and health follow the same rule.
    const auto tap = [](int GUI_test_model::*owned, int GUI_test_model::*price,
                        bool GUI_test_model::*bought) {
        return [owned, price, bought](GUI_test_model& m) {
            // An owned booster is used before rubies are spent. With 10 rubies, a price of 30 and
            // 1 owned, a tap leaves 0 owned and still 10 rubies, and the next tap does nothing.
            // With 50 rubies and none owned, a tap leaves 20.
            if (m.rub < m.*price && m.*owned == 0) return;
            if (m.*owned > 0) {
                --(m.*owned);
            } else {
                m.rub -= m.*price;
            }
            m.*bought = true;
            m.RefreshBoosters(m.turboBought_, m.healthBought_);
        };
    };
    // The availability passed for each booster is the opposite of the refusal in tap, for counts
    // of 0 or more. The two conditions have to change together, or a button would look usable and
    // do nothing.
    gui->interface_Boosters->ShowPreRaceBoosts(
        rub, turboBoost, TurboPrice, rub >= TurboPrice || turboBoost > 0,
        Bound(*this,
              tap(&GUI_test_model::turboBoost, &GUI_test_model::TurboPrice, &GUI_test_model::turboBought_)),
        healthBoost, HealthPrice, kBoosterTime, rub >= HealthPrice || healthBoost > 0,
        Bound(*this, tap(&GUI_test_model::healthBoost, &GUI_test_model::HealthPrice,
                         &GUI_test_model::healthBought_)),
        nullptr);
}

// Both boosters are refreshed after either tap because they share the rubies. With 50 rubies and
// two prices of 30, buying turbo leaves 20, so health is no longer available unless one is owned.
void GUI_test_model::RefreshBoosters(bool turboBought, bool healthBought) {
    if (GuiContainer* gui = _gui.Get()) {
        gui->interface_Boosters->RefreshPreRaceBoosts(rub, turboBoost, rub >= TurboPrice || turboBoost > 0,
                                                      healthBoost, rub >= HealthPrice || healthBoost > 0,
                                                      turboBought, healthBought);
    }
}

void GUI_test_model::BoostRestoreTest() {
    GuiContainer* gui = _gui.Get();
    if (!gui) return;
    gui->interface_Boosters->ShowRestoreBoost(rub, restoreBoost, RefreshPrice, kReviveTime,
                                              Bound(*this,
                                                    [](GUI_test_model& m) {
                                                        // Too few rubies and no owned revive leads to the
                                                        // coins window, which opens this offer again when it
                                                        // closes. Nothing is taken on that path.
                                                        if (m.rub < m.RefreshPrice && m.restoreBoost == 0) {
                                                            m.CoinsAndFuelTest();
                                                            return;
                                                        }
                                                        // As with the boosters, an owned revive goes first
                                                        // and rubies are charged just when there is none.
                                                        if (m.restoreBoost > 0) {
                                                            --m.restoreBoost;
                                                        } else {
                                                            m.rub -= m.RefreshPrice;
                                                        }
                                                        if (GuiContainer* g = m._gui.Get()) {
                                                            g->interface_Boosters->RefreshRestoreBoost(
                                                                m.rub, m.restoreBoost, true, true);
                                                        }
                                                    }),
                                              nullptr);
}

void GUI_test_model::CoinsAndFuelTest() {
    // The garage's coins-and-fuel window on its coins panel; when it closes the revive offer is
    // shown again.
    Log("GUI_test_model: coins-and-fuel window");
    const Ref<GUI_test_model> self(*this);
    RaceShopHooks::ShowBuyCanvasWindow(true, [self] {
        if (GUI_test_model* m = self.Get()) m->BoostRestoreTest();
    });
}

void GUI_test_model::AddBombs() {
    GUI_test_car_controller* body = car.Get();
    GuiContainer* gui = _gui.Get();
    if (!body || !gui) return;
    body->bombBarel += 5;
    // Shows the new count at once; Update sends the same figure again in its next pass and makes
    // the bomb button available.
    gui->interface_CarInfoBars->ChangeRocketCount(static_cast<float>(body->bombBarel));
}

void GUI_test_model::AddHalfTurbo() {
    GUI_test_car_controller* body = car.Get();
    GuiContainer* gui = _gui.Get();
    if (!body || !gui) return;
    // The level is a fraction from 0 to 1, so half a barrel added to 0.7 stops at 1.0 and not at
    // 1.2.
    body->turboBarel = std::clamp(body->turboBarel + 0.5f, 0.0f, 1.0f);
    gui->interface_CarInfoBars->ChangeTurboBar(body->turboBarel);
    engine::SceneObject* b = body->body.Get();
    // The turbo level becomes the blue channel with red and green at 0: an empty barrel gives
    // black, 0.5 half blue and 1.0 full blue. Without a body or a sprite the level still changes
    // and just the tint is skipped.
    if (auto* sprite = b ? b->GetComponentInChildren<engine::SpriteRenderer>() : nullptr)
        sprite->color = {0.0f, 0.0f, body->turboBarel, 1.0f};
}

void RegisterGuiTestModel(engine::SceneManager& scenes) {
    scenes.Register(GUI_test_model::kScene, BuildGuiTestModel);
}
