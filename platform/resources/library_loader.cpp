// The loader of the built-in system libraries: a table of the libraries the
// platform carries, each with its functions, and for each loaded one its
// module record and how often it was loaded.
#include <platform/core/crt.h>
#include <platform/core/fileops.h>
#include <platform/resources/module.h>

#include "platform/resources/builtin_library.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Library {
  std::u16string fileName;
  bool (*installed)();
  std::vector<qs::LibraryExport> exports;
  HMODULE module = nullptr;  // while loaded
  int loads = 0;
};

// Never destroyed: registrars run at start-up and a program may still free
// a library from a static destructor.
std::vector<Library>& Libraries() {
  static auto* libraries = new std::vector<Library>();
  return *libraries;
}

// The file name a request names: its last path part, ".dll" added when it
// has no extension.
std::u16string FileNameOf(LPCWSTR name) {
  std::u16string n(name);
  const size_t slash = n.find_last_of(u"\\/");
  if (slash != std::u16string::npos) n.erase(0, slash + 1);
  if (n.find(u'.') == std::u16string::npos) n += u".dll";
  return n;
}

Library* Named(LPCWSTR name) {
  const std::u16string file = FileNameOf(name);
  for (Library& l : Libraries())
    if (lstrcmpiW(l.fileName.c_str(), file.c_str()) == 0) return &l;
  return nullptr;
}

Library* Loaded(HMODULE module) {
  if (module == nullptr) return nullptr;
  for (Library& l : Libraries())
    if (l.module == module && l.loads > 0) return &l;
  return nullptr;
}

// An address inside this shared object: a built-in library's module record
// names the file that holds its code.
const int g_addressInPlatform = 0;

}  // namespace

namespace qs {

BuiltInLibrary::BuiltInLibrary(LPCWSTR fileName, bool (*installed)(), std::initializer_list<LibraryExport> exports) {
  Libraries().push_back(Library{fileName, installed, std::vector<LibraryExport>(exports)});
}

}  // namespace qs

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (name == nullptr) return AfxGetInstanceHandle();
  Library* l = Named(name);
  if (l == nullptr || l->loads == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return l->module;
}

HMODULE LoadLibraryW(LPCWSTR name) {
  Library* l = name != nullptr ? Named(name) : nullptr;
  if (l == nullptr || (l->loads == 0 && l->installed != nullptr && !l->installed())) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (l->loads == 0) {
    l->module = QsRegisterModule(&g_addressInPlatform, nullptr, 0);
    if (l->module == nullptr) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  ++l->loads;
  return l->module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  Library* l = Loaded(module);
  if (l == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Ordinals (a pointer value below 0x10000) are not exported here.
  if (name != nullptr && (reinterpret_cast<UINT_PTR>(name) >> 16) != 0) {
    for (const qs::LibraryExport& e : l->exports)
      if (std::strcmp(e.name, name) == 0) return e.function;
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  Library* l = Loaded(module);
  if (l == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--l->loads == 0) {
    QsUnregisterModule(l->module);
    l->module = nullptr;
  }
  return TRUE;
}
