// Which class-library wrapper stands for a handle, for every kind of handle
// alike (drawing objects, device contexts, windows).
//
// A permanent wrapper is one the program owns (made by construction and
// Create, or Attach): FromHandle finds it by its handle. A temporary wrapper
// is one FromHandle made for a handle no permanent wrapper holds; the map
// owns it. Temporary wrappers own nothing: before one is deleted its handle
// is taken from it (so its destructor deletes no object and destroys no
// window). They go when their handle goes or when the message loop is idle
// (FreeTemporaries).
#pragma once

#include <platform/core/object.h>

#include <map>
#include <memory>

namespace qs::handles {

// Wrappers of different classes may stand for handles of different kinds;
// a lookup names the kind so that a CDC is never mistaken for a CGdiObject.
enum class WrapperKind { GdiObject, DeviceContext, Window };

class WrapperMap {
 public:
  // Takes the handle out of a wrapper about to be deleted or forgotten.
  using LetGo = void (*)(CObject* wrapper);

  static WrapperMap& Get();  // never destroyed

  CObject* Permanent(const void* handle, WrapperKind kind) const;
  void SetPermanent(const void* handle, WrapperKind kind, CObject* wrapper, LetGo letGo);
  // Only when that wrapper is the one recorded for the handle.
  void RemovePermanent(const void* handle, CObject* wrapper);

  CObject* Temporary(const void* handle, WrapperKind kind) const;
  CObject* AddTemporary(const void* handle, WrapperKind kind, std::unique_ptr<CObject> wrapper, LetGo letGo);
  int TemporaryCount() const { return static_cast<int>(m_temporary.size()); }

  // The handle went away: its temporary wrapper is deleted, a permanent one
  // lets go of it and is forgotten (its owner deletes it later, if at all).
  void HandleGone(const void* handle);
  void FreeTemporaries();

 private:
  struct Entry {
    WrapperKind kind;
    CObject* wrapper;
    LetGo letGo;
  };
  struct Owned {
    WrapperKind kind;
    std::unique_ptr<CObject> wrapper;
    LetGo letGo;
  };
  std::map<const void*, Entry> m_permanent;
  std::map<const void*, Owned> m_temporary;
};

}  // namespace qs::handles
