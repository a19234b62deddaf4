/*
 * Run-time type checks over CRuntimeClass records, which are linked by functions returning the
 * base class's record; CObject's record has none and ends the chain. IsKindOf walks it from the
 * object's own record.
 */
#include <platform/core/object.h>

CObject::~CObject() = default;

// Objects without state of their own store nothing.
void CObject::Serialize(CArchive&) {}

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Records are compared by address, not by name. A class counts as derived from itself, and a
  // null base gives FALSE.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pfnGetBaseClass != nullptr ? c->m_pfnGetBaseClass() : nullptr) {
    if (c == base) return TRUE;
  }
  return FALSE;
}
