/*
 * Keeps one process-wide set of wrapper maps and drops temporary wrappers from it, for one handle
 * or all at once; handle fields are nulled before a wrapper is destroyed, and permanent entries
 * are left alone.
 */
#include "dc_wrapper_maps.h"

#include "gdi_objects.h"

namespace qs::gdi {

WrapperMaps& Wrappers() {
  static WrapperMaps* maps = new WrapperMaps;
  return *maps;
}

void ForgetTemporaryWrapper(const void* handle) {
  WrapperMaps& w = Wrappers();
  // A temporary wrapper owns nothing: it lets go of the handle before it goes.
  if (auto it = w.temporaryObjects.find(handle); it != w.temporaryObjects.end()) {
    auto wrapper = std::move(it->second);
    w.temporaryObjects.erase(it);
    wrapper->m_hObject = nullptr;
  }
  if (auto it = w.temporaryDcs.find(handle); it != w.temporaryDcs.end()) {
    auto wrapper = std::move(it->second);
    w.temporaryDcs.erase(it);
    wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
  }
}

}  // namespace qs::gdi

void QsFreeTemporaryWrappers() {
  qs::gdi::WrapperMaps& w = qs::gdi::Wrappers();
  // The maps are emptied first, so the wrappers, destroyed when these locals go, are no longer
  // listed.
  auto objects = std::move(w.temporaryObjects);
  auto dcs = std::move(w.temporaryDcs);
  w.temporaryObjects.clear();
  w.temporaryDcs.clear();
  for (auto& [handle, wrapper] : objects) wrapper->m_hObject = nullptr;
  for (auto& [handle, wrapper] : dcs) wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
}
