// The headless backend: a virtual screen with no display behind it, the
// default. Its screen's size and DPI are the system facts table's (the
// window layer reads them there), its clock is virtual (it moves only
// when Advance is called, so nothing ever sleeps), and its input is what the
// automation interface injects, delivered in order. Surfaces are records;
// Present only counts, since the window layer composes the screen itself.
#pragma once

#include "platform/backends/backend.h"

#include <deque>
#include <map>
#include <string>

namespace qs::backend {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  const char* Name() const override { return "headless"; }
  std::uint64_t Now() override { return m_now; }
  SurfaceId CreateSurface(const SurfaceDescription& description) override;
  void SetSurfaceTitle(SurfaceId surface, std::u16string_view title) override;
  void ShowSurface(SurfaceId surface, bool visible) override;
  void MoveSurface(SurfaceId surface, const Rect& bounds) override;
  void RaiseSurface(SurfaceId surface) override;
  void DestroySurface(SurfaceId surface) override;
  void Present(SurfaceId surface, const PixelView& pixels, const Rect& damaged) override;
  bool NextEvent(Event& event, int timeoutMs) override;
  void SetCapture(SurfaceId surface) override { m_capture = surface; }
  void SetFocus(SurfaceId surface) override { m_focus = surface; }

  // --- For the automation interface and tests ---
  // Queues an event; its time is the clock's now.
  void Inject(Event event);
  bool HasPendingInput() const { return !m_events.empty(); }
  void Advance(std::uint64_t milliseconds) { m_now += milliseconds; }
  int SurfaceCount() const { return static_cast<int>(m_surfaces.size()); }
  int PresentCount() const { return m_presents; }
  SurfaceId Capture() const { return m_capture; }
  // What the layer told about a surface (for tests of what reaches a display).
  SurfaceDescription DescriptionOf(SurfaceId surface) const;
  std::u16string TitleOf(SurfaceId surface) const;
  SurfaceId Focus() const { return m_focus; }

 private:
  struct Surface {
    SurfaceDescription description;
    bool visible = false;
    std::u16string title;
  };
  std::uint64_t m_now = 100000;  // far from zero, so no first click looks like a second one
  std::deque<Event> m_events;
  std::map<SurfaceId, Surface> m_surfaces;
  SurfaceId m_next = 1;
  SurfaceId m_capture = 0;
  SurfaceId m_focus = 0;
  int m_presents = 0;
};

// The current backend when it is the headless one, else null.
HeadlessBackend* CurrentHeadless();

}  // namespace qs::backend
