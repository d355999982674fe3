/*
 * Shows on screen what the gallery logic decides: the counters, the strip's position, the arena
 * effects and the fuel animation before a race. Awake runs the shared opening sequence, whose
 * virtual calls land in the overrides here. OnEnable then connects the swipe areas and the mission
 * buttons, and OnDisable disconnects them. A swipe arrives through OnScroll and ends in SetActive,
 * which moves the strip; a tapped open cell ends in TakeFuelAndGo, which saves the start and loads
 * the race when the label has dropped. `isAnimating` holds off swipes while the car changes cells.
 */
#include "meta/LevelGalleryCanvasView.hpp"

#include <string>
#include <utility>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Event.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/CellContainer.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/LevelGalleryPackScroll.hpp"

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    // An empty or dead reference is passed over, so a scene without one of these objects still
    // works.
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

bool LevelGalleryCanvasView::Shown(const engine::Ref<engine::SceneObject>& o) {
    const engine::SceneObject* obj = o.Get();
    // Asks for the whole hierarchy: a window that is active itself but lies under a hidden parent
    // does not count as shown.
    return obj != nullptr && obj->ActiveInHierarchy();
}

void LevelGalleryCanvasView::Awake() {
    Progress::levels().SendRetention();
    OpenGallery();
    if (engine::Button* b = btnShop.Get())
        b->onClick.Add(
            engine::Call<LevelGalleryCanvasLogic>(*this, &LevelGalleryCanvasLogic::ButtonShopClicked));
    if (engine::Button* b = btnPremiumShop.Get())
        b->onClick.Add(
            engine::Call<LevelGalleryCanvasLogic>(*this, &LevelGalleryCanvasLogic::ButtonPremiumShopClicked));
    SetInfIco();
}

void LevelGalleryCanvasView::OnEnable() {
    Progress::Shop& shop = Progress::shop();
    Progress::Levels& levels = Progress::levels();
    if (shop.NeedForDB) {
        // With a streak of 0 and DAILYBONUS at 0, this pass only raises DAILYBONUS to 1; if the
        // record stays so, the next enable with NeedForDB set loads the window.
        if (levels.dayEnded != 0 || levels.DAILYBONUS == 1) {
            engine::SceneManager& scenes = engine::Engine::Get().Scenes();
            // Closing the daily window leaves its scene loaded, so without this check a later
            // enable would load a second one. Additive keeps the gallery underneath.
            if (!scenes.IsLoaded(kDailyBonusScene)) scenes.Load(kDailyBonusScene, engine::LoadMode::Additive);
        } else {
            ++levels.DAILYBONUS;
        }
    }
    scrollHandlers_.clear();
    const engine::Ref<LevelGalleryCanvasView> self(*this);
    for (const auto& area : packsTransforms) {
        engine::RectTransform* rt = area.Get();
        LevelGalleryPackScroll* scroll = rt ? rt->GetComponent<LevelGalleryPackScroll>() : nullptr;
        if (!scroll) continue;
        // Ids are stored only for areas that have a scroll component, in list order. OnDisable
        // relies on that to pair them up again.
        scrollHandlers_.push_back(scroll->OnNeedToScroll.Add(*this, [self](bool left) {
            if (LevelGalleryCanvasView* v = self.Get()) v->OnScroll(left);
        }));
    }
    SetInfIco();
    // All effects are shown first, then those of won arenas are hidden: index 0 belongs to arena
    // 1. The loop is bounded by both lists because the scene may hold fewer or more than four
    // effects.
    for (const auto& effect : particls) Show(effect, true);
    const bool won[] = {levels.winArena1, levels.winArena2, levels.winArena3, levels.winArena4};
    for (std::size_t i = 0; i < particls.size() && i < std::size(won); ++i) {
        if (won[i]) Show(particls[i], false);
    }
    shop.MissionLevel = false;
    WireMissionButtons();
    MissionsStart();
}

void LevelGalleryCanvasView::OnDisable() {
    UnwireMissionButtons();
    StopMissionTimer();
    LevelGalleryCanvasLogic::OnDisable();
    std::size_t next = 0;
    for (const auto& area : packsTransforms) {
        engine::RectTransform* rt = area.Get();
        LevelGalleryPackScroll* scroll = rt ? rt->GetComponent<LevelGalleryPackScroll>() : nullptr;
        // Areas are skipped without advancing `next`, as OnEnable stored no id for them. With
        // scrolls on areas 0 and 2 only, area 2 gets the second id.
        if (!scroll || next >= scrollHandlers_.size()) continue;
        scroll->OnNeedToScroll.Remove(scrollHandlers_[next++]);
    }
    scrollHandlers_.clear();
}

void LevelGalleryCanvasView::Update() {
    if (Shown(MissionLockWindow) && engine::Input::GetKeyUp(engine::Key::Escape)) {
        PressLockMissionClose();
        // Returning here lets one Escape release close one window only; the counters catch up on
        // the next frame.
        return;
    }
    if (Shown(MissionBriffingWindow) && engine::Input::GetKeyUp(engine::Key::Escape)) {
        PressMissionBriffingClose();
        return;
    }
    SetRubiesCount(Progress::shop().currency);
    SetInfIco();
}

