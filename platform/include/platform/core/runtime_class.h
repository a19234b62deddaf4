// Run-time class information: CRuntimeClass names a class derived from
// CObject, its base and (for DYNCREATE classes) a way to make one. A class
// declares it with DECLARE_DYNAMIC or DECLARE_DYNCREATE in its declaration
// and IMPLEMENT_DYNAMIC or IMPLEMENT_DYNCREATE beside its definition;
// RUNTIME_CLASS(CName) gives its record and IsKindOf tests an object.
#pragma once

#include <platform/core/types.h>

class CObject;

struct QS_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();  // null unless DYNCREATE
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  // A new object of the class (null when it is not creatable); the caller owns it.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                   \
 public:                                              \
  static const CRuntimeClass class##class_name;       \
  static CRuntimeClass* _GetBaseClass();              \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define QS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                        \
  CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }            \
  const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema, create, \
                                                       &class_name::_GetBaseClass};               \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  QS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                  \
  CObject* class_name::CreateObject() { return new class_name; }          \
  QS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)
