// Reading a whole file into a byte buffer, for the decoders of pictures and sounds.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

// The bytes of the file at `path`; false with `error` "cannot open <path>" when it cannot
// be opened.
template <class Byte>
bool ReadFileBytes(const std::string& path, std::vector<Byte>& bytes, std::string& error) {
    static_assert(sizeof(Byte) == 1, "a buffer of bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace engine
