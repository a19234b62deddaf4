#include "publish/element_pool.h"

#include <platform/core/sanitizers.h>

#include <platform/platform.h>

#include <algorithm>
#include <cstddef>
#include <new>

#include "publish/xml_document.h"

namespace {

constexpr bool kPooled = !QS_UNDER_SANITIZER;

constexpr size_t kSlot = sizeof(CXmlElement);
// Chunks grow with the tree, by an eighth of the elements in use, from a few
// slots for a small site to this many: the slots not yet used are never more
// than an eighth of the tree, or one chunk.
constexpr size_t kFewestSlotsPerChunk = 8;
constexpr size_t kMostSlotsPerChunk = 128;
// When the last element goes, chunks of this many bytes at most stay for the
// next tree: each new site structure replaces the last one, and then finds
// its first elements' storage ready.
constexpr size_t kMostSpareBytes = 128 * 1024;

union Slot {
  Slot* nextFree;
  alignas(CXmlElement) unsigned char bytes[kSlot];
};

// A chunk's slots follow its header.
struct Chunk {
  Chunk* next;
  size_t count;
};
constexpr size_t kChunkHeader = (sizeof(Chunk) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
Slot* SlotsOf(Chunk* chunk) { return reinterpret_cast<Slot*>(reinterpret_cast<char*>(chunk) + kChunkHeader); }

Chunk* g_chunks = nullptr;
Slot* g_free = nullptr;
size_t g_live = 0;

}  // namespace

void* CElementPool::Take(size_t size) {
  if (!kPooled || size != kSlot) {
    void* storage = ::operator new(size, std::nothrow);
    if (storage == nullptr) AfxThrowMemoryException();
    return storage;
  }
  if (g_free == nullptr) {
    // Every slot is in use: an eighth as many again, within bounds.
    const size_t count = std::min(kMostSlotsPerChunk, std::max(kFewestSlotsPerChunk, g_live / 8));
    auto* chunk = static_cast<Chunk*>(::operator new(kChunkHeader + count * sizeof(Slot), std::nothrow));
    if (chunk == nullptr) AfxThrowMemoryException();
    chunk->next = g_chunks;
    chunk->count = count;
    g_chunks = chunk;
    Slot* slots = SlotsOf(chunk);
    for (size_t i = count; i-- > 0;) {
      slots[i].nextFree = g_free;
      g_free = &slots[i];
    }
  }
  Slot* slot = g_free;
  g_free = slot->nextFree;
  ++g_live;
  return slot;
}

void CElementPool::Give(void* storage, size_t size) noexcept {
  if (!kPooled || size != kSlot) {
    ::operator delete(storage);
    return;
  }
  auto* slot = static_cast<Slot*>(storage);
  slot->nextFree = g_free;
  g_free = slot;
  if (--g_live > 0) return;
  // The last element gone: the chunks go back to the heap but for a few,
  // whose slots become the free list.
  Chunk* kept = nullptr;
  size_t keptBytes = 0;
  g_free = nullptr;
  while (g_chunks != nullptr) {
    Chunk* chunk = g_chunks;
    g_chunks = chunk->next;
    const size_t bytes = kChunkHeader + chunk->count * sizeof(Slot);
    if (keptBytes + bytes > kMostSpareBytes) {
      ::operator delete(chunk);
      continue;
    }
    keptBytes += bytes;
    chunk->next = kept;
    kept = chunk;
    Slot* slots = SlotsOf(chunk);
    for (size_t i = chunk->count; i-- > 0;) {
      slots[i].nextFree = g_free;
      g_free = &slots[i];
    }
  }
  g_chunks = kept;
}
