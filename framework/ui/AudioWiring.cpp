#include "framework/ui/AudioWiring.h"

#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelSounds.h"
#include "framework/ui/AudioManager.h"
#include "world/rules/Common.h"

namespace game {

void AudioWiring::Install(AudioManager&) {
    // Both look the kept manager up when used: without one the game stays silent.
    Common::SetMixerSink([](const std::string& name, float level) {
        if (AudioManager* mgr = AudioManager::Instance()) mgr->audioMixer->SetFloat(name, level);
    });
    ModelSounds::SetPlayer([](const std::string& name) {
        if (AudioManager* mgr = AudioManager::Instance()) mgr->PlayAudio(name, false, false);
    });
}

void AudioWiring::OnFocus(bool focus) {
    // A focus change before the services exist finds no settings: nothing to do.
    if (!Main::initialized()) return;
    const SettingModel& settings = Main::model()->settingModel;
    if (!settings.otherSetting || !settings.otherSetting->backgroundMute) return;
    Common::Instance()->SetVolume("Master", focus ? settings.overallVolume : 0.f);
}

}  // namespace game
