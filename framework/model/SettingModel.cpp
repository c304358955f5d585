/*
 * Loads the settings from the saved record, or takes language and version from the platform when
 * there is none. Both paths of Init go through SetLanguage, which sends the change event.
 */
#include "framework/model/SettingModel.h"

#include "engine/platform/Platform.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/core/Log.h"
#include "framework/model/SaveRecords.h"

namespace game {
namespace {
LanguageType DeviceLanguage() { return Utils::Instance()->GetLanguageBySystem(); }
}  // namespace

void SettingModel::Init(ISaveData* saveData) {
    auto* record = dynamic_cast<SettingData*>(saveData);
    if (!record) {
        Log::Info("设置数据为空");
        SetLanguage(DeviceLanguage());
        version = engine::Platform::Version();
        return;
    }
    Log::Info("加载设置数据");
    windowState = record->windowState;
    overallVolume = record->overallVolume;
    bgmVolume = record->bgmVolume;
    semVolume = record->semVolume;
    emmVolume = record->emmVolume;
    version = record->version.value_or(std::string());
    // Model and record share this object afterwards; a null one keeps the model's defaults.
    if (record->otherSetting) otherSetting = record->otherSetting;
    // Comes last, so the loaded settings are in place when the event is sent.
    SetLanguage(record->languageType == LanguageType::NoSet ? DeviceLanguage() : record->languageType);
}

void SettingModel::SetLanguage(LanguageType language) {
    // The model starts as Chinese, so loading Chinese into a new model sends no event.
    if (language == languageType) return;
    languageType = language;
    Main::evtMgr()->Send(EventType::OnLanguageChange);
}

std::string SettingModel::VersionPrefix() const { return version.size() >= 3 ? version.substr(0, 3) : std::string(); }

}  // namespace game
