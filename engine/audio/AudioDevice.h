// Engine-internal side of Audio: opening SDL_mixer, decoding, playing chunks on
// channels owned by sources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

// Opens SDL_mixer for decoding (on the device, else on SDL's silent dummy driver).
// False when even that fails.
bool EnsureDecoder();
// Decodes a sound file's bytes into the clip format; false with `error` set.
bool Decode(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, std::string& error);
// The same with the decoder already open (EnsureDecoder true). Safe on worker threads
// for WAV data (IsWave) once PrepareWaveDecoding has run on the main thread: SDL_mixer
// reads those without its audio lock; other formats go through its music decoders.
bool DecodeOpened(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, std::string& error);
bool IsWave(const std::vector<uint8_t>& bytes);
void PrepareWaveDecoding();
// Starts a chunk on a free channel for `owner` (a serial); -1 when silent or none is free.
// From a later frame (16-bit stereo) it plays the rest of the chunk.
int Play(Mix_Chunk* chunk, bool loop, float gain, uint64_t owner, size_t fromFrame = 0);
// Stops the channel if `owner` still holds it.
void Stop(int channel, uint64_t owner);
// Holds and resumes the channel where it is, if `owner` still holds it (Resume: false otherwise).
void Pause(int channel, uint64_t owner);
bool Resume(int channel, uint64_t owner);
// True while `owner`'s channel has samples left (held ones included).
bool Sounding(int channel, uint64_t owner);
void SetGain(int channel, uint64_t owner, float gain);
// Halts every channel playing `chunk` (before its samples are freed).
void Forget(Mix_Chunk* chunk);
uint64_t NextOwner();

}  // namespace engine::audio
