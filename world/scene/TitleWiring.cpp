/*
 * Fills the title screen's load functions with lambdas that read the save files when called, not
 * when installed. Installing again just assigns the same functions.
 */
#include "world/scene/TitleWiring.h"

#include <memory>
#include <string>

#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "world/title/TitleServices.h"

namespace game::scene {

namespace {
// A progress record of the file, or none when neither the file nor its copy gives one.
template <class Record>
std::unique_ptr<Record> Progress(const std::string Consts::*fileName) {
    // Stays null unless TryLoad fills it; its result is not checked, so callers must test the
    // pointer.
    std::unique_ptr<Record> record;
    Main::dataSave()->TryLoad(Consts::Instance()->*fileName, record);
    return record;
}
}  // namespace

void InstallTitleServices() {
    TitleServices& s = TitleLinks();
    s.loadSettingData = [] {
        std::unique_ptr<SettingData> record;
        // Settings go through their own loader, apart from the progress files.
        Main::dataSave()->TryLoadSetting(Consts::Instance()->SETTINGDATA_FILE_NAME, record);
        return record;
    };
    // The player record is kept under the FISHPOLEDATA name, despite its type.
    s.loadPlayerData = [] { return Progress<PlayerData>(&Consts::FISHPOLEDATA_FILE_NAME); };
    s.loadMapData = [] { return Progress<MapData>(&Consts::MAPDATA_FILE_NAME); };
    s.loadBackPackData = [] { return Progress<BackPackData>(&Consts::BACKPACKDATA_FILE_NAME); };
    s.loadGuideData = [] { return Progress<GuideData>(&Consts::GUIDEDATA_FILE_NAME); };
}

}  // namespace game::scene
