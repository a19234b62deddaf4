// Modules and resources: the extension-module record, the chain of resource
// modules (CDynLinkLibrary), and lookup of resources in the standard binary
// .res form that each module embeds.
#pragma once

#include <platform/core/cstring.h>
#include <platform/core/object.h>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Standard resource types.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)
#define RT_MANIFEST MAKEINTRESOURCEW(24)
#define RT_DLGINIT MAKEINTRESOURCEW(240)

struct CRuntimeClass;

// One per extension module, for the life of the process.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  CRuntimeClass* pFirstSharedClass = nullptr;
  void* pFirstSharedFactory = nullptr;
};

// Links a module into the chain that resource lookups search.
class QS_API CDynLinkLibrary : public CObject {
 public:
  CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  CDynLinkLibrary* m_pNextDLL = nullptr;
};

QS_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Unlinks and deletes the module's CDynLinkLibrary objects; bAll FALSE cleans
// up only this module.
QS_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
// The module that holds the resource: the application's resource handle when
// it does, else the first module in the chain that does (system modules
// last), else the application's resource handle.
QS_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The program's record (its executable, no resources) unless set otherwise.
QS_API HINSTANCE AfxGetResourceHandle();
QS_API void AfxSetResourceHandle(HINSTANCE instance);
// The program's own module record.
QS_API HINSTANCE AfxGetInstanceHandle();
// The most recently linked CDynLinkLibrary; the chain goes on through m_pNextDLL.
QS_API CDynLinkLibrary* QsFirstDynLinkLibrary();

// Names and types are MAKEINTRESOURCE numbers, "#n" texts (the number n) or
// texts matched ignoring case. A null module is the program. Null when the
// module holds no such resource (last error: type or name not found).
QS_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes, valid while its module stays registered; null for a
// handle that no registered module owns.
QS_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
QS_API LPVOID LockResource(HGLOBAL data);
QS_API DWORD SizeofResource(HMODULE module, HRSRC resource);
// The module's file in the module path form ("\" separators), a null module
// being the program. Returns the length copied without the terminating zero;
// a buffer too small gets size - 1 units and a zero, and the result is size
// (last error ERROR_INSUFFICIENT_BUFFER).
QS_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

#ifndef ERROR_INVALID_HANDLE
#define ERROR_INVALID_HANDLE 6u
#endif
#ifndef ERROR_INSUFFICIENT_BUFFER
#define ERROR_INSUFFICIENT_BUFFER 122u
#endif
#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126u
#endif
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812u
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u

// --- How a shared object becomes a module of the platform ---
// The module's load calls QsRegisterModule with an address inside itself and
// its embedded .res bytes, then runs its entry with DLL_PROCESS_ATTACH; its
// unload runs the entry with DLL_PROCESS_DETACH, then QsUnregisterModule.
// The record keeps its own copy of the bytes. A .res stream that does not
// parse in full gives a module without resources. Null when the address lies
// in no loaded object.
QS_API HINSTANCE QsRegisterModule(const void* addressInModule, const BYTE* resources, size_t resourceSize);
QS_API void QsUnregisterModule(HINSTANCE module);
// Records that the module's entry refused the attach; the host's loader asks
// QsModuleAttachFailed after loading and treats such a module as not loaded.
QS_API void QsSetModuleAttachFailed(HINSTANCE module);
QS_API BOOL QsModuleAttachFailed(const void* addressInModule);
// The raw entry that runs before the module's static constructors.
QS_API void QsRawModuleEntry(HINSTANCE module, DWORD reason);
