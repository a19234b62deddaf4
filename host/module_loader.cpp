/*
 * Opens the module's shared library, looks up its exports and hands out objects made by it. Load
 * either gives a module with every export resolved or throws. The module must outlive the objects
 * it creates, since their deleter calls into the library that the destructor closes. ModulePathFor
 * and DefaultModulePath choose the file when the user names none.
 */
#include "host/module_loader.h"

#include "host/command.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#ifndef LUMIREEL_MODULE_DIR_FROM_PROGRAM
#error "the build names the module's installed folder relative to the program's (host/CMakeLists.txt)"
#endif

namespace {

template <typename Fn>
Fn Resolve(void* handle, const char* name, const std::string& path) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    throw CommandError{kExitFailure, std::string("not an extension module (no export ") + name + ")", path};
  }
  return reinterpret_cast<Fn>(symbol);
}

std::string TextFrom(int (*fn)(LPWSTR, DWORD)) {
  WCHAR buffer[512] = {};
  // The size is passed in characters, 512, not bytes. The buffer starts zeroed, so an export that
  // writes nothing yields an empty text.
  fn(buffer, static_cast<DWORD>(sizeof(buffer) / sizeof(buffer[0])));
  return CString(buffer).ToUtf8();
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& nativePath) {
  if (access(nativePath.c_str(), R_OK) != 0) {
    throw CommandError{kExitFailure, "module file not found", nativePath};
  }
  // RTLD_NOW makes an unresolved function fail here and not in the middle of a command; RTLD_LOCAL
  // keeps the module's symbols from serving libraries loaded later.
  void* handle = dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Read once and kept, because a second dlerror call would give null.
    const char* why = dlerror();
    throw CommandError{kExitFailure, std::string("cannot load module: ") + (why ? why : "unknown error"), nativePath};
  }
  std::unique_ptr<LoadedModule> module(new LoadedModule);
  module->m_path = nativePath;
  // Ownership passes to `module` before the exports are looked up, so a throw from any step below
  // closes the library through the destructor.
  module->m_handle = handle;
  module->m_create = Resolve<CreateExtensionObjectFn>(handle, "CreateExtensionObject", nativePath);
  module->m_delete = Resolve<DeleteExtensionObjectFn>(handle, "DeleteExtensionObject", nativePath);
  module->m_description = Resolve<GetDescriptionFn>(handle, "GetDescription", nativePath);
  module->m_toolbarText = Resolve<GetToolbarTextFn>(handle, "GetToolbarText", nativePath);
  module->m_toolbarBitmap = Resolve<GetToolbarBitmapFn>(handle, "GetToolbarBitmap", nativePath);
  // A module whose entry refused the attach counts as not loaded.
  if (QsModuleAttachFailed(reinterpret_cast<const void*>(module->m_create))) {
    throw CommandError{kExitFailure, "the module refused to start", nativePath};
  }
  return module;
}

LoadedModule::~LoadedModule() {
  if (m_handle != nullptr) dlclose(m_handle);
}

LoadedModule::ObjectPtr LoadedModule::CreateObject() const {
  IQuillsiteExtension* object = m_create();
  if (object == nullptr) throw CommandError{kExitFailure, "the module could not create an object", m_path};
  // The deleter carries the module's own delete function, so the object is freed by the side that
  // allocated it.
  return ObjectPtr(object, ObjectDeleter{m_delete});
}

std::string LoadedModule::Description() const { return TextFrom(m_description); }
std::string LoadedModule::ToolbarText() const { return TextFrom(m_toolbarText); }
HBITMAP LoadedModule::ToolbarBitmap() const { return m_toolbarBitmap(); }

std::string ModulePathFor(const std::string& programDir) {
  const std::string beside = programDir + "/lumireel.qsm";
  // Asks only whether the file exists: one that cannot be read is still chosen, and Load then
  // reports it.
  if (access(beside.c_str(), F_OK) == 0) return beside;
  // The program's folder is a resolved path (/proc/self/exe), so ".." steps out of it lexically.
  return (std::filesystem::path(programDir) / LUMIREEL_MODULE_DIR_FROM_PROGRAM / "lumireel.qsm").lexically_normal();
}

std::string DefaultModulePath() {
  char self[PATH_MAX];
  // readlink writes no closing NUL, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return "lumireel.qsm";
  self[n] = '\0';
  std::string path(self);
  auto slash = path.rfind('/');
  return ModulePathFor(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}
