// AudioClip::LoadFiles: a batch of sound files decoded side by side.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Memory.h"
#include "engine/util/Tasks.h"

namespace engine {
namespace {

// What a worker made of one file.
struct Decoded {
    bool ok = false;
    bool later = false;  // not WAV: decoded on the calling thread after the batch
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
    size_t frames = 0;  // of a long clip whose samples were let go
    bool fromFile = false;  // the long clip reads its file again when wanted
    std::exception_ptr thrown;
};

// The files' indices, the largest file first (the batch ends sooner that way).
std::vector<size_t> LargestFirst(const std::vector<AudioClip::File>& files) {
    std::vector<uintmax_t> sizes;
    for (const auto& f : files) {
        std::error_code ec;
        uintmax_t size = std::filesystem::file_size(f.path, ec);
        sizes.push_back(ec ? 0 : size);
    }
    std::vector<size_t> order(files.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    return order;
}

// Decoding a long file holds a conversion buffer many times its size for a moment:
// only a few of those are decoded at once, so that the batch's peak memory stays low.
class LongDecodes {
public:
    static constexpr uintmax_t kLongFileBytes = 128 << 10;
    static constexpr int kAtOnce = 3;
    void Enter() {
        std::unique_lock<std::mutex> lock(mutex_);
        free_.wait(lock, [this] { return busy_ < kAtOnce; });
        ++busy_;
    }
    void Leave() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        free_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable free_;
    int busy_ = 0;
};

}  // namespace

void AudioClip::LoadFiles(std::vector<File>& files) {
    if (files.empty()) return;
    ReturnLargeBlocks();
    const bool decoder = audio::EnsureDecoder();
    if (decoder) audio::PrepareWaveDecoding();
    std::vector<Decoded> out(files.size());
    LongDecodes gate;
    Workers::RunEach(LargestFirst(files), [&files, &out, decoder, &gate](size_t i) {
        File& f = files[i];
        Decoded& d = out[i];
        f.error.clear();
        try {
            if (!ReadFileBytes(f.path, d.bytes, f.error)) return;
            if (!decoder) {
                f.error = "no audio decoder";
            } else if (auto frames = LongWaveFrames(d.bytes)) {
                d.frames = *frames;  // read again and decoded when first wanted
                d.ok = true;
                d.bytes = {};
                d.fromFile = true;
                return;
            } else if (audio::IsWave(d.bytes)) {
                const bool long_ = d.bytes.size() > LongDecodes::kLongFileBytes;
                if (long_) gate.Enter();
                try {
                    d.ok = audio::DecodeOpened(d.bytes, d.samples, f.error);
                } catch (...) {
                    if (long_) gate.Leave();
                    throw;
                }
                if (long_) gate.Leave();
                // A long clip keeps its bytes, not its samples: let them go at once.
                if (d.ok && d.samples.size() * sizeof(int16_t) > kKeptDecodedBytes) {
                    d.frames = d.samples.size() / Audio::kChannels;
                    std::vector<int16_t>().swap(d.samples);
                    return;
                }
            } else {
                d.later = true;
                return;
            }
            d.bytes = {};
        } catch (...) {
            d.thrown = std::current_exception();
        }
    });
    // What a file threw reaches the caller as it would have one by one.
    for (auto& d : out)
        if (d.thrown) std::rethrow_exception(d.thrown);
    for (size_t i = 0; i < files.size(); ++i) {
        File& f = files[i];
        if (out[i].later) {
            f.clip = Decode(f.name, out[i].bytes, &f.error);
        } else {
            f.clip = !out[i].ok        ? nullptr
                     : out[i].fromFile ? LaterFrom(f.name, out[i].frames, f.path)
                     : out[i].frames   ? Later(f.name, out[i].frames, std::move(out[i].bytes))
                                       : Make(f.name, std::move(out[i].samples));
        }
    }
}

}  // namespace engine
