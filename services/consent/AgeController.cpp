/*
 * Asks for the player's age and decides where the game goes next. On enabling, the active scene's
 * name and the stored showAge choose between opening the consent controller, going on to "Splash"
 * and showing the panel. While the panel is up, each physics step copies the list's centred id
 * into _selectedPanID, which drives the two OK buttons and is what a click stores.
 */
#include "services/consent/AgeController.hpp"

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CircularList.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/consent/GDPR_Controller.hpp"

ListBank::ListBank() {
    contents[0] = "-";
    for (int i = 1; i < kLength; ++i) contents[static_cast<std::size_t>(i)] = std::to_string(i);
}

std::string ListBank::GetListContent(int index) const {
    if (index < 0 || index >= kLength) return {};
    return contents[static_cast<std::size_t>(index)];
}

void AgeController::OnEnable() {
    Progress::Settings& settings = Progress::settings();
    // Reopens the consent question for this run. It is cleared before the consent controller is
    // enabled below, because that controller reads the flag.
    settings.showGDPRads = false;
    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    if (scenes.ActiveName() != "PreSplash") {
        if (engine::SceneObject* panel = obj.Get()) panel->SetActive(false);
        if (GDPR_Controller* gdpr = gdprController.Get()) gdpr->SetEnabled(true);
    } else if (settings.showAge) {
        if (sceneLoadsSplash) {
            if (engine::SceneObject* panel = obj.Get()) panel->SetActive(false);
        } else {
            scenes.Load("Splash");
        }
    } else if (engine::SceneObject* panel = obj.Get()) {
        panel->SetActive(true);
    }
    AnalyticsManager::StartSession();
    if (engine::Button* ok = btnOk.Get()) {
        // Clearing first leaves one Click listener however often the component is enabled; a
        // second would log the event twice per tap.
        ok->onClick.RemoveAll();
        ok->onClick.Add([this] { Click(); });
    }
    _init = true;
}

void AgeController::FixedUpdate() {
    if (!_init) return;
    // Uses the id read at the end of the previous step, so centring "12" brings up the active OK
    // one physics step later.
    const bool chosen = _selectedPanID > 0;
    if (engine::Button* inactive = btnOkInactive.Get()) inactive->Owner().SetActive(!chosen);
    if (engine::Button* ok = btnOk.Get()) ok->Owner().SetActive(chosen);
    if (const engine::CircularList* list = listPosition.Get()) _selectedPanID = list->CenteredId();
}

void AgeController::Click() {
    AnalyticsManager::LogEvent(EventCategoty::age, EventAction::age, std::to_string(_selectedPanID), 0);
    Progress::Settings& settings = Progress::settings();
    settings.showAge = true;
    settings.yourAge = _selectedPanID;
    // Marks the consent question as answered, with the same "0" that a No in the consent window
    // stores.
    settings.showGDPRads = true;
    settings.GDPRads = "0";
    if (engine::SceneObject* panel = obj.Get(); panel && sceneLoadsSplash) panel->SetActive(false);
    if (!sceneLoadsSplash) engine::Engine::Get().Scenes().Load("Splash");
}
