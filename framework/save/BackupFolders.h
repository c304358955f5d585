// The dated backup folders under "Backups" in the persistent data folder: reading their
// names as numbers, pruning the oldest, and listing the newest.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Pruning starts once the "Backups" folder holds this many folders.
inline constexpr size_t kBackupFoldersKept = 21;

// The number a folder name stands for, read as a 64-bit integer with white space around
// it and a sign allowed ("20240503140509", " -7 "); nothing for any other name.
std::optional<int64_t> BackupFolderNumber(std::string_view name);

// When `backupsFolder` holds `limit` or more folders, deletes the one whose name is the
// smallest number (the first in name order among equal numbers), with its contents;
// folders lacking one of `requiredFiles` (which are never listed) go before complete
// ones. The folder named `keepName` (the one being written) is never deleted, nor are
// folders with other names, though they count. At most one folder goes per call; a
// deletion error is ignored. Throws SaveFileError when the folder cannot be listed.
void PruneBackupFolders(const std::string& backupsFolder, const std::string& keepName,
                        const std::vector<std::string>& requiredFiles = {}, size_t limit = kBackupFoldersKept);

// The folders directly in `backupsFolder`, newest first (names in descending order), at
// most `max`, counting only folders that hold every file of `requiredFiles` (names as
// "/SteamCloud_MapData.sav"). Nothing when the folder is missing or unreadable.
std::vector<std::string> ListBackupFolders(const std::string& backupsFolder,
                                           const std::vector<std::string>& requiredFiles, size_t max);

}  // namespace game
