// QsSmallBlocks: the heap of the library's own small blocks (string texts,
// collection blocks), as the class library keeps fixed-size-block
// allocators for its strings and collections. A tree of a large document is
// made of hundreds of thousands of such blocks, made together and released
// together; the general heap spends much of its time merging and splitting
// them. Here each size class carves its blocks from chunks, each block
// preceded by its chunk's address; a freed block goes back to its chunk's
// free list, and a chunk whose blocks are all free goes back to the heap,
// unless its class keeps it among a few empty ones for the blocks to come. Safe from any thread: each
// class has its own lock, held for a few instructions (and not taken while
// the process has only one thread).
//
// Blocks are word-aligned. Larger blocks come from the heap behind the same
// one-word header. Under AddressSanitizer every block comes from the heap
// without any header, so that misuse is still caught.
//
// While a region is open (QsBlockRegion, <platform/core/block_region.h>),
// the small blocks its thread takes are carved one after another, word
// aligned, from the region's own chunks instead, behind a header that names
// the region; one given back is not used again, and the chunks go back to
// the heap together once the region is closed and the last of its blocks is
// back. Blocks of a region may be given back from any thread.
#pragma once

#include <cstddef>

namespace qs {

// A block of at least `bytes` bytes, or null when memory runs out.
void* SmallBlockTake(size_t bytes) noexcept;
// REQUIRES: null, or a block from SmallBlockTake not yet given back.
void SmallBlockGive(void* block) noexcept;

// The calling thread's region. REQUIRES: closed on the thread that opened
// it, in the reverse order of opening.
void* SmallBlockOpenRegion() noexcept;  // null when memory runs out: no region
void SmallBlockCloseRegion(void* region) noexcept;

}  // namespace qs
