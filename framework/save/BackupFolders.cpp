/*
 * Finds, orders and deletes backup folders, using only their names and the files they hold.
 * Pruning and listing share the same folder scan and the same completeness check, but order
 * differently: pruning compares names as numbers, listing compares them as text. They also treat a
 * failed scan differently: pruning throws, listing returns nothing.
 */
#include "framework/save/BackupFolders.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "framework/save/SaveFileOps.h"

namespace game {
namespace fs = std::filesystem;
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The folder names directly in `folder`, in name order.
std::vector<std::string> FolderNames(const std::string& folder, std::error_code& ec) {
    std::vector<std::string> names;
    // Errors go into ec instead of being thrown and end the loop, so the names may be incomplete;
    // callers have to check ec.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The file name is appended directly, so each one must bring its own leading slash. An empty list
// makes every folder complete.
bool HoldsAll(const std::string& folder, const std::vector<std::string>& files) {
    return std::all_of(files.begin(), files.end(), [&](const std::string& file) { return FileExists(folder + file); });
}

}  // namespace

std::optional<int64_t> BackupFolderNumber(std::string_view name) {
    while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed by hand; "+7" gives 7, while
    // "+-7" is refused below.
    const bool plus = !name.empty() && name.front() == '+';
    if (plus) name.remove_prefix(1);
    if (name.empty() || (plus && name.front() == '-')) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be used up: "2024abc" stops at the "a" and gives nothing, as does a
    // number beyond 64 bits.
    if (ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
    return value;
}

void PruneBackupFolders(const std::string& backupsFolder, const std::string& keepName,
                        const std::vector<std::string>& requiredFiles, size_t limit) {
    std::error_code ec;
    const std::vector<std::string> names = FolderNames(backupsFolder, ec);
    if (ec) throw SaveFileError(ec.value(), "cannot list " + backupsFolder + ": " + ec.message());
    if (names.size() < limit) return;
    // Points into names, which stays unchanged until the deletion.
    const std::string* oldest = nullptr;
    int64_t oldestNumber = 0;
    bool oldestComplete = true;
    for (const std::string& name : names) {
        if (name == keepName) continue;
        const auto number = BackupFolderNumber(name);
        if (!number) continue;
        const bool complete = HoldsAll((fs::path(backupsFolder) / name).string(), requiredFiles);
        // An incomplete folder goes first; among equals, the smallest number.
        if (!oldest || (oldestComplete && !complete) || (complete == oldestComplete && *number < oldestNumber)) {
            oldest = &name;
            oldestNumber = *number;
            oldestComplete = complete;
        }
    }
    if (!oldest) return;
    std::error_code removeEc;
    fs::remove_all(fs::path(backupsFolder) / *oldest, removeEc);
}

std::vector<std::string> ListBackupFolders(const std::string& backupsFolder,
                                           const std::vector<std::string>& requiredFiles, size_t max) {
    std::error_code ec;
    std::vector<std::string> names = FolderNames(backupsFolder, ec);
    std::vector<std::string> out;
    if (ec) return out;
    std::reverse(names.begin(), names.end());
    for (const std::string& name : names) {
        // Only complete folders are counted, so skipped ones do not use up places.
        if (out.size() >= max) break;
        const std::string folder = (fs::path(backupsFolder) / name).string();
        if (HoldsAll(folder, requiredFiles)) out.push_back(folder);
    }
    return out;
}

}  // namespace game
