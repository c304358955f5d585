/*
 * Opens SDL_mixer when a decoder is first needed and gives its channels to sources, all through
 * one shared AudioState. Open tries the real device, then SDL's dummy driver, and Play makes sound
 * only on the former. A started channel records the serial its caller passed; Stop, Pause, Resume,
 * Sounding and SetGain check channel and serial together before touching SDL. Audio::SetMuted and
 * Audio::Shutdown make sources drop their channel numbers before the mixer closes.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
// Unavailable means both drivers failed; Open then returns at once until Close sets the state back
// to Closed, so the failure is not retried for each clip.
enum class Output { Closed, Device, Silent, Unavailable };
struct AudioState {
    Output output = Output::Closed;
    bool muted = false;
    std::vector<uint64_t> owners;  // per channel: the source serial that started it
    // Per channel: the header of a chunk played from part-way (its samples are the chunk's).
    std::vector<std::unique_ptr<Mix_Chunk>> tails;
    uint64_t nextOwner = 1;
};
// Allocated once and not destroyed, so a clip freed during program exit can still reach it through
// Forget.
AudioState& A() {
    static auto* a = new AudioState();
    return *a;
}

// The final 0 allows no format changes: SDL converts for the hardware, and decoded chunks keep the
// rate and channel count that the frame arithmetic relies on.
bool OpenMixer() { return Mix_OpenAudioDevice(Audio::kRate, AUDIO_S16SYS, Audio::kChannels, 1024, nullptr, 0) == 0; }

// Starts SDL's audio with a given driver (null: SDL's own choice).
bool InitAudio(const char* driver) {
    std::string saved;
    const char* current = getenv("SDL_AUDIODRIVER");
    bool had = current != nullptr;
    if (had) saved = current;
    if (driver) setenv("SDL_AUDIODRIVER", driver, 1);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) {
        if (had) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    return ok;
}

void Open() {
    auto& a = A();
    if (a.output != Output::Closed) return;
    if (!a.muted) {
        if (InitAudio(nullptr) && OpenMixer()) {
            a.output = Output::Device;
            Mix_AllocateChannels(32);
            a.owners.assign(32, 0);
            a.tails.resize(32);
            return;
        }
        Debug::Log(std::string("No audio device (") + SDL_GetError() + "): sound runs silently");
        // Undoes an init whose mixer failed to open. SDL counts inits, so without this the dummy
        // driver would not be picked up below.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Silent: SDL's dummy driver only serves the decoder.
    if (InitAudio("dummy") && OpenMixer()) {
        a.output = Output::Silent;
        return;
    }
    Debug::LogWarning(std::string("Audio decoder unavailable: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.output = Output::Unavailable;
}

void Close() {
    auto& a = A();
    if (a.output == Output::Device || a.output == Output::Silent) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.owners.clear();
    // Freed after the mixer is closed, since a channel may still point at one of these headers.
    a.tails.clear();
    a.output = Output::Closed;
}
}  // namespace

void Audio::SetMuted(bool muted) {
    auto& a = A();
    if (a.muted == muted) return;
    a.muted = muted;
    // Reopen so that the output matches (decoded clips stay valid: the format is fixed).
    if (a.output != Output::Closed) {
        AudioSource::ForgetChannels();
        Close();
        Open();
    }
}
bool Audio::muted() { return A().muted; }
bool Audio::audible() { return A().output == Output::Device; }
void Audio::Shutdown() {
    AudioSource::ForgetChannels();
    Close();
}
void Audio::RefreshGains() { AudioSource::RefreshAllGains(); }

namespace audio {

bool EnsureDecoder() {
    Open();
    return A().output == Output::Device || A().output == Output::Silent;
}

bool Decode(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, std::string& error) {
    if (!EnsureDecoder()) {
        error = "no audio decoder";
        return false;
    }
    return DecodeOpened(bytes, samples, error);
}

bool IsWave(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && (std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "WAVE", 4) == 0);
}

void PrepareWaveDecoding() {
    // SDL picks its converters and builds its resampling filter on first use, unguarded.
    SDL_AudioCVT cvt;
    // Mono at half rate to stereo at full rate needs both a channel and a rate conversion, so the
    // resampler is set up too.
    SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, 1, Audio::kRate / 2, AUDIO_S16SYS, Audio::kChannels, Audio::kRate);
}

bool DecodeOpened(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    samples.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return true;
}

uint64_t NextOwner() { return A().nextOwner++; }

// A channel that plays nothing; more channels (up to 256) when all are busy.
static int FreeChannel() {
    auto& a = A();
    int ch = Mix_GroupAvailable(-1);
    // Doubles 32 to 64, 128, then 256; after that a full mixer yields -1. The headers in tails are
    // held by pointer, so resizing does not move one that is playing.
    if (ch < 0 && a.owners.size() < 256) {
        int n = static_cast<int>(a.owners.size()) * 2;
        Mix_AllocateChannels(n);
        a.owners.resize(static_cast<size_t>(n), 0);
        a.tails.resize(static_cast<size_t>(n));
        ch = Mix_GroupAvailable(-1);
    }
    return ch;
}

int Play(Mix_Chunk* chunk, bool loop, float gain, uint64_t owner, size_t fromFrame) {
    auto& a = A();
    if (a.output != Output::Device || a.muted || !chunk) return -1;
    // A frame is 4 bytes, so frame 1000 skips 4000 bytes; a start at or past the end plays
    // nothing.
    const size_t skip = fromFrame * Audio::kChannels * sizeof(int16_t);
    if (skip >= chunk->alen) return -1;
    int ch = FreeChannel();
    if (ch < 0) return -1;
    Mix_Chunk* play = chunk;
    if (skip > 0) {
        auto& tail = a.tails[static_cast<size_t>(ch)];
        if (!tail) tail = std::make_unique<Mix_Chunk>();
        *tail = *chunk;
        // The samples belong to the original chunk, so SDL_mixer must not free them through this
        // copy.
        tail->allocated = 0;
        tail->abuf += skip;
        tail->alen -= static_cast<Uint32>(skip);
        play = tail.get();
    }
    ch = Mix_PlayChannel(ch, play, loop ? -1 : 0);
    if (ch < 0) return -1;
    a.owners[static_cast<size_t>(ch)] = owner;
    Mix_Volume(ch, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
    return ch;
}

// Channels are reused, so the number alone proves nothing: if serial 7 finished on channel 3 and
// serial 9 now plays there, Stop(3, 7) does nothing. Serials start at 1, leaving 0 for a channel
// without an owner.
static bool Owns(int channel, uint64_t owner) {
    auto& a = A();
    return a.output == Output::Device && channel >= 0 && static_cast<size_t>(channel) < a.owners.size() &&
           a.owners[static_cast<size_t>(channel)] == owner;
}

void Stop(int channel, uint64_t owner) {
    if (!Owns(channel, owner)) return;
    Mix_HaltChannel(channel);
    A().owners[static_cast<size_t>(channel)] = 0;
}

void Pause(int channel, uint64_t owner) {
    if (Owns(channel, owner)) Mix_Pause(channel);
}

bool Resume(int channel, uint64_t owner) {
    if (!Owns(channel, owner)) return false;
    Mix_Resume(channel);
    return true;
}

bool Sounding(int channel, uint64_t owner) { return Owns(channel, owner) && Mix_Playing(channel) != 0; }

void SetGain(int channel, uint64_t owner, float gain) {
    if (Owns(channel, owner)) Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
}

void Forget(Mix_Chunk* chunk) {
    auto& a = A();
    if (a.output != Output::Device) return;
    for (size_t ch = 0; ch < a.owners.size(); ++ch) {
        Mix_Chunk* playing = Mix_GetChunk(static_cast<int>(ch));
        const Mix_Chunk* tail = a.tails[ch].get();
        // A tail has its own header, so it is matched by where its samples start: from frame 500
        // of a 4000-byte chunk that is byte 2000, inside the range.
        bool inside = playing && playing == tail && tail->abuf >= chunk->abuf && tail->abuf < chunk->abuf + chunk->alen;
        if (playing == chunk || inside) Mix_HaltChannel(static_cast<int>(ch));
    }
}

}  // namespace audio
}  // namespace engine
