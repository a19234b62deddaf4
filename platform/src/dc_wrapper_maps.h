// Which class-library wrapper stands for a handle: owning wrappers found by
// their handle (permanent), and the temporary wrappers FromHandle makes.
#pragma once

#include <platform/dc.h>

#include <map>
#include <memory>

namespace qs::gdi {

struct WrapperMaps {
  std::map<const void*, CGdiObject*> permanentObjects;
  std::map<const void*, std::unique_ptr<CGdiObject>> temporaryObjects;
  std::map<const void*, CDC*> permanentDcs;
  std::map<const void*, std::unique_ptr<CDC>> temporaryDcs;
};

// Never destroyed, so wrappers destroyed at exit still find it.
WrapperMaps& Wrappers();

}  // namespace qs::gdi
