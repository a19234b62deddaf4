/*
 * Maps each handle to the wrapper object standing for it, in two tables: borrowed permanent
 * wrappers and owned temporary ones. Lookups return null when the handle is recorded under another
 * kind. An entry carries its own letGo callback, which is run before a temporary wrapper is
 * deleted.
 */
#include "platform/handles/wrapper_map.h"

#include <platform/handles/wrappers.h>

#include <vector>

namespace qs::handles {

WrapperMap& WrapperMap::Get() {
  static WrapperMap* map = new WrapperMap;
  return *map;
}

CObject* WrapperMap::Permanent(const void* handle, WrapperKind kind) const {
  auto it = m_permanent.find(handle);
  return it != m_permanent.end() && it->second.kind == kind ? it->second.wrapper : nullptr;
}

void WrapperMap::SetPermanent(const void* handle, WrapperKind kind, CObject* wrapper, LetGo letGo) {
  m_permanent[handle] = Entry{kind, wrapper, letGo};
}

// The wrapper is compared too, so one that was since replaced for this handle cannot remove its
// successor's entry.
void WrapperMap::RemovePermanent(const void* handle, CObject* wrapper) {
  auto it = m_permanent.find(handle);
  if (it != m_permanent.end() && it->second.wrapper == wrapper) m_permanent.erase(it);
}

CObject* WrapperMap::Temporary(const void* handle, WrapperKind kind) const {
  auto it = m_temporary.find(handle);
  return it != m_temporary.end() && it->second.kind == kind ? it->second.wrapper.get() : nullptr;
}

CObject* WrapperMap::AddTemporary(const void* handle, WrapperKind kind, std::unique_ptr<CObject> wrapper,
                                  LetGo letGo) {
  CObject* raw = wrapper.get();
  m_temporary[handle] = Owned{kind, std::move(wrapper), letGo};
  return raw;
}

// Erase calls this before removing the record, so letGo callbacks can still find the handle in the
// table.
void WrapperMap::HandleGone(const void* handle) {
  if (auto it = m_permanent.find(handle); it != m_permanent.end()) {
    Entry e = it->second;
    // Erased before the callback, which may itself change the map and invalidate the iterator.
    m_permanent.erase(it);
    e.letGo(e.wrapper);
  }
  if (auto it = m_temporary.find(handle); it != m_temporary.end()) {
    Owned o = std::move(it->second);
    m_temporary.erase(it);
    o.letGo(o.wrapper.get());
  }
}

void WrapperMap::FreeTemporaries() {
  // Moved out first: a wrapper's destructor may look into the map.
  auto temporary = std::move(m_temporary);
  // A moved-from map has unspecified contents, so it is emptied explicitly.
  m_temporary.clear();
  for (auto& [handle, o] : temporary) o.letGo(o.wrapper.get());
}

}  // namespace qs::handles

void QsFreeTemporaryWrappers() { qs::handles::WrapperMap::Get().FreeTemporaries(); }
int QsTemporaryWrapperCount() { return qs::handles::WrapperMap::Get().TemporaryCount(); }
