#include "platform/backends/x11/x11_event_clock.h"

namespace qs::backend::x11 {

// A server clock lagging further behind than this has not been queueing
// events that long: it was another machine's clock, or it stalled. Then
// the anchor moves to now.
constexpr std::uint64_t kMaxLag = 10000;

std::uint64_t EventClock::Map(std::uint32_t serverTime, std::uint64_t now) {
  if (!m_anchored) {
    m_anchored = true;
    m_lastServer = serverTime;
    m_lastMapped = now;
    return now;
  }
  // Unsigned arithmetic wraps with the server's clock; a step back (an event
  // stamped earlier than the one before) counts as no time passing.
  const std::uint32_t step = serverTime - m_lastServer;
  std::uint64_t mapped = m_lastMapped;
  if (step < 0x80000000u) {
    mapped += step;
    m_lastServer = serverTime;
  }
  if (mapped > now) mapped = now;
  if (mapped + kMaxLag < now) mapped = now;
  m_lastMapped = mapped;
  return mapped;
}

}  // namespace qs::backend::x11
