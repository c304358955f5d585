// Pictures set by address on the screens' images: the picture is loaded
// asynchronously and put on the image when it arrives (sized to the picture when
// asked), unless the image is gone or has been given another address since; a
// failed load is only logged.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace game {

class ScreenImages {
public:
    static void Set(engine::Image* image, const std::string& url, bool isNativeSize = false);
};

}  // namespace game
