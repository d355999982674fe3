#pragma once
// The two-step window of the scene "foundProgress" that offers to replace the device's progress
// with the cloud copy: Yes once shows the warning, Yes again replaces and reloads the menu; No or
// Back closes it for good.

#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class CloudGameSave final : public engine::Component {
public:
    /// Name of the window's root object; while it is shown no second copy loads.
    static constexpr const char* kRootName = "RestoreAndSaveRoot";
    /// The scene the window lives in, loaded over the current one.
    static constexpr const char* kSceneName = "foundProgress";

    engine::Ref<engine::SceneObject> goPanel;
    engine::Ref<engine::Text> txtLevelCloud;
    engine::Ref<engine::Text> txtCoinsCloud;
    engine::Ref<engine::Button> yes;
    engine::Ref<engine::Button> no;
    /// The first question.
    engine::Ref<engine::SceneObject> askProgressDeleteText;
    /// The warning after the first Yes.
    engine::Ref<engine::SceneObject> curProgressDeleteText;

    /// The cloud copy's global level as shown.
    static inline std::string Level;
    /// The cloud copy's rubies as shown.
    static inline int Coins = -1;
    /// Not shown anywhere.
    static inline int Distance = -1;
    static inline bool IsOpened = false;

    /// Keeps the values and loads the window over the current scene unless it is shown already.
    static void ShowWithText(const std::string& level, int coins);

    void OnEnable() override;
    /// Back closes the window.
    void Update() override;

    /// Starts at the question with the cloud values and binds the buttons.
    void Init();
    void OnYesClick();
    void OnNoClick();
    /// Unbinds the buttons, hides the window and clears the pending offer.
    void CloseWindow();
    void ChangePhase(int /*phase*/) {}

    int phase() const { return _phase; }
    bool isReplacing() const { return _isReplacing; }

private:
    int _phase = 0;
    bool _isReplacing = false;
};
