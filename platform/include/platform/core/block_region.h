// QsBlockRegion: storage for many small blocks made together and released
// together, like the tree of a parsed document.
//
// While a region is open, the texts of strings and the node blocks of
// collections that its thread makes come from the region's own chunks, one
// after another, without the bookkeeping of blocks that are freed and reused
// one by one. A block given back is not reused; the region's storage goes
// back to the heap all at once, once the region is closed and the last of
// its blocks is back, so strings and collections made inside one may outlive
// it, be changed or be released in any order, as any others.
//
// Open a region around work that makes a large structure meant to be kept
// and released as a whole, not around work that makes and drops many passing
// strings: those would stay in the region's storage as long as any of its
// blocks is in use. Regions change where blocks come from, never what the
// program does; under AddressSanitizer blocks come from the heap as ever.
#pragma once

#include <platform/core/types.h>

class QS_API QsBlockRegion {
 public:
  // Opens a region for the calling thread.
  QsBlockRegion() noexcept;
  // Closes it. REQUIRES: on the same thread, regions closed in the reverse
  // order of their opening.
  ~QsBlockRegion();
  QsBlockRegion(const QsBlockRegion&) = delete;
  QsBlockRegion& operator=(const QsBlockRegion&) = delete;

 private:
  void* m_pRegion;
};
