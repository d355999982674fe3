/*
 * Asks the player to confirm a gift and reports the answer through a callback. Show fills the
 * placed dialog and adds its Back entry, Start wires the buttons and writes the price into the
 * question, and the button methods only record the answer and destroy the object. The answer
 * itself leaves from OnDisable, so a dialog switched off without a button still answers, with no
 * as the default.
 */
#include "garage/Confirm_ticket_window.hpp"

#include "core/Game.hpp"
#include "core/Texts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "garage/GarageRules.hpp"

Confirm_ticket_window* Confirm_ticket_window::Show(std::function<void(bool)> callback,
                                                   std::string giftPrice) {
    engine::SceneObject* placed = engine::Engine::Get().GetTemplates().Instantiate(kTemplate, nullptr, true);
    Confirm_ticket_window* dialog = placed ? placed->GetComponent<Confirm_ticket_window>() : nullptr;
    if (!dialog) {
        engine::Debug::LogError(std::string("Error loading ") + kTemplate);
        if (placed) engine::Destroy(*placed);
        if (callback) callback(false);
        return nullptr;
    }
    dialog->action = std::move(callback);
    dialog->giftCosts = std::move(giftPrice);
    const engine::Ref<Confirm_ticket_window> self(*dialog);
    Game::PushInnerState(std::string(garage::kTicketWindow), [self] {
        if (Confirm_ticket_window* d = self.Get()) d->Close();
    });
    return dialog;
}

void Confirm_ticket_window::Start() {
    // The click handlers hold a Ref instead of `this`, so a click that arrives after the dialog is
    // gone does nothing.
    const engine::Ref<Confirm_ticket_window> self(*this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button,
                              void (Confirm_ticket_window::*fn)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.Add([self, fn] {
                if (Confirm_ticket_window* d = self.Get()) (d->*fn)();
            });
        }
    };
    bind(btn_close, &Confirm_ticket_window::Close);
    bind(btn_no, &Confirm_ticket_window::No);
    bind(btn_yes, &Confirm_ticket_window::Yes);
    engine::Text* question = descriptionText.Get();
    if (!question) return;
    // The unfilled question is kept, so another fill would start from the placeholder and not from
    // a price already written.
    if (!originText) originText = question->GetText();
    question->SetText(Texts::Replace(*originText, giftCosts));
}

void Confirm_ticket_window::Close() {
    isYes = false;
    engine::Destroy(Owner());
}

void Confirm_ticket_window::No() {
    isYes = false;
    engine::Destroy(Owner());
}

void Confirm_ticket_window::Yes() {
    isYes = true;
    engine::Destroy(Owner());
}

void Confirm_ticket_window::OnDisable() {
    if (answered_) return;
    // Set before the callback runs, so nothing the callback does can bring a second answer.
    answered_ = true;
    Game::PopInnerState(garage::kTicketWindow, false);
    if (action) action(isYes);
}
