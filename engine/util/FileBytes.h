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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // One read of the whole file rather than a byte at a time.
    const std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0)) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in || in.eof()) return true;
    }
    // Not a plain file of a known size: read it as a stream.
    in.clear();
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace engine
