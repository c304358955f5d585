/*
 * Turns records into text, writes the text to a flushed temporary file and renames that over the
 * target, so a reader finds either the old text or the new one. Progress saves also hold the
 * path's lock, retry failed replaces and may copy the text into a backup folder; settings saves do
 * none of this. Progress loads try the copies in turn until the parser accepts one, then write
 * that text back over the file and queue a notice. The mutex guard_ covers the lock table, the
 * notices and the refusal reason, and is let go before a path lock is waited for.
 */
#include "framework/save/DataSaveLoadFile.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/core/UniqueIDGenerator.h"
#include "framework/save/BackupFolders.h"
#include "framework/save/SaveFileOps.h"

namespace game {
namespace fs = std::filesystem;
namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
// With both hooks empty, commits and waits run for real.
DataSaveLoadFile::Faults& TestFaults() {
    static DataSaveLoadFile::Faults faults;
    return faults;
}

void SleepMs(int ms) {
    if (TestFaults().sleep) {
        TestFaults().sleep(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

// Writes a text so that the file always holds a whole version: a flushed temporary file
// beside it takes its name.
void RewriteFile(const std::string& path, std::string_view bytes) {
    // The temporary file lies in the target's own folder, so the rename stays on one volume. The
    // guid keeps concurrent names apart and gives the pattern IsGuidTemp looks for after a crash.
    const std::string temp = path + "." + engine::Platform::NewGuidHex() + ".tmp";
    try {
        WriteFileDurable(temp, bytes);
        RenameFile(temp, path);
    } catch (...) {
        // Clears the partial file and passes the failure on; SaveText (for a backup) and Repair
        // turn it into a warning.
        RemoveFileQuietly(temp);
        throw;
    }
    // Outside the try block because the temporary file has already taken its final name, so a
    // failure here leaves nothing to remove.
    SyncFolder(FolderOf(path));
}

// Why a text gives no record, or nothing when it may hold one.
std::string EmptyReason(std::string_view text) {
    // The load functions call this again on the same text and compare the answer with `why`, so
    // equal texts must give equal words.
    if (!IsEmptySaveText(text)) return {};
    if (text.empty()) return "the file is empty";
    if (text.find("null") != std::string_view::npos) return "the file holds only \"null\"";
    return "the file holds only white space";
}

// A text the reader would refuse for its size is not written at all.
void CheckWritable(const std::string& bytes, const std::string& path) {
    // The limit itself is allowed. Both savers check before a temporary file exists, so a refused
    // text leaves the disk untouched.
    if (bytes.size() > kMaxSaveTextBytes) {
        throw SaveFileError(EFBIG, fmt::format("{} would have {} bytes, more than the {} a save may hold", path,
                                               bytes.size(), kMaxSaveTextBytes));
    }
}

// "name.sav.<32 hex digits>.tmp": a temporary file of a progress write.
bool IsGuidTemp(const std::string& name) {
    constexpr size_t kHex = 32;
    const std::string_view suffix = ".tmp";
    // The shortest match has 38 characters: one for the name, the dot, 32 digits and the four of
    // ".tmp". The length test also keeps the index arithmetic below from wrapping around.
    if (name.size() < kHex + 1 + suffix.size() + 1 || !name.ends_with(suffix)) return false;
    // For a 38-character name start is 38 - 4 - 32 = 2, so the dot is expected at index 1 and the
    // digits at 2 to 33.
    const size_t start = name.size() - suffix.size() - kHex;
    if (name[start - 1] != '.') return false;
    for (size_t i = start; i < start + kHex; ++i) {
        const char c = name[i];
        // Only lower-case digits count, so this depends on NewGuidHex giving lower case.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Removes the files directly in `folder` that `matches` accepts.
int RemoveFilesIn(const std::string& folder, const std::function<bool(const std::string&)>& matches) {
    int removed = 0;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends,
    // and the count so far is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || !matches(it->path().filename().string())) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) {
            engine::Debug::Log("removed a temporary file left by an interrupted save: " + it->path().string());
            ++removed;
        }
    }
    return removed;
}

}  // namespace

DataSaveLoadFile* DataSaveLoadFile::Instance() {
    // Created on first use and never deleted, so it can still be used while other statics are
    // being destroyed.
    static DataSaveLoadFile* instance = new DataSaveLoadFile();
    return instance;
}

std::vector<std::string> DataSaveLoadFile::ProgressFileNames() {
    const Consts* c = Consts::Instance();
    return {c->FISHPOLEDATA_FILE_NAME, c->MAPDATA_FILE_NAME, c->BACKPACKDATA_FILE_NAME, c->GUIDEDATA_FILE_NAME};
}

void DataSaveLoadFile::SetFaultsForTests(Faults faults) { TestFaults() = std::move(faults); }

std::mutex& DataSaveLoadFile::GetFileLock(const std::string& absolutePath) {
    // guard_ is not recursive: whoever holds the lock of an empty path must not call a method that
    // takes guard_, such as RefusedWrite or TakeLoadNotices.
    if (absolutePath.empty()) return guard_;
    std::lock_guard<std::mutex> hold(guard_);
    auto& slot = locks_[absolutePath];
    if (!slot) slot = std::make_unique<std::mutex>();
    // The reference outlives the guard because entries are never erased and each mutex has its own
    // allocation, which stays put as the map grows.
    return *slot;
}

void DataSaveLoadFile::SaveText(const std::string& fileName, const Serialise& serialise, bool isBackUps,
                                const std::string& backUpsDir) {
    const std::string root = engine::Platform::PersistentDataPath();
    const std::string tempDir = root + Consts::Instance()->TEMP_FILE;
    const std::string path = root + fileName;
    // Held until the backup is done too, so two saves of one file cannot mix their file and backup
    // steps.
    std::lock_guard<std::mutex> hold(GetFileLock(path));
    const std::string temp = tempDir + fileName + "." + engine::Platform::NewGuidHex() + ".tmp";
    if (!serialise) {
        engine::Debug::LogError("保存失败：data 为 null");
        return;
    }
    // Asked before serialising, so a refused save neither builds the text nor creates a folder.
    if (RefusedWrite()) return;
    std::string bytes;
    try {
        // The function made by Save refers to the caller's record without copying it, so the
        // record must stay alive and unchanged until this returns.
        bytes = serialise();
        CheckWritable(bytes, path);
        CreateFolders(tempDir);
        WriteFileDurable(temp, bytes);
        Commit(temp, path);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("保存失败：") + e.what());
        RemoveFileQuietly(temp);
        return;
    }
    // Runs only after the commit succeeded, and writes the bytes in memory without reading the
    // file again. A failed backup is just a warning, as the save itself stands.
    if (isBackUps && !backUpsDir.empty()) {
        try {
            BackUp(bytes, fileName, backUpsDir);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("备份保存失败：") + e.what());
        }
    }
}

// Up to three attempts; an I/O failure waits 50 ms after the first and 100 ms after the
// second before trying again.
void DataSaveLoadFile::Commit(const std::string& temp, const std::string& path) {
    for (int attempt = 1;; ++attempt) {
        try {
            // The hook is called inside the try block, so an injected error takes the same retry
            // route as a real one.
            if (TestFaults().commit) {
                if (const int code = TestFaults().commit(attempt)) ThrowFileError(code, "cannot replace", path);
            }
            // On a first save there is no older version to keep, so a plain rename is enough.
            if (FileExists(path)) {
                ReplaceKeepingBak(temp, path);
            } else {
                RenameFile(temp, path);
            }
            SyncFolder(FolderOf(path));
            return;
        } catch (const SaveFileError& e) {
            // Errors that waiting cannot cure leave at once, as does the third failure; SaveText
            // then logs the error and removes the temporary file.
            if (attempt >= 3 || !IsTransientFileError(e.code)) throw;
            SleepMs(attempt == 1 ? 50 : 100);
        }
    }
}

void DataSaveLoadFile::BackUp(const std::string& bytes, const std::string& fileName, const std::string& backUpsDir) {
    CreateFolders(backUpsDir);
    RewriteFile(backUpsDir + "/" + fileName, bytes);
    fs::path folder = fs::path(backUpsDir).lexically_normal();
    // A trailing slash leaves the path without a file name: "/a/Backups/x/" becomes
    // "/a/Backups/x", which gives "/a/Backups" as the folder to prune and "x" as the folder just
    // written.
    if (!folder.has_filename()) folder = folder.parent_path();  // "…/Backups/name/"
    PruneBackupFolders(folder.parent_path().string(), folder.filename().string(), ProgressFileNames());
}

void DataSaveLoadFile::SaveSettingText(const std::string& fileName, const Serialise& serialise) {
    const std::string root = engine::Platform::DataPath();
    const std::string tempDir = root + Consts::Instance()->TEMP_FILE;
    // The name has no guid, unlike a progress file's, which is why RemoveLeftoverTemporaryFiles
    // also looks for the plain settings name.
    const std::string temp = tempDir + fileName;
    const std::string target = root + fileName;
    if (!serialise) {
        engine::Debug::LogError("保存失败：data 为 null");
        return;
    }
    if (RefusedWrite()) return;
    try {
        const std::string bytes = serialise();
        CheckWritable(bytes, target);
        CreateFolders(tempDir);
        WriteFileDurable(temp, bytes);
        RenameFile(temp, target);
        SyncFolder(root);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("保存失败：") + e.what());
        RemoveFileQuietly(temp);
    }
}

