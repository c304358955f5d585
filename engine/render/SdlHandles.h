// Owners of SDL handles: surfaces, windows and renderers freed with their holder, and
// renderer textures destroyed with theirs while the renderer that made them still lives
// (a texture of a renderer already gone died with it and is only let go).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/render/Device.h"

namespace engine::sdl {

struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using Surface = std::unique_ptr<SDL_Surface, Free>;
using WindowHandle = std::unique_ptr<SDL_Window, Free>;
using RendererHandle = std::unique_ptr<SDL_Renderer, Free>;

// A texture of the current renderer.
class TextureHandle {
public:
    TextureHandle() = default;
    explicit TextureHandle(SDL_Texture* tex) : tex_(tex), generation_(device::Generation()) {}
    TextureHandle(TextureHandle&& o) noexcept : tex_(std::exchange(o.tex_, nullptr)), generation_(o.generation_) {}
    TextureHandle& operator=(TextureHandle&& o) noexcept {
        if (this != &o) {
            reset();
            tex_ = std::exchange(o.tex_, nullptr);
            generation_ = o.generation_;
        }
        return *this;
    }
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;
    ~TextureHandle() { reset(); }

    SDL_Texture* get() const { return alive() ? tex_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Made by the renderer now in use.
    bool alive() const { return tex_ && generation_ == device::Generation(); }
    // Holds a texture, alive or one that died with its renderer.
    bool held() const { return tex_ != nullptr; }
    void reset() {
        if (alive()) SDL_DestroyTexture(tex_);
        tex_ = nullptr;
    }

private:
    SDL_Texture* tex_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace engine::sdl
