/*
 * Puts WAV files together byte by byte in memory and checks what WavReader::decode makes of them.
 * Small helpers append little-endian fields to a byte vector, and wav() uses them to lay out a
 * whole file around given sample bytes. One parameterised suite compares the decoded rate and mono
 * samples with expected values; the other feeds in broken or unsupported files and looks for a
 * phrase in the error text.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fps {
namespace {

// Low byte first, as RIFF files store numbers: 0xFFFE becomes FE FF. Bits above the sixteenth are
// dropped.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

/// A WAV file with the given format chunk fields and raw sample bytes.
std::vector<std::uint8_t> wav(unsigned format, unsigned channels, unsigned rate, unsigned bits,
                              const std::vector<std::uint8_t>& data, bool extensible = false) {
    std::vector<std::uint8_t> b;
    tag(b, "RIFF");
    put32(b, 0);  // readers must not trust this
    tag(b, "WAVE");
    tag(b, "LIST");  // an unrelated chunk of odd size, padded
    // The size says 3 although 4 bytes follow, because the pad byte that keeps chunks on even
    // offsets is not counted. A reader that forgets to skip it looks for the next tag one byte
    // early.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag(b, "fmt ");
    put32(b, extensible ? 40 : 16);
    // 0xFFFE marks the extensible layout. The real format code then opens the 16-byte subformat
    // field below, whose other 14 bytes are zero here.
    put16(b, extensible ? 0xFFFE : format);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    if (extensible) {
        put16(b, 22);
        put16(b, bits);
        put32(b, 0);
        put16(b, format);
        b.insert(b.end(), 14, 0);
    }
    tag(b, "data");
    put32(b, std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<std::uint8_t> floats(std::initializer_list<float> xs) {
    std::vector<std::uint8_t> out(xs.size() * 4);
    // Takes the floats as they lie in memory, which matches the file's byte order on a
    // little-endian host.
    std::memcpy(out.data(), std::data(xs), out.size());
    return out;
}

struct DecodeCase {
    const char* name;
    std::vector<std::uint8_t> file;
    int rate;
    std::vector<float> samples;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class WavDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecode, ReadsSamplesAsMonoFloats) {
    const DecodeCase& c = GetParam();
    std::string error;
    auto clip = WavReader::decode(c.file, "x", error);
    // Must stop the test on failure, since the lines below dereference clip.
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, c.rate);
    ASSERT_EQ(clip->samples.size(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples[i], c.samples[i], 1e-4) << i;
}

// 8-bit samples are unsigned around 128, so 255 gives 127/128 and 0 gives -1. Wider integers are
// signed: 0x4000 / 32768 is 0.5, and the second stereo frame averages -1 and 0 to -0.5.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecode,
    ::testing::Values(
        DecodeCase{"Pcm8", wav(1, 1, 8000, 8, {128, 255, 0}), 8000, {0.0f, 127.0f / 128, -1.0f}},
        DecodeCase{"Pcm16StereoMixedDown", wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x00}),
                   22050, {0.5f, -0.5f}},
        DecodeCase{"Pcm24", wav(1, 1, 44100, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 44100, {0.5f, -0.5f}},
        DecodeCase{"Float32", wav(3, 1, 48000, 32, floats({0.25f, -0.75f})), 48000, {0.25f, -0.75f}},
        DecodeCase{"ExtensiblePcm16", wav(1, 1, 11025, 16, {0x00, 0x20}, true), 11025, {0.25f}},
        DecodeCase{"TruncatedDataKeepsWholeFrames", [] {
                       auto f = wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
                       // Three of the four data bytes remain while the chunk size still says 4, so
                       // only the first 16-bit frame is whole.
                       f.resize(f.size() - 1);
                       return f;
                   }(),
                   8000, {0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class WavReject : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavReject, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(WavReader::decode(GetParam().file, "x", error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WavReject,
    ::testing::Values(BadCase{"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE"},
                      BadCase{"TwelveBit", wav(1, 1, 8000, 12, {0, 0}), "unsupported sample format"},
                      BadCase{"Compressed", wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
                      BadCase{"NoData", [] {
                                  auto f = wav(1, 1, 8000, 16, {});
                                  // With no samples the data chunk is just its 8-byte header, so
                                  // this removes it entirely.
                                  f.resize(f.size() - 8);
                                  return f;
                              }(),
                              "no data chunk"},
                      BadCase{"ChunkPastTheEnd", [] {
                                  auto f = wav(1, 1, 8000, 16, {0, 0});
                                  // Offset 16 comes after the 12-byte file header and the 4-byte
                                  // tag, so it is the low size byte: 3 becomes 255 in a file of 58
                                  // bytes.
                                  f[16] = 0xFF;  // the LIST chunk claims more bytes than there are
                                  return f;
                              }(),
                              "runs past the end"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps
