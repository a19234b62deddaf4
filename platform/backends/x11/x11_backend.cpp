#include "platform/backends/x11/x11_backend.h"

#include "platform/backends/x11/x11_dpi.h"
#include "platform/backends/x11/x11_event_clock.h"
#include "platform/backends/x11/x11_image.h"
#include "platform/backends/x11/x11_keyboard.h"

#include <platform/core/keys_and_text.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

namespace qs::backend {
namespace {

std::uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

// X reports a failed request long after it was made; the program goes on.
// A focus request racing an unmap is routine and not worth a line.
int ReportError(Display* display, XErrorEvent* error) {
  constexpr unsigned char kSetInputFocus = 42;
  if (error->request_code == kSetInputFocus && error->error_code == BadMatch) return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "x11: %s (request %u.%u, resource 0x%lx)\n", text, error->request_code, error->minor_code,
               error->resourceid);
  return 0;
}

int ConnectionLost(Display*) {
  std::fprintf(stderr, "x11: the connection to the display was lost\n");
  std::fflush(nullptr);
  std::_Exit(1);
}

// Text from the keyboard needs a locale Xlib knows; a program started with
// none (LANG unset) still gets UTF-8, as a desktop session would give it.
void PrepareLocale() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const bool plain = current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0;
  if (plain) {
    const char* fromEnvironment = std::setlocale(LC_CTYPE, "");
    if (fromEnvironment == nullptr || std::strcmp(fromEnvironment, "C") == 0 || std::strcmp(fromEnvironment, "POSIX") == 0) {
      std::setlocale(LC_CTYPE, "C.UTF-8");
    }
  }
  if (XSupportsLocale() == False) std::setlocale(LC_CTYPE, "C");
  XSetLocaleModifiers("");
}

unsigned AltMaskOf(Display* display) {
  unsigned mask = Mod1Mask;
  XModifierKeymap* map = XGetModifierMapping(display);
  if (map == nullptr) return mask;
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L), meta = XKeysymToKeycode(display, XK_Meta_L);
  for (int mod = Mod1MapIndex; mod <= Mod5MapIndex; ++mod) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      const KeyCode code = map->modifiermap[mod * map->max_keypermod + k];
      if (code != 0 && (code == alt || code == meta)) {
        mask = 1u << mod;
        mod = Mod5MapIndex + 1;
        break;
      }
    }
  }
  XFreeModifiermap(map);
  return mask;
}

