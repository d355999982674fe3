/*
 * Start runs Open as a coroutine, which either switches the whole object off or sets up the
 * tutorial's display. The button then hands over to gallery_start::FuelAndGo, whose callback
 * records completion and loads the race. Leaving before that callback keeps the preference at 0,
 * so the tutorial is due again.
 */
#include "meta/LevelGalleryTutorial.hpp"

#include <string>
#include <utility>

#include "core/GameEnergyLogic.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "meta/GalleryStart.hpp"

namespace {

void Hide(const engine::Ref<engine::SceneObject>& o) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
}

}  // namespace

bool LevelGalleryTutorial::needTutorial() {
    const Progress::Levels& levels = Progress::levels();
    return levels.active_level == 1 && levels.active_pack == 1 &&
           engine::PlayerPrefs::GetInt(kPreference) == 0;
}

void LevelGalleryTutorial::Start() {
    StartCoroutine(Open(), "Open");
}

engine::Routine LevelGalleryTutorial::Open() {
    if (!needTutorial()) {
        Owner().SetActive(false);
        co_return;
    }
    Hide(fuelText);
    Hide(fuelIco);
    for (const auto& gate : animHideShowParticks) {
        if (engine::AnimationPlayer* p = gate.Get()) p->PlayForward(kGateClip);
    }
    if (engine::Text* e = energy.Get()) e->SetText(std::to_string(GameEnergyLogic::GetEnergy()));
    co_await engine::NextFrame{};
    // The label's own text serves as the template, so this fits one run only: once the cost is
    // filled in, the placeholder is gone.
    if (engine::Text* t = textRaceCosts.Get())
        t->SetText(Texts::Replace(t->GetText(), std::to_string(PriceConfig::instance().energy.eachStart)));
    // Hidden again a frame later, which undoes anything that switched them on in the meantime.
    Hide(fuelText);
    Hide(fuelIco);
}

void LevelGalleryTutorial::AnimateFuelAndGo() {
    // Clicked is not reset here, so a second tap during the animation cannot start another
    // coroutine.
    if (Clicked) return;
    Clicked = true;
    StartCoroutine(gallery_start::FuelAndGo(energy,
                                            [] {
                                                engine::PlayerPrefs::SetInt(kPreference, 1);
                                                gallery_start::LoadRace();
                                            }),
                   "AnimateFuelAndGo");
}
