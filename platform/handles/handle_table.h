// The one handle table behind every drawing object, device context and
// window. A handle is a number that is never reused, so a stale handle finds
// nothing and one kind of handle never finds a record of another kind. The
// table lives for the whole process (it is never destroyed, so wrappers and
// objects destroyed at exit still find it).
#pragma once

#include <platform/core/types.h>

#include <memory>

namespace qs::handles {

// The drawing kinds carry the numbers GetObjectType reports.
enum class Kind : DWORD {
  Pen = 1,
  Brush = 2,
  DeviceContext = 3,
  Palette = 5,
  Font = 6,
  Bitmap = 7,
  Window = 0x100,
};

struct Record {
  explicit Record(Kind k) : kind(k) {}
  virtual ~Record() = default;
  Kind kind;
  bool stock = false;  // belongs to the system: never counted, never deleted
};

void* Insert(std::unique_ptr<Record> record);
Record* Find(const void* handle);
template <class T>
T* FindAs(const void* handle, Kind kind) {
  Record* r = Find(handle);
  return r != nullptr && r->kind == kind ? static_cast<T*>(r) : nullptr;
}
// Destroys the record and lets go of the wrappers that stood for it.
// REQUIRES: the handle is in the table.
void Erase(const void* handle);
// Records of the kind alive now, stock records excluded.
int Count(Kind kind);

}  // namespace qs::handles
