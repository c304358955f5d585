// The system clipboard (text only). Works headless too: SDL keeps the text itself
// when the video driver has no clipboard.
#pragma once
#include <string>

namespace engine {

class Clipboard {
public:
    // False (with a warning logged) when the text could not be placed.
    static bool SetText(const std::string& utf8);
    static std::string GetText();
};

}  // namespace engine
