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

template <typename Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  ThrowFor(path);
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  ThrowFor(path);
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  ThrowFor(path);
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  ThrowFor(path);
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
  return next(dir, path, flags, mode);
}

}  // extern "C"
