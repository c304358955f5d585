// A fresh temporary folder used as the data folder (--data-dir) for one test, removed
// afterwards; the platform goes back to its default folders.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"

namespace testutil {

class TempDataDir {
public:
    TempDataDir() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/pebblecast-test-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
        engine::Platform::SetDataDir(path_);
    }
    ~TempDataDir() {
        engine::Platform::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testutil
