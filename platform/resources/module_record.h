// What an HINSTANCE points to: one module of the process, the program itself
// or a shared object that registered itself, with its file and the index of
// its embedded resources. Records live in one registry; a handle is trusted
// only after the registry confirms it.
#pragma once

#include <platform/core/types.h>

#include "platform/resources/resource_index.h"

#include <string>
#include <vector>

struct HINSTANCE__ {
  std::string nativePath;      // absolute path of the file
  std::u16string modulePath;   // the same in the module path form ("\")
  const void* base = nullptr;  // load address of the shared object; null for the program
  std::vector<BYTE> resourceBytes;
  qs::ResourceIndex resources;  // points into resourceBytes
  bool attachFailed = false;
  // Between the raw entry's process attach and its detach.
  bool rawAttached = false;
};

namespace qs {

// The record itself when the handle is a live module (null is not), else null.
HINSTANCE LiveModule(HINSTANCE module);
// The record of the program: its executable, no resources.
HINSTANCE ProcessModule();
// The module a resource handle belongs to, or null for a handle no live module owns.
HINSTANCE OwnerOfResource(HRSRC resource);

}  // namespace qs
