#pragma once
// The garage's words: the localisation key of every name, description and button caption the
// garage shows, in one component on the garage, so a screen asks for "the turbo's name" and the
// table decides the words.

#include <array>
#include <string>

#include "core/Texts.hpp"
#include "engine/Component.hpp"

class LocalizedWords : public engine::Component {
public:
    // The five upgrade kinds and their descriptions.
    const char* armor = TextKey("ARMOR");
    const char* turbo = TextKey("TURBO");
    const char* wheels = TextKey("WHEELS");
    const char* engine = TextKey("ENGINE");
    const char* bombs = TextKey("BOMBS");
    const char* armorDescription = TextKey("ARMOR DESCRIPTION");
    const char* turboDescription = TextKey("TURBO DESCRIPTION");
    const char* wheelsDescription = TextKey("WHEELS DESCRIPTION");
    const char* engineDescription = TextKey("ENGINE DESCRIPTION");
    const char* bombsDescription = TextKey("BOMBS DESCRIPTION");
    // The five gadgets and their descriptions.
    const char* magnet = TextKey("MAGNET");
    const char* ram = TextKey("RAM");
    const char* recharger = TextKey("TURBO RECHARGER");
    const char* shield = TextKey("SHIELD");
    const char* regenerator = TextKey("BOMB RECHARGER");
    const char* magnetDescription = TextKey("MAGNET DESCRIPTION");
    const char* ramDescription = TextKey("RAM DESCRIPTION");
    const char* rechargerDescription = TextKey("TURBO RECHARGER DESCRIPTION");
    const char* shieldDescription = TextKey("SHIELD DESCRIPTION");
    const char* regeneratorDescription = TextKey("BOMB RECHARGER DESCRIPTION");
    // The premium items and their descriptions.
    const char* tank = TextKey("TANK");
    const char* supergun = TextKey("SUPER GUN");
    const char* antigravs = TextKey("ANTIGRAVS");
    const char* megaturbo = TextKey("MEGA TURBO");
    const char* godmode = TextKey("GOD MODE");
    const char* tankDescription = TextKey("TANK DESCRIPTION");
    const char* supergunDescription = TextKey("SUPER GUN DESCRIPTION");
    const char* antigravsDescription = TextKey("ANTIGRAVS DESCRIPTION");
    const char* megaturboDescription = TextKey("MEGA TURBO DESCRIPTION");
    const char* godmodeDescription = TextKey("GOD MODE DESCRIPTION");
    // The buttons.
    const char* close = TextKey("CLOSE");
    const char* buy = TextKey("BUY");
    const char* bought = TextKey("BOUGHT");
    const char* equip = TextKey("EQUIP");
    const char* unequip = TextKey("UNEQUIP");
    const char* maximum = TextKey("MAXIMUM");

    /// The text of `key` in the player's language.
    static std::string KetTextValue(const char* key) { return Texts::Get(key); }

    /// The keys of the upgrade kinds' names and descriptions, and of the gadgets', by index.
    std::array<const char*, 5> UpgradeNames() const { return {armor, turbo, wheels, engine, bombs}; }
    std::array<const char*, 5> UpgradeDescriptions() const {
        return {armorDescription, turboDescription, wheelsDescription, engineDescription, bombsDescription};
    }
    std::array<const char*, 5> GadgetNames() const { return {magnet, ram, recharger, shield, regenerator}; }
    std::array<const char*, 5> GadgetDescriptions() const {
        return {magnetDescription, ramDescription, rechargerDescription, shieldDescription,
                regeneratorDescription};
    }
};
