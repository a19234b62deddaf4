/*
 * Surface calls edit records in a map, and the query methods read them back. Title, visibility and
 * bounds changes for an unknown id are dropped. Input passes through one queue, from Inject to
 * NextEvent.
 */
#include "platform/backends/headless/headless_backend.h"

namespace qs::backend {

HeadlessBackend::HeadlessBackend() = default;

SurfaceId HeadlessBackend::CreateSurface(const SurfaceDescription& description) {
  // Ids count up from 1 and are not reused, so a destroyed surface's id can't come to name a later
  // one.
  const SurfaceId id = m_next++;
  m_surfaces[id] = Surface{description, false, {}};
  return id;
}

void HeadlessBackend::SetSurfaceTitle(SurfaceId surface, std::u16string_view title) {
  if (auto it = m_surfaces.find(surface); it != m_surfaces.end()) it->second.title = title;
}

SurfaceDescription HeadlessBackend::DescriptionOf(SurfaceId surface) const {
  auto it = m_surfaces.find(surface);
  return it != m_surfaces.end() ? it->second.description : SurfaceDescription{};
}

std::u16string HeadlessBackend::TitleOf(SurfaceId surface) const {
  auto it = m_surfaces.find(surface);
  return it != m_surfaces.end() ? it->second.title : std::u16string();
}

void HeadlessBackend::ShowSurface(SurfaceId surface, bool visible) {
  if (auto it = m_surfaces.find(surface); it != m_surfaces.end()) it->second.visible = visible;
}

void HeadlessBackend::MoveSurface(SurfaceId surface, const Rect& bounds) {
  if (auto it = m_surfaces.find(surface); it != m_surfaces.end()) it->second.description.bounds = bounds;
}

void HeadlessBackend::RaiseSurface(SurfaceId) {}

void HeadlessBackend::DestroySurface(SurfaceId surface) {
  m_surfaces.erase(surface);
  // Otherwise Capture() and Focus() would go on reporting a surface that is gone.
  if (m_capture == surface) m_capture = 0;
  if (m_focus == surface) m_focus = 0;
}

void HeadlessBackend::Present(SurfaceId surface, const PixelView&, const Rect&) {
  // Hidden surfaces count too; unknown or destroyed ids don't.
  if (m_surfaces.count(surface) != 0) ++m_presents;
}

bool HeadlessBackend::NextEvent(Event& event, int) {
  // Nothing arrives while waiting: there is no one at this screen, so the
  // timeout passes at once and the clock stays where the caller left it.
  if (m_events.empty()) return false;
  event = m_events.front();
  m_events.pop_front();
  return true;
}

void HeadlessBackend::Inject(Event event) {
  // Replaces any time the caller set: after Advance(500) on a new backend the event carries
  // 100500, even if it is read later.
  event.time = m_now;
  m_events.push_back(event);
}

// Current() creates a headless backend when the slot is empty, so null means another kind is
// installed.
HeadlessBackend* CurrentHeadless() { return dynamic_cast<HeadlessBackend*>(&Current()); }

}  // namespace qs::backend
