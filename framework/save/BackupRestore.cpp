/*
 * Lets the player pick a backup and puts it in place of the current progress. OnShow takes a
 * snapshot of the folders, OptionTexts names them in the same order, and Restore uses the chosen
 * position as an index into that snapshot. Restore then stops the autosave, copies the files and
 * reloads the models, in that order.
 */
#include "framework/save/BackupRestore.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/save/BackupFolders.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/ProgressLoad.h"
#include "framework/save/SaveFileOps.h"
#include "world/title/GameSave.h"

namespace game {

std::vector<std::string> BackupRestore::GetOptions() {
    const std::string backups = engine::Platform::PersistentDataPath() + Consts::Instance()->BACKUPS_FILE + "/";
    return ListBackupFolders(backups, DataSaveLoadFile::ProgressFileNames(), TAKE_MAX);
}

std::string BackupRestore::DisplayText(const std::string& folderName) {
    if (folderName.size() <= 8) return folderName;
    // "20240503140509" becomes "2024/05/03/140509"; names of up to 8 characters are shown
    // unchanged.
    return folderName.substr(0, 4) + "/" + folderName.substr(4, 2) + "/" + folderName.substr(6, 2) + "/" +
           folderName.substr(8);
}

bool BackupRestore::CopyFilesAndOverwrite(const std::string& sourceDir) {
    if (!std::filesystem::is_directory(sourceDir)) {
        engine::Debug::LogError("备份文件夹不存在：" + std::filesystem::absolute(sourceDir).string());
        return false;
    }
    for (const std::string& fileName : DataSaveLoadFile::ProgressFileNames()) {
        const std::string source = sourceDir + "/" + fileName;
        try {
            // The backup is read in full before anything is saved, so a failed read leaves the
            // current file as it was.
            const std::string bytes = ReadFileLimited(source, kMaxSaveTextBytes);
            DataSaveLoadFile::Instance()->SaveText(fileName, [&bytes] { return bytes; }, false, "");
        } catch (const std::exception& e) {
            engine::Debug::LogError("恢复备份文件失败：" + source + "，" + e.what());
        }
    }
    return true;
}

void BackupRestore::OnShow() { m_backupDirs = GetOptions(); }

// Without the snapshot OptionTexts returns nothing and Restore refuses, until OnShow runs again.
void BackupRestore::OnHide() { m_backupDirs.reset(); }

std::vector<std::string> BackupRestore::OptionTexts() const {
    std::vector<std::string> out;
    if (!m_backupDirs) return out;
    for (const std::string& dir : *m_backupDirs) {
        out.push_back(DisplayText(std::filesystem::path(dir).filename().string()));
    }
    return out;
}

bool BackupRestore::Restore(int selectedIndex) {
    if (!m_backupDirs || m_backupDirs->empty()) return false;
    // Rejects -1 and positions past the end before anything is stopped or written.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(m_backupDirs->size())) return false;
    // A running autosave would write the state from before the restore over it.
    GameSave::StopRunning();
    if (!CopyFilesAndOverwrite((*m_backupDirs)[selectedIndex])) return false;
    // Has to follow the copy, since the models should be filled from the restored files.
    LoadProgressModels(true);
    return true;
}

}  // namespace game
