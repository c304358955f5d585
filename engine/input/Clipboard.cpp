#include "engine/input/Clipboard.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

bool Clipboard::SetText(const std::string& utf8) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Debug::LogWarning("clipboard: no display started, the text was not copied");
        return false;
    }
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
        Debug::LogWarning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace engine
