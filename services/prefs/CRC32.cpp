/*
 * Computes the checksum with one table lookup per byte; the 256-entry table is built on the first
 * call and kept.
 */
#include "services/prefs/CRC32.h"

#include <array>

namespace game {
namespace {
std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
}  // namespace

int32_t CRC32::GetCrc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = MakeTable();
    // Empty input gives 0; "123456789" gives 0xCBF43926, returned as -873187034.
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace game
