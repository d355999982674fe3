#include "race/hud/GuiContainer.hpp"

#include "engine/Engine.hpp"

GuiContainer* GuiContainer::Find() {
    return engine::FindObjectOfType<GuiContainer>(true);
}