void LevelGalleryCanvasView::SetRubiesCount(int rubies) {
    // The text is rewritten only when the number changes, as this runs every frame. The shown
    // number is stored after the text is found, so a missing text is tried again on the next call.
    if (shownRubies_ == rubies) return;
    engine::Text* t = txtRubies.Get();
    if (!t) return;
    t->SetText(std::to_string(rubies));
    shownRubies_ = rubies;
}

void LevelGalleryCanvasView::SetInfIco() {
    const bool infinite = Progress::gameEnergy().isInfinite;
    Show(InfEnergy, infinite);
    if (engine::Text* t = txtEnergy.Get()) {
        // The fuel number is hidden while fuel is infinite. Equal values mean the text is in the
        // wrong state, so SetActive is called just on a change.
        if (t->Owner().ActiveSelf() == infinite) t->Owner().SetActive(!infinite);
    }
}

void LevelGalleryCanvasView::SetEnergy(int energy) {
    if (shownEnergy_ == energy) return;
    engine::Text* t = txtEnergy.Get();
    if (!t) return;
    t->SetText(std::to_string(energy));
    shownEnergy_ = energy;
}

void LevelGalleryCanvasView::ScrollToLeft() {
    // A swipe during a car change is dropped, not queued.
    if (isAnimating) return;
    LevelGalleryCanvasLogic::ScrollToLeft();
}

void LevelGalleryCanvasView::ScrollToRight() {
    if (isAnimating) return;
    LevelGalleryCanvasLogic::ScrollToRight();
}

CellContainer* LevelGalleryCanvasView::CellAt(int pack, int level) const {
    for (const auto& ref : allCells) {
        CellContainer* cell = ref.Get();
        if (cell && cell->Pack == pack && cell->Level == level) return cell;
    }
    return nullptr;
}

void LevelGalleryCanvasView::SetActive(int pack, int level) {
    // Pack and level are stored even when there is no strip to move.
    LevelGalleryCanvasLogic::SetActive(pack, level);
    engine::RectTransform* strip = scrollView.Get();
    if (!strip) return;
    // The strip centres the cell of the pack and level it stands for, so a swipe between two
    // middle packs moves it too.
    std::optional<float> cellX;
    // Without a matching cell or its RectTransform `cellX` stays empty, and for a middle level
    // StripX then returns the current x, leaving the strip where it is.
    if (const CellContainer* cell = CellAt(pack, level)) {
        if (const engine::RectTransform* rt = cell->GetComponent<engine::RectTransform>())
            cellX = rt->anchoredPosition.x;
    }
    const float x = gallery_rules::StripX(pack, level, cellX, strip->anchoredPosition.x);
    strip->anchoredPosition = {x, gallery_rules::kStripY};
}

void LevelGalleryCanvasView::HideCar(CellContainer& cell, std::function<void()> onComplete) {
    const bool here = cell.Pack == activePack;
    if (here) isAnimating = true;
    // Runs before the cell goes back to Available and, for a cell of the active pack, with swipes
    // held off. The base gets an empty callback so that it cannot run twice.
    if (onComplete) onComplete();
    LevelGalleryCanvasLogic::HideCar(cell, {});
    if (here) isAnimating = false;
}

void LevelGalleryCanvasView::ShowCar(CellContainer* cell, std::function<void()> onComplete) {
    LevelGalleryCanvasLogic::ShowCar(cell, {});
    isAnimating = true;
    // Runs even when the base did nothing, for a null cell or an endless run. OpenGallery depends
    // on this: its callback is what turns the cells on.
    if (onComplete) onComplete();
    isAnimating = false;
}

void LevelGalleryCanvasView::TakeFuelAndGo() {
    // A cell starts a story level, whatever kind of run set the cost last (an arena's result
    // window leaves the arena's, for its Restart).
    const gallery_start::StartCost cost(game_rules::RunKind::Story);
    // Checked against the story cost set just above. NotEnoughFuel switches the cells back on,
    // which OnAvailableClick had switched off.
    if (!IsEnoughFuel()) {
        NotEnoughFuel();
        return;
    }
    // The fuel taken and the start it pays for reach the store together.
    const engine::PlayerPrefs::Batch batch;
    // The routine runs up to its first wait inside this call, so the fuel is taken while `cost`
    // and `batch` are alive and before the two saves. The race loads about 100 frames later, when
    // the former cost is already back.
    StartFuelAnimation();
    Progress::Save(Progress::SaveType::Levels);
    Progress::Save(Progress::SaveType::Shop);
}

void LevelGalleryCanvasView::StartFuelAnimation() {
    const engine::Ref<LevelGalleryCanvasView> self(*this);
    StartCoroutine(gallery_start::FuelAndGo(txtEnergy,
                                            [self] {
                                                // The gallery may be gone by the time the label has
                                                // dropped; then no race is loaded.
                                                if (LevelGalleryCanvasView* v = self.Get()) v->LoadRace();
                                            }),
                   "FuelAndGo");
}

void LevelGalleryCanvasView::OnScroll(bool left) {
    if (left) {
        // Left means one pack towards pack 1, right one towards pack 4.
        ScrollToLeft();
    } else {
        ScrollToRight();
    }
}

void LevelGalleryCanvasView::CLOSEBTN(bool close) {
    // Passing false changes nothing.
    if (close) Progress::shop().fb_price_ned = false;
}
