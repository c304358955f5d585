// Writes and reads the save files (Main::dataSave): the four progress files in the
// persistent data folder, each replaced through a temporary file under "Temp" that keeps
// the replaced version as ".bak", optionally copied into a dated folder under "Backups";
// and the settings file in the application data folder, replaced without ".bak".
//
// Every write is durable before it returns: the temporary file is flushed to the device
// before it takes the file's name, and the folder after. A crash at any moment leaves
// the file (or, for a progress file, its ".bak") holding a whole version.
//
// Progress files are written and read under one lock per absolute path. A replace that
// fails with an I/O error is tried again after 50 ms and after 100 ms (blocking the
// caller). Failures are logged ("保存失败：" + why) and leave the old files as they were;
// so is a text longer than a read accepts (kMaxSaveTextBytes), which is never written.
//
// Reading a progress file falls back to its ".bak", and when both copies are damaged to
// the newest complete dated backup; each fallback is logged with the file and the reason
// and kept as a LoadNotice for the title screen to show.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/SaveMembers.h"

namespace game {

class DataSaveLoadFile {
public:
    static DataSaveLoadFile* Instance();

    // The four progress file names, in loading order (player, map, backpack, tutorial).
    static std::vector<std::string> ProgressFileNames();

    // Writes a progress record to the persistent data folder + fileName; with isBackUps
    // and a backUpsDir, also copies the file into backUpsDir and prunes the oldest backup
    // folder beside it. No record: the error "保存失败：data 为 null", nothing written.
    template <SaveRecordType T>
    void Save(const T* data, const std::string& fileName, bool isBackUps, const std::string& backUpsDir) {
        SaveText(fileName, data ? Serialiser(*data) : Serialise{}, isBackUps, backUpsDir);
    }

    // Writes the settings record to the application data folder + fileName.
    template <SaveRecordType T>
    void SaveSetting(const T* data, const std::string& fileName) {
        SaveSettingText(fileName, data ? Serialiser(*data) : Serialise{});
    }

    // Reads a progress record; when the file is missing, empty, "null" or unusable (the
    // error is logged), its ".bak" is read instead and copied back over the file. When
    // the file or its ".bak" exists but neither gives a record, the copy in the newest
    // complete backup folder that gives one is read and copied back over the file. False,
    // with `data` empty, when nothing gives a record (a new game for that file).
    template <SaveRecordType T>
    bool TryLoad(const std::string& fileName, std::unique_ptr<T>& data) {
        data.reset();
        return LoadText(fileName, Parser(data));
    }

    // Reads the settings record; false, with `data` empty, when the file is missing or
    // unusable (the error is logged).
    template <SaveRecordType T>
    bool TryLoadSetting(const std::string& fileName, std::unique_ptr<T>& data) {
        data.reset();
        return LoadSettingText(fileName, Parser(data));
    }

    // Deletes every file ending in ".sav" directly in the persistent data folder.
    void ClearAllData();

    // Removes the temporary files that interrupted writes left behind: those of the
    // "Temp" folders of both data folders, and the ".<guid>.tmp" files beside the
    // progress files and in the backup folders. Returns how many went.
    int RemoveLeftoverTemporaryFiles();

    // A progress file that was not read as it stood: which file, why, and what was used
    // instead (`used`: the ".bak" path, a backup folder, or empty for a new game).
    struct LoadNotice {
        std::string file;
        std::string reason;
        std::string used;
        bool newGame() const { return used.empty(); }
    };
    // The notices since the last call, in reading order.
    std::vector<LoadNotice> TakeLoadNotices();

    // While a reason is set every write is refused with the error "保存失败：" + reason
    // (the tables did not load whole, so the models may not stand for the files).
    void RefuseWrites(std::string reason);
    const std::string& writesRefused() const { return refuseWrites_; }

    // The lock of an absolute path, made on first use and kept for the run. An empty path
    // gets the guard of the lock table itself.
    std::mutex& GetFileLock(const std::string& absolutePath);

    // ---- the same on texts ----
    using Serialise = std::function<std::string()>;  // empty: no record
    using Parse = std::function<void(std::string_view text)>;  // throws when unusable
    void SaveText(const std::string& fileName, const Serialise& serialise, bool isBackUps,
                  const std::string& backUpsDir);
    void SaveSettingText(const std::string& fileName, const Serialise& serialise);
    bool LoadText(const std::string& fileName, const Parse& parse);
    bool LoadSettingText(const std::string& fileName, const Parse& parse);

    // ---- test seams ----
    struct Faults {
        // Called before each attempt to replace a progress file (1, 2, 3); a non-zero
        // errno fails that attempt as if the file system had reported it.
        std::function<int(int attempt)> commit;
        // Replaces the retry waits (milliseconds) when set.
        std::function<void(int ms)> sleep;
    };
    static void SetFaultsForTests(Faults faults);
    // Forgets the notices and allows writes again (tests).
    void ResetForTests();

    DataSaveLoadFile(const DataSaveLoadFile&) = delete;
    DataSaveLoadFile& operator=(const DataSaveLoadFile&) = delete;

private:
    DataSaveLoadFile() = default;

    template <class T>
    static Serialise Serialiser(const T& data) {
        return [&data] { return SaveRecordToText(data); };
    }
    template <class T>
    static Parse Parser(std::unique_ptr<T>& data) {
        return [&data](std::string_view text) {
            const SaveJson json = ParseSaveText(text);
            if (!json.is_object()) throw SaveReadError(std::string("expected an object, found ") + json.type_name());
            auto record = std::make_unique<T>(NewSaveValue<T>());
            ReadValue(json, *record);
            data = std::move(record);
        };
    }

    void Commit(const std::string& temp, const std::string& path);
    void BackUp(const std::string& bytes, const std::string& fileName, const std::string& backUpsDir);

    // Reads one copy into `text` and parses it; false with `why` set when it is missing,
    // empty or does not give a record.
    static bool ReadCopy(const std::string& path, const Parse& parse, std::string& text, std::string& why);
    // Copies a text that was read over the file it stands in for; a failure is logged.
    static void Repair(const std::string& path, std::string_view text);
    bool RefusedWrite();
    void Notice(LoadNotice notice);

    std::mutex guard_;
    std::map<std::string, std::unique_ptr<std::mutex>> locks_;
    std::vector<LoadNotice> notices_;
    std::string refuseWrites_;
};

}  // namespace game
