// AudioClip::LoadFiles: a batch of sound files decoded side by side.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/util/Tasks.h"

namespace engine {
namespace {

// What a worker made of one file.
struct Decoded {
    bool ok = false;
    bool later = false;  // not WAV: decoded on the calling thread after the batch
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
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

}  // namespace

void AudioClip::LoadFiles(std::vector<File>& files) {
    if (files.empty()) return;
    const bool decoder = audio::EnsureDecoder();
    if (decoder) audio::PrepareWaveDecoding();
    std::vector<Decoded> out(files.size());
    Workers::RunEach(LargestFirst(files), [&files, &out, decoder](size_t i) {
        File& f = files[i];
        Decoded& d = out[i];
        f.error.clear();
        try {
            if (!audio::ReadSoundFile(f.path, d.bytes, f.error)) return;
            if (!decoder) {
                f.error = "no audio decoder";
            } else if (audio::IsWave(d.bytes)) {
                d.ok = audio::DecodeOpened(d.bytes, d.samples, f.error);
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
            f.clip = out[i].ok ? Make(f.name, std::move(out[i].samples)) : nullptr;
        }
    }
}

}  // namespace engine
