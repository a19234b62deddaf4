// The module's entry. On this system the shared object's load and unload run
// it: the platform's raw entry first, then process attach after the static
// constructors; at unload, process detach and then the raw entry again.
#include "extension/extension.h"
#include "extension/module_instance.h"
#include "res/embedded_resources.h"

namespace {

AFX_EXTENSION_MODULE g_lumireelModule;
HINSTANCE g_instance = nullptr;

BOOL ModuleEntry(HINSTANCE instance, DWORD reason) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      if (!AfxInitExtensionModule(g_lumireelModule, instance)) return FALSE;
      // Links the module into the resource chain so that its templates and
      // bitmap are found; AfxTermExtensionModule deletes it at detach.
      new CDynLinkLibrary(g_lumireelModule, FALSE);
      return TRUE;
    case DLL_PROCESS_DETACH:
      AfxTermExtensionModule(g_lumireelModule, FALSE);
      return TRUE;
    default:
      return TRUE;
  }
}

void RawEntry();

__attribute__((constructor(101))) void RawEntry() {
  g_instance = QsRegisterModule(reinterpret_cast<const void*>(&RawEntry), g_lumireelResources,
                                g_lumireelResourcesSize);
  QsRawModuleEntry(g_instance, DLL_PROCESS_ATTACH);
}

__attribute__((constructor)) void ProcessAttach() {
  if (!ModuleEntry(g_instance, DLL_PROCESS_ATTACH)) QsSetModuleAttachFailed(g_instance);
}

__attribute__((destructor)) void ProcessDetach() { ModuleEntry(g_instance, DLL_PROCESS_DETACH); }

__attribute__((destructor(101))) void RawExit() {
  QsRawModuleEntry(g_instance, DLL_PROCESS_DETACH);
  QsUnregisterModule(g_instance);
  g_instance = nullptr;
}

}  // namespace

HINSTANCE LumireelModuleInstance() { return g_lumireelModule.hModule; }
