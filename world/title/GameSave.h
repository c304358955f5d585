// The autosave: builds the five save records from the live models and writes them when
// the main scene starts, then every 60 s of game time (standing still while the time
// scale is 0), and once more when the application quits. The save one minute after the
// start and every fifteenth after that also go into a dated folder under "Backups".
// Pausing or losing focus saves nothing.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class GameSave : public engine::ComponentT<GameSave> {
public:
    // The live GameSave; when there is none (or its object was destroyed), creates the
    // scene object "GameSave" in the active scene with the component. Nothing when the
    // engine does not run or no scene is active.
    static GameSave* Instance();
    // Stops the live GameSave's saving and removes its object (restoring a backup).
    static void StopRunning();

    // Writes the five files now; with isBackups the four progress files are also
    // copied into backUpsDir.
    static void SaveAllData(bool isBackups, const std::string& backUpsDir);
    static void SaveFishPoleData(bool isBackups, const std::string& backUpsDir);
    static void SaveMapData(bool isBackups, const std::string& backUpsDir);
    static void SaveBackPackData(bool isBackups, const std::string& backUpsDir);
    // Never backed up; the arguments are ignored.
    static void SaveSettingData(bool isBackups, const std::string& backUpsDir);
    static void SaveGuideData(bool isBackups, const std::string& backUpsDir);

    // The backup folder name of a time stamp: its local date and time as yyyyMMddHHmmss.
    static std::string BackupFolderName(int64_t time);

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    engine::RoutineHandle saveDataIE;  // the running saving routine

private:
    engine::Routine SaveDataRoutine();

    static engine::Ref<GameSave> instance;
};

}  // namespace game
