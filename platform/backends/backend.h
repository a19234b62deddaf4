// The contract a backend fulfils: what the window layer needs from a display
// (or from no display at all). A backend owns one surface per top-level
// window, shows what the window layer painted, and hands the layer input
// events one at a time; the window layer does everything else (hit testing,
// capture routing, focus, double clicks, painting, timers).
//
// This header stands alone: no platform header, no system header. Backend
// sources include it and their own system headers and never
// <platform/platform.h>; the rest of the platform includes only this header,
// never a backend's system headers (X11's define Bool, None, Status, Window
// and Font). Keys are virtual-key codes as the window layer knows them
// (VK_RETURN is 0x0D, VK_SHIFT 0x10, 'A' is 0x41); a backend translates its
// own key symbols into them.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace qs::backend {

using SurfaceId = std::uint64_t;  // 0 is no surface

// Screen coordinates; right and bottom excluded.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Pixels as the window layer paints them: 32 bits each, 0x00RRGGBB, rows top
// to bottom, `stride` pixels apart. Valid only for the call they are given to.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// What kind of window a surface shows. The window layer draws every frame
// itself (borders, captions, close boxes), so no surface gets decoration of
// the backend's own.
enum class SurfaceKind {
  // A window the desktop knows: a title (the caption), a close request
  // (CloseRequest), and kept above its owner's surface when it has one
  // (dialogs, property sheets).
  Window,
  // Placed by the application at screen coordinates and never managed by
  // the desktop: drop-down lists, colour popups, tooltips.
  Popup,
};

struct SurfaceDescription {
  Rect bounds;  // on the screen
  SurfaceKind kind = SurfaceKind::Window;
  SurfaceId owner = 0;  // the owner window's surface, 0 for none
};

enum class EventType {
  PointerMove,    // x, y
  ButtonDown,     // x, y, button
  ButtonUp,       // x, y, button
  KeyDown,        // key, character (0 when the key gives none)
  KeyUp,          // key
  Wheel,          // x, y, wheel
  ActivateApp,    // the application became the active one again
  DeactivateApp,  // another application became active
  CloseRequest,   // the user asked to close the surface (its close box)
  SurfaceMoved,   // the desktop moved the surface: x, y its new top-left corner
};

// Keys and buttons held, for events that carry them (`hasModifiers`): a
// display knows them also when they went down while another application
// had the input.
enum ModifierBits : unsigned {
  kModShift = 1,
  kModControl = 2,
  kModAlt = 4,
  kModCapsLock = 8,  // toggled on
  kModLeftButton = 16,
  kModRightButton = 32,
  kModMiddleButton = 64,
};

enum class Button { Left = 1, Right = 2, Middle = 3 };

struct Event {
  EventType type = EventType::PointerMove;
  SurfaceId surface = 0;  // where it happened, when the backend knows
  int x = 0;              // pointer position, screen coordinates
  int y = 0;
  Button button = Button::Left;
  unsigned key = 0;         // virtual-key code
  char16_t character = 0;   // what the key types, 0 for none
  int wheel = 0;            // notches of 120, positive away from the user
  bool hasModifiers = false;
  unsigned modifiers = 0;   // ModifierBits held as the event happened
  std::uint64_t time = 0;   // the backend's clock, milliseconds
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* Name() const = 0;
  // Milliseconds, never going back. The headless backend's clock moves only
  // when told to, which makes timers and double clicks repeatable.
  virtual std::uint64_t Now() = 0;

  // A surface for a top-level window, hidden until shown; 0 when none can
  // be made.
  virtual SurfaceId CreateSurface(const SurfaceDescription& description) = 0;
  // The title a desktop shows for the surface (the window's caption).
  virtual void SetSurfaceTitle(SurfaceId surface, std::u16string_view title) = 0;
  virtual void ShowSurface(SurfaceId surface, bool visible) = 0;
  virtual void MoveSurface(SurfaceId surface, const Rect& bounds) = 0;
  // Raises it above the application's other surfaces.
  virtual void RaiseSurface(SurfaceId surface) = 0;
  virtual void DestroySurface(SurfaceId surface) = 0;
  // The surface's pixels changed inside `damaged` (surface coordinates).
  virtual void Present(SurfaceId surface, const PixelView& pixels, const Rect& damaged) = 0;

  // The next input event, waiting at most timeoutMs (0: only what is there
  // now). False when there is none.
  virtual bool NextEvent(Event& event, int timeoutMs) = 0;

  // Hand-over of pointer capture (0 releases it) and of keyboard focus, so a
  // display sends the pointer to the capturing surface even outside it.
  virtual void SetCapture(SurfaceId surface) = 0;
  virtual void SetFocus(SurfaceId surface) = 0;
};

// The backend in use. Made on first use: the headless one unless another was
// installed before.
Backend& Current();
// Installs a backend; the window layer must have no windows.
void Install(std::unique_ptr<Backend> backend);

}  // namespace qs::backend
