#include "framework/ui/AudioWiring.h"

#include "framework/ui/AudioManager.h"

namespace game {

void AudioWiring::Install(AudioManager&) {}

void AudioWiring::OnFocus(bool) {}

}  // namespace game
