// How a system library becomes loadable by name: its own file holds its
// functions and one static registrar,
//
//   static const qs::BuiltInLibrary kUxTheme{
//       u"uxtheme.dll", ThemeLibraryInstalled,
//       {{"OpenThemeData", qs::ExportOf(&OpenThemeData)}, ...}};
//
// and LoadLibraryW finds it by its file name (ignoring case). `installed`
// says whether the library is there to be loaded now (null: always).
#pragma once

#include <platform/resources/library.h>

#include <initializer_list>

namespace qs {

// A function as the export table holds it (GetProcAddress gives it out in
// that form; the caller casts it back to its own type).
template <class F>
FARPROC ExportOf(F* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

struct LibraryExport {
  const char* name;
  FARPROC function;
};

class BuiltInLibrary {
 public:
  BuiltInLibrary(LPCWSTR fileName, bool (*installed)(), std::initializer_list<LibraryExport> exports);
};

}  // namespace qs
