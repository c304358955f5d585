// A decoded sound: 16-bit stereo samples at Audio::kRate, with a cache of
// resampled copies for pitches other than 1 (SDL_mixer has no pitch control). A long
// sound keeps only its length and where it came from once loaded (its file's path, or
// the bytes it was decoded from), and is decoded the first time its samples are wanted
// (a muted game never holds them); a long plain WAV file is measured from its header,
// so loading it decodes nothing.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Decodes a sound file's bytes (WAV, OGG...); null with `error` set on failure.
    static std::shared_ptr<AudioClip> Decode(const std::string& name, const std::vector<uint8_t>& bytes,
                                             std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, const std::string& name,
                                               std::string* error = nullptr);
    // One sound file of a batch: the file and the clip's name; after LoadFiles, the
    // clip or why it failed.
    struct File {
        std::string path;
        std::string name;
        std::shared_ptr<AudioClip> clip;
        std::string error;
    };
    // Decodes every file of the batch side by side on worker threads (the calling
    // thread helps; the largest files go first) and returns once all are done. Call it
    // on the main thread. The outcome is the same as LoadFile on each in turn: same
    // samples, same errors (what a file throws is rethrown here once the batch is done).
    static void LoadFiles(std::vector<File>& files);
    // A clip from mono samples in [-1, 1] at `rate` (generated sounds, tests).
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, const std::vector<float>& mono, int rate);
    ~AudioClip();

    const std::string& name() const { return name_; }
    float length() const;  // seconds at pitch 1
    int frames() const;
    // The decoded samples at pitch 1, interleaved stereo.
    const std::vector<int16_t>& samples() const;

    // Engine side: samples to play at `pitch` (cached per 0.01 of pitch).
    Mix_Chunk* ChunkFor(float pitch) const;
    size_t cachedPitches() const { return variants_.size(); }

    // Samples of more bytes than this are decoded when first wanted.
    static constexpr size_t kKeptDecodedBytes = size_t(512) << 10;

private:
    struct Pcm;
    AudioClip() = default;
    static std::shared_ptr<AudioClip> Make(const std::string& name, std::vector<int16_t> samples);
    // A clip of decoded `samples` from `bytes`: the samples kept, or only the bytes when long.
    static std::shared_ptr<AudioClip> Keep(const std::string& name, std::vector<int16_t> samples,
                                           std::vector<uint8_t> bytes);
    // The length of a plain WAV file whose samples would be more than kKeptDecodedBytes,
    // from its header alone (such a clip need not be decoded to be loaded).
    static std::optional<size_t> LongWaveFrames(const std::vector<uint8_t>& bytes);
    // A long clip of `frames` frames held as its file's bytes.
    static std::shared_ptr<AudioClip> Later(const std::string& name, size_t frames, std::vector<uint8_t> bytes);
    // A long clip of `frames` frames read again from the file at `path` when wanted.
    static std::shared_ptr<AudioClip> LaterFrom(const std::string& name, size_t frames, const std::string& path);
    static std::shared_ptr<AudioClip> Long(const std::string& name, size_t frames);
    const Pcm* Base() const;
    std::string name_;
    int frames_ = 0;
    mutable std::shared_ptr<const std::vector<uint8_t>> encoded_;  // a long clip's file, while not decoded
    mutable std::string path_;  // or where to read it
    mutable std::shared_ptr<Pcm> base_;
    mutable std::map<int, std::shared_ptr<Pcm>> variants_;
};

}  // namespace engine
