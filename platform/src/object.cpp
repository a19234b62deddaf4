#include <platform/object.h>

CObject::~CObject() = default;

// Objects without state of their own store nothing.
void CObject::Serialize(CArchive&) {}
