// F12 saves a screenshot: the next drawn frame as "<application data folder>/../SaveData/
// yyyy_MM_dd_HH_mm_ss.png" in local time. Two presses within one second write the same
// name, the second replacing the first. It lives on a persistent object of its own.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace game {

class ScreenCap : public engine::ComponentT<ScreenCap> {
public:
    std::string filePath;  // set before the first frame, ends in '/'
    std::string fileName;  // the last screenshot's name

    // The persistent "ScreenCap" object, made when there is none.
    static ScreenCap* Ensure();

    void Start() override;
    void Update() override;
};

}  // namespace game
