/*
 * Assembles the complete file in memory, a 44-byte header and then the samples, so that every size
 * field is known before a byte reaches the disk.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace synth {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBits = 16;

/// Appends little-endian integers whatever the machine's byte order.
class Bytes {
public:
    // The array type accepts four-letter literals and leaves out their terminating zero.
    void Tag(const char (&tag)[5]) { out_.insert(out_.end(), tag, tag + 4); }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<char>(v & 0xff));
        out_.push_back(static_cast<char>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xffff));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    const std::vector<char>& Data() const { return out_; }

private:
    std::vector<char> out_;
};

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
              std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBits / 8;
    Bytes b;
    b.Tag("RIFF");
    // Counts everything after this field: 36 remaining header bytes plus the samples.
    b.U32(36 + dataBytes);
    b.Tag("WAVE");
    b.Tag("fmt ");
    b.U32(16);
    b.U16(kPcm);
    b.U16(kChannels);
    b.U32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 96000 at a rate of 48000.
    b.U32(static_cast<std::uint32_t>(rate) * blockAlign);
    b.U16(blockAlign);
    b.U16(kBits);
    b.Tag("data");
    b.U32(dataBytes);
    for (const float s : samples) {
        // Clamping keeps the value within 16 bits; scaling by 32767 maps -1 and 1 to -32767 and
        // 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        b.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }

    std::filesystem::path partial = file;
    partial += ".part";
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(b.Data().data(), static_cast<std::streamsize>(b.Data().size()));
        if (!out) {
            error = partial.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // The message must be taken first, because remove overwrites ec.
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace synth
