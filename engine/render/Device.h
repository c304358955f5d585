// Render-side internals: the SDL renderer now in use and its generation (a new
// renderer invalidates every texture uploaded to the old one).
#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace engine::device {

SDL_Renderer* Renderer();
uint64_t Generation();

}  // namespace engine::device
