/*
 * Opens the gallery from the saved progress and turns a tap on a cell into a start. Opening copies
 * the active pack and level, gives the cells their states and click handlers, then places the
 * strip and the car. A tap goes through OnCellClicked to the open or closed branch, and an open
 * cell's place is written to the levels record before TakeFuelAndGo. Many steps are virtual calls,
 * so the order here also decides when a derived view's versions run.
 */
#include "meta/LevelGalleryCanvasLogic.hpp"

#include <utility>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "meta/CellContainer.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/LevelGalleryTutorial.hpp"

void LevelGalleryCanvasLogic::Awake() {
    OpenGallery();
}

void LevelGalleryCanvasLogic::OpenGallery() {
    Game::OnStateChange(Game::gameState::Levels);
    engine::Time::SetTimeScale(1.0f);
    // Opened before the cells are set up, so that a fresh record already has one cell to start
    // from.
    Progress::levels().Pack(1).Level(1).isOpen = true;
    SetRubiesCount(Progress::shop().currency);
    SetEnergy(GameEnergyLogic::GetEnergy());
    // SetUpCells compares each cell with these two to find ActiveCell, so they must be read first.
    activePack = Progress::levels().active_pack;
    activeLevel = Progress::levels().active_level;
    SetActiveCarIndex(Progress::shop().activeCar);
    SetUpCells();
    // Taps stay off until the ShowCar callback below turns them on; while the tutorial is needed,
    // this sequence leaves them off.
    SetCellsInteractable(false);
    // Comes after SetUpCells because the view's override looks for the cell in `allCells`.
    SetActive(activePack, activeLevel);
    if (!LevelGalleryTutorial::needTutorial()) {
        const engine::Ref<LevelGalleryCanvasLogic> self(*this);
        ShowCar(ActiveCell.Get(), [self] {
            if (LevelGalleryCanvasLogic* g = self.Get()) g->SetCellsInteractable(true);
        });
    }
}

void LevelGalleryCanvasLogic::SetUpCells() {
    allCells.clear();
    ActiveCell = nullptr;
    std::vector<CellContainer*> found;
    engine::Engine::Get().FindObjectsOfType(found);
    Progress::Levels& levels = Progress::levels();
    const engine::Ref<LevelGalleryCanvasLogic> self(*this);
    for (CellContainer* cell : found) {
        allCells.emplace_back(*cell);
        Progress::PackInfo::LevelInfo& info = levels.Pack(cell->Pack).Level(cell->Level);
        if (info.isOpen) {
            cell->SetState(CellContainer::State::Available,
                           gallery_rules::CollectedBoxes(info.tickets.value_or("")), false);
            // Set for an open cell only: if the active level is closed, ActiveCell stays empty and
            // ShowCar gets null.
            if (cell->Pack == activePack && cell->Level == activeLevel) ActiveCell = *cell;
        } else {
            cell->SetState(CellContainer::State::Closed, 0, false);
        }
        cell->OnCellClick.Add(*this, [self](CellContainer& c) {
            // The handler goes through a reference, so a click that outlives the gallery does
            // nothing.
            if (LevelGalleryCanvasLogic* g = self.Get()) g->OnCellClicked(c);
        });
    }
}

void LevelGalleryCanvasLogic::OnEnable() {
    const engine::Ref<LevelGalleryCanvasLogic> self(*this);
    // The id is kept because OnDisable needs it to remove this handler.
    fuelRestored_ = GameEnergyLogic::OnFuelRestored().Add(*this, [self](int energy) {
        if (LevelGalleryCanvasLogic* g = self.Get()) g->SetEnergy(energy);
    });
}

void LevelGalleryCanvasLogic::OnDisable() {
    GameEnergyLogic::OnFuelRestored().Remove(fuelRestored_);
}

void LevelGalleryCanvasLogic::Update() {
    BaseUpdate();
}

