// The software renderer's caches: pictures kept scaled to the size they are drawn at or
// in the window's own format, and opaque backgrounds kept blended with the picture drawn
// over them. Each is drawn only where it gives exactly the pixels SDL's own drawing gives.
#pragma once
#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine::softcopy {

// Draws `texture` from `s` to `dst`, tinted by `tint` and blended by `blend`, through a
// kept copy when that is exact; false when the caller has to draw it itself. The
// renderer's full-size copy of the picture is made only when a kept copy needs it.
bool DrawKeptCopy(SDL_Renderer* r, const RenderContext& ctx, const Texture& texture, SDL_Color tint,
                  SDL_BlendMode blend, SDL_Rect s, const SDL_FRect& dst, RenderStats& stats);
// Sets the tint and blending a texture is drawn with.
void SetDrawState(SDL_Texture* tex, SDL_Color tint, SDL_BlendMode blend);
// Whether the picture `texture` from `s` to `at` draws exactly the same pixels inside
// any smaller clip as it does whole: a straight copy, or a scaled one drawn from its
// kept copy (which DrawKeptCopy then makes at once when the context is restricted).
bool ClipsExactly(const RenderContext& ctx, const Texture& texture, SDL_Rect s, const PixelRect& at);
// Bytes the kept scaled and window-format copies hold now (within
// Renderer::kKeptCopiesBudget).
size_t KeptBytes();
// A frame is being drawn: copies not drawn for a while are let go.
void NextFrame();
// Forgets every copy (the renderer is going away).
void Forget();

}  // namespace engine::softcopy
