#pragma once
// The advertising-consent window: Yes and No store the answer, a link opens the information page
// and a button elsewhere opens the window again. In the first scene it decides one frame after it
// is enabled whether the question is still open in this run.

#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class Camera;
class SceneObject;
}  // namespace engine

class GDPR_Controller : public engine::Component {
public:
    /// The consent window.
    engine::Ref<engine::SceneObject> _GdprWindow;
    /// The answers.
    engine::Ref<engine::Button> _yesGdprBtn, _noGdprBtn;
    /// Opens the window again; shown only while the question counts as answered.
    engine::Ref<engine::Button> _showGdprBtn;
    /// Opens URL.
    engine::Ref<engine::Button> _link;
    /// Address of the consent information page.
    std::string URL;
    /// The window remembered after an answer given twice in a run, shown again by ShowWindow.
    engine::Ref<engine::SceneObject> cahs;
    /// A camera switched off while the window is open.
    engine::Ref<engine::Camera> cam;
    /// In "PreSplash", decide one frame later whether the window is needed.
    bool NeedCheckRegion = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Consent given.
    void YesGDPR();
    /// Consent refused.
    void NoGDPR();
    /// Shows the remembered window, or loads "PreSplash" over the current scene to ask again.
    void ShowWindow();
    /// Opens URL in the browser.
    void Link();
    /// Asks the consent SDK for its form; once dismissed, consent counts as given and "Splash" loads.
    engine::Routine ShowConsentFormIfRequired();

private:
    void Answer(bool consent);
    void SetWindowShown(bool shown) const;
    void SwitchCameraOff() const;
    engine::Routine CheckRegion();
};
