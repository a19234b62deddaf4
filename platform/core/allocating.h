// Growth that the allocator cannot satisfy is the class library's memory
// exception, whichever standard exception the container raised for it.
#pragma once

#include <platform/core/exceptions.h>

#include <new>
#include <stdexcept>

namespace qs {

template <typename F>
decltype(auto) Allocating(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  } catch (const std::length_error&) {
    AfxThrowMemoryException();
  }
}

}  // namespace qs
