#include "framework/save/DataSaveLoadFile.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/save/BackupFolders.h"
#include "framework/save/SaveFileOps.h"

namespace game {
namespace fs = std::filesystem;
namespace {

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
    const std::string temp = path + "." + engine::Platform::NewGuidHex() + ".tmp";
    try {
        WriteFileDurable(temp, bytes);
        RenameFile(temp, path);
    } catch (...) {
        RemoveFileQuietly(temp);
        throw;
    }
    SyncFolder(FolderOf(path));
}

}  // namespace

DataSaveLoadFile* DataSaveLoadFile::Instance() {
    static DataSaveLoadFile* instance = new DataSaveLoadFile();
    return instance;
}

std::vector<std::string> DataSaveLoadFile::ProgressFileNames() {
    const Consts* c = Consts::Instance();
    return {c->FISHPOLEDATA_FILE_NAME, c->MAPDATA_FILE_NAME, c->BACKPACKDATA_FILE_NAME, c->GUIDEDATA_FILE_NAME};
}

void DataSaveLoadFile::SetFaultsForTests(Faults faults) { TestFaults() = std::move(faults); }

std::mutex& DataSaveLoadFile::GetFileLock(const std::string& absolutePath) {
    if (absolutePath.empty()) return guard_;
    std::lock_guard<std::mutex> hold(guard_);
    auto& slot = locks_[absolutePath];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

void DataSaveLoadFile::SaveText(const std::string& fileName, const Serialise& serialise, bool isBackUps,
                                const std::string& backUpsDir) {
    const std::string root = engine::Platform::PersistentDataPath();
    const std::string tempDir = root + Consts::Instance()->TEMP_FILE;
    const std::string path = root + fileName;
    std::lock_guard<std::mutex> hold(GetFileLock(path));
    const std::string temp = tempDir + fileName + "." + engine::Platform::NewGuidHex() + ".tmp";
    if (!serialise) {
        engine::Debug::LogError("保存失败：data 为 null");
        return;
    }
    std::string bytes;
    try {
        bytes = serialise();
        CreateFolders(tempDir);
        WriteFileDurable(temp, bytes);
        Commit(temp, path);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("保存失败：") + e.what());
        RemoveFileQuietly(temp);
        return;
    }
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
            if (TestFaults().commit) {
                if (const int code = TestFaults().commit(attempt)) ThrowFileError(code, "cannot replace", path);
            }
            if (FileExists(path)) {
                ReplaceKeepingBak(temp, path);
            } else {
                RenameFile(temp, path);
            }
            SyncFolder(FolderOf(path));
            return;
        } catch (const SaveFileError& e) {
            if (attempt >= 3 || !IsTransientFileError(e.code)) throw;
            SleepMs(attempt == 1 ? 50 : 100);
        }
    }
}

void DataSaveLoadFile::BackUp(const std::string& bytes, const std::string& fileName, const std::string& backUpsDir) {
    CreateFolders(backUpsDir);
    RewriteFile(backUpsDir + "/" + fileName, bytes);
    fs::path folder = fs::path(backUpsDir).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "…/Backups/name/"
    PruneBackupFolders(folder.parent_path().string(), folder.filename().string());
}

void DataSaveLoadFile::SaveSettingText(const std::string& fileName, const Serialise& serialise) {
    const std::string root = engine::Platform::DataPath();
    const std::string tempDir = root + Consts::Instance()->TEMP_FILE;
    const std::string temp = tempDir + fileName;
    const std::string target = root + fileName;
    if (!serialise) {
        engine::Debug::LogError("保存失败：data 为 null");
        return;
    }
    try {
        const std::string bytes = serialise();
        CreateFolders(tempDir);
        WriteFileDurable(temp, bytes);
        RenameFile(temp, target);
        SyncFolder(root);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("保存失败：") + e.what());
        RemoveFileQuietly(temp);
    }
}

bool DataSaveLoadFile::LoadText(const std::string& fileName, const Parse& parse) {
    const std::string path = engine::Platform::PersistentDataPath() + fileName;
    std::lock_guard<std::mutex> hold(GetFileLock(path));
    if (FileExists(path)) {
        try {
            const std::string text = ReadFileLimited(path, kMaxSaveTextBytes);
            if (!IsEmptySaveText(text)) {
                parse(text);
                return true;
            }
        } catch (const std::exception& e) {
            engine::Debug::LogException(path + ": " + e.what());
        }
    }
    const std::string bak = path + ".bak";
    try {
        if (!FileExists(bak)) return false;
        const std::string text = ReadFileLimited(bak, kMaxSaveTextBytes);
        if (IsEmptySaveText(text)) return false;
        parse(text);
        try {
            RewriteFile(path, text);
        } catch (const std::exception&) {
            // The record was read; the file stays as it was until the next save.
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DataSaveLoadFile::LoadSettingText(const std::string& fileName, const Parse& parse) {
    const std::string path = engine::Platform::DataPath() + fileName;
    if (!FileExists(path)) return false;
    try {
        const std::string text = ReadFileLimited(path, kMaxSaveTextBytes);
        if (IsEmptySaveText(text)) return false;
        parse(text);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogException(path + ": " + e.what());
        return false;
    }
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
