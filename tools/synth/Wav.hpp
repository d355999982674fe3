#pragma once
// Writes mono 16-bit PCM WAV files.

#include <filesystem>
#include <string>
#include <vector>

namespace synth {

/// Writes `samples` (-1 to 1) at `rate` Hz. The file appears whole or not at all: it is written
/// beside its place and renamed. False, with `error` set, when it cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
              std::string& error);

}  // namespace synth
