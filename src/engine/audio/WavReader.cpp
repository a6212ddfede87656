/*
 * Turns the bytes of a RIFF/WAVE file into a mono float clip. decode walks the chunks once, noting
 * the format fields and where the samples lie, and judges them only after the walk, so the two
 * chunks may come in either order. It then averages the channels of each frame through sampleAt.
 * read loads a file and hands its bytes to decode.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/ContentFile.h"

namespace fps {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened first because shifting a promoted int of 128 or more by 24 would
// overflow it.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Relies on decode having accepted the format: float ignores `bits`, and the default case takes
// whatever is left as 32-bit PCM.
float sampleAt(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float f;
        // Copied rather than cast, since a sample may lie at an unaligned address.
        std::memcpy(&f, p, 4);
        // NaN or infinity becomes silence, or it would spoil the whole mixed frame.
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // about 0.99.
        case 8: return (float(p[0]) - 128.0f) / 128.0f;
        case 16: return float(std::int16_t(le16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back down extends the
            // sign: FF FF FF becomes FFFFFF00, then -1.
            std::int32_t v = std::int32_t((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 24));
            return float(v >> 8) / 8388608.0f;
        }
        default: return float(std::int32_t(le32(p))) / 2147483648.0f;
    }
}

}  // namespace

std::optional<AudioClip> WavReader::decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                           std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::size_t size = le32(chunk + 4);
        std::size_t body = pos + 8;
        // body never exceeds the file size here, so the subtraction cannot wrap, whatever size the
        // chunk claims.
        if (size > bytes.size() - body) {
            // A truncated data chunk still holds usable samples; any other chunk is damage.
            if (std::memcmp(chunk, "data", 4) != 0) {
                error = fmt::format("chunk '{}' runs past the end of the file", std::string(reinterpret_cast<const char*>(chunk), 4));
                return std::nullopt;
            }
            size = bytes.size() - body;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "fmt chunk is too short";
                return std::nullopt;
            }
            const std::uint8_t* f = bytes.data() + body;
            format = le16(f);
            channels = le16(f + 2);
            rate = le32(f + 4);
            bits = le16(f + 14);
            if (format == kFormatExtensible) {
                if (size < 40) {
                    error = "extensible fmt chunk is too short";
                    return std::nullopt;
                }
                format = le16(f + 24);  // the sub-format GUID starts with the plain format code
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = size;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. The result may pass the
        // end of the file, which ends the loop.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // Zero channels or a zero rate is turned away here too, which keeps frameBytes below from
    // being zero.
    if (!channels || !rate) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == kFormatFloat && bits == 32;
    if (!pcmOk && !floatOk) {
        error = fmt::format("unsupported sample format {} with {} bits (PCM 8/16/24/32 or float 32 are read)", format, bits);
        return std::nullopt;
    }
    if (rate > 384000) {
        error = fmt::format("sample rate {} is not plausible", rate);
        return std::nullopt;
    }
    const std::size_t bytesPerSample = bits / 8;
    const std::size_t frameBytes = bytesPerSample * channels;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    const std::size_t frames = dataSize / frameBytes;

    AudioClip clip;
    clip.name = name;
    clip.sampleRate = int(rate);
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            sum += sampleAt(data + i * frameBytes + c * bytesPerSample, format, bits);
        // The average, unlike the plain sum, stays within the range of the channels.
        clip.samples[i] = sum / float(channels);
    }
    return clip;
}

std::optional<AudioClip> WavReader::read(const std::filesystem::path& path, const std::string& name,
                                         std::string& error) {
    std::string text;
    if (!readContentFile(path.string(), text, error)) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string why;
    auto clip = decode(bytes, name, why);
    if (!clip) error = fmt::format("{}: {}", path.string(), why);
    return clip;
}

}  // namespace fps
