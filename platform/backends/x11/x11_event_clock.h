// X events carry the server's time: 32-bit milliseconds, wrapping, on a clock
// of the server's own. Double clicks are judged by when the presses
// happened, not by when the program got round to reading them, so event
// times are the server's times moved onto the backend's clock: anchored at
// the first event, never ahead of the backend's now, never going back.
#pragma once

#include <cstdint>

namespace qs::backend::x11 {

class EventClock {
 public:
  // The time on the backend's clock (`now`) of an event stamped `serverTime`.
  std::uint64_t Map(std::uint32_t serverTime, std::uint64_t now);

 private:
  bool m_anchored = false;
  std::uint32_t m_lastServer = 0;
  std::uint64_t m_lastMapped = 0;
};

}  // namespace qs::backend::x11
