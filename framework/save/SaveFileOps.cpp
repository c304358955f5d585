/*
 * Wraps the POSIX file calls so that failures surface as SaveFileError, apart from the folder
 * flush and the quiet removal. A save can be replaced by writing a temporary file with
 * WriteFileDurable, swapping it in with ReplaceKeepingBak and then calling SyncFolder, since the
 * renames themselves do not flush the folder. Descriptors are held in Fd, so a throw closes them
 * on the way out.
 */
#include "framework/save/SaveFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace game {
namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Follows symbolic links. A folder, or a path that cannot be examined, counts as no file.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Every code outside these three counts as worth another attempt, a full disk (ENOSPC) included.
bool IsTransientFileError(int code) { return code != EACCES && code != EPERM && code != EROFS; }

void ThrowFileError(int code, std::string_view what, const std::string& path) {
    throw SaveFileError(code, fmt::format("{} {}: {}", what, path, std::strerror(code)));
}

void WriteFileDurable(const std::string& path, std::string_view bytes) {
    // O_TRUNC discards the old content as soon as the open succeeds, so a save that must survive a
    // failed write needs a temporary name here.
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (f.fd < 0) ThrowFileError(errno, "cannot create", path);
    while (!bytes.empty()) {
        const ssize_t n = ::write(f.fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno, "cannot write", path);
        }
        // write may take only part of the data: if it accepts 4096 of 10000 bytes, the next round
        // continues with the remaining 5904. Empty input skips the loop and still leaves an empty,
        // flushed file.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::fsync(f.fd) != 0) ThrowFileError(errno, "cannot flush", path);
    // release empties the Fd first, so its destructor does not close the same number again, which
    // may by then belong to another file.
    if (::close(f.release()) != 0) ThrowFileError(errno, "cannot close", path);
}

void ReplaceKeepingBak(const std::string& temp, const std::string& path) {
    const std::string bak = path + ".bak";
    // link refuses an existing target, so the older backup has to go first; having none is fine.
    if (::unlink(bak.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, "cannot remove", bak);
    // There must be an old file at path: without one link fails with ENOENT, which is not among
    // the codes below, and the call throws before temp is moved.
    if (::link(path.c_str(), bak.c_str()) != 0) {
        const int code = errno;
        // No hard links here (or a ".bak" that came back in between): move the old file.
        if (code != EPERM && code != ENOTSUP && code != EXDEV && code != EMLINK && code != EEXIST) {
            ThrowFileError(code, "cannot keep", bak);
        }
        RenameFile(path, bak);
    }
    RenameFile(temp, path);
}

void RenameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowFileError(errno, "cannot move " + from + " to", to);
}

void SyncFolder(const std::string& folder) {
    Fd f{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (f.fd >= 0) ::fsync(f.fd);
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

void CreateFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw SaveFileError(ec.value(), fmt::format("cannot create {}: {}", folder, ec.message()));
}

std::string ReadFileLimited(const std::string& path, size_t maxBytes) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) ThrowFileError(errno, "cannot open", path);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) ThrowFileError(errno, "cannot read", path);
    if (!S_ISREG(st.st_mode)) ThrowFileError(EISDIR, "cannot read", path);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        throw SaveFileError(EFBIG, fmt::format("{} has {} bytes, more than the {} a save may hold", path,
                                               static_cast<uint64_t>(st.st_size), maxBytes));
    }
    std::string out;
    out.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    while (true) {
        // A full buffer does not prove the end of the file. A file of 100 bytes fills its 100, the
        // buffer grows to 4196, and the next read returns 0 and ends the loop.
        if (have == out.size()) {
            if (out.size() > maxBytes) break;  // the file grew while being read: stop at the limit
            out.resize(out.size() + 4096);
        }
        const ssize_t n = ::read(f.fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno, "cannot read", path);
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    out.resize(have);
    if (out.size() > maxBytes) {
        throw SaveFileError(EFBIG, fmt::format("{} has more than the {} bytes a save may hold", path, maxBytes));
    }
    return out;
}

bool FileExists(const std::string& path) { return IsFile(path); }

void RemoveFileQuietly(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace game
