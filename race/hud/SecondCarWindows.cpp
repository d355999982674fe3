/*
 * Builds two pop-up windows as templates and runs their buttons. RegisterSecondCarWindows ties
 * each template key to a builder. The static Init of a window instantiates its key, and the
 * builder adds the component to the window's root and fills its widget refs. OnEnable then binds
 * the buttons through those refs and OnDisable unbinds them. The car offer works directly on the
 * shared shop data, while the ticket window changes a copy of the level data and stores it back.
 */
#include "race/hud/SecondCarWindows.hpp"

#include <string>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/HudWidgets.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "race/hud/RaceShopHooks.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

// Over the HUD and its result windows.
constexpr int kSortOrder = 30;

// A null or expired ref is skipped, so callers can pass optional widgets without a check.
void Active(const Ref<SceneObject>& obj, bool on) {
    if (SceneObject* o = obj.Get()) o->SetActive(on);
}

// Wraps a member function as a plain callback. It captures the Ref and not a raw pointer, so a
// click or back action that comes after the component is gone does nothing.
template <class T>
std::function<void()> CallRef(const Ref<T>& ref, void (T::*fn)()) {
    return [ref, fn] {
        if (T* t = ref.Get()) (t->*fn)();
    };
}

}  // namespace

void CANT_PASS_A_LEVEL_script2::Init() {
    Engine::Get().GetTemplates().Instantiate(kTemplate, nullptr, true);
}

void CANT_PASS_A_LEVEL_script2::OnEnable() {
    // The ruby and fuel numbers are read once per enabling; a later change of the balance does not
    // reach an open window.
    if (Text* r = ruby.Get()) r->SetText(std::to_string(Progress::shop().currency));
    const Progress::GameEnergy& energy = Progress::gameEnergy();
    // The infinity icon and the fuel number exclude each other: with 5 units of finite fuel the
    // text shows "5" and the icon is off, with infinite fuel the number's object is switched off
    // instead.
    Active(inf, energy.isInfinite);
    if (Text* f = fuel.Get()) {
        f->Owner().SetActive(!energy.isInfinite);
        f->SetText(std::to_string(energy.energy));
    }
    const Ref<CANT_PASS_A_LEVEL_script2> self(*this);
    if (Button* b = restart.Get()) b->onClick.Add(CallRef(self, &CANT_PASS_A_LEVEL_script2::Restart_clic));
    if (Button* b = close.Get()) b->onClick.Add(CallRef(self, &CANT_PASS_A_LEVEL_script2::closeWindow));
}

// Pairs with OnEnable: without the removal, switching the window off and on again would leave two
// handlers on a button and one click would run its action twice. RemoveAll also drops handlers
// added from elsewhere.
void CANT_PASS_A_LEVEL_script2::OnDisable() {
    if (Button* b = restart.Get()) b->onClick.RemoveAll();
    if (Button* b = close.Get()) b->onClick.RemoveAll();
}

void CANT_PASS_A_LEVEL_script2::closeWindow() {
    Owner().SetActive(false);
}

void CANT_PASS_A_LEVEL_script2::Restart_clic() {
    // The fuel check comes before anything is changed, so a refusal leaves the game-over window
    // and the chosen car as they were. The offer is not closed here either, and the button can be
    // pressed again.
    if (!GameEnergyLogic::isEnoughForRace()) {
        RaceShopHooks::ShowBuyCanvasWindow(false);
        return;
    }
    if (GuiContainer* gui = GuiContainer::Find()) {
        if (GUIGameOverWindow* window = gui->windows_gameover.Get()) {
            Active(window->CrossPromo, false);
            window->Hide();
        }
    }
    // A reference to the shared shop data, so the writes below take effect at once, without a
    // store call.
    Progress::Shop& shop = Progress::shop();
    // The second car is only lent: with car 0 chosen, activeCar goes 0, 1, 0. Both the state
    // change and the restart are called while it is 1, so the line that puts it back has to stay
    // after them.
    const int previous = shop.activeCar;
    shop.activeCar = kSecondCar;
    // The forwarding reference lets the loop write to the stored flags whether the container
    // yields real references or proxy objects.
    for (auto&& equipped : shop.Cars[kSecondCar].premiumEquipped) equipped = true;
    Game::OnStateChange(Game::gameState::PreRace);
    if (RaceHudCalls* race = RaceHudCalls::Get()) race->Restart();
    shop.activeCar = previous;
    shop.driveOnVazivuvizur = false;
    closeWindow();
}

