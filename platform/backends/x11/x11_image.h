// The pixels of one surface on the X side: a copy of the window's raster in
// the server's pixel format, in shared memory when the server offers it
// (MIT-SHM, a local server), in the program's memory otherwise. Presenting
// copies only the damaged rectangle into it and on to the window; an
// exposure puts the exposed part again without asking the window layer.
//
// Only this folder includes X headers; this header is included only here.
#pragma once

#include "platform/backends/backend.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace qs::backend::x11 {

class SurfaceImage {
 public:
  // `shm`: try shared memory (falls back for good when the server refuses).
  SurfaceImage(Display* display, Visual* visual, int depth, bool shm);
  ~SurfaceImage();
  SurfaceImage(const SurfaceImage&) = delete;
  SurfaceImage& operator=(const SurfaceImage&) = delete;

  // Copies `area` (clipped to both) of the pixels in; the image takes the
  // pixels' size first when it differs (its content then starts black).
  void Update(const PixelView& pixels, const Rect& area);
  // Puts `area` of the image to the drawable at the same place.
  void Put(Drawable target, GC gc, const Rect& area);

  bool Shared() const { return m_shmInfo.shmaddr != nullptr; }
  int Width() const { return m_image != nullptr ? m_image->width : 0; }
  int Height() const { return m_image != nullptr ? m_image->height : 0; }

 private:
  void Allocate(int width, int height);
  void Release();
  void WaitForServer();

  Display* m_display;
  Visual* m_visual;
  int m_depth;
  bool m_tryShm;
  XImage* m_image = nullptr;
  XShmSegmentInfo m_shmInfo{};
  bool m_fastPath = false;  // the server's pixels are the raster's 0x00RRGGBB
  bool m_inFlight = false;  // a shared-memory put the server may still be reading
};

// Whether MIT-SHM can be used with this display (the extension is there and
// an attach works, which it does not across machines).
bool SharedMemoryWorks(Display* display);

}  // namespace qs::backend::x11
