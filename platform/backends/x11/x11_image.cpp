/*
 * Keeps an XImage copy of the window's pixels and sends rectangles of it to a drawable. Update
 * allocates the image on first use or when the size changes and converts the given area into it;
 * Put then needs only the image. A shared-memory put returns while the server may still be reading
 * the segment, so m_inFlight makes the next write or release wait. Shared memory is tried first;
 * one failure clears m_tryShm, and the pixels live on the heap from then on.
 */
#include "platform/backends/x11/x11_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qs::backend::x11 {
namespace {

// Set while an attach is tried, so its failure is noted and not reported.
bool g_trapping = false;
bool g_trapped = false;
XErrorHandler g_previous = nullptr;

// Xlib calls this with no pointer of ours, so the outcome travels through the globals above. An
// error that comes while no attach is tried goes to the handler that was set before.
int Trap(Display* display, XErrorEvent* error) {
  if (g_trapping) {
    g_trapped = true;
    return 0;
  }
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

bool Attach(Display* display, XShmSegmentInfo* info) {
  // Errors of earlier requests are drained to the old handler first, or they would be taken for a
  // failed attach.
  XSync(display, False);
  g_trapping = true;
  g_trapped = false;
  g_previous = XSetErrorHandler(Trap);
  XShmAttach(display, info);
  // XShmAttach only queues its request; this round trip brings a refusal back while Trap is still
  // installed.
  XSync(display, False);
  XSetErrorHandler(g_previous);
  g_trapping = false;
  return !g_trapped;
}

// The position of the mask's lowest set bit: 0xF800 gives 11, and an empty mask gives 0.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

int BitsOf(unsigned long mask) {
  int bits = 0;
  for (; mask != 0; mask >>= 1) bits += static_cast<int>(mask & 1);
  return bits;
}

// One 8-bit channel into a mask of the visual.
unsigned long Channel(std::uint32_t value8, unsigned long mask) {
  const int bits = BitsOf(mask);
  // Narrow channels keep the high bits: for the 5-bit mask 0xF800, 0xFF >> 3 is 0x1F, and moved up
  // by 11 it fills the mask.
  const unsigned long scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return (scaled << ShiftOf(mask)) & mask;
}

bool LittleEndianHost() {
  const std::uint32_t probe = 1;
  unsigned char first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

}  // namespace

bool SharedMemoryWorks(Display* display) {
  if (XShmQueryExtension(display) == False) return false;
  // Our pixels are in the host's byte order; shared memory is never converted.
  if ((ImageByteOrder(display) == LSBFirst) != LittleEndianHost()) return false;
  XShmSegmentInfo info{};
  info.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
  if (info.shmid < 0) return false;
  info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
  bool works = false;
  if (info.shmaddr != reinterpret_cast<char*>(-1)) {
    info.readOnly = False;
    works = Attach(display, &info);
    if (works) XShmDetach(display, &info);
    // The server must have handled the detach before the trial segment is unmapped.
    XSync(display, False);
    shmdt(info.shmaddr);
  }
  // A System V segment outlives the process unless it is removed, so this runs whether or not the
  // attach worked.
  shmctl(info.shmid, IPC_RMID, nullptr);
  return works;
}

SurfaceImage::SurfaceImage(Display* display, Visual* visual, int depth, bool shm)
    : m_display(display), m_visual(visual), m_depth(depth), m_tryShm(shm) {}

SurfaceImage::~SurfaceImage() { Release(); }

void SurfaceImage::Release() {
  if (m_image == nullptr) return;
  WaitForServer();
  if (Shared()) {
    XShmDetach(m_display, &m_shmInfo);
    XSync(m_display, False);
    shmdt(m_shmInfo.shmaddr);
    m_shmInfo = XShmSegmentInfo{};
    // These pixels were in the segment, not on the heap; XDestroyImage would free() the pointer if
    // it were left set.
    m_image->data = nullptr;
  }
  XDestroyImage(m_image);  // frees the data of an image in the program's memory
  m_image = nullptr;
}

void SurfaceImage::Allocate(int width, int height) {
  Release();
  if (m_tryShm) {
    m_image = XShmCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, nullptr, &m_shmInfo,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (m_image != nullptr) {
      m_shmInfo.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line) * static_cast<size_t>(height),
                               IPC_CREAT | 0600);
      void* at = m_shmInfo.shmid >= 0 ? shmat(m_shmInfo.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (at != reinterpret_cast<void*>(-1)) {
        m_shmInfo.shmaddr = static_cast<char*>(at);
        m_image->data = m_shmInfo.shmaddr;
        m_shmInfo.readOnly = False;
        if (!Attach(m_display, &m_shmInfo)) {
          shmdt(m_shmInfo.shmaddr);
          // A null address marks the failed attach for the check below and keeps Shared() false.
          m_shmInfo.shmaddr = nullptr;
        }
      }
      // Freed by the system once both sides have let go.
      if (m_shmInfo.shmid >= 0) shmctl(m_shmInfo.shmid, IPC_RMID, nullptr);
      if (m_shmInfo.shmaddr == nullptr) {
        // The image was made without memory of its own, so only the header is destroyed before the
        // heap path takes over.
        m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
        m_shmInfo = XShmSegmentInfo{};
        m_tryShm = false;
      }
    } else {
      m_tryShm = false;
    }
  }
  if (m_image == nullptr) {
    // Rows are padded to the unit a pixel is stored in: depth 24 takes 32 bits, depth 16 takes 16,
    // depth 8 takes 8.
    const int pad = m_depth > 16 ? 32 : (m_depth > 8 ? 16 : 8);
    m_image = XCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, 0, nullptr,
                           static_cast<unsigned>(width), static_cast<unsigned>(height), pad, 0);
    if (m_image == nullptr) return;
    // It has to come from the malloc family, as XDestroyImage releases it with free(); calloc also
    // makes the image start black.
    m_image->data = static_cast<char*>(std::calloc(static_cast<size_t>(m_image->bytes_per_line), static_cast<size_t>(height)));
    // Our pixels are in the host's order; Xlib swaps them for the server.
    m_image->byte_order = LittleEndianHost() ? LSBFirst : MSBFirst;
  } else {
    std::memset(m_image->data, 0, static_cast<size_t>(m_image->bytes_per_line) * static_cast<size_t>(height));
  }
  m_fastPath = m_image->bits_per_pixel == 32 && m_visual->red_mask == 0xFF0000 && m_visual->green_mask == 0x00FF00 &&
               m_visual->blue_mask == 0x0000FF;
}

