// How the process holds its memory.
#pragma once

namespace engine {

// Large blocks (decoded pictures and sounds, their conversion buffers) are given back
// to the system when freed, instead of staying with the allocator: by itself it raises
// the size it hands out of its own heaps (one per worker thread) to that of the largest
// block freed, and those heaps then keep the pages. Called once at the engine's start,
// before any worker thread allocates.
void ReturnLargeBlocks();

}  // namespace engine
