#pragma once
// The sound output: SDL2_mixer on a real device, or a null device that plays nothing. Headless
// runs (SDL_AUDIODRIVER=dummy) and machines whose device cannot open use the null device; there
// every source still keeps its time, so the game runs the same, only muted.

#include <cstdint>
#include <filesystem>

namespace engine {

class AudioDevice {
public:
    /// Opens the sound device at first use of sound: the null device when SDL_AUDIODRIVER is
    /// "dummy"; otherwise SDL2_mixer, and the null device (with one warning line) when that fails.
    /// Does nothing once a device, real or null, is open.
    static void Open();
    /// Switches to the null device (tests and headless runs), closing a real one.
    static void OpenNull();
    /// Closes the device; the next use of sound opens one again. Call before SDL_Quit.
    static void Close();
    /// True when sound goes nowhere (opens the device first if none is open).
    static bool IsNull();

    /// The folder clips are loaded from: the build's synthesised sounds unless changed.
    static const std::filesystem::path& SoundsDir();
    static void SetSoundsDir(std::filesystem::path dir);

    /// Changes each time the device opens or closes, so clips loaded for an earlier device and
    /// channels claimed on it are known to be stale.
    static std::uint64_t Generation();

    /// A free mixer channel, claimed until released; -1 on the null device.
    static int ClaimChannel();
    /// Stops the channel and gives it back (ignored when the device changed since it was claimed).
    static void ReleaseChannel(int channel, std::uint64_t generation);

    /// Overall volume of everything heard, 0 to 1 (the listener's volume).
    static float MasterVolume();
    static void SetMasterVolume(float volume);
};

}  // namespace engine
