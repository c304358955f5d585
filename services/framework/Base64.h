// Standard Base64 (RFC 4648 alphabet, '=' padding) over byte strings.
#pragma once
#include <string>
#include <string_view>

namespace game {

std::string EncodeBase64(std::string_view bytes);
// Throws std::invalid_argument on text that is not Base64 (white space is skipped;
// the length without it must be a multiple of four, padding only at the end).
std::string DecodeBase64(std::string_view text);

}  // namespace game
