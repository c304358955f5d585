/*
 * Starts the trackers, and stops or restarts the game clock while telling listeners through a
 * global event.
 */
#include "services/framework/TesselSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "services/framework/GameEventMgr.h"
#include "services/trackers/TesselTrackerMgr.h"

namespace game {

void TesselSystem::InitAllSystem() {
    TesselTrackerMgr::Instance()->Init();
    TesselTrackerMgr::Instance()->GetPlugin().SetChargeRecordEnabled(true);
    engine::Debug::Log("[TesselSystem] 追踪器已启动");
}

void TesselSystem::SetGamePauseActive(bool pause) {
    using Layer = TEventLayer::LayerEnum;
    if (pause) {
        // Read before the flag is set: a second pause would otherwise store the first one's scale
        // of 0, and resuming would leave the clock stopped.
        const bool wasPaused = isGamePause;
        isGamePause = true;
        GameEventMgr::Instance()->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT, {});
        if (!wasPaused) timeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    // A resume without an earlier pause applies the initial scale of 1.
    engine::Time::SetTimeScale(timeScale);
    isGamePause = false;
    GameEventMgr::Instance()->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT, {});
}

void TesselSystem::ResetForTests() {
    isGamePause = false;
    timeScale = 1;
}

}  // namespace game
