#pragma once
// One button of a debug dialog: its caption, what a press does, and an id to find it by later.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Varnolt::DebugModule {

struct ButtonInfo {
    /// The caption.
    std::string Name;
    /// Runs when the button is pressed, before the dialog closes.
    std::function<void()> OnClickEvent;
    /// Key of the button in its dialog's button list; -1 when it needs none.
    std::int32_t ID = -1;

    ButtonInfo(std::string name, std::function<void()> onClickEvent, std::int32_t id)
        : Name(std::move(name)), OnClickEvent(std::move(onClickEvent)), ID(id) {}
};

}  // namespace Varnolt::DebugModule
