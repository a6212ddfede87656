#pragma once
// Reads RIFF/WAVE files into mono clips: PCM 8, 16, 24 or 32 bit and 32-bit float, any number of
// channels (mixed down). Every length read from the file is checked against its size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/Assets.h"

namespace fps {

class WavReader {
public:
    /// Decodes a whole file held in memory; on a fault, nullopt and `error` says what is wrong.
    static std::optional<AudioClip> decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                           std::string& error);
    /// Reads and decodes a file; errors name the path.
    static std::optional<AudioClip> read(const std::filesystem::path& path, const std::string& name,
                                         std::string& error);
};

}  // namespace fps
