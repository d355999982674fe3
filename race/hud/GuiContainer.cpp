/*
 * Switches the controls and the car panel through their own Show and Hide, passing over a
 * reference that is not set.
 */
#include "race/hud/GuiContainer.hpp"

#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIControllsMessenger.hpp"

void GuiContainer::ShowPanels(bool shown) const {
    GUIControllsMessenger* controls = interface_Controlls.Get();
    GUICarInfoFields* info = interface_CarInfoBars.Get();
    if (shown) {
        if (controls) controls->Show();
        if (info) info->Show();
    } else {
        if (controls) controls->Hide();
        if (info) info->Hide();
    }
}
