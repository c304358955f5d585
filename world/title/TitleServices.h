// The title screen's seams that tests replace: the save files, the store's restored
// purchases, the device's brand and model, and opening links.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/model/SaveRecords.h"

namespace game {

struct TitleServices {
    // ---- save files (DataSaveLoadFile::TryLoadSetting / TryLoad); null: no usable record ----
    std::function<std::unique_ptr<SettingData>()> loadSettingData;
    std::function<std::unique_ptr<PlayerData>()> loadPlayerData;
    std::function<std::unique_ptr<MapData>()> loadMapData;
    std::function<std::unique_ptr<BackPackData>()> loadBackPackData;
    std::function<std::unique_ptr<GuideData>()> loadGuideData;

    // ---- payments (GameIAPManager::RestorePurchase) ----
    std::function<void(std::function<void(const std::vector<std::string>& productIds)> onDone)> restorePurchase;

    // ---- device and links ----
    // The platform's device brand and model; no value (with the reason) when unavailable.
    std::function<std::optional<std::string>(std::string& error)> deviceBrandAndModel;
    // Opens a link in the desktop's handler; false (with the reason) when it cannot.
    std::function<bool(const std::string& url, std::string& error)> openURL;
};

// The ports in use (the defaults until replaced).
TitleServices& TitleLinks();
// Back to the defaults (tests).
void ResetTitleServices();

}  // namespace game
