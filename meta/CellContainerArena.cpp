/*
 * Runs the arena cells and their briefing window, which share the levels and shop records rather
 * than passing values to each other. A tap goes through Enter, which writes the pack, the level
 * and the kind of run; a won arena then starts directly, while otherwise the briefing opens and
 * its Go button starts the run. Both ways end in StartArena, which reads the kind of run back from
 * the shop record, so that record has to be written first. Closing goes through the cell, one
 * frame late, and is refused once the briefing's start is under way.
 */
#include "meta/CellContainerArena.hpp"

#include <string>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/CellContainer.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "race/EndlessLevelInfo.hpp"

namespace {

using GameState = Game::gameState;

/// Frames after enabling before the cell looks at the record again (the gallery has set up by then).
constexpr int kLateEnableFrames = 4;
/// The distance the briefing names when the configuration has none for the pack.
constexpr int kRunLength = 3000;

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

bool ArenaWon(int pack) {
    const Progress::Levels& l = Progress::levels();
    switch (pack) {
        case 1:
            return l.winArena1;
        case 2:
            return l.winArena2;
        case 3:
            return l.winArena3;
        case 4:
            return l.winArena4;
        default:
            return false;
    }
}

// Adds a listener without removing earlier ones, so wiring the same button twice makes one tap
// call fn twice. The target is held as a Ref and looked up at the tap, which then does nothing if
// the target is gone.
template <class T>
void WireClick(const engine::Ref<engine::Button>& b, T& target, void (T::*fn)()) {
    engine::Button* button = b.Get();
    if (!button) return;
    const engine::Ref<T> self(target);
    button->onClick.Add([self, fn] {
        if (T* t = self.Get()) (t->*fn)();
    });
}

/// The shared start of the arena cell and the briefing: true when it began.
bool StartArena(engine::Component& host, const engine::Ref<engine::Text>& energy) {
    // The kind of run comes from the shop's endlessLevel, so callers must have set that flag
    // before. The object stays in scope through the fuel check and the start of the coroutine.
    const gallery_start::StartCost cost(Progress::shop().endlessLevel ? game_rules::RunKind::Arena
                                                                      : game_rules::RunKind::Story);
    if (!GameEnergyLogic::isEnoughForRace()) {
        gallery_start::ShowBuyCanvasWindow();
        return false;
    }
    // Open across the coroutine's start and both saves, so that the levels and the shop record are
    // stored as one group.
    const engine::PlayerPrefs::Batch batch;
    host.StartCoroutine(gallery_start::FuelAndGo(energy, gallery_start::LoadRace), "FuelAndGo");
    Progress::Save(Progress::SaveType::Levels);
    Progress::Save(Progress::SaveType::Shop);
    return true;
}

}  // namespace

// --- the arena cell ------------------------------------------------------------------------------

void CellContainerArena::Awake() {
    WireClick(btnCloseBrifing, *this, &CellContainerArena::BrifingClickClose);
    WireClick(button, *this, &CellContainerArena::BrifingClick);
}

// Reads the level named by Pack and Level, not the PackS and LevelS stored for the run. It also
// overwrites Active with Available, which is why LateEnable sets the highlight again afterwards.
void CellContainerArena::StateFromRecord() {
    state = Progress::levels().Pack(Pack).Level(Level).isOpen ? State::Available : State::Closed;
    Show(Lock, state == State::Closed);
}

void CellContainerArena::OnEnable() {
    StateFromRecord();
    StartCoroutine(LateEnable(), "LateEnable");
}

engine::Routine CellContainerArena::LateEnable() {
    co_await engine::WaitFrames{kLateEnableFrames};
    StateFromRecord();
    if (engine::Text* t = arenanamer1.Get()) t->SetText(Texts::Fill("ARENA *", std::to_string(Pack)));
    const Progress::Levels& levels = Progress::levels();
    if (levels.active_level != gallery_rules::kArenaLevel) co_return;
    // Packs count from 1 and CCA from 0: active_pack 3 marks CCA[2], and a pack of 0 gives -1 and
    // marks nothing. Each cell rereads its own state before marking, so a cell that resumes late
    // does not wipe the mark it is about to set.
    const int index = levels.active_pack - 1;
    if (index < 0 || index >= static_cast<int>(CCA.size())) co_return;
    if (CellContainerArena* back = CCA[static_cast<std::size_t>(index)].Get()) back->state = State::Active;
}

