// The audio output: SDL_mixer on the machine's audio device, or, without one (CI,
// headless) or when muted, silence. Sources keep the same state either way: what
// plays and for how long follows the game clock, so tests can assert it.
#pragma once

namespace engine {

class Audio {
public:
    // Muted: no device is opened (or the open one stops playing); sources run silently.
    static void SetMuted(bool muted);
    static bool muted();
    // True while sound really goes to a device.
    static bool audible();
    // Closes the mixer (end of the program). Clips keep their samples.
    static void Shutdown();
    // Applies the mixer's gains to everything playing (the mixer calls it).
    static void RefreshGains();

    // Sample format of decoded clips: 16-bit signed native-endian stereo at this rate.
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
};

}  // namespace engine
