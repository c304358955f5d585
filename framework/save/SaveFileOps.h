// The file steps of the save writer, each durable before it returns: a file written and
// flushed to the device, a replace that keeps the old version as ".bak", folder flushes,
// and bounded reads. Failures throw SaveFileError with the errno and a message naming
// the path.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

struct SaveFileError : std::runtime_error {
    SaveFileError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
    int code;  // errno
};

// An error that another attempt may get past (not a refused permission or a read-only disk).
bool IsTransientFileError(int code);

// Throws SaveFileError(code, "<what> <path>: <strerror>").
[[noreturn]] void ThrowFileError(int code, std::string_view what, const std::string& path);

// Creates `path` (replacing a file of that name), writes all bytes, flushes them to the
// device and closes it.
void WriteFileDurable(const std::string& path, std::string_view bytes);

// The new file `temp` takes the name `path`; the file that held the name so far stays as
// `path` + ".bak" (replacing an older one). At every moment `path` names a whole file:
// ".bak" first becomes a second name of the old file, then `temp` is renamed over `path`.
// Where the file system has no hard links the old file is renamed to ".bak" instead.
void ReplaceKeepingBak(const std::string& temp, const std::string& path);

// Renames `from` to `to`, replacing it.
void RenameFile(const std::string& from, const std::string& to);

// Flushes a folder's entries (renames and new names) to the device; errors are ignored.
void SyncFolder(const std::string& folder);

// The folder part of a path ("." when there is none).
std::string FolderOf(const std::string& path);

// Creates a folder and its parents when missing.
void CreateFolders(const std::string& folder);

// The whole content of a file of at most `maxBytes`; throws for a larger or unreadable one.
std::string ReadFileLimited(const std::string& path, size_t maxBytes);

bool FileExists(const std::string& path);

// Removes a file; errors (a missing file among them) are ignored.
void RemoveFileQuietly(const std::string& path);

}  // namespace game
