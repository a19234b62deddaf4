#include "platform/core/small_blocks.h"

#include <platform/core/sanitizers.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include <sys/single_threaded.h>

namespace {

constexpr bool kPooled = !QS_UNDER_SANITIZER;

struct SizeClass;

// A chunk's header, then its blocks; each block is its chunk's address, then
// the caller's bytes (which, while the block is free, link the free list).
struct Chunk {
  SizeClass* owner;
  Chunk* prev;  // the class's chunks that have blocks to give
  Chunk* next;
  void* free;   // freed blocks
  char* fresh;  // blocks never given yet, up to `end`
  char* end;
  size_t live;
  bool listed;
};

// Blocks step by sixteen bytes, header included, so that every block's bytes
// are aligned as the heap's are: the chunk's header ends eight bytes short
// of a multiple of sixteen, where the first block's header goes.
constexpr size_t kStep = 16;
constexpr size_t kBlockHeader = sizeof(Chunk*);
constexpr size_t kChunkHeader = (sizeof(Chunk) + kBlockHeader + kStep - 1) / kStep * kStep - kBlockHeader;
constexpr size_t kClasses = 32;
constexpr size_t kLargestSmall = kClasses * kStep - kBlockHeader;
// Chunks grow with the class, by a thirty-second of its blocks in use, from a few
// blocks to this many bytes: the blocks not yet given are never more than a
// thirty-second of those in use, or one chunk.
constexpr size_t kFewestBlocksPerChunk = 8;
constexpr size_t kMostBytesPerChunk = 64 * 1024;
// Large blocks keep the heap's alignment behind their (null) header.
constexpr size_t kLargeHeader = kStep;
// Emptied chunks a class keeps for the blocks to come, at most this many
// bytes of them (and always one): a tree released and then built again, as
// each new site structure is, finds its chunks ready instead of asking the
// heap for each one anew.
constexpr size_t kMostSpareBytesPerClass = 128 * 1024;

struct SizeClass {
  std::atomic_flag busy;
  Chunk* open = nullptr;   // chunks with blocks to give
  Chunk* spare = nullptr;  // empty chunks kept for the next blocks, linked by `next`
  size_t spareBytes = 0;
  size_t live = 0;         // blocks given and not yet back
};

constinit SizeClass g_classes[kClasses]{};

size_t StrideOf(const SizeClass& c) { return static_cast<size_t>(&c - g_classes + 1) * kStep; }

size_t BytesOf(const Chunk* chunk) { return static_cast<size_t>(chunk->end - reinterpret_cast<const char*>(chunk)); }

// A class's lock. While the process has one thread, nobody else can want
// it, and it is not taken: a thread is only ever started from outside these
// functions, so the switch happens between two of them.
class Hold {
 public:
  explicit Hold(SizeClass& c) : m_flag(c.busy), m_taken(__libc_single_threaded == 0) {
    if (!m_taken) return;
    while (m_flag.test_and_set(std::memory_order_acquire)) {
      while (m_flag.test(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      }
    }
  }
  ~Hold() {
    if (m_taken) m_flag.clear(std::memory_order_release);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  std::atomic_flag& m_flag;
  const bool m_taken;
};

void Link(SizeClass& c, Chunk* chunk) {
  chunk->prev = nullptr;
  chunk->next = c.open;
  if (c.open != nullptr) c.open->prev = chunk;
  c.open = chunk;
  chunk->listed = true;
}

void Unlink(SizeClass& c, Chunk* chunk) {
  if (chunk->prev != nullptr) chunk->prev->next = chunk->next;
  else c.open = chunk->next;
  if (chunk->next != nullptr) chunk->next->prev = chunk->prev;
  chunk->listed = false;
}

// REQUIRES: the class held and without open chunks. Null when memory runs out.
Chunk* OpenChunk(SizeClass& c) {
  Chunk* chunk = c.spare;
  if (chunk != nullptr) {
    c.spare = chunk->next;
    c.spareBytes -= BytesOf(chunk);
  } else {
    const size_t stride = StrideOf(c);
    const size_t count = std::clamp(c.live / 32, kFewestBlocksPerChunk, std::max(kFewestBlocksPerChunk, kMostBytesPerChunk / stride));
    void* memory = ::operator new(kChunkHeader + count * stride, std::nothrow);
    if (memory == nullptr) return nullptr;
    chunk = static_cast<Chunk*>(memory);
    chunk->owner = &c;
    chunk->end = static_cast<char*>(memory) + kChunkHeader + count * stride;
  }
  chunk->free = nullptr;
  chunk->fresh = reinterpret_cast<char*>(chunk) + kChunkHeader;
  chunk->live = 0;
  Link(c, chunk);
  return chunk;
}

// A region's chunks each begin with the link to the one made before; its
// blocks follow, each behind the region's address with the low bit set.
struct Region {
  char* fresh = nullptr;  // the current chunk's blocks not yet given, up to `end`
  char* end = nullptr;
  void* chunks = nullptr;
  size_t chunkBytes = 0;  // of all its chunks
  // Blocks given and not yet back, and one more while the region is open:
  // whoever brings it to zero releases the region.
  std::atomic<size_t> holds{1};
  Region* outer = nullptr;  // the region open before this one
};

// A region's chunks grow with it, by a sixteenth of its storage, from a few
// blocks to this many bytes: what it holds but has not given is never more
// than a sixteenth of its storage, or the smallest chunk.
constexpr size_t kFewestRegionChunkBytes = 1024;
constexpr size_t kMostRegionChunkBytes = 64 * 1024;
constexpr std::uintptr_t kRegionBit = 1;

// The calling thread's innermost open region. The library is loaded with
// the program, so its thread's variables sit in the static block.
[[gnu::tls_model("initial-exec")]] thread_local Region* t_region = nullptr;

// While the process has one thread, the count is nobody else's: a plain
// update. A thread is only ever started from outside these functions.
void AddHold(Region& region) {
  if (__libc_single_threaded != 0) {
    region.holds.store(region.holds.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  } else {
    region.holds.fetch_add(1, std::memory_order_relaxed);
  }
}

void Free(Region* region) {
  for (void* chunk = region->chunks; chunk != nullptr;) {
    void* before = *static_cast<void**>(chunk);
    ::operator delete(chunk);
    chunk = before;
  }
  delete region;
}

void DropHold(Region* region) {
  size_t left;
  if (__libc_single_threaded != 0) {
    left = region->holds.load(std::memory_order_relaxed) - 1;
    region->holds.store(left, std::memory_order_relaxed);
  } else {
    left = region->holds.fetch_sub(1, std::memory_order_acq_rel) - 1;
  }
  if (left == 0) Free(region);
}

// A block of `stride` bytes, header included, from the region; null when
// memory runs out. Blocks follow each other at word steps: a region's blocks
// are never reused, so no size classes are needed. REQUIRES: stride a
// multiple of kBlockHeader, at most kFewestRegionChunkBytes - sizeof(void*).
void* TakeFrom(Region& region, size_t stride) {
  if (static_cast<size_t>(region.end - region.fresh) < stride) {
    const size_t bytes = std::clamp(region.chunkBytes / 16, kFewestRegionChunkBytes, kMostRegionChunkBytes);
    auto* chunk = static_cast<char*>(::operator new(bytes, std::nothrow));
    if (chunk == nullptr) return nullptr;
    *reinterpret_cast<void**>(chunk) = region.chunks;
    region.chunks = chunk;
    region.chunkBytes += bytes;
    region.fresh = chunk + sizeof(void*);  // after the link
    region.end = chunk + bytes;
  }
  char* header = region.fresh;
  region.fresh += stride;
  *reinterpret_cast<std::uintptr_t*>(header) = reinterpret_cast<std::uintptr_t>(&region) | kRegionBit;
  AddHold(region);
  return header + kBlockHeader;
}

}  // namespace

namespace qs {

void* SmallBlockOpenRegion() noexcept {
  if (!kPooled) return nullptr;
  auto* region = new (std::nothrow) Region;
  if (region == nullptr) return nullptr;
  region->outer = t_region;
  t_region = region;
  return region;
}

void SmallBlockCloseRegion(void* opened) noexcept {
  auto* region = static_cast<Region*>(opened);
  if (region == nullptr) return;
  t_region = region->outer;
  DropHold(region);
}

void* SmallBlockTake(size_t bytes) noexcept {
  if (!kPooled) return ::operator new(bytes, std::nothrow);
  if (bytes > kLargestSmall) {
    if (bytes > SIZE_MAX - kLargeHeader) return nullptr;
    char* memory = static_cast<char*>(::operator new(bytes + kLargeHeader, std::nothrow));
    if (memory == nullptr) return nullptr;
    char* block = memory + kLargeHeader;
    reinterpret_cast<Chunk**>(block)[-1] = nullptr;
    return block;
  }
  const size_t index = (bytes + kBlockHeader + kStep - 1) / kStep - 1;
  if (t_region != nullptr) return TakeFrom(*t_region, (bytes + 2 * kBlockHeader - 1) / kBlockHeader * kBlockHeader);
  SizeClass& c = g_classes[index];
  Hold hold(c);
  Chunk* chunk = c.open != nullptr ? c.open : OpenChunk(c);
  if (chunk == nullptr) return nullptr;
  void* block = chunk->free;
  if (block != nullptr) {
    chunk->free = *static_cast<void**>(block);
  } else {
    *reinterpret_cast<Chunk**>(chunk->fresh) = chunk;
    block = chunk->fresh + kBlockHeader;
    chunk->fresh += StrideOf(c);
  }
  ++chunk->live;
  ++c.live;
  if (chunk->free == nullptr && chunk->fresh == chunk->end) Unlink(c, chunk);
  return block;
}

void SmallBlockGive(void* block) noexcept {
  if (!kPooled) {
    ::operator delete(block);
    return;
  }
  if (block == nullptr) return;
  const std::uintptr_t header = static_cast<std::uintptr_t*>(block)[-1];
  if ((header & kRegionBit) != 0) {
    DropHold(reinterpret_cast<Region*>(header & ~kRegionBit));
    return;
  }
  Chunk* chunk = reinterpret_cast<Chunk*>(header);
  if (chunk == nullptr) {
    ::operator delete(static_cast<char*>(block) - kLargeHeader);
    return;
  }
  SizeClass& c = *chunk->owner;
  Chunk* emptied = nullptr;
  {
    Hold hold(c);
    *static_cast<void**>(block) = chunk->free;
    chunk->free = block;
    --c.live;
    if (--chunk->live == 0) {
      if (chunk->listed) Unlink(c, chunk);
      if (c.spare == nullptr || c.spareBytes + BytesOf(chunk) <= kMostSpareBytesPerClass) {
        chunk->next = c.spare;
        c.spare = chunk;
        c.spareBytes += BytesOf(chunk);
      } else {
        emptied = chunk;
      }
    } else if (!chunk->listed) {
      Link(c, chunk);
    }
  }
  ::operator delete(emptied);
}

}  // namespace qs
