// CElementPool: the storage of the site structure's elements. A large site
// has hundreds of thousands of them, all the same size, made in one parse and
// released together by the next one; the pool carves them from chunks, keeps
// freed ones for reuse, and returns every chunk to the heap once the last
// element is gone. Like the rest of the module it is used from the host's
// one user-interface thread only. Under AddressSanitizer every element comes
// from the heap, so that misuse is still caught.
#pragma once

#include <cstddef>

class CElementPool {
 public:
  // Storage for one object of `size` bytes; throws the memory exception.
  static void* Take(size_t size);
  // REQUIRES: storage from Take with the same size.
  static void Give(void* storage, size_t size) noexcept;
};
