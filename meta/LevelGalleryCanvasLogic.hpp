#pragma once
// The level gallery's logic: the pack and level the strip stands at, the level cells found when the
// gallery opens and their states from the levels record, the player's car on the active cell, and
// a start from a tapped cell (the active pack and level stored, the fuel checked). Its operations
// are virtual: the gallery's view (LevelGalleryCanvasView) shows what they change and takes the
// fuel with its animation.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"

class CellContainer;

class LevelGalleryCanvasLogic : public engine::Component {
public:
    /// The pack and level the strip is positioned for.
    int activePack = 1;
    int activeLevel = 1;
    /// The cell of the active level, or none.
    engine::Ref<CellContainer> ActiveCell;
    /// Every level cell found when the gallery opened.
    std::vector<engine::Ref<CellContainer>> allCells;

    /// The opening sequence: the state, the counters, the cells and the strip.
    void Awake() override;
    /// Follows the fuel-restored notice.
    void OnEnable() override;
    /// The counters every frame.
    void Update() override;
    void OnDisable() override;

    virtual void SetActiveCarIndex(int /*car*/) {}
    virtual void SetRubiesCount(int /*rubies*/) {}
    virtual void SetInfIco() {}
    virtual void SetEnergy(int /*energy*/) {}
    /// One pack towards pack 1, and towards pack 4.
    virtual void ScrollToLeft();
    virtual void ScrollToRight();
    /// Stores the pack and level the strip stands at.
    virtual void SetActive(int pack, int level);
    /// A tap on an open cell: cells off, the cell's pack and level made active, the start.
    virtual void OnAvailableClick(CellContainer& cell);
    /// The cell back to Available with its box badge.
    virtual void HideCar(CellContainer& cell, std::function<void()> onComplete);
    /// The player's car on the cell (not after an arena run).
    virtual void ShowCar(CellContainer* cell, std::function<void()> onComplete);
    virtual void TakeFuelAndGo() {}
    virtual void OnClosedLevelClick(CellContainer& /*cell*/) {}
    /// Loads "Race" directly.
    virtual void LoadRace();
    /// Cells on again and the coins-and-fuel window asked for.
    virtual void NotEnoughFuel();
    /// Back to the menu through the preloader.
    virtual void ButtonBackClicked();
    /// The garage, and its premium carousel.
    virtual void ButtonShopClicked();
    virtual void ButtonPremiumShopClicked();

    /// The handler the gallery adds to every cell's OnCellClick.
    void OnCellClicked(CellContainer& cell);
    /// Every cell's button on or off.
    void SetCellsInteractable(bool interactable);
    /// True while the fuel covers one start.
    static bool IsEnoughFuel();

protected:
    /// The base's own steps, for the view to run in its order.
    void OpenGallery();
    void SetUpCells();
    void BaseUpdate();

private:
    engine::HandlerId fuelRestored_{};
};
