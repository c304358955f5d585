// PCM WAV files made in memory for the audio tests: a deterministic wave of any
// rate, channel count and sample width, and writing one to disk.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace testutil {

// Builds a 44-byte header followed by interleaved samples. Wav(22050, 11025) has 2 bytes per
// sample, so 22050 data bytes and 22094 in total. Only widths of 8 and 16 bits fit the sample loop
// below.
inline std::vector<uint8_t> Wav(int rate, int frames, int channels = 1, int bits = 16) {
    const int width = bits / 8;
    const size_t data = static_cast<size_t>(frames) * static_cast<size_t>(channels * width);
    std::vector<uint8_t> b(44 + data);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, which are 8 bytes together.
    put32(4, static_cast<uint32_t>(b.size() - 8));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * channels * width));
    put16(32, static_cast<uint16_t>(channels * width));
    put16(34, static_cast<uint16_t>(bits));
    std::memcpy(&b[36], "data", 4);
    put32(40, static_cast<uint32_t>(data));
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(channels); ++i) {
        // The two amplitudes add up to at most 0.9, so neither width can overflow: 16-bit peaks
        // stay under 29491 and 8-bit values, which are unsigned around 128, between 14 and 242.
        double v = 0.6 * std::sin(static_cast<double>(i) * 0.037) + 0.3 * std::sin(static_cast<double>(i) * 0.41);
        if (width == 1) {
            b[44 + i] = static_cast<uint8_t>(128 + std::lround(v * 127));
        } else {
            auto s = static_cast<int16_t>(std::lround(v * 32767));
            std::memcpy(&b[44 + 2 * i], &s, 2);
        }
    }
    return b;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the file can be read as soon as
    // this returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testutil