void LevelGalleryCanvasLogic::BaseUpdate() {
    SetInfIco();
    SetEnergy(GameEnergyLogic::GetEnergy());
    SetRubiesCount(Progress::shop().currency);
}

void LevelGalleryCanvasLogic::ScrollToLeft() {
    if (activePack <= 1) return;
    --activePack;
    // Only the pack changes: from pack 3, level 4 the strip goes to pack 2, level 4. The levels
    // record is not touched until a cell is tapped.
    SetActive(activePack, activeLevel);
}

void LevelGalleryCanvasLogic::ScrollToRight() {
    // kPacks - 1 is 3, so pack 3 can still move to 4 and pack 4 stays.
    if (activePack > gallery_rules::kPacks - 1) return;
    ++activePack;
    SetActive(activePack, activeLevel);
}

void LevelGalleryCanvasLogic::SetActive(int pack, int level) {
    activePack = pack;
    activeLevel = level;
}

void LevelGalleryCanvasLogic::OnCellClicked(CellContainer& cell) {
    // Openness is read from the record at the tap, not from the state the cell was given when the
    // gallery opened.
    if (Progress::levels().Pack(cell.Pack).Level(cell.Level).isOpen) {
        OnAvailableClick(cell);
    } else {
        OnClosedLevelClick(cell);
    }
}

void LevelGalleryCanvasLogic::OnAvailableClick(CellContainer& cell) {
    // Off before anything else, so a second tap cannot begin another start while the fuel label
    // floats. NotEnoughFuel turns the cells on again.
    SetCellsInteractable(false);
    Progress::Levels& levels = Progress::levels();
    // Written before TakeFuelAndGo, because the view saves the levels record there.
    levels.active_pack = static_cast<Progress::byte>(cell.Pack);
    levels.active_level = static_cast<Progress::byte>(cell.Level);
    TakeFuelAndGo();
}

void LevelGalleryCanvasLogic::HideCar(CellContainer& cell, std::function<void()> /*onComplete*/) {
    const Progress::PackInfo::LevelInfo& info = Progress::levels().Pack(cell.Pack).Level(cell.Level);
    cell.SetState(CellContainer::State::Available, gallery_rules::CollectedBoxes(info.tickets.value_or("")),
                  false);
}

void LevelGalleryCanvasLogic::ShowCar(CellContainer* cell, std::function<void()> /*onComplete*/) {
    // In both cases the callback is not run and ActiveCell stays as SetUpCells left it. This
    // version never runs the callback; the view's override does.
    if (Progress::shop().endlessLevel || !cell) return;
    ActiveCell = *cell;
    cell->SetState(CellContainer::State::Active, 0, true);
}

void LevelGalleryCanvasLogic::LoadRace() {
    gallery_start::LoadRace();
}

void LevelGalleryCanvasLogic::NotEnoughFuel() {
    SetCellsInteractable(true);
    gallery_start::ShowBuyCanvasWindow();
}

void LevelGalleryCanvasLogic::ButtonBackClicked() {
    Game::LoadLevel("Menu");
}

void LevelGalleryCanvasLogic::ButtonShopClicked() {
    gallery_start::ShowShop();
}

void LevelGalleryCanvasLogic::ButtonPremiumShopClicked() {
    Progress::Shop& shop = Progress::shop();
    shop.premiumShop = true;
    shop.premiumShopforFirst = false;
    gallery_start::ShowPremiumShop(1);
}

void LevelGalleryCanvasLogic::SetCellsInteractable(bool interactable) {
    for (const auto& ref : allCells) {
        // A cell destroyed since the gallery opened gives null here and is passed over.
        if (CellContainer* cell = ref.Get()) cell->SetInteractable(interactable);
    }
}

bool LevelGalleryCanvasLogic::IsEnoughFuel() {
    // The answer is for the cost set on the fuel object at this moment, so a StartCost for the
    // right kind of run must be in place before asking.
    return GameEnergyLogic::isEnoughForRace();
}
