// Where a frame differs from the one on the screen, worked out from the two frames'
// command lists: the pixels of every command that is new, gone or drawn in another
// order among the others, as a few rectangles that do not overlap (so that no pixel is
// drawn twice when the frame is drawn again inside them).
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The rectangles of a `width` x `height` target to draw again so that it shows `now`
// where it showed `before`; empty when nothing changed. False when the frame is better
// drawn whole (most of it changed, or the changes do not fit in a few rectangles).
// A command marked `whole` that is drawn in part lies wholly inside one rectangle.
bool DirtyAreas(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now, int width, int height,
                std::vector<PixelRect>& out);

// Whether two lists hold the same commands in the same order.
bool SameCommands(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b);

}  // namespace engine