// The work area the window manager publishes for the current desktop (the
// first, when it says none); the whole screen when it publishes none or
// one that is not on the screen.
Rect WorkAreaOf(Display* display, Window root, int width, int height) {
  const Rect screen{0, 0, width, height};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom workArea = XInternAtom(display, "_NET_WORKAREA", False);
  if (XGetWindowProperty(display, root, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr) {
    return screen;
  }
  Rect r = screen;
  if (type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // format 32 comes as longs
    const Rect area{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                    static_cast<int>(v[1] + v[3])};
    if (area.left >= 0 && area.top >= 0 && area.right <= width && area.bottom <= height && area.left < area.right &&
        area.top < area.bottom) {
      r = area;
    }
  }
  XFree(data);
  return r;
}

class X11Backend final : public Backend {
 public:
  X11Backend(Display* display, Visual* visual, int depth, Colormap colormap);
  ~X11Backend() override;

  const char* Name() const override { return "x11"; }
  ScreenInfo Screen() const { return m_screenInfo; }
  std::uint64_t Now() override { return MonotonicMs(); }
  SurfaceId CreateSurface(const SurfaceDescription& description) override;
  void SetSurfaceTitle(SurfaceId surface, std::u16string_view title) override;
  void ShowSurface(SurfaceId surface, bool visible) override;
  void MoveSurface(SurfaceId surface, const Rect& bounds) override;
  void RaiseSurface(SurfaceId surface) override;
  void DestroySurface(SurfaceId surface) override;
  void Present(SurfaceId surface, const PixelView& pixels, const Rect& damaged) override;
  bool NextEvent(Event& event, int timeoutMs) override;
  void SetCapture(SurfaceId surface) override;
  void SetFocus(SurfaceId surface) override;

 private:
  struct Surface {
    Window window = 0;
    SurfaceKind kind = SurfaceKind::Window;
    // Override-redirect, placed and stacked by the program alone: popups, and
    // windows owned by one (see CreateSurface).
    bool unmanaged = false;
    Rect bounds;
    bool mapped = false;
    bool onRoot = true;  // not reparented by a window manager: positions are the screen's
    unsigned long configureSerial = 0;  // the program's last move or resize request
    XIC ic = nullptr;
    GC gc = nullptr;
    std::unique_ptr<x11::SurfaceImage> image;
  };

  Surface* Find(SurfaceId id);
  // A surface whose window is still there (another client may destroy it).
  Surface* Live(SurfaceId id);
  SurfaceId IdOf(Window window) const;
  void SetSizeHints(const Surface& s);
  void SetIdentity(Window window, const SurfaceDescription& description);
  void OpenInputMethod();
  void ApplyFocus();
  void ApplyCapture();
  void CheckActivation();
  void Translate(XEvent& ev);
  void PressKey(XKeyEvent& key, SurfaceId id);
  void ReleaseKey(XKeyEvent& key, SurfaceId id);
  unsigned VirtualKeyOf(XKeyEvent& key);
  unsigned Modifiers(unsigned state) const;
  void Push(Event e, SurfaceId id, int x, int y, Time time, unsigned state);
  // An event of the desktop's own (no input device, no held keys).
  void PushNotice(EventType type, SurfaceId id, int x = 0, int y = 0);

  Display* m_display;
  int m_screen;
  Window m_root;
  Visual* m_visual;
  int m_depth;
  Colormap m_colormap;
  bool m_shm;
  ScreenInfo m_screenInfo;
  XIM m_im = nullptr;
  XIMStyle m_imStyle = 0;
  unsigned m_altMask = Mod1Mask;
  Atom m_protocols, m_deleteWindow, m_netWmName, m_utf8String, m_netWmPid, m_windowType, m_typeDialog, m_typeNormal,
      m_motifHints;

  std::map<SurfaceId, Surface> m_surfaces;
  std::map<Window, SurfaceId> m_windows;
  SurfaceId m_next = 1;
  std::deque<Event> m_events;

  SurfaceId m_captureWanted = 0;
  Window m_grabbed = 0;  // the window holding our pointer grab
  SurfaceId m_focusWanted = 0;
  SurfaceId m_focused = 0;    // ours with the input focus, as last seen
  bool m_focusDirty = false;  // the focus may have moved: ask the server
  bool m_appActive = false;   // as last reported
  std::array<unsigned, 256> m_pressedKey{};  // the virtual key each held key code went down as
  x11::EventClock m_clock;
};

X11Backend::X11Backend(Display* display, Visual* visual, int depth, Colormap colormap)
    : m_display(display),
      m_screen(DefaultScreen(display)),
      m_root(RootWindow(display, DefaultScreen(display))),
      m_visual(visual),
      m_depth(depth),
      m_colormap(colormap),
      m_shm(x11::SharedMemoryWorks(display)) {
  m_screenInfo.width = DisplayWidth(display, m_screen);
  m_screenInfo.height = DisplayHeight(display, m_screen);
  m_screenInfo.workArea = WorkAreaOf(display, m_root, m_screenInfo.width, m_screenInfo.height);
  if (const int dpi = x11::DpiFromResources(XResourceManagerString(display)); dpi > 0) {
    m_screenInfo.dpiX = m_screenInfo.dpiY = dpi;
  } else {
    m_screenInfo.dpiX = x11::DpiFromSize(m_screenInfo.width, DisplayWidthMM(display, m_screen));
    m_screenInfo.dpiY = x11::DpiFromSize(m_screenInfo.height, DisplayHeightMM(display, m_screen));
  }
  m_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  m_deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  m_netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  m_utf8String = XInternAtom(display, "UTF8_STRING", False);
  m_netWmPid = XInternAtom(display, "_NET_WM_PID", False);
  m_windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  m_typeDialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  m_typeNormal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  m_motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  m_altMask = AltMaskOf(display);
  // Held keys repeat as presses without releases between them, as the
  // layer counts repeats.
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display, True, &detectable);
  OpenInputMethod();
}