void Never_giveup_window::Init(std::function<void()> onClose) {
    SceneObject* copy = Engine::Get().GetTemplates().Instantiate(kTemplate, nullptr, true);
    // A missing copy and a copy without the component end in the same error branch.
    Never_giveup_window* window = copy ? copy->GetComponent<Never_giveup_window>() : nullptr;
    if (!window) {
        Debug::LogError(std::string("Error loading ") + kTemplate);
        // The caller still gets its callback when no window could be made, so whatever it has
        // waiting on the close goes on. The check matters because calling an empty std::function
        // throws.
        if (onClose) onClose();
        return;
    }
    // Moved only after the error branch, which still needs the callback.
    window->onCloseAction = std::move(onClose);
    // The back entry has to be removed under the same id, which CloseWindow does.
    Game::PushInnerState(kBackId,
                         CallRef(Ref<Never_giveup_window>(*window), &Never_giveup_window::CloseWindow));
}

void Never_giveup_window::OnEnable() {
    const Ref<Never_giveup_window> self(*this);
    if (Button* b = btn_close.Get()) b->onClick.Add(CallRef(self, &Never_giveup_window::CloseWindow));
    if (Button* b = btn_getit.Get()) b->onClick.Add(CallRef(self, &Never_giveup_window::OnGetIt));
}

// The close action hangs here and not in CloseWindow, so it also runs when the window is switched
// off or destroyed by other means.
void Never_giveup_window::OnDisable() {
    if (Button* b = btn_close.Get()) b->onClick.RemoveAll();
    if (Button* b = btn_getit.Get()) b->onClick.RemoveAll();
    // Once, whichever way the window went: the action is taken before it runs.
    if (auto action = std::exchange(onCloseAction, nullptr)) action();
}

void Never_giveup_window::CloseWindow() {
    // Popped before the destruction, so the back entry is already gone when OnDisable runs the
    // close action.
    Game::PopInnerState(kBackId, false);
    Destroy(Owner());
}

void Never_giveup_window::OnGetIt() {
    // This is a copy: 5 tickets become 8 in it, and nothing is kept until the setter call below.
    Progress::Levels levels = Progress::levels();
    AddSaturated(levels.tickets, kTickets);
    Progress::levels(levels);  // stored at once
    Audio::Play("bns_health_man_01_sn");
    // Closing comes last, so the close action already finds the new ticket count stored.
    CloseWindow();
}

