// Extension modules and the chain of resource modules: each CDynLinkLibrary
// links one module's resources in at the head, and lookups walk the chain.
#include <platform/resources/module.h>

#include "platform/resources/module_record.h"

namespace {

// Plain data, so it outlives every static destructor: modules leave the
// chain from ELF destructors at unload or process exit.
CDynLinkLibrary* g_firstLibrary = nullptr;

bool Holds(HINSTANCE module, const qs::ResourceKey& type, const qs::ResourceKey& name) {
  HINSTANCE live = qs::LiveModule(module);
  return live != nullptr && live->resources.Find(type, name) != nullptr;
}

}  // namespace

CDynLinkLibrary* QsFirstDynLinkLibrary() { return g_firstLibrary; }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (qs::LiveModule(module) == nullptr) return FALSE;
  if (state.bInitialized && state.hModule == module) return TRUE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  m_pNextDLL = g_firstLibrary;
  g_firstLibrary = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
  for (CDynLinkLibrary** link = &g_firstLibrary; *link != nullptr; link = &(*link)->m_pNextDLL) {
    if (*link == this) {
      *link = m_pNextDLL;
      break;
    }
  }
  m_pNextDLL = nullptr;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  if (!state.bInitialized) return;
  for (CDynLinkLibrary* library = g_firstLibrary; library != nullptr;) {
    CDynLinkLibrary* next = library->m_pNextDLL;
    if (bAll || library->m_hModule == state.hModule) delete library;  // unlinks itself
    library = next;
  }
  state.bInitialized = FALSE;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  const qs::ResourceKey nameKey = qs::ResourceKey::From(name);
  const qs::ResourceKey typeKey = qs::ResourceKey::From(type);
  // The application's own resources come first, so it can replace a
  // module's; then the modules in chain order, system modules last.
  HINSTANCE current = AfxGetResourceHandle();
  if (Holds(current, typeKey, nameKey)) return current;
  for (BOOL system : {FALSE, TRUE}) {
    for (CDynLinkLibrary* library = g_firstLibrary; library != nullptr; library = library->m_pNextDLL) {
      if ((library->m_bSystem ? TRUE : FALSE) == system && Holds(library->m_hResource, typeKey, nameKey))
        return library->m_hResource;
    }
  }
  return current;
}
