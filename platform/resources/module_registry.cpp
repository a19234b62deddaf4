// The registry of modules: the program's own record and one record for each
// shared object that registered itself, plus the process-wide resource handle.
#include <platform/core/cstring.h>
#include <platform/core/fileops.h>
#include <platform/resources/module.h>

#include "platform/resources/module_record.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Never destroyed: modules unregister from ELF destructors, which run after
// the static destructors of every object at process exit.
std::vector<HINSTANCE>& Registry() {
  static auto* registry = new std::vector<HINSTANCE>();
  return *registry;
}

HINSTANCE g_resourceHandle = nullptr;

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string AbsolutePath(const char* path) {
  char* resolved = ::realpath(path, nullptr);
  if (resolved == nullptr) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

void SetPaths(HINSTANCE record, std::string nativePath) {
  record->nativePath = std::move(nativePath);
  record->modulePath = std::u16string(QsModulePath(CString::FromUtf8(record->nativePath)).Str());
}

// The shared object that holds the address: its load address and file.
bool LocateObject(const void* address, const void*& base, std::string& path) {
  Dl_info info{};
  link_map* map = nullptr;
  if (address == nullptr || ::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
    return false;
  base = info.dli_fbase;
  // The program's own map has no name; its file is the executable.
  if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0')
    path = ProgramPath();
  else
    path = AbsolutePath(map->l_name);
  return true;
}

}  // namespace

namespace qs {

HINSTANCE ProcessModule() {
  static HINSTANCE process = [] {
    auto* record = new HINSTANCE__();
    SetPaths(record, ProgramPath());
    Registry().push_back(record);
    return record;
  }();
  return process;
}

HINSTANCE LiveModule(HINSTANCE module) {
  if (module == nullptr) return nullptr;
  ProcessModule();
  const auto& all = Registry();
  return std::find(all.begin(), all.end(), module) != all.end() ? module : nullptr;
}

HINSTANCE OwnerOfResource(HRSRC resource) {
  if (resource == nullptr) return nullptr;
  for (HINSTANCE m : Registry())
    if (m->resources.Owns(resource)) return m;
  return nullptr;
}

}  // namespace qs

HINSTANCE QsRegisterModule(const void* addressInModule, const BYTE* resources, size_t resourceSize) {
  const void* base = nullptr;
  std::string path;
  if (!LocateObject(addressInModule, base, path)) return nullptr;
  qs::ProcessModule();
  auto* record = new HINSTANCE__();
  record->base = base;
  SetPaths(record, std::move(path));
  if (resources != nullptr && resourceSize > 0) {
    record->resourceBytes.assign(resources, resources + resourceSize);
    // A damaged stream leaves the module without resources rather than
    // handing out entries that point past its data.
    record->resources.Parse(record->resourceBytes.data(), record->resourceBytes.size());
  }
  Registry().push_back(record);
  return record;
}

void QsUnregisterModule(HINSTANCE module) {
  if (qs::LiveModule(module) == nullptr || module == qs::ProcessModule()) return;
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), module), all.end());
  if (g_resourceHandle == module) g_resourceHandle = nullptr;
  delete module;
}

void QsSetModuleAttachFailed(HINSTANCE module) {
  if (HINSTANCE live = qs::LiveModule(module)) live->attachFailed = true;
}

BOOL QsModuleAttachFailed(const void* addressInModule) {
  const void* base = nullptr;
  std::string path;
  if (!LocateObject(addressInModule, base, path)) return FALSE;
  const auto& all = Registry();
  // The latest registration of that object speaks for it.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->base == base && *it != qs::ProcessModule()) return (*it)->attachFailed ? TRUE : FALSE;
  return FALSE;
}

void QsRawModuleEntry(HINSTANCE module, DWORD reason) {
  HINSTANCE live = qs::LiveModule(module);
  if (live == nullptr) return;
  // The platform keeps no process-wide list of run-time classes or class
  // factories, so there is nothing to set aside for the module here; the
  // record only notes that the module is between attach and detach.
  if (reason == DLL_PROCESS_ATTACH) live->rawAttached = true;
  if (reason == DLL_PROCESS_DETACH) live->rawAttached = false;
}

HINSTANCE AfxGetInstanceHandle() { return qs::ProcessModule(); }

HINSTANCE AfxGetResourceHandle() {
  return g_resourceHandle != nullptr ? g_resourceHandle : qs::ProcessModule();
}

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = qs::LiveModule(instance); }

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  HINSTANCE live = module == nullptr ? qs::ProcessModule() : qs::LiveModule(module);
  if (live == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (size == 0 || buffer == nullptr) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::u16string& path = live->modulePath;
  // Too small a buffer gets as much as fits with the terminating zero, and
  // the result is the buffer size, as the system reports truncation.
  if (path.size() >= size) {
    std::copy_n(path.begin(), size - 1, buffer);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::copy(path.begin(), path.end(), buffer);
  buffer[path.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}
