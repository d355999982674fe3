/*
 * Forwards a click to the shared click sound and keeps no state.
 */
#include "core/ui/ButtonPush.hpp"

#include "core/ui/ClickSound.hpp"

void ButtonPush::OnClick() {
    PlayClickSound();
}