X11Backend::~X11Backend() {
  while (!m_surfaces.empty()) DestroySurface(m_surfaces.begin()->first);
  if (m_im != nullptr) XCloseIM(m_im);
  XCloseDisplay(m_display);
}

void X11Backend::OpenInputMethod() {
  m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
  if (m_im == nullptr) {
    // The one XMODIFIERS names is not running: the built-in one (compose
    // sequences, every keyboard layout) serves.
    XSetLocaleModifiers("@im=none");
    m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
  }
  if (m_im == nullptr) return;
  XIMStyles* styles = nullptr;
  if (XGetIMValues(m_im, XNQueryInputStyle, &styles, nullptr) != nullptr || styles == nullptr) {
    XCloseIM(m_im);
    m_im = nullptr;
    return;
  }
  // The layer shows no pre-edit text of its own: an input method that
  // draws its own (or none) is what fits.
  for (const XIMStyle wanted : {XIMStyle(XIMPreeditNothing | XIMStatusNothing), XIMStyle(XIMPreeditNone | XIMStatusNone)}) {
    for (unsigned short i = 0; i < styles->count_styles && m_imStyle == 0; ++i) {
      if (styles->supported_styles[i] == wanted) m_imStyle = wanted;
    }
  }
  XFree(styles);
  if (m_imStyle == 0) {
    XCloseIM(m_im);
    m_im = nullptr;
  }
}

X11Backend::Surface* X11Backend::Find(SurfaceId id) {
  auto it = m_surfaces.find(id);
  return it != m_surfaces.end() ? &it->second : nullptr;
}

X11Backend::Surface* X11Backend::Live(SurfaceId id) {
  Surface* s = Find(id);
  return s != nullptr && s->window != 0 ? s : nullptr;
}

SurfaceId X11Backend::IdOf(Window window) const {
  auto it = m_windows.find(window);
  return it != m_windows.end() ? it->second : 0;
}

// Windows of the layer have the size the program gives them.
void X11Backend::SetSizeHints(const Surface& s) {
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  const int width = std::max(s.bounds.right - s.bounds.left, 1), height = std::max(s.bounds.bottom - s.bounds.top, 1);
  hints->flags = PPosition | USPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  hints->x = s.bounds.left;
  hints->y = s.bounds.top;
  hints->width = hints->min_width = hints->max_width = width;
  hints->height = hints->min_height = hints->max_height = height;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(m_display, s.window, hints);
  XFree(hints);
}

