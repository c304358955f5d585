// Defaults of the title ports: the save files, the payment glue, and the platform's
// device facts and link opener.
#include "world/title/TitleServices.h"

#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "services/game/GameIAPManager.h"

namespace game {
namespace {

// Reads one save record through the settings loader or the ordinary one. The loader fills `record`
// by reference and its return value is not looked at, so a record left null is what tells the
// caller that nothing was loaded.
template <class Record>
std::unique_ptr<Record> Load(const std::string& fileName, bool settingsFile) {
    std::unique_ptr<Record> record;
    DataSaveLoadFile& files = *Main::dataSave();
    if (settingsFile) {
        files.TryLoadSetting(fileName, record);
    } else {
        files.TryLoad(fileName, record);
    }
    return record;
}

TitleServices Defaults() {
    TitleServices s;
    // The load functions keep a reference to this object and read the file name at each call, so
    // it must outlive them.
    const Consts& files = *Consts::Instance();
    s.loadSettingData = [&files] { return Load<SettingData>(files.SETTINGDATA_FILE_NAME, true); };
    s.loadPlayerData = [&files] { return Load<PlayerData>(files.FISHPOLEDATA_FILE_NAME, false); };
    s.loadMapData = [&files] { return Load<MapData>(files.MAPDATA_FILE_NAME, false); };
    s.loadBackPackData = [&files] { return Load<BackPackData>(files.BACKPACKDATA_FILE_NAME, false); };
    s.loadGuideData = [&files] { return Load<GuideData>(files.GUIDEDATA_FILE_NAME, false); };

    s.restorePurchase = [](std::function<void(const std::vector<std::string>&)> onDone) {
        GameIAPManager::RestorePurchase(std::move(onDone));
    };

    // The Java bridge of the phone build does not exist on this platform.
    s.deviceBrandAndModel = [](std::string& error) {
        error = "no Java bridge on this platform (android.os.Build)";
        return std::optional<std::string>();
    };
    // `error` is written only on failure; after a success it keeps whatever the caller had in it.
    s.openURL = [](const std::string& url, std::string& error) {
        if (engine::Platform::OpenURL(url)) return true;
        error = "the link opener could not be started";
        return false;
    };
    return s;
}

TitleServices& Current() {
    // Built on the first call, so `Consts::Instance()` is not needed before then.
    static TitleServices s = Defaults();
    return s;
}

}  // namespace

TitleServices& TitleLinks() { return Current(); }
// Assigns into the same object: references already obtained from `TitleLinks()` stay valid and see
// the defaults again.
void ResetTitleServices() { Current() = Defaults(); }

}  // namespace game
