/*
 * Tracks whether a manual or task dialog is open and chooses the ambience by the current map's
 * weather. Dialog events set and clear the flag, while a day change picks the sound anew. The
 * handlers live from enabling to disabling.
 */
#include "world/fishing/Spot.h"

#include "framework/config/Enums.h"
#include "world/fishing/FishingModel.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/fishing/FishingClock.h"

namespace game {
using namespace fishing;

void Spot::OnEnable() {
    auto* events = Main::evtMgr();
    auto open = [this](ObjArray*) { isInManualDialog = true; };
    auto closed = [this](ObjArray*) { isInManualDialog = false; };
    events->On(EventType::OnStartManualDialog, open, this);
    events->On(EventType::OnStartTaskDialog, open, this);
    events->On(EventType::OnFinishManualDialog, closed, this);
    events->On(EventType::OnFinishTaskDialog, closed, this);
    events->On(EventType::OnDayChange, [this](ObjArray*) { ApplyAmbience(); }, this);
    // A closing event is not heard while disabled, so the flag starts afresh.
    isInManualDialog = false;
    ApplyAmbience();
}

void Spot::OnDisable() {
    // Must list every event registered in OnEnable, as those handlers capture this object.
    for (EventType t : {EventType::OnStartManualDialog, EventType::OnStartTaskDialog, EventType::OnFinishManualDialog,
                        EventType::OnFinishTaskDialog, EventType::OnDayChange}) {
        Main::evtMgr()->Off(t, this);
    }
}

std::string Spot::Address(int mapId) { return PrefabPaths::Address("Spot/Spot_" + std::to_string(mapId)); }

void Spot::ApplyAmbience() {
    const bool rain = CurMapWeather() == static_cast<int>(Weather::Rain);
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchAmbSound(rain ? ambSoundRainy : ambSoundSunny);
}

}  // namespace game