void X11Backend::SetIdentity(Window window, const SurfaceDescription& description) {
  XClassHint* cls = XAllocClassHint();
  if (cls != nullptr) {
    static char className[] = "Lumireel";
    cls->res_name = program_invocation_short_name;
    cls->res_class = className;
    XSetClassHint(m_display, window, cls);
    XFree(cls);
  }
  const long pid = getpid();
  XChangeProperty(m_display, window, m_netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    char* list[] = {host};
    XTextProperty machine{};
    if (XStringListToTextProperty(list, 1, &machine) != 0) {
      XSetWMClientMachine(m_display, window, &machine);
      XFree(machine.value);
    }
  }
  const Surface* owner = Live(description.owner);
  if (owner != nullptr) XSetTransientForHint(m_display, window, owner->window);
  if (description.kind == SurfaceKind::Popup || (owner != nullptr && owner->unmanaged)) return;

  Atom protocols[] = {m_deleteWindow};
  XSetWMProtocols(m_display, window, protocols, 1);
  XWMHints* wm = XAllocWMHints();
  if (wm != nullptr) {
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XSetWMHints(m_display, window, wm);
    XFree(wm);
  }
  const Atom type = owner != nullptr ? m_typeDialog : m_typeNormal;
  XChangeProperty(m_display, window, m_windowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // The layer draws the frame, caption and close box: the manager adds none.
  const long motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
  XChangeProperty(m_display, window, m_motifHints, m_motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
}

SurfaceId X11Backend::CreateSurface(const SurfaceDescription& description) {
  const bool popup = description.kind == SurfaceKind::Popup;
  // A window owned by a popup (the colour dialog of a colour popup) must stay
  // in front of it, and a manager stacks the windows it manages under the
  // popups it does not know. So such a window is not managed either: mapped
  // above its owner, raised and focused by the program, as its owner is.
  const Surface* owner = Live(description.owner);
  const bool unmanaged = popup || (owner != nullptr && owner->unmanaged);
  XSetWindowAttributes a{};
  a.background_pixmap = None;  // the raster paints every pixel; nothing is cleared first
  a.border_pixel = 0;
  a.colormap = m_colormap;
  a.bit_gravity = NorthWestGravity;
  a.override_redirect = unmanaged ? True : False;
  a.save_under = popup ? True : False;
  long events = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                FocusChangeMask | StructureNotifyMask;
  a.event_mask = events;
  const int width = std::max(description.bounds.right - description.bounds.left, 1);
  const int height = std::max(description.bounds.bottom - description.bounds.top, 1);
  const Window window =
      XCreateWindow(m_display, m_root, description.bounds.left, description.bounds.top, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, m_depth, InputOutput, m_visual,
                    CWBackPixmap | CWBorderPixel | CWColormap | CWBitGravity | CWOverrideRedirect | CWSaveUnder | CWEventMask, &a);
  if (window == 0) return 0;
  const SurfaceId id = m_next++;
  Surface& s = m_surfaces[id];
  s.window = window;
  s.kind = description.kind;
  s.unmanaged = unmanaged;
  s.bounds = description.bounds;
  s.gc = XCreateGC(m_display, window, 0, nullptr);
  XSetGraphicsExposures(m_display, s.gc, False);
  s.image = std::make_unique<x11::SurfaceImage>(m_display, m_visual, m_depth, m_shm);
  m_windows[window] = id;
  SetIdentity(window, description);
  if (!unmanaged) SetSizeHints(s);
  if (m_im != nullptr) {
    s.ic = XCreateIC(m_im, XNInputStyle, m_imStyle, XNClientWindow, window, XNFocusWindow, window, nullptr);
    unsigned long filter = 0;
    if (s.ic != nullptr && XGetICValues(s.ic, XNFilterEvents, &filter, nullptr) == nullptr && filter != 0) {
      XSelectInput(m_display, window, events | static_cast<long>(filter));
    }
  }
  return id;
}

void X11Backend::SetSurfaceTitle(SurfaceId id, std::u16string_view title) {
  Surface* s = Live(id);
  if (s == nullptr) return;
  std::string utf8 = qs::text::Utf8FromUtf16(title);
  XChangeProperty(m_display, s->window, m_netWmName, m_utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // The older property in the form the locale allows (Latin-1 or compound text).
  char* list[] = {utf8.data()};
  XTextProperty text{};
  if (Xutf8TextListToTextProperty(m_display, list, 1, XStdICCTextStyle, &text) >= Success) {
    XSetWMName(m_display, s->window, &text);
    XSetWMIconName(m_display, s->window, &text);
    XFree(text.value);
  }
}

void X11Backend::ShowSurface(SurfaceId id, bool visible) {
  Surface* s = Live(id);
  if (s == nullptr) return;
  if (visible) {
    if (s->unmanaged) {
      XMapRaised(m_display, s->window);
    } else {
      XMapWindow(m_display, s->window);
    }
    return;
  }
  if (m_grabbed == s->window) {
    XUngrabPointer(m_display, CurrentTime);
    m_grabbed = 0;
  }
  if (s->unmanaged) {
    XUnmapWindow(m_display, s->window);
  } else {
    XWithdrawWindow(m_display, s->window, m_screen);
  }
}

void X11Backend::MoveSurface(SurfaceId id, const Rect& bounds) {
  Surface* s = Live(id);
  if (s == nullptr) return;
  const Rect old = s->bounds;
  if (old.left == bounds.left && old.top == bounds.top && old.right == bounds.right && old.bottom == bounds.bottom) return;
  s->bounds = bounds;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width == old.right - old.left && height == old.bottom - old.top) {
    s->configureSerial = NextRequest(m_display);
    XMoveWindow(m_display, s->window, bounds.left, bounds.top);
    return;
  }
  if (!s->unmanaged) SetSizeHints(*s);
  s->configureSerial = NextRequest(m_display);
  XMoveResizeWindow(m_display, s->window, bounds.left, bounds.top, static_cast<unsigned>(std::max(width, 1)),
                    static_cast<unsigned>(std::max(height, 1)));
}

void X11Backend::RaiseSurface(SurfaceId id) {
  if (Surface* s = Live(id)) XRaiseWindow(m_display, s->window);
}

void X11Backend::DestroySurface(SurfaceId id) {
  Surface* s = Find(id);
  if (s == nullptr) return;
  if (m_grabbed == s->window) {
    XUngrabPointer(m_display, CurrentTime);
    m_grabbed = 0;
  }
  if (m_captureWanted == id) m_captureWanted = 0;
  if (m_focusWanted == id) m_focusWanted = 0;
  if (m_focused == id) {
    m_focused = 0;
    m_focusDirty = true;
  }
  s->image.reset();
  if (s->ic != nullptr) XDestroyIC(s->ic);
  if (s->gc != nullptr) XFreeGC(m_display, s->gc);
  if (s->window != 0) {
    m_windows.erase(s->window);
    XDestroyWindow(m_display, s->window);
  }
  m_surfaces.erase(id);
  // What was read for it goes with it.
  m_events.erase(std::remove_if(m_events.begin(), m_events.end(), [id](const Event& e) { return e.surface == id; }),
                 m_events.end());
}

void X11Backend::Present(SurfaceId id, const PixelView& pixels, const Rect& damaged) {
  Surface* s = Live(id);
  if (s == nullptr) return;
  s->image->Update(pixels, damaged);
  s->image->Put(s->window, s->gc, damaged);
}

void X11Backend::SetCapture(SurfaceId id) {
  m_captureWanted = id;
  ApplyCapture();
}

void X11Backend::ApplyCapture() {
  Surface* s = Live(m_captureWanted);
  if (s == nullptr) {
    if (m_grabbed != 0) XUngrabPointer(m_display, CurrentTime);
    m_grabbed = 0;
    return;
  }
  if (!s->mapped || m_grabbed == s->window) return;  // grabbed once it is on the screen
  // Events over the application's other windows still go to those windows;
  // the layer routes by screen position and its own capture anyway.
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  if (XGrabPointer(m_display, s->window, True, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
      GrabSuccess) {
    m_grabbed = s->window;
  }
}

void X11Backend::SetFocus(SurfaceId id) {
  // Taking the focus away inside the application leaves the display's
  // focus where it is: keys still come, and the layer sends them on.
  if (id == 0) return;
  m_focusWanted = id;
  ApplyFocus();
}

void X11Backend::ApplyFocus() {
  Surface* s = Live(m_focusWanted);
  if (s == nullptr || !s->mapped || m_focused == m_focusWanted) return;
  XSetInputFocus(m_display, s->window, RevertToParent, CurrentTime);
  m_focused = m_focusWanted;
  m_focusDirty = true;
}

// Whether one of our windows holds the input focus, asked of the server once
// the focus may have moved and the events of the moment are read, so focus
// passing from one of our windows to another is no switch of application.
void X11Backend::CheckActivation() {
  if (!m_focusDirty) return;
  m_focusDirty = false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(m_display, &focus, &revert);
  m_focused = IdOf(focus);
  const bool ours = m_focused != 0;
  if (ours == m_appActive) return;
  m_appActive = ours;
  PushNotice(ours ? EventType::ActivateApp : EventType::DeactivateApp, m_focused);
}

void X11Backend::PushNotice(EventType type, SurfaceId id, int x, int y) {
  Event e;
  e.type = type;
  e.surface = id;
  e.x = x;
  e.y = y;
  e.time = Now();
  m_events.push_back(e);
}

unsigned X11Backend::Modifiers(unsigned state) const {
  unsigned m = 0;
  if ((state & ShiftMask) != 0) m |= kModShift;
  if ((state & ControlMask) != 0) m |= kModControl;
  if ((state & m_altMask) != 0) m |= kModAlt;
  if ((state & LockMask) != 0) m |= kModCapsLock;
  if ((state & Button1Mask) != 0) m |= kModLeftButton;
  if ((state & Button2Mask) != 0) m |= kModMiddleButton;
  if ((state & Button3Mask) != 0) m |= kModRightButton;
  return m;
}

void X11Backend::Push(Event e, SurfaceId id, int x, int y, Time time, unsigned state) {
  e.surface = id;
  e.x = x;
  e.y = y;
  e.time = m_clock.Map(static_cast<std::uint32_t>(time), Now());
  e.hasModifiers = true;
  e.modifiers = Modifiers(state);
  m_events.push_back(e);
}

// The key's virtual key: the keypad's by what Num Lock makes of it, any
// other by the key's unshifted symbol (Shift+1 is still the key '1').
unsigned X11Backend::VirtualKeyOf(XKeyEvent& key) {
  KeySym withState = NoSymbol;
  XLookupString(&key, nullptr, 0, &withState, nullptr);
  if (IsKeypadKey(withState)) return x11::VirtualKeyForKeysym(static_cast<std::uint32_t>(withState));
  const KeySym base = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(key.keycode), XkbGroupForCoreState(key.state), 0);
  const unsigned vk = x11::VirtualKeyForKeysym(static_cast<std::uint32_t>(base));
  return vk != 0 ? vk : x11::VirtualKeyForKeysym(static_cast<std::uint32_t>(withState));
}

void X11Backend::PressKey(XKeyEvent& key, SurfaceId id) {
  Surface* s = Find(id);
  std::string utf8;
  if (s != nullptr && s->ic != nullptr) {
    char buffer[64];
    KeySym sym = NoSymbol;
    Status status = 0;
    int n = Xutf8LookupString(s->ic, &key, buffer, sizeof buffer, &sym, &status);
    if (status == XBufferOverflow) {
      std::string big(static_cast<size_t>(n), '\0');
      n = Xutf8LookupString(s->ic, &key, big.data(), n, &sym, &status);
      utf8.assign(big.data(), static_cast<size_t>(std::max(n, 0)));
    } else if (status == XLookupChars || status == XLookupBoth) {
      utf8.assign(buffer, static_cast<size_t>(std::max(n, 0)));
    }
  } else {
    // No input method: Latin-1 from Xlib, else the symbol's own character.
    char latin[32];
    KeySym sym = NoSymbol;
    const int n = XLookupString(&key, latin, sizeof latin, &sym, nullptr);
    std::u16string text;
    if (n == 1) {
      text += static_cast<char16_t>(static_cast<unsigned char>(latin[0]));
    } else if (const char32_t c = x11::CharacterOfKeysym(static_cast<std::uint32_t>(sym)); c != 0) {
      text = qs::text::Utf16FromCodePoint(c);
    }
    utf8 = qs::text::Utf8FromUtf16(text);
  }
  // A commit of the input method comes with no key at all.
  const unsigned vk = key.keycode != 0 ? VirtualKeyOf(key) : 0;
  const std::vector<Event> events =
      x11::KeyPressEvents(vk, qs::text::Utf16FromUtf8(utf8), Modifiers(key.state), key.keycode != 0);
  if (key.keycode != 0 && key.keycode < m_pressedKey.size()) {
    m_pressedKey[key.keycode] = vk != 0 ? vk : (events.empty() ? 0 : VK_PACKET);
  }
  for (const Event& e : events) Push(e, id, key.x_root, key.y_root, key.time, key.state);
}

void X11Backend::ReleaseKey(XKeyEvent& key, SurfaceId id) {
  unsigned vk = key.keycode < m_pressedKey.size() ? m_pressedKey[key.keycode] : 0;
  if (vk == 0) vk = VirtualKeyOf(key);  // went down while another client had the keyboard
  if (key.keycode < m_pressedKey.size()) m_pressedKey[key.keycode] = 0;
  if (vk == 0) return;
  Event e;
  e.type = EventType::KeyUp;
  e.key = vk;
  Push(e, id, key.x_root, key.y_root, key.time, key.state);
}

void X11Backend::Translate(XEvent& ev) {
  // The input method sees everything first; what it takes (a dead key, a
  // compose sequence) is not for the application.
  if (XFilterEvent(&ev, None) == True) return;
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    m_altMask = AltMaskOf(m_display);
    return;
  }
  const SurfaceId id = IdOf(ev.xany.window);
  Surface* s = Find(id);
  if (s == nullptr) return;
  switch (ev.type) {
    case Expose: {
      const XExposeEvent& x = ev.xexpose;
      s->image->Put(s->window, s->gc, Rect{x.x, x.y, x.x + x.width, x.y + x.height});
      break;
    }
    case MapNotify:
      s->mapped = true;
      if (m_focusWanted == id) ApplyFocus();
      if (m_captureWanted == id) ApplyCapture();
      break;
    case UnmapNotify:
      s->mapped = false;
      if (m_grabbed == s->window) m_grabbed = 0;  // a grab ends with its window's visibility
      break;
    case ReparentNotify: s->onRoot = ev.xreparent.parent == m_root; break;
    case ConfigureNotify: {
      // Where the window went: a manager that framed it tells with a
      // synthetic event in screen coordinates; a window on the root learns
      // it from the real one, unless that answers an older move of the
      // program's own (a newer one is on its way).
      const XConfigureEvent& c = ev.xconfigure;
      if (c.send_event == False && (!s->onRoot || c.serial < s->configureSerial)) break;
      if (c.x == s->bounds.left && c.y == s->bounds.top) break;
      const int width = s->bounds.right - s->bounds.left, height = s->bounds.bottom - s->bounds.top;
      // Known before the layer moves its window, so its move asks nothing of the server.
      s->bounds = Rect{c.x, c.y, c.x + width, c.y + height};
      PushNotice(EventType::SurfaceMoved, id, c.x, c.y);
      break;
    }
    case DestroyNotify:
      // Someone else destroyed it: for the application it is as closed.
      if (ev.xdestroywindow.window != s->window) break;
      m_windows.erase(s->window);
      s->window = 0;
      s->mapped = false;
      PushNotice(EventType::CloseRequest, id);
      break;
    case ClientMessage:
      if (ev.xclient.message_type == m_protocols && ev.xclient.format == 32 &&
          static_cast<Atom>(ev.xclient.data.l[0]) == m_deleteWindow) {
        PushNotice(EventType::CloseRequest, id);
      }
      break;
    case FocusIn:
    case FocusOut:
      // Keyboard grabs (a manager's window switcher) move no focus.
      if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab) break;
      if (s->ic != nullptr) {
        if (ev.type == FocusIn) {
          XSetICFocus(s->ic);
        } else {
          XUnsetICFocus(s->ic);
        }
      }
      m_focusDirty = true;
      break;
    case KeyPress: PressKey(ev.xkey, id); break;
    case KeyRelease: ReleaseKey(ev.xkey, id); break;
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = ev.xbutton;
      Event e;
      if (b.button == Button4 || b.button == Button5) {
        if (ev.type == ButtonRelease) break;
        e.type = EventType::Wheel;
        e.wheel = b.button == Button4 ? 120 : -120;
      } else if (b.button >= Button1 && b.button <= Button3) {
        e.type = ev.type == ButtonPress ? EventType::ButtonDown : EventType::ButtonUp;
        e.button = b.button == Button1 ? Button::Left : (b.button == Button2 ? Button::Middle : Button::Right);
      } else {
        break;  // sideways scrolling and extra buttons
      }
      Push(e, id, b.x_root, b.y_root, b.time, b.state);
      break;
    }
    case MotionNotify: {
      // Only the latest of motions queued back to back matters.
      while (XEventsQueued(m_display, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(m_display, &next);
        if (next.type != MotionNotify || next.xmotion.window != ev.xmotion.window) break;
        XNextEvent(m_display, &ev);
      }
      const XMotionEvent& m = ev.xmotion;
      Event e;
      e.type = EventType::PointerMove;
      Push(e, id, m.x_root, m.y_root, m.time, m.state);
      break;
    }
    default: break;
  }
}

