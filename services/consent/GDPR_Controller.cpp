/*
 * Runs the advertising-consent question: it wires the buttons, decides whether the window opens,
 * stores the answer and moves on to "Splash" where needed. Two settings carry the state: GDPRads
 * holds the answer as "1" or "0", and showGDPRads tells whether the question counts as answered in
 * this run. Yes and No both end in Answer, which reads the second setting before changing it.
 */
#include "services/consent/GDPR_Controller.hpp"

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/ads/AdMobWrapper.hpp"
#include "services/consent/ConsentPlatform.hpp"

namespace {

bool InFirstScene() {
    return engine::Engine::Get().Scenes().ActiveName() == "PreSplash";
}

void LoadSplash() {
    engine::Engine::Get().Scenes().Load("Splash");
}

}  // namespace

void GDPR_Controller::OnEnable() {
    if (engine::Button* b = _yesGdprBtn.Get()) b->onClick.Add([this] { YesGDPR(); });
    if (engine::Button* b = _noGdprBtn.Get()) b->onClick.Add([this] { NoGDPR(); });
    if (engine::Button* b = _showGdprBtn.Get()) b->onClick.Add([this] { ShowWindow(); });
    if (engine::Button* b = _link.Get()) b->onClick.Add([this] { Link(); });
    if (NeedCheckRegion && InFirstScene()) {
        StartCoroutine(CheckRegion(), "CheckRegion");
    } else {
        SetWindowShown(true);
        SwitchCameraOff();
    }
    // The button that reopens the window follows the flag as it stands on enabling.
    if (engine::Button* b = _showGdprBtn.Get()) b->Owner().SetActive(Progress::settings().showGDPRads);
}

void GDPR_Controller::OnDisable() {
    // The link's listener goes too, so enabling again does not open the page twice per tap.
    for (const auto* ref : {&_yesGdprBtn, &_noGdprBtn, &_showGdprBtn, &_link}) {
        if (engine::Button* b = ref->Get()) b->onClick.RemoveAll();
    }
}

engine::Routine GDPR_Controller::CheckRegion() {
    // The flag is read after this wait, so a value that another component sets during the enabling
    // frame still counts.
    co_await engine::NextFrame{};
    if (Progress::settings().showGDPRads) {
        LoadSplash();
    } else {
        SetWindowShown(true);
    }
}

void GDPR_Controller::YesGDPR() {
    Answer(true);
}

void GDPR_Controller::NoGDPR() {
    Answer(false);
}

void GDPR_Controller::Answer(bool consent) {
    SetWindowShown(false);
    Progress::Settings& settings = Progress::settings();
    settings.GDPRads = consent ? "1" : "0";
    engine::Debug::Log("posle Progress.game.GDPRads ====> " + settings.GDPRads.value_or(""));
    if (!consent) AdMobWrapper::instance().InitAdMob();
    // A flag already set means an earlier answer in this run: the window is only remembered for
    // ShowWindow and no scene loads. A first answer sets the flag and, in "PreSplash", goes on to
    // "Splash".
    if (settings.showGDPRads) {
        cahs = _GdprWindow;
    } else {
        settings.showGDPRads = true;
        if (InFirstScene()) LoadSplash();
    }
    SwitchCameraOff();
}

void GDPR_Controller::ShowWindow() {
    // Empty until a repeated answer has filled it, and also once the remembered window no longer
    // exists; the scene is then loaded on top of the current one instead.
    if (engine::SceneObject* window = cahs.Get()) {
        window->SetActive(true);
        return;
    }
    engine::Engine::Get().Scenes().Load("PreSplash", engine::LoadMode::Additive);
}

void GDPR_Controller::Link() {
    consent::OpenAddress(URL);
}

engine::Routine GDPR_Controller::ShowConsentFormIfRequired() {
    co_await engine::WaitSeconds{0.5f};
    // The callback captures nothing of this controller, so it does not need the controller to
    // exist when the form is dismissed. With the desktop service it runs immediately, half a
    // second after the routine starts.
    consent::Platform().LoadAndShowConsentFormIfRequired([](const std::optional<std::string>& error) {
        if (error) engine::Debug::LogWarning("Consent form: " + *error);
        Progress::Settings& settings = Progress::settings();
        settings.showGDPRads = true;
        settings.GDPRads = "1";
        LoadSplash();
    });
}

void GDPR_Controller::SetWindowShown(bool shown) const {
    if (engine::SceneObject* window = _GdprWindow.Get()) window->SetActive(shown);
}

// Does nothing when no camera is assigned.
void GDPR_Controller::SwitchCameraOff() const {
    if (engine::Camera* c = cam.Get()) c->SetEnabled(false);
}
