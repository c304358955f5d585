/*
 * Replaces files by writing a temporary one and renaming it over the target, and reads whole files
 * back. The order is what protects the content: data is flushed before the rename, and the folder
 * after it.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
    // Reads errno, so it must directly follow the failed call. Returning false lets callers pass
    // the result on.
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // mkstemp fills in the X's in place, hence the writable buffer. The file sits beside the
    // target because rename cannot cross file systems.
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file for " + path);
    const std::string tmp(name.data());
    // mkstemp makes the file private to its owner, so the mode is widened first. The chain stops
    // at the first failure, leaving its errno for Fail.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) Fail(error, "cannot write " + tmp);
    // Closes even after a failed write, but then keeps the first error message.
    if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close " + tmp);
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = Fail(error, "cannot replace " + path);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new content is already in place, so a failure here is not reported.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);  // the rename is durable once the folder is flushed
        ::close(dirFd);
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    // out changes only on success; an empty file gives an empty string and true.
    out = s.str();
    return true;
}

}  // namespace engine
