// A fault for the tests of qshost's last guard, preloaded into qshost
// (LD_PRELOAD): opening any path that holds "qshost-fault" throws, as a
// failure nobody foresaw would, from deep inside whatever the command was
// doing. "qshost-fault-int" throws an int, which is no exception class at all.
// Only the open functions are stood in for: they are the system calls a C++
// caller may see throw, since the C library does not declare them noexcept.
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstring>
#include <stdexcept>

namespace {

void ThrowFor(const char* path) {
  if (path == nullptr || std::strstr(path, "qshost-fault") == nullptr) return;
  if (std::strstr(path, "qshost-fault-int") != nullptr) throw 42;
  throw std::runtime_error(std::string("injected fault opening ") + path);
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// The system's own function of that name, after the fault's check.
int OpenFor(const char* name, bool at, int dir, const char* path, int flags, mode_t mode) {
  ThrowFor(path);
  void* next = dlsym(RTLD_NEXT, name);
  if (at) return reinterpret_cast<int (*)(int, const char*, int, ...)>(next)(dir, path, flags, mode);
  return reinterpret_cast<int (*)(const char*, int, ...)>(next)(path, flags, mode);
}

}  // namespace

// Each open function, its optional mode read as the C library reads it.
#define STAND_IN_FOR_OPEN(name)                    \
  int name(const char* path, int flags, ...) {     \
    va_list args;                                  \
    va_start(args, flags);                         \
    const mode_t mode = ModeOf(flags, args);       \
    va_end(args);                                  \
    return OpenFor(#name, false, -1, path, flags, mode); \
  }
#define STAND_IN_FOR_OPENAT(name)                          \
  int name(int dir, const char* path, int flags, ...) {    \
    va_list args;                                          \
    va_start(args, flags);                                 \
    const mode_t mode = ModeOf(flags, args);               \
    va_end(args);                                          \
    return OpenFor(#name, true, dir, path, flags, mode);   \
  }

extern "C" {
STAND_IN_FOR_OPEN(open)
STAND_IN_FOR_OPEN(open64)
STAND_IN_FOR_OPENAT(openat)
STAND_IN_FOR_OPENAT(openat64)
}
