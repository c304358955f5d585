/*
 * Turns encoded bytes or generated samples into clips and supplies SDL_mixer chunks at a wanted
 * pitch. Short sounds end up in Make with their samples; long ones go through Later or LaterFrom,
 * which store a frame count and a source. Base decodes that source when ChunkFor or samples()
 * first needs it, then drops it, while frames() and length() need no decoding. Pitched copies are
 * made from the base samples and cached in the clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/util/FileBytes.h"

namespace engine {

// The chunk points into samples, so the vector must not be resized and the object must not be
// copied. Zero in allocated tells SDL_mixer that the buffer is not its own to free.
struct AudioClip::Pcm {
    std::vector<int16_t> samples;  // interleaved stereo
    Mix_Chunk chunk{};
    explicit Pcm(std::vector<int16_t> s) : samples(std::move(s)) {
        chunk.allocated = 0;
        chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
        chunk.alen = static_cast<Uint32>(samples.size() * sizeof(int16_t));
        chunk.volume = MIX_MAX_VOLUME;
    }
    // Runs before the members are destroyed, so channels stop reading the samples before their
    // memory goes.
    ~Pcm() { audio::Forget(&chunk); }
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;
};

namespace {
constexpr size_t kMaxPitchCopies = 48;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const std::vector<uint8_t>& bytes,
                                             std::string* error) {
    std::vector<int16_t> samples;
    std::string err;
    // Without a decoder the header is not measured either, so a long WAV fails just as other files
    // do, with the error from audio::Decode.
    if (audio::EnsureDecoder())
        if (auto frames = LongWaveFrames(bytes)) return Later(name, *frames, bytes);
    if (!audio::Decode(bytes, samples, err)) {
        if (error) *error = err;
        return nullptr;
    }
    return Keep(name, std::move(samples), bytes);
}

std::optional<size_t> AudioClip::LongWaveFrames(const std::vector<uint8_t>& bytes) {
    auto frames = audio::WaveFrames(bytes);
    // The limit is 524288 bytes, or 131072 frames of 4 bytes, about 2.97 seconds. A clip of
    // exactly that size still counts as short, matching the comparison in Keep.
    if (frames && *frames * Audio::kChannels * sizeof(int16_t) > kKeptDecodedBytes) return frames;
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Make(const std::string& name, std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->frames_ = static_cast<int>(samples.size() / Audio::kChannels);
    clip->base_ = std::make_shared<Pcm>(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Keep(const std::string& name, std::vector<int16_t> samples,
                                           std::vector<uint8_t> bytes) {
    if (samples.size() * sizeof(int16_t) <= kKeptDecodedBytes) return Make(name, std::move(samples));
    return Later(name, samples.size() / Audio::kChannels, std::move(bytes));
}

// Leaves the clip without samples or a source; the caller must set encoded_ or path_, or Base
// returns null.
std::shared_ptr<AudioClip> AudioClip::Long(const std::string& name, size_t frames) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->frames_ = static_cast<int>(frames);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Later(const std::string& name, size_t frames, std::vector<uint8_t> bytes) {
    auto clip = Long(name, frames);
    clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LaterFrom(const std::string& name, size_t frames, const std::string& path) {
    auto clip = Long(name, frames);
    clip->path_ = path;
    return clip;
}

const AudioClip::Pcm* AudioClip::Base() const {
    if (!base_ && (encoded_ || !path_.empty())) {
        std::vector<int16_t> samples;
        std::string err;
        std::vector<uint8_t> read;
        // The same bytes decode to the same samples as at load; a file that can no longer
        // be read (or decoded) plays as silence of the clip's length.
        bool ok = encoded_ ? audio::Decode(*encoded_, samples, err)
                           : ReadFileBytes(path_, read, err) && audio::Decode(read, samples, err);
        if (!ok) samples.clear();
        // The length was fixed at load, so the samples are cut or padded with zeros to match
        // frames_. The source is dropped afterwards, so a failed decode is not tried again.
        samples.resize(static_cast<size_t>(frames_) * Audio::kChannels);
        base_ = std::make_shared<Pcm>(std::move(samples));
        encoded_.reset();
        path_.clear();
    }
    return base_.get();
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, const std::string& name, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string err;
    if (!ReadFileBytes(path, bytes, err)) {
        if (error) *error = err;
        return nullptr;
    }
    if (audio::EnsureDecoder())
        if (auto frames = LongWaveFrames(bytes)) return LaterFrom(name, *frames, path);
    return Decode(name, bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name, const std::vector<float>& mono, int rate) {
    // One second of 22050 samples at rate 22050 becomes 44100 frames; a rate of zero or less gives
    // an empty clip.
    size_t frames = rate > 0 ? static_cast<size_t>(std::llround(static_cast<double>(mono.size()) * Audio::kRate / rate)) : 0;
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < frames && !mono.empty(); ++i) {
        double src = static_cast<double>(i) * rate / Audio::kRate;
        size_t j = static_cast<size_t>(src);
        double f = src - static_cast<double>(j);
        // Frame 3 of a 22050 Hz input falls at 1.5, halfway between samples 1 and 2. Both indices
        // are capped at the last sample, so the end holds its value.
        float a = mono[std::min(j, mono.size() - 1)], b = mono[std::min(j + 1, mono.size() - 1)];
        float v = std::clamp(static_cast<float>(a + (b - a) * f), -1.f, 1.f);
        samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(v * 32767.f);
    }
    return Make(name, std::move(samples));
}

AudioClip::~AudioClip() = default;

int AudioClip::frames() const { return frames_; }
const std::vector<int16_t>& AudioClip::samples() const {
    static const std::vector<int16_t> none;
    const Pcm* base = Base();
    return base ? base->samples : none;
}
float AudioClip::length() const { return static_cast<float>(frames()) / Audio::kRate; }

Mix_Chunk* AudioClip::ChunkFor(float pitch) const {
    if (!Base()) return nullptr;
    // Pitches are rounded to hundredths: 1.257 gives key 126 and plays at 1.26. Keys of zero or
    // less fall back to the unpitched chunk, which also keeps step above zero.
    int key = static_cast<int>(std::lround(pitch * 100));
    if (key == 100 || key <= 0) return &base_->chunk;
    auto it = variants_.find(key);
    if (it != variants_.end()) return &it->second->chunk;
    if (variants_.size() >= kMaxPitchCopies) variants_.erase(variants_.begin());
    // Linear resampling: `pitch` times faster, as many times shorter.
    double step = key / 100.0;
    size_t inFrames = base_->samples.size() / 2;
    size_t outFrames = static_cast<size_t>(std::ceil(static_cast<double>(inFrames) / step));
    std::vector<int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double src = static_cast<double>(i) * step;
        // At pitch 1.5, output frame 1 reads position 1.5, the mean of input frames 1 and 2. An
        // empty clip has no output frames, so inFrames - 1 is not evaluated for it.
        size_t j = std::min(static_cast<size_t>(src), inFrames - 1);
        size_t k = std::min(j + 1, inFrames - 1);
        double f = src - static_cast<double>(j);
        for (size_t c = 0; c < 2; ++c) {
            double a = base_->samples[2 * j + c], b = base_->samples[2 * k + c];
            out[2 * i + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
        }
    }
    auto pcm = std::make_shared<Pcm>(std::move(out));
    Mix_Chunk* chunk = &pcm->chunk;
    variants_[key] = std::move(pcm);
    return chunk;
}

}  // namespace engine
