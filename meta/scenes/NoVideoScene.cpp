/*
 * Builds the panel that tells the player no video can be watched: a dimmed backdrop, a window with
 * picture, title and message, and a close button. Texts are created empty and paired with their
 * strings in one label holder on the root, which also carries the panel's component.
 */
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/scenes/MetaScenes.hpp"

namespace {

using namespace engine;
using core_scenes::Placed;
using core_scenes::TextOn;

constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
constexpr Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
// Black at 55 percent opacity, so the screen behind stays visible.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Over the race HUD and its windows, under the loading screen and the advertising cover.
constexpr int kSortOrder = 60;

}  // namespace

void BuildNoVideoScene() {
    // A second call reactivates the existing panel and returns, so repeated requests don't stack
    // up panels.
    if (SceneObject* panel = NoVideoAvailable::FindPanel()) {
        panel->SetActive(true);
        return;
    }
    SceneObject& root = core_scenes::ScreenCanvas(NoVideoAvailable::kObjectName, kSortOrder);
    LocalizationObjectReferences& texts = root.AddComponent<LocalizationObjectReferences>();
    core_scenes::Backdrop(root.GetTransform(), kDim, true);

    SceneObject& window = Placed("Window", root.GetTransform(), {640.0f, 430.0f}, {0.0f, 0.0f});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Transform& w = window.GetTransform();
    Image& picture =
        Placed("Picture", w, {150.0f, 122.0f}, {0.0f, 118.0f}).AddComponent<Image>("menu/no_video");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    texts.AddLabel("NO VIDEO",
                   TextOn(Placed("Title", w, {580.0f, 56.0f}, {0.0f, 20.0f}), "", 44, kInk, FontStyle::Bold));
    texts.AddLabel("There is no video to watch right now. Try again later!",
                   TextOn(Placed("Message", w, {560.0f, 90.0f}, {0.0f, -58.0f}), "", 28, kInk));
    SceneObject& close = Placed("btn_close", w, {240.0f, 90.0f}, {0.0f, -152.0f});
    // The caption starts empty here; the next statement fetches the button's text and pairs it
    // with "OK" like the other labels.
    Button& button = core_scenes::CaptionedButton(close, "", 36, kGreen, kInk);
    texts.AddLabel("OK", core_scenes::ButtonCaption(button));

    NoVideoAvailable& panel = root.AddComponent<NoVideoAvailable>();
    // Gives the component the close button built above.
    panel.buttonCloseNoVideo = Ref<Button>(button);
}
