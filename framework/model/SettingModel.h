// The settings: language, the four mixer volumes, the version of the
// application that last wrote the settings file, and the other settings.
#pragma once
#include <string>

#include "framework/config/Enums.h"
#include "framework/model/IModel.h"
#include "framework/model/SettingTypes.h"

namespace game {

class SettingModel : public IModel {
public:
    WindowState windowState = WindowState::FullScreen;
    LanguageType languageType = LanguageType::Chinese;
    float overallVolume = 1.0f;  // mixer "Master"
    float bgmVolume = 1.0f;      // "BGM"
    float semVolume = 1.0f;      // "SEM"
    float emmVolume = 1.0f;      // "EMM"
    std::string version = "0.0";
    OtherSettingPtr otherSetting = std::make_shared<OtherSetting>();

    // May run more than once; each run reads the record again.
    void Init(ISaveData* saveData) override;
    void ReSet() override {}
    void ClearSaveData() {}
    // Sets the game language; a change is announced with OnLanguageChange (texts
    // translate themselves again, the font manager applies the language's face).
    void SetLanguage(LanguageType language);

    // The first three characters of the version, which the save migrations key
    // on ("0.4", "0.5"); empty when the version is shorter.
    std::string VersionPrefix() const;
};

}  // namespace game
