#pragma once
// The developers' cheats: a dialog of ten buttons opened by the debug panel's CUSTOM button. Each
// button runs its cheat and closes the dialog.

#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace Varnolt::DebugModule {
class ModalWindow;
}

class GameCheats : public engine::Component {
public:
    static constexpr const char* kTitle = "Some game cheats";
    /// Button lines of the cheats dialog.
    static constexpr int kLines = 2;

    /// Opens the cheats dialog: the one made before while its dialog system lives (queued behind a
    /// dialog on screen), else a new one.
    void Show();

    /// The statistics text of the achievement-counter record, one line per count.
    static std::string StatisticsText();

    /// Id of the cheats dialog, -1 before the first Show.
    std::int32_t CheatsWindowID() const { return cheatsWindowID; }

private:
    Varnolt::DebugModule::ModalWindow& Modal();

    engine::Ref<Varnolt::DebugModule::ModalWindow> modal;
    std::int32_t cheatsWindowID = -1;
};
