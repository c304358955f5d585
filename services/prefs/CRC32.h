// The standard CRC-32 (zlib's: reflected polynomial 0xEDB88320, all-ones start and
// final complement), as a signed 32-bit value.
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

class CRC32 {
public:
    static int32_t GetCrc32(std::string_view bytes);
};

}  // namespace game
