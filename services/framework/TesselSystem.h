// The framework's start-up step and its pause.
//
// InitAllSystem starts the trackers (the service bootstrap runs it first).
// SetGamePauseActive(true) sends PAUSE_GAME on AUDIO_EVT, keeps the time scale (only
// when the framework was not paused yet) and stops the game clock; (false) puts the
// kept time scale back, clears the flag and sends LIVE_GAME. The Android ad plug-in
// drives it around an ad. Main thread only.
#pragma once

namespace game {

class TesselSystem {
public:
    static void InitAllSystem();
    static void SetGamePauseActive(bool pause);
    static bool IsGamePause() { return isGamePause; }

    // A fresh process's state: not paused, time scale 1 kept (tests).
    static void ResetForTests();

private:
    static inline bool isGamePause = false;
    static inline float timeScale = 1;
};

}  // namespace game