namespace {

/// The window's frame: a dim full-screen blocker and a panel in the middle.
Transform& Frame(SceneObject& root, Vec2 size, const std::string& title) {
    core_scenes::MakeScreenCanvas(root, kSortOrder);
    root.AddComponent<LocalizationObjectReferences>();
    Plain(Stretched("blocker", root.GetTransform()), kDim, true);
    SceneObject& panel = Box("panel", root.GetTransform(), kCentre, size, {});
    panel.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    // The title is 40 units narrower than the panel, so a 720 wide panel gets a 680 wide title.
    // Its text starts empty and is supplied through Localize.
    Localize(title, Words(Box("title", panel.GetTransform(), kTop, {size.x - 40.0f, 60.0f}, {0.0f, -50.0f}),
                          "", 44, kInk));
    return panel.GetTransform();
}

void BuildSecondCarOffer(SceneObject& root) {
    Transform& p = Frame(root, {720.0f, 480.0f}, TextKey("STUCK ON THIS LEVEL?"));
    // The component sits on the root, so switching off its owner hides the blocker and the panel
    // together.
    CANT_PASS_A_LEVEL_script2& offer = root.AddComponent<CANT_PASS_A_LEVEL_script2>();
    Localize("Try it in the tank with every premium part fitted!",
             Words(Box("text", p, kCentre, {640.0f, 110.0f}, {0.0f, 70.0f}), "", 30, kInk))
        .wrap = true;
    Picture(Box("tank", p, kCentre, {200.0f, 110.0f}, {-170.0f, -40.0f}), "hud/premium_tank");
    Picture(Box("rubyIcon", p, kCentre, {44.0f, 44.0f}, {40.0f, -20.0f}), "items/ruby");
    // The "0" is a placeholder until OnEnable. The box is placed by its left edge at x 70, so
    // longer numbers grow to the right, away from the icon, which ends at 40 + 22 = 62.
    offer.ruby = Ref<Text>(Words(Box("ruby", p, kCentre, {140.0f, 44.0f}, {70.0f, -20.0f}, {0.0f, 0.5f}), "0",
                                 32, kInk, TextAnchor::MiddleLeft));
    Picture(Box("fuelIcon", p, kCentre, {44.0f, 44.0f}, {40.0f, -74.0f}), "hud/fuel");
    offer.fuel = Ref<Text>(Words(Box("fuel", p, kCentre, {140.0f, 44.0f}, {70.0f, -74.0f}, {0.0f, 0.5f}), "0",
                                 32, kInk, TextAnchor::MiddleLeft));
    // Lies over the start of the fuel number, which is why OnEnable shows just one of the two.
    SceneObject& inf = Box("inf", p, kCentre, {64.0f, 36.0f}, {104.0f, -74.0f});
    Picture(inf, "hud/infinity");
    offer.inf = Ref<SceneObject>(inf);
    SceneObject& go = Box("secondcar_restart", p, kBottom, {240.0f, 88.0f}, {-130.0f, 70.0f});
    offer.restart = Ref<Button>(core_scenes::CaptionedButton(go, HudTexts::Get("TRY IT!"), 34, kGreen, kInk));
    offer.restart->isDefault = true;  // Return
    Localize("TRY IT!", CaptionOf(*offer.restart));
    SceneObject& no = Box("secondcar_close", p, kBottom, {240.0f, 88.0f}, {130.0f, 70.0f});
    offer.close = Ref<Button>(core_scenes::CaptionedButton(no, HudTexts::Get("NO, THANKS"), 30, kBlue, kInk));
    Localize("NO, THANKS", CaptionOf(*offer.close));
}

void BuildNeverGiveUp(SceneObject& root) {
    Transform& p = Frame(root, {680.0f, 420.0f}, TextKey("NEVER GIVE UP!"));
    Never_giveup_window& window = root.AddComponent<Never_giveup_window>();
    Localize("Take 3 tickets for the fortune wheel!",
             Words(Box("text", p, kCentre, {600.0f, 100.0f}, {0.0f, 50.0f}), "", 30, kInk))
        .wrap = true;
    // Three pictures at x -80, 0 and 80, each 70 wide with gaps of 10. The start of -80 centres a
    // row of three, and the text above names the number 3 itself, so both have to change along
    // with kTickets.
    for (int i = 0; i < Never_giveup_window::kTickets; ++i) {
        Picture(Box("ticket" + std::to_string(i), p, kCentre, {70.0f, 54.0f},
                    {-80.0f + 80.0f * static_cast<float>(i), -40.0f}),
                "hud/ticket");
    }
    SceneObject& take = Box("nevergiveup_getit", p, kBottom, {240.0f, 88.0f}, {-130.0f, 64.0f});
    window.btn_getit = Ref<Button>(core_scenes::CaptionedButton(take, HudTexts::Get("GET IT!"), 34, kGreen, kInk));
    window.btn_getit->isDefault = true;
    Localize("GET IT!", CaptionOf(*window.btn_getit));
    SceneObject& no = Box("nevergiveup_close", p, kBottom, {240.0f, 88.0f}, {130.0f, 64.0f});
    window.btn_close = Ref<Button>(core_scenes::CaptionedButton(no, HudTexts::Get("CLOSE"), 30, kBlue, kInk));
    Localize("CLOSE", CaptionOf(*window.btn_close));
}

}  // namespace

// Has to run before either Init, which looks its template up by these keys.
void RegisterSecondCarWindows(Templates& templates) {
    templates.Register(CANT_PASS_A_LEVEL_script2::kTemplate, BuildSecondCarOffer);
    templates.Register(Never_giveup_window::kTemplate, BuildNeverGiveUp);
}
