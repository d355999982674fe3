#pragma once
// What the race benches set up alike: a fresh data folder, the engine's records and layers, every
// race template and the race scenes, the one-time lessons seen, one level open and active with
// endless fuel, and no sound.

#include <filesystem>
#include <memory>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceTemplates.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "vehicles/GameLayers.hpp"

namespace race_bench {

/// An empty folder of this name in the temporary folder.
inline std::filesystem::path FreshDataDir(const char* name) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return data;
}

/// On an engine just made over `data`, with its display current: the records, the layers, the race
/// templates and scenes, the lessons seen, `pack`-`level` open and active, endless fuel, no sound.
inline void SetUpRace(engine::Engine& eng, const std::filesystem::path& data, int pack, int level) {
    engine::Input::Reset();
    engine::PlayerPrefs::Open(data / "prefs.sqlite");
    GameLayers::Load();
    RegisterRaceTemplates(eng.GetTemplates());
    RegisterRaceHud(eng.Scenes());
    RegisterRace(eng.Scenes());
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 2);
    engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, 1);
    engine::PlayerPrefs::SetInt(TutorialGUI::kTutorialTicket, 1);
    Progress::gameEnergy().isInfinite = true;
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = pack;
    levels.active_level = level;
    levels.Pack(pack).isOpen = true;
    levels.Pack(pack).Level(level).isOpen = true;
    Audio::soundEnabled(false);
    Audio::musicEnabled(false);
}

/// Closes the records and the engine and resets what the set-up changed.
inline void TearDownRace(std::unique_ptr<engine::Engine>& eng) {
    engine::PlayerPrefs::Close();
    eng.reset();
    engine::Layers::Reset();
    engine::Input::Reset();
    engine::Display::SetCurrent(nullptr);
}

}  // namespace race_bench
