#pragma once
// The race HUD's name for the game's texts by key (core/Texts.hpp).

#include "core/Texts.hpp"

using HudTexts = Texts;