void CellContainerArena::Update() {
    // With the garage open, Escape is left to it and the briefing underneath stays.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && Game::p_currentState != GameState::Shop)
        BrifingClickClose();
    const bool active = state == State::Active;
    Show(Active, active);
    const int car = Progress::shop().activeCar;
    for (std::size_t i = 0; i < cars.size(); ++i) Show(cars[i], active && static_cast<int>(i) == car);
}

StartArenaForButton* CellContainerArena::Briefing() const {
    engine::SceneObject* window = brifing.Get();
    return window ? window->GetComponent<StartArenaForButton>() : nullptr;
}

void CellContainerArena::BrifingClick() {
    StartCoroutine(Enter(), "BrifingClick");
}

// Does all its work before its single suspension. A closed cell skips the first block, so it
// neither turns Active nor changes the shop's kind of run, but its gates still open.
engine::Routine CellContainerArena::Enter() {
    Progress::Levels& levels = Progress::levels();
    if (state != State::Closed) {
        for (const auto& ref : CCA) {
            if (CellContainerArena* other = ref.Get()) Show(other->Active, false);
        }
        Progress::Shop& shop = Progress::shop();
        shop.MissionLevel = false;
        shop.endlessLevel = Arena;
        state = State::Active;
        // The briefing takes its part number and goal from arena_pack, so this has to be written
        // before the window is shown.
        levels.arena_pack = static_cast<Progress::byte>(PackS);
        levels.arena_level = static_cast<Progress::byte>(LevelS);
        levels.active_pack = static_cast<Progress::byte>(PackS);
        levels.active_level = static_cast<Progress::byte>(LevelS);
        // Level cells leave Active here; otherwise their own Update would go on showing a
        // highlight and a car beside the arena's.
        for (const auto& ref : CC) {
            if (CellContainer* cell = ref.Get()) cell->states();
        }
    }
    for (const auto& gate : animHideShowParticks) {
        if (engine::AnimationPlayer* p = gate.Get()) p->PlayForward(kGateClip);
    }
    if (ArenaWon(Pack)) {
        levels.active_pack = static_cast<Progress::byte>(PackS);
        levels.active_level = static_cast<Progress::byte>(LevelS);
        OnButtonClick();
    } else {
        Show(brifing, true);
        // The window remembers which cell opened it, because its premium button closes the
        // briefing through that cell.
        if (StartArenaForButton* b = Briefing()) b->CCA = *this;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            engine::AnimationPlayer* part = fills[i].Get();
            if (!part) continue;
            const int index = static_cast<int>(i);
            // For Pack 3, parts 0 and 1 show won or ahead by their own arena's record, part 2 is
            // highlighted and part 3 is ahead.
            if (index < Pack - 1) {
                part->PlayForward(ArenaWon(index + 1) ? kPartWon : kPartAhead);
            } else {
                part->PlayForward(index == Pack - 1 ? kPartThis : kPartAhead);
            }
        }
        if (state == State::Active) {
            Show(fakeButton, true);
            levels.active_pack = static_cast<Progress::byte>(PackS);
            levels.active_level = static_cast<Progress::byte>(LevelS);
        } else {
            Show(fakeButton, false);
        }
    }
    // Nothing follows this wait. It is the one coroutine keyword in the body, and without it the
    // function would not be a coroutine at all.
    co_await engine::NextFrame{};
}

void CellContainerArena::BrifingClickClose() {
    if (Game::p_currentState == GameState::NoVideo) return;
    // A start under way ends in the race: its briefing stays until the scene changes.
    if (const StartArenaForButton* b = Briefing(); b && b->started) return;
    StartCoroutine(Close(), "BrifingClickClose");
}

