// MD5 digests (RFC 1321).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

std::array<uint8_t, 16> Md5Digest(std::string_view bytes);

}  // namespace game
