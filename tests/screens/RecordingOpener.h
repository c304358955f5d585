// A desktop opener for tests: a script that writes the link it was asked to open
// into a file, set as the platform's opener (Platform::SetUrlOpener("") undoes it).
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace testutil {

class RecordingOpener {
public:
    explicit RecordingOpener(const std::string& dir) : opened_(dir + "/opened") {
        const std::string script = dir + "/opener.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened_ << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::Platform::SetUrlOpener(script);
    }
    ~RecordingOpener() { engine::Platform::SetUrlOpener(""); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The last link opened, waiting up to `frames` frames for the opener's process; then forgotten.
    std::string Take(int frames = 300) {
        std::string link;
        for (int i = 0; i < frames && link.empty(); ++i) {
            std::ifstream in(opened_);
            std::getline(in, link);
            if (link.empty()) engine::Engine::Step();
        }
        std::filesystem::remove(opened_);
        return link;
    }
    bool Opened() const { return std::filesystem::exists(opened_); }

private:
    std::string opened_;
};

}  // namespace testutil
