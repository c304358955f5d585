// Device facts, read from /proc, /sys, /etc/os-release and uname(2).
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformState.h"

namespace engine {
namespace {
using detail::ThePlatform;

// Strips NUL bytes as well as white space, because strings under /proc/device-tree end in a NUL
// that std::getline keeps.
std::string Trim(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) || c == '\0'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// A file that cannot be opened gives an empty text, which callers take as the cue to try their
// next source.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value after "key" and a ':' (or '=') in a "key: value" file such as /proc/cpuinfo.
std::string Field(const char* path, std::string_view key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) continue;
        size_t sep = line.find(separator);
        // The prefix test above is only a quick filter; the whole trimmed text before the
        // separator must equal the key, so a longer key with the same beginning is passed over.
        // "MemTotal:  16318396 kB" splits at index 8 and yields "16318396 kB". The first matching
        // line wins, so /proc/cpuinfo answers for its first processor.
        if (sep == std::string::npos || Trim(line.substr(0, sep)) != key) continue;
        return Trim(line.substr(sep + 1));
    }
    return {};
}

utsname Uname() {
    utsname u{};
    // After a failure all fields are zeroed and so read as empty texts.
    if (::uname(&u) != 0) u = utsname{};
    return u;
}

// Accepts just the form NewGuidHex writes; other content in the identifier file is replaced by
// DeviceUniqueIdentifier.
bool IsIdentifier(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Distribution() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::string v = Field(path, "PRETTY_NAME", '=');
        // Removes one matching pair of quotes; the size check keeps a lone quote character from
        // counting as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
            v = v.substr(1, v.size() - 2);
        }
        if (!v.empty()) return v;
    }
    return {};
}

}  // namespace

std::string Platform::NewGuidHex() {
    unsigned char bytes[16];
    // A failed or short read refills the whole buffer from std::random_device.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    // Overwrites the top four bits, so 0xff becomes 0x4f and the 13th digit is always 4. Byte 8
    // below loses its top two bits in the same way, 0xff becoming 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::string out;
    char buf[3];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

std::string Platform::DeviceUniqueIdentifier() {
    {
        auto& s = ThePlatform();
        // Held only for the cache lookup and released before the file work; the end of the method
        // takes it again to store the result.
        std::lock_guard lock(s.mutex);
        if (!s.deviceId.empty()) return s.deviceId;
    }
    static std::mutex creating;  // one reader/creator of the file at a time
    std::lock_guard creator(creating);
    // Read before the path: if SetDataDir runs in between, the generations differ at the end and
    // an identifier from the old folder is not cached for the new one.
    const uint64_t generation = DataDirGeneration();
    const std::string path = PersistentDataPath() + "/device-id";
    std::string id;
    if (ReadWholeFile(path, id)) id = Trim(id);
    if (!IsIdentifier(id)) {
        id = NewGuidHex();
        std::string error;
        // A failed write is only logged. The new identifier still serves this run, but a later run
        // cannot read it back.
        if (!WriteFileAtomic(path, id + "\n", &error)) Debug::LogWarning("cannot keep the device identifier: " + error);
    }
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    // A thread that waited on `creating` may find the cache filled by now and then returns the
    // cached value, so callers agree even when the file could not be written. If the folder moved
    // meanwhile, the caller gets `id` uncached.
    if (s.generation == generation && s.deviceId.empty()) s.deviceId = id;
    return s.generation == generation ? s.deviceId : id;
}

// Tries the DMI tables first, then the device tree used by boards without DMI, and last the bare
// machine architecture.
std::string Platform::DeviceModel() {
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) {
        std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        return vendor.empty() ? product : product + " (" + vendor + ")";
    }
    std::string board = FirstLine("/proc/device-tree/model");
    if (!board.empty()) return board;
    return Uname().machine;
}

std::string Platform::DeviceName() { return Uname().nodename; }

std::string Platform::OperatingSystem() {
    const utsname u = Uname();
    std::string out = std::string(u.sysname[0] ? u.sysname : "Linux") + " " + u.release;
    if (std::string distribution = Distribution(); !distribution.empty()) out += " " + distribution;
    // Tells the pointer width of this process, not that of the kernel.
    out += sizeof(void*) == 8 ? " 64bit" : " 32bit";
    return out;
}

std::string Platform::ProcessorType() {
    // The key differs between processor architectures, so the first one with a value decides.
    for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
        std::string v = Field("/proc/cpuinfo", key, ':');
        if (!v.empty()) return v;
    }
    return Uname().machine;
}

int Platform::ProcessorCount() {
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; callers get at least 1.
    return n > 0 ? static_cast<int>(n) : 1;
}

int Platform::SystemMemorySize() {
    std::string total = Field("/proc/meminfo", "MemTotal", ':');  // "16318396 kB"
    // atoll stops at the blank before "kB": 16318396 / 1024 gives 15935 MB. An empty field gives 0
    // and leads to the sysconf fallback, where the page count is widened before it is multiplied.
    if (long long kb = std::atoll(total.c_str()); kb > 0) return static_cast<int>(kb / 1024);
    long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024)) : 0;
}

GraphicsDevice Platform::Graphics() {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    return s.graphics;
}

void Platform::SetGraphics(const GraphicsDevice& device) {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    s.graphics = device;
}

}  // namespace engine
