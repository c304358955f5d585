// Defaults of the title ports. The ones marked "wire:" are placeholders until that
// service exists, to be replaced by the call named there.
#include "world/title/TitleServices.h"

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"
#include "services/game/GameIAPManager.h"

namespace game {
namespace {

TitleServices Defaults() {
    TitleServices s;
    // wire: Main::dataSave()->TryLoadSetting(Consts SETTINGDATA_FILE_NAME, record) and TryLoad of
    // FISHPOLEDATA_FILE_NAME, MAPDATA_FILE_NAME, BACKPACKDATA_FILE_NAME, GUIDEDATA_FILE_NAME.
    // Until the save files are there every start is a new game.
    s.loadSettingData = [] { return std::unique_ptr<SettingData>(); };
    s.loadPlayerData = [] { return std::unique_ptr<PlayerData>(); };
    s.loadMapData = [] { return std::unique_ptr<MapData>(); };
    s.loadBackPackData = [] { return std::unique_ptr<BackPackData>(); };
    s.loadGuideData = [] { return std::unique_ptr<GuideData>(); };

    s.restorePurchase = [](std::function<void(const std::vector<std::string>&)> onDone) {
        GameIAPManager::RestorePurchase(std::move(onDone));
    };

    // wire: switch on the LanguageText component of the label (screens subsystem). Until
    // then the label object is named after its language key and shows that key's text.
    s.switchOnLanguageText = [](engine::GameObject* label) {
        if (!label) return;
        auto* text = label->GetComponent<engine::Text>();
        if (!text) return;
        if (auto shown = Main::config()->Fg_language()->GetLanguageText(label->name())) text->SetText(*shown);
    };

    // The Java bridge of the phone build does not exist on this platform.
    s.deviceBrandAndModel = [](std::string& error) {
        error = "no Java bridge on this platform (android.os.Build)";
        return std::optional<std::string>();
    };
    s.openURL = [](const std::string& url, std::string& error) {
        if (engine::Platform::OpenURL(url)) return true;
        error = "the link opener could not be started";
        return false;
    };
    return s;
}

TitleServices& Current() {
    static TitleServices s = Defaults();
    return s;
}

}  // namespace

TitleServices& TitleLinks() { return Current(); }
void ResetTitleServices() { Current() = Defaults(); }

}  // namespace game
