#pragma once
// A yes/no dialog asking the player to confirm a gift whose price is written into its question; it
// answers its caller exactly once, no unless yes was pressed. It stands on the Back stack as
// "ticket_window", so the Back key answers no.

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Confirm_ticket_window : public engine::Component {
public:
    /// The dialog's template.
    static constexpr const char* kTemplate = "GUI/Confirm_tickets_window";

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_yes;
    engine::Ref<engine::Button> btn_no;
    /// The price put into the question where it says "*".
    std::string giftCosts;
    bool isYes = false;
    std::function<void(bool)> action;
    /// The question as first read from descriptionText.
    std::optional<std::string> originText;

    /// Places the dialog with the price and the callback that gets the answer; null when the
    /// template is missing (logged; the callback then answers no at once).
    static Confirm_ticket_window* Show(std::function<void(bool)> callback, std::string giftPrice);

    void Close();
    void No();
    void Yes();

    void Start() override;
    void OnDisable() override;

private:
    /// The answer went out (a dialog switched off and on again answers only once).
    bool answered_ = false;
};