// The game state is checked after the wait, so a garage opened in that frame is noticed. Whether
// the window was open must be read before it is hidden below, or the state would never be handed
// back.
engine::Routine CellContainerArena::Close() {
    co_await engine::NextFrame{};
    for (const auto& gate : animHideShowParticks) {
        if (engine::AnimationPlayer* p = gate.Get()) p->PlayBackward(kGateClip);
    }
    // Only a briefing that was open hands the state back to the gallery; a garage opened over it
    // keeps its own (its Back stack too).
    const engine::SceneObject* window = brifing.Get();
    if (window && window->ActiveSelf() && Game::p_currentState != GameState::Shop)
        Game::OnStateChange(Game::ScreenStateUnderWindows());
    if (StartArenaForButton* b = Briefing()) b->CCA = nullptr;
    Show(brifing, false);
}

void CellContainerArena::OnButtonClick() {
    TakeFuelAndGo();
    Audio::PlayAsync("gui_button_02_sn");
}

void CellContainerArena::OnAvailableClick() {
    TakeFuelAndGo();
}

void CellContainerArena::TakeFuelAndGo() {
    StartArena(*this, txtEnergy);
}

// The box count is ignored, as an arena cell has no badges. The lock follows newState even when
// isActive then makes the cell Active.
void CellContainerArena::SetState(State newState, int /*boxesCollected*/, bool isActive) {
    state = newState;
    Show(Lock, state == State::Closed);
    if (isActive) state = State::Active;
}

// --- the briefing --------------------------------------------------------------------------------

void StartArenaForButton::OnEnable() {
    Game::OnStateChange(GameState::OpenWindow);
    started = false;
    // Wired at every opening and cleared in OnDisable. Without that pairing, the second opening
    // would run each handler twice per tap.
    WireClick(btnBrifingGo, *this, &StartArenaForButton::OnButtonClick);
    WireClick(btnGoVazivuvizurr, *this, &StartArenaForButton::GoVazivuvizurr);
    // The texts are right from the first drawn frame.
    shownPack_.reset();
    Update();
}

void StartArenaForButton::OnDisable() {
    if (engine::Button* b = btnBrifingGo.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = btnGoVazivuvizurr.Get()) b->onClick.RemoveAll();
}

void StartArenaForButton::Update() {
    const int pack = Progress::levels().arena_pack;
    // An empty shownPack_ equals no pack, so the reset in OnEnable forces the texts to be written
    // again; on other frames they are rebuilt only when the pack changes.
    if (shownPack_ == pack) return;
    shownPack_ = pack;
    const std::string part = std::to_string(pack);
    if (engine::Text* t = arenanamer1.Get()) t->SetText(Texts::Fill("PART */4", part));
    // The goal names the distance that wins the part (the configuration's, else the run's end).
    const int distance = EndlessLevelInfo::instance().ArenaDistance(pack);
    std::string goal = Texts::Get("REACH * M. TO GET VAZIVUVIZURR PART */4");
    // The first star is the distance and has to be filled before the part number. With pack 2 and
    // no configured distance, the English text becomes "REACH 3000 M. TO GET VAZIVUVIZURR PART
    // 2/4". A translation must keep the two stars in this order.
    const auto star = goal.find('*');
    if (star != std::string::npos)
        goal.replace(star, 1, std::to_string(distance > 0 ? distance : kRunLength));
    if (engine::Text* t = ForLocal.Get()) t->SetText(Texts::Replace(goal, part));
}

void StartArenaForButton::OnButtonClick() {
    if (!started) TakeFuelAndGo();
    Audio::PlayAsync("gui_button_02_sn");
}

void StartArenaForButton::OnAvailableClick() {
    if (!started) TakeFuelAndGo();
}

// started is set only when the run really began. A start refused for lack of fuel leaves both Go
// and closing usable, and the next opening clears the flag.
void StartArenaForButton::TakeFuelAndGo() {
    if (StartArena(*this, txtEnergy)) started = true;
}

void StartArenaForButton::GoVazivuvizurr() {
    // The flags are set before the carousel opens. The briefing closes a frame later, and if the
    // game is in the Shop state by then, Close leaves that state alone.
    Progress::Shop& shop = Progress::shop();
    shop.premiumShop = true;
    shop.premiumShopforFirst = false;
    gallery_start::ShowPremiumShop(0);
    if (CellContainerArena* cell = CCA.Get()) cell->BrifingClickClose();
}
