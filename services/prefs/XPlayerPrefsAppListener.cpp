/*
 * Ties the prefs store to the application's life: Start loads it, quitting saves it, and
 * OnApplicationPause only notes the state that OnApplicationFocus consults.
 */
#include "services/prefs/XPlayerPrefsAppListener.h"

#include "services/prefs/XPlayerPrefs.h"

namespace game {

void XPlayerPrefsAppListener::Init() { XPlayerPrefs::Init(); }

void XPlayerPrefsAppListener::NormalSave() { XPlayerPrefs::Save(); }

void XPlayerPrefsAppListener::Start() {
    if (!gameObject()->parentObject()) engine::GameObject::DontDestroyOnLoad(gameObject());
    Init();
}

void XPlayerPrefsAppListener::OnApplicationPause(bool paused) { isPause = paused; }

void XPlayerPrefsAppListener::OnApplicationFocus(bool focused) {
    isFocus = focused;
    // Saves only when the pause was reported before the loss of focus.
    if (isPause && !focused) XPlayerPrefs::Save();
}

void XPlayerPrefsAppListener::OnApplicationQuit() { NormalSave(); }

}  // namespace game