bool DataSaveLoadFile::ReadCopy(const std::string& path, const Parse& parse, std::string& text, std::string& why) {
    if (!FileExists(path)) {
        why = "missing";
        return false;
    }
    try {
        // The text is handed out before it is parsed: on success the caller repairs the file with
        // it, on failure it compares the empty reason against it.
        text = ReadFileLimited(path, kMaxSaveTextBytes);
        why = EmptyReason(text);
        if (!why.empty()) return false;
        // The parsers made in the header assign the caller's record only after the whole text was
        // read, so a copy that fails halfway leaves nothing behind for the next one.
        parse(text);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

void DataSaveLoadFile::Repair(const std::string& path, std::string_view text) {
    try {
        // Makes no ".bak" on purpose of the fallback: keeping the replaced file would put the
        // damaged text over the copy that may just have been read.
        RewriteFile(path, text);
    } catch (const std::exception& e) {
        // The record was read; the file stays as it was until the next save.
        engine::Debug::LogWarning(path + ": the copy that was read could not be written back: " + e.what());
    }
}

// The file, then its ".bak", then (only when a copy exists but is damaged) the backup
// folders newest first. The ornaments read on the way save the id store once at the end.
bool DataSaveLoadFile::LoadText(const std::string& fileName, const Parse& parse) {
    const std::string root = engine::Platform::PersistentDataPath();
    const std::string path = root + fileName;
    std::lock_guard<std::mutex> hold(GetFileLock(path));
    UniqueIDGenerator::SaveBatch idSaves;
    std::string text, why;
    const bool fileThere = FileExists(path);
    if (ReadCopy(path, parse, text, why)) return true;
    // Only read and parse failures are logged here. An empty or "null" file is an expected case,
    // and its reason appears in the messages below.
    if (fileThere && why != EmptyReason(text)) engine::Debug::LogException(path + ": " + why);

    const std::string bak = path + ".bak";
    const bool bakThere = FileExists(bak);
    std::string bakWhy;
    if (ReadCopy(bak, parse, text, bakWhy)) {
        engine::Debug::LogWarning(path + " was not used (" + why + "); its copy " + bak + " was read instead");
        Repair(path, text);
        Notice({path, why, bak});
        return true;
    }
    // One existing copy is enough to go on to the backups. With the file missing and a ".bak"
    // holding "null", the reason starts with "missing" and the dated folders are searched.
    if (!fileThere && !bakThere) {
        engine::Debug::Log(path + ": no saved file; this part of the game starts anew");
        return false;
    }
    const std::string reason = why + "; " + bak + ": " + bakWhy;
    // SIZE_MAX sets no limit, so older folders are still tried when newer ones fail to parse.
    for (const std::string& folder : ListBackupFolders(root + Consts::Instance()->BACKUPS_FILE, ProgressFileNames(),
                                                       SIZE_MAX)) {
        std::string backupWhy;
        if (!ReadCopy(folder + fileName, parse, text, backupWhy)) {
            engine::Debug::LogWarning(folder + fileName + ": the backup copy was not used (" + backupWhy + ")");
            continue;
        }
        engine::Debug::LogWarning(path + " and its .bak are damaged (" + reason + "); the backup " + folder +
                                  fileName + " was read instead");
        Repair(path, text);
        Notice({path, reason, folder});
        return true;
    }
    engine::Debug::LogError(path + " and its .bak are damaged (" + reason +
                            ") and no backup could be read; this part of the game starts anew");
    // The empty `used` marks a lost record, which a first start, returning above without a notice,
    // does not report.
    Notice({path, reason, ""});
    return false;
}

bool DataSaveLoadFile::LoadSettingText(const std::string& fileName, const Parse& parse) {
    const std::string path = engine::Platform::DataPath() + fileName;
    std::string text, why;
    if (ReadCopy(path, parse, text, why)) return true;
    // Matches the exact word ReadCopy sets, so both places must change together.
    if (why == "missing") {
        engine::Debug::Log(path + ": no settings file; the settings start from their defaults");
    } else if (why == EmptyReason(text)) {
        engine::Debug::LogWarning(path + " was not used (" + why + "); the settings start from their defaults");
    } else {
        engine::Debug::LogException(path + ": " + why + "; the settings start from their defaults");
    }
    return false;
}

void DataSaveLoadFile::Notice(LoadNotice notice) {
    std::lock_guard<std::mutex> hold(guard_);
    notices_.push_back(std::move(notice));
}

std::vector<DataSaveLoadFile::LoadNotice> DataSaveLoadFile::TakeLoadNotices() {
    std::lock_guard<std::mutex> hold(guard_);
    // Hands the list over and empties it under one lock, so a notice added meanwhile is neither
    // lost nor given twice.
    return std::exchange(notices_, {});
}

void DataSaveLoadFile::RefuseWrites(std::string reason) {
    std::lock_guard<std::mutex> hold(guard_);
    // An empty reason allows writes again.
    refuseWrites_ = std::move(reason);
}

bool DataSaveLoadFile::RefusedWrite() {
    std::string reason;
    {
        std::lock_guard<std::mutex> hold(guard_);
        // Copied so that the lock is released before logging.
        reason = refuseWrites_;
    }
    if (reason.empty()) return false;
    engine::Debug::LogError("保存失败：" + reason);
    return true;
}

void DataSaveLoadFile::ResetForTests() {
    std::lock_guard<std::mutex> hold(guard_);
    notices_.clear();
    refuseWrites_.clear();
}

// Takes no file lock, and the temporary file of a running save matches too, so call it while no
// save is under way.
int DataSaveLoadFile::RemoveLeftoverTemporaryFiles() {
    const Consts& c = *Consts::Instance();
    const std::string root = engine::Platform::PersistentDataPath();
    // Drops the constant's first character so that the rest can equal a bare directory entry name.
    const std::string settingsTemp = c.SETTINGDATA_FILE_NAME.substr(1);
    int removed = RemoveFilesIn(root + c.TEMP_FILE, IsGuidTemp);
    removed += RemoveFilesIn(root, IsGuidTemp);
    removed += RemoveFilesIn(engine::Platform::DataPath() + c.TEMP_FILE,
                             [&](const std::string& name) { return name == settingsTemp || IsGuidTemp(name); });
    std::error_code ec;
    for (fs::directory_iterator it(root + c.BACKUPS_FILE, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) removed += RemoveFilesIn(it->path().string(), IsGuidTemp);
    }
    return removed;
}

void DataSaveLoadFile::ClearAllData() {
    std::error_code ec;
    for (fs::directory_iterator it(engine::Platform::PersistentDataPath(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && it->path().extension() == ".sav") {
            RemoveFileQuietly(it->path().string());
        }
    }
}

}  // namespace game
