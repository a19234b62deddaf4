// Finding and reading one resource of a module.
#include <platform/core/fileops.h>
#include <platform/resources/module.h>

#include "platform/resources/module_record.h"

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HINSTANCE live = module == nullptr ? qs::ProcessModule() : qs::LiveModule(module);
  if (live == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const qs::ResourceKey typeKey = qs::ResourceKey::From(type);
  const HRSRC__* found = live->resources.Find(typeKey, qs::ResourceKey::From(name));
  if (found == nullptr) {
    SetLastError(live->resources.HasType(typeKey) ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  return const_cast<HRSRC>(found);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  // The handle is checked against the live modules before it is read, so a
  // stale or foreign one gives null instead of reading freed memory.
  if (qs::OwnerOfResource(resource) == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<BYTE*>(resource->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (qs::OwnerOfResource(resource) == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return resource->size;
}
