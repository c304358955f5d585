// What the backup-restore panel (RecoveryBackupFileView) does apart from its widgets:
// list the newest backup folders and put one back in place of the progress files.
//
// The panel's widget side: when shown, call OnShow and fill the drop-down with
// OptionTexts() (its selection untouched); OK calls Restore(drop-down index) and hides
// the panel when that returns true; Cancel hides it; when hidden, call OnHide. The
// title screen's settings panel hosts it, and the in-game settings pages reuse it; there
// the game should go back to the title screen after a restore, without saving, since the
// scene's objects still point at the models' old records.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

class BackupRestore {
public:
    static constexpr int TAKE_MAX = 50;  // the most folders listed

    // The backup folders to list: those under the persistent data folder + "/Backups"
    // that hold all four progress files, newest (greatest name) first, at most TAKE_MAX.
    static std::vector<std::string> GetOptions();
    // A folder's name with "/" after its 4th, 6th and 8th characters
    // ("20240503140509" -> "2024/05/03/140509"); names of 8 characters or fewer as they are.
    static std::string DisplayText(const std::string& folderName);

    // Copies the four progress files of `sourceDir` over the save files, each written as
    // a save writes it (atomically, the replaced file kept as ".bak"). The backup folder
    // keeps its files. False, with an error naming the folder, when `sourceDir` is
    // missing; a file that cannot be copied is logged and the others are still copied.
    static bool CopyFilesAndOverwrite(const std::string& sourceDir);

    void OnShow();
    void OnHide();
    // The listed folders while shown (absent while hidden).
    const std::optional<std::vector<std::string>>& backupDirs() const { return m_backupDirs; }
    std::vector<std::string> OptionTexts() const;

    // Puts the listed folder at `selectedIndex` back: stops a running autosave, copies
    // its files over the progress files and fills the player, map, backpack and
    // tutorial models from them again (the settings stay). False, doing nothing, when
    // nothing is listed, the index is outside the list or the folder has gone.
    bool Restore(int selectedIndex);

private:
    std::optional<std::vector<std::string>> m_backupDirs;
};

}  // namespace game