void SurfaceImage::WaitForServer() {
  if (!m_inFlight) return;
  // The server has read the segment once it answered a later request.
  XSync(m_display, False);
  m_inFlight = false;
}

void SurfaceImage::Update(const PixelView& pixels, const Rect& area) {
  if (pixels.pixels == nullptr || pixels.width <= 0 || pixels.height <= 0) return;
  if (m_image == nullptr || m_image->width != pixels.width || m_image->height != pixels.height) {
    Allocate(pixels.width, pixels.height);
    if (m_image == nullptr) return;
  }
  const int left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int right = std::min(area.right, pixels.width), bottom = std::min(area.bottom, pixels.height);
  if (left >= right || top >= bottom) return;
  // Waiting costs a round trip, so it comes after the empty areas have returned, but before the
  // first byte is written.
  WaitForServer();
  for (int y = top; y < bottom; ++y) {
    // The stride counts pixels, while bytes_per_line below counts bytes.
    const std::uint32_t* from = pixels.pixels + static_cast<size_t>(y) * static_cast<size_t>(pixels.stride) + left;
    if (m_fastPath) {
      char* to = m_image->data + static_cast<size_t>(y) * static_cast<size_t>(m_image->bytes_per_line) +
                 static_cast<size_t>(left) * 4;
      std::memcpy(to, from, static_cast<size_t>(right - left) * 4);
      continue;
    }
    for (int x = left; x < right; ++x) {
      const std::uint32_t p = from[x - left];
      const unsigned long value = Channel((p >> 16) & 0xFF, m_visual->red_mask) |
                                  Channel((p >> 8) & 0xFF, m_visual->green_mask) | Channel(p & 0xFF, m_visual->blue_mask);
      // XPutPixel follows the image's own pixel size and byte order, which the plain copy above
      // cannot do.
      XPutPixel(m_image, x, y, value);
    }
  }
}

void SurfaceImage::Put(Drawable target, GC gc, const Rect& area) {
  if (m_image == nullptr) return;
  const int left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int right = std::min(area.right, m_image->width), bottom = std::min(area.bottom, m_image->height);
  if (left >= right || top >= bottom) return;
  const auto w = static_cast<unsigned>(right - left), h = static_cast<unsigned>(bottom - top);
  if (Shared()) {
    // The final False asks for no completion event; the XSync in WaitForServer does that job.
    XShmPutImage(m_display, target, gc, m_image, left, top, left, top, w, h, False);
    m_inFlight = true;
  } else {
    XPutImage(m_display, target, gc, m_image, left, top, left, top, w, h);
  }
}

}  // namespace qs::backend::x11
