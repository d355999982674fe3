#pragma once
// The age gate of the first scene: a circular list of ages and an OK button that stays greyed while
// "-" is centred. Answering stores the age, counts as refusing advertising consent and loads
// "Splash"; a player whose age is stored passes to "Splash" at once.

#include <array>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
class CircularList;
class SceneObject;
}  // namespace engine

class GDPR_Controller;

/// The age list's entries: "-" at index 0, then "1" to "99"; an entry's id is its index, so the id
/// is the age and 0 means no age chosen.
class ListBank {
public:
    ListBank();
    /// The text of entry `index` ("" outside the list).
    std::string GetListContent(int index) const;
    /// The number of entries, 100.
    static constexpr int GetListLength() { return kLength; }

private:
    static constexpr int kLength = 100;
    std::array<std::string, kLength> contents;
};

class AgeController : public engine::Component {
public:
    /// Confirms the age.
    engine::Ref<engine::Button> btnOk;
    /// The greyed OK shown while no age is chosen.
    engine::Ref<engine::Button> btnOkInactive;
    /// The consent window, enabled when the gate is opened over another scene.
    engine::Ref<GDPR_Controller> gdprController;
    /// The age panel.
    engine::Ref<engine::SceneObject> obj;
    /// Gives the id of the centred entry.
    engine::Ref<engine::CircularList> listPosition;

    void OnEnable() override;
    void FixedUpdate() override;
    /// OK: sends the "age" event, stores the answer and loads "Splash" (unless the scene does).
    void Click();

    /// Id of the centred entry as read at the last physics step.
    int SelectedId() const { return _selectedPanID; }

    /// The first scene's own script goes on to "Splash" (after its privacy notice), so the gate
    /// only stores the answer and leaves the load to it.
    bool sceneLoadsSplash = false;

private:
    int _selectedPanID = 0;
    bool _init = false;
};
