// CObject: the common base of objects that collections hold and archives store.
#pragma once

#include <platform/types.h>

class CArchive;

class QS_API CObject {
 public:
  virtual ~CObject();
  virtual void Serialize(CArchive& archive);

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
