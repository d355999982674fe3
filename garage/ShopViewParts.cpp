/*
 * Drives the garage's shortcuts into the premium carousel, its slide and the shortcuts' hiding.
 * Shortcuts and slide both move the carousel through ShopView::ChangePremium, so they share the
 * view's one currentStep. The slide starts only if Progress::shop().isFirst is set when the
 * component is enabled, and click() ends it by clearing that flag and chek.
 */
#include "garage/ShopViewParts.hpp"

#include "core/Progress.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"

namespace {

/// Steps back from step 0 to the super gun's step, and to the mega turbo's.
constexpr int kToGun = 4;
// Backward steps wrap over six positions: two from step 0 go 5, 4 (the turbo), and two more go 3,
// 2 (the gun).
constexpr int kToTurbo = 2;

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* obj = o.Get(); obj && obj->ActiveSelf() != on) obj->SetActive(on);
}

}  // namespace

// ---- ShopNewpremiumbuttons -------------------------------------------------------------------------

void ShopNewpremiumbuttons::Open(int stepsBack) {
    ShopView* view = SV.Get();
    ShopModel* model = view ? view->_shopModel.Get() : nullptr;
    if (!model) return;
    model->ShowPremiumPanel();
    // Both step counts start from 0, and the carousel may have been left on another step.
    view->currentStep = 0;
    for (int i = 0; i < stepsBack; ++i) view->ChangePremium(-1);
}

void ShopNewpremiumbuttons::GunClick() {
    Open(kToGun);
}

void ShopNewpremiumbuttons::TurboClick() {
    Open(kToTurbo);
}

void ShopNewpremiumbuttons::OnEnable() {
    const engine::Ref<ShopNewpremiumbuttons> self(*this);
    if (engine::Button* b = Gun.Get()) {
        b->onClick.Add([self] {
            if (ShopNewpremiumbuttons* s = self.Get()) s->GunClick();
        });
    }
    if (engine::Button* b = Turbo.Get()) {
        b->onClick.Add([self] {
            if (ShopNewpremiumbuttons* s = self.Get()) s->TurboClick();
        });
    }
}

// OnEnable adds a handler each time, so without this a re-enabled component would answer one tap
// twice. RemoveAll also drops listeners added elsewhere.
void ShopNewpremiumbuttons::OnDisable() {
    if (engine::Button* b = Gun.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = Turbo.Get()) b->onClick.RemoveAll();
}

// ---- SloderForPremium ------------------------------------------------------------------------------

void SloderForPremium::OnEnable() {
    const bool first = Progress::shop().isFirst;
    if (engine::Button* b = BTN.Get()) {
        const engine::Ref<SloderForPremium> self(*this);
        b->onClick.Add([self] {
            if (SloderForPremium* s = self.Get()) s->click();
        });
        b->Owner().SetActive(first);
    }
    if (first) StartCoroutine(Slide(), "Slide");
}

void SloderForPremium::OnDisable() {
    if (engine::Button* b = BTN.Get()) b->onClick.RemoveAll();
}

void SloderForPremium::click() {
    Progress::shop().isFirst = false;
    chek = false;
    if (engine::Button* b = BTN.Get()) b->Owner().SetActive(false);
}

// chek is read after each wait: a tap during the first delay means no step at all, a later one
// stops the slide before its next move.
engine::Routine SloderForPremium::Slide() {
    co_await engine::WaitSeconds{garage::kSlideDelay};
    while (chek) {
        if (ShopView* v = view.Get()) v->ChangePremium(1);
        co_await engine::WaitSeconds{garage::kSlideEvery};
    }
}

// ---- ForGarageOffOnItem ----------------------------------------------------------------------------

void ForGarageOffOnItem::Update() {
    const Progress::Shop::CarInfo& car0 = garage::RecordCar(Progress::shop(), 0);
    const auto owned = [&car0](int item) {
        const auto i = static_cast<std::size_t>(item);
        // An item beyond the end of the list counts as not owned, so its shortcut stays visible.
        return i < car0.premiumBougth.size() && car0.premiumBougth[i];
    };
    Show(gun, !owned(garage::kSuperGunItem));
    Show(turbo, !owned(garage::kMegaTurboItem));
}
