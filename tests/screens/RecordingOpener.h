// A desktop opener for tests: a script that writes the link it was asked to open
// into a file, set as the platform's opener (Platform::SetUrlOpener("") undoes it).
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace testutil {

class RecordingOpener {
public:
    explicit RecordingOpener(const std::string& dir) : opened_(dir + "/opened") {
        const std::string script = dir + "/opener.sh";
        // Written aside and renamed, so a reader never sees half a link.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened_ << ".part\" && mv \"" << opened_
                              << ".part\" \"" << opened_ << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::Platform::SetUrlOpener(script);
    }
    ~RecordingOpener() { engine::Platform::SetUrlOpener(""); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The last link opened, then forgotten. The opener is a separate process, so on a busy
    // machine it may take a while: after `frames` frames the game stands still and the kit
    // waits for the process, up to `seconds` of real time.
    std::string Take(int frames = 300, double seconds = 20.0) {
        std::string link;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int frame = 0;; ++frame) {
            std::ifstream in(opened_);
            std::getline(in, link);
            if (!link.empty() || std::chrono::steady_clock::now() > until) break;
            if (frame < frames)
                engine::Engine::Step();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::filesystem::remove(opened_);
        return link;
    }
    bool Opened() const { return std::filesystem::exists(opened_); }

private:
    std::string opened_;
};

}  // namespace testutil
