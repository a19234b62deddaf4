// CObject: the common base of objects that collections hold and archives store.
#pragma once

#include <platform/core/runtime_class.h>
#include <platform/core/types.h>

class CArchive;

class QS_API CObject {
 public:
  static const CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();
  virtual void Serialize(CArchive& archive);

  // The object's class is the class or derives from it.
  BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