bool X11Backend::NextEvent(Event& event, int timeoutMs) {
  const std::uint64_t start = Now();
  for (;;) {
    if (m_events.empty()) {
      while (m_events.empty() && XPending(m_display) > 0) {
        XEvent ev;
        XNextEvent(m_display, &ev);
        Translate(ev);
      }
    }
    if (m_events.empty()) CheckActivation();
    if (!m_events.empty()) {
      event = m_events.front();
      m_events.pop_front();
      return true;
    }
    if (XPending(m_display) > 0) continue;  // what asking for the focus brought in
    int wait = -1;
    if (timeoutMs >= 0) {
      const std::uint64_t spent = Now() - start;
      if (spent >= static_cast<std::uint64_t>(timeoutMs)) return false;
      wait = static_cast<int>(static_cast<std::uint64_t>(timeoutMs) - spent);
    }
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    if (poll(&fd, 1, wait) < 0 && errno != EINTR) return false;
  }
}

}  // namespace

std::unique_ptr<Backend> OpenX11Backend(const char* displayName, ScreenInfo* screenInfo, std::string* error) {
  PrepareLocale();
  const char* shown = displayName != nullptr ? displayName : std::getenv("DISPLAY");
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) {
    if (error != nullptr) *error = std::string("cannot open display '") + (shown != nullptr ? shown : "") + "'";
    return nullptr;
  }
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  int depth = DefaultDepth(display, screen);
  Colormap colormap = DefaultColormap(display, screen);
  if (visual->c_class != TrueColor || depth < 15) {
    XVisualInfo info{};
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info) == 0) {
      if (error != nullptr) *error = std::string("display '") + DisplayString(display) + "' has no true-colour visual";
      XCloseDisplay(display);
      return nullptr;
    }
    visual = info.visual;
    depth = info.depth;
    colormap = XCreateColormap(display, RootWindow(display, screen), visual, AllocNone);
  }
  XSetErrorHandler(ReportError);
  XSetIOErrorHandler(ConnectionLost);
  auto backend = std::make_unique<X11Backend>(display, visual, depth, colormap);
  if (screenInfo != nullptr) *screenInfo = backend->Screen();
  return backend;
}

}  // namespace qs::backend
