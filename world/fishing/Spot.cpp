#include "world/fishing/Spot.h"

#include "framework/config/Enums.h"
#include "world/fishing/FishingModel.h"
#include "world/fishing/FishingServices.h"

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
    isInManualDialog = false;
    ApplyAmbience();
}

void Spot::OnDisable() {
    for (EventType t : {EventType::OnStartManualDialog, EventType::OnStartTaskDialog, EventType::OnFinishManualDialog,
                        EventType::OnFinishTaskDialog, EventType::OnDayChange}) {
        Main::evtMgr()->Off(t, this);
    }
}

void Spot::ApplyAmbience() {
    MapInfo* map = CurMap();
    auto spot = map ? map->mapCfg() : nullptr;
    const int weather = spot ? Services().getCurWeather(*spot) : 0;
    Services().switchAmbSound(weather == static_cast<int>(Weather::Rain) ? ambSoundRainy : ambSoundSunny);
}

}  // namespace game
