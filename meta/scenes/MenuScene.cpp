/*
 * Builds the menu scene on a placeholder canvas and adds a language button that shows the loaded
 * language's flag and native name. A tap goes from the button's click handler to its component,
 * which steps the shared LocalizationManager to another language, has each label holder refresh
 * its texts and then redraws the button. The component reads the language from the manager each
 * time and keeps no copy of its own.
 */
#include <filesystem>
#include <string>

#include "core/scenes/CoreScenes.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/LocalizationManager.hpp"
#include "meta/scenes/MetaScenes.hpp"

namespace {

using namespace engine;
using core_scenes::Placed;
using core_scenes::TextOn;

constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
constexpr Color kCream{0.98f, 0.93f, 0.80f, 1.0f};

/// The sprite of a language's flag, named by its code.
std::string FlagSprite(const std::string& code) {
    return "flags/" + code;
}

bool HasFlag(const std::string& code) {
    // The error_code overload does not throw: a lookup that fails counts as no flag. For the code
    // "de" the path asked for is "sprites/flags/de.svg".
    std::error_code ec;
    return std::filesystem::exists(Engine::Get().GetAssets().PathOf("sprites/" + FlagSprite(code) + ".svg"),
                                   ec);
}

/// The menu's language button: shows the flag and the native name of the loaded language; a tap
/// steps to the next language, stores it and refreshes every label on screen.
class MenuLanguageButton : public Component {
public:
    Ref<Image> flag;
    Ref<Text> nativeName;

    // Replaces the English flag and the empty name that BuildMenuScene() puts in place.
    void Start() override { Show(); }

    void OnButtonLanguageClick() {
        // Has to come before the loop and Show(), since both are there to display the newly chosen
        // language.
        LocalizationManager::instance().SaveNextAvailableLanguage(true);
        for (LocalizationObjectReferences* holder :
             Engine::Get().FindObjectsOfType<LocalizationObjectReferences>()) {
            holder->RefreshLanguageLables();
            Debug::Log("change language");
        }
        Show();
    }

private:
    // Flag and name are updated independently, so a language without a flag file still gets its
    // name. An empty reference skips its part.
    void Show() {
        LocalizationManager& wrapper = LocalizationManager::instance();
        const std::string& code = wrapper.currentlyLanguageCode();
        // A flag missing for the language leaves the one shown.
        if (Image* f = flag.Get(); f && HasFlag(code)) f->SetSprite(FlagSprite(code));
        if (const SupportedLanguage* language = LocalizationManager::languageManager().FindLanguage(code)) {
            if (Text* t = nativeName.Get()) t->SetText(language->nativeName);
        }
    }
};

}  // namespace

void BuildMenuScene() {
    SceneObject& canvas = BuildMenuPlaceholder();
    // Sits on the canvas as a component, so the button's search for label holders finds it too.
    LocalizationObjectReferences& texts = canvas.AddComponent<LocalizationObjectReferences>();
    Transform& c = canvas.GetTransform();

    // Bottom left: the language button under its caption.
    texts.AddLabel("LANGUAGE", TextOn(Placed("LanguageCaption", c, {300.0f, 44.0f}, {-470.0f, -170.0f}), "",
                                      30, kInk, FontStyle::Bold));
    SceneObject& button = Placed("btnLanguage", c, {220.0f, 150.0f}, {-470.0f, -270.0f});
    Button& face = core_scenes::ButtonFace(button, kCream);
    MenuLanguageButton& language = button.AddComponent<MenuLanguageButton>();
    Image& flag = Placed("Flag", button.GetTransform(), {120.0f, 84.0f}, {0.0f, 22.0f})
                      .AddComponent<Image>(FlagSprite(std::string(LanguageManager::kEnglish)));
    flag.preserveAspect = true;
    // The flag lies over the button and must not take the taps meant for it.
    flag.raycastTarget = false;
    language.flag = Ref<Image>(flag);
    // This text is not added to the label holder: it shows a language's own name, which Show()
    // writes after each change.
    language.nativeName =
        Ref<Text>(TextOn(Placed("Name", button.GetTransform(), {200.0f, 40.0f}, {0.0f, -44.0f}), "", 28, kInk,
                         FontStyle::Bold));
    const Ref<MenuLanguageButton> self(language);
    // The handler keeps a Ref and resolves it at each tap, so a tap does nothing if the component
    // can't be resolved.
    face.onClick.Bind([self] {
        if (MenuLanguageButton* b = self.Get()) b->OnButtonLanguageClick();
    });
}
