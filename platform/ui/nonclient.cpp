// The frame of a window: edges, the caption bar with its text and close box,
// drawn in the classic look; and where a point lies on it.
#include "platform/ui/window_record.h"
#include "platform/ui/menu_internal.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/paint.h>

namespace qs::ui {
namespace {

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. The whole mask is compared, so a window with
// just one of them gets no caption.
bool HasCaption(const WindowRecord* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

// The caption bar in window coordinates. The insets come from the styles alone, so a menu bar does
// not move it. It stops one row above in.top to leave room for the line that PaintFrame draws:
// with in.top 22 and a caption height of 19 the bar covers rows 3 to 20 and the line is row 21.
RECT CaptionRect(const WindowRecord* w) {
  const RECT in = FrameInsets(w->style, w->exStyle);
  const int width = w->rect.right - w->rect.left;
  const int captionHeight = (w->exStyle & WS_EX_TOOLWINDOW) != 0 ? GetSystemMetrics(SM_CYSMCAPTION)
                                                                   : GetSystemMetrics(SM_CYCAPTION);
  return RECT{in.left, in.top - captionHeight, width - in.right, in.top - 1};
}

// Painting and hit testing share this box, so what is drawn is what can be clicked. It is two
// pixels wider than high: a caption bar of 18 rows gives a size of 14 and a box of 16 by 14.
RECT CloseBoxRect(const WindowRecord* w) {
  const RECT c = CaptionRect(w);
  const int size = c.bottom - c.top - 4;
  return RECT{c.right - 2 - size - 2, c.top + 2, c.right - 2, c.top + 2 + size};
}

void Fill(HDC dc, RECT r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

}  // namespace

void PaintFrame(WindowRecord* w) {
  // Cleared before drawing, so that a new request made meanwhile is kept.
  w->frameDirty = false;
  const RECT in = FrameInsets(w);
  if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
  HDC dc = GetWindowDC(w->self);
  if (dc == nullptr) return;
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  const bool thick = (w->style & WS_THICKFRAME) != 0;
  const bool dialogFrame = (w->style & WS_DLGFRAME) != 0 || (w->exStyle & WS_EX_DLGMODALFRAME) != 0;
  if (thick || dialogFrame) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The rest of the frame is the face colour, up to the client edge.
    RECT inner = r;
    // The raised edge has used two pixels and BF_ADJUST has moved r inside them. A frame width of
    // 4 thus leaves two rings to fill.
    const int rest = (thick ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME)) - 2;
    for (int i = 0; i < rest; ++i) {
      FrameRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&inner, -1, -1);
    }
    r = inner;
  } else if ((w->style & WS_BORDER) != 0) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (HasCaption(w)) {
    const RECT caption = CaptionRect(w);
    // With no active window at all the caption is drawn as active.
    const bool active = TheState().active == w->self || TheState().active == nullptr;
    Fill(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The line between caption and client area.
    Fill(dc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_BTNFACE);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = caption;
    text.left += 4;
    // The title ends before the close box, and a longer one gets an ellipsis.
    if ((w->style & WS_SYSMENU) != 0) text.right = CloseBoxRect(w).left - 2;
    DrawTextW(dc, w->text.GetString(), w->text.GetLength(), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The font has to leave the context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    if ((w->style & WS_SYSMENU) != 0) {
      RECT box = CloseBoxRect(w);
      Fill(dc, box, COLOR_BTNFACE);
      RECT edge = box;
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
      // The cross, two pixels thick.
      const int size = box.right - box.left;
      // LineTo leaves out its end point. In a box of 16 by 14, m is 4: the first stroke runs from
      // (4, 4) towards (11, 10) and is repeated one pixel to the right; the other starts at (11,
      // 4) and is repeated one pixel to the left.
      const int m = size / 4;
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      for (int k = 0; k < 2; ++k) {
        MoveToEx(dc, box.left + m + k, box.top + m, nullptr);
        LineTo(dc, box.right - m + k - 1, box.bottom - m);
        MoveToEx(dc, box.right - m - 1 - k, box.top + m, nullptr);
        LineTo(dc, box.left + m - k, box.bottom - m);
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
  }
  if (w->menu != nullptr) PaintMenuBar(w, dc);
  if ((w->exStyle & WS_EX_CLIENTEDGE) != 0) {
    // The sunken edge lies just outside the client area, so its rectangle is the client area grown
    // by the edge width.
    RECT client{in.left - GetSystemMetrics(SM_CXEDGE), in.top - GetSystemMetrics(SM_CYEDGE),
                (w->rect.right - w->rect.left) - in.right + GetSystemMetrics(SM_CXEDGE),
                (w->rect.bottom - w->rect.top) - in.bottom + GetSystemMetrics(SM_CYEDGE)};
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
  } else if ((w->exStyle & WS_EX_STATICEDGE) != 0) {
    RECT client{in.left - 1, in.top - 1, (w->rect.right - w->rect.left) - in.right + 1,
                (w->rect.bottom - w->rect.top) - in.bottom + 1};
    DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
  }
  ReleaseDC(w->self, dc);
}

// The order of the tests matters: the close box lies within the caption and has to be asked first.
// A point of the window that no part claims, such as one on its edges, is HTBORDER.
LRESULT HitTest(WindowRecord* w, POINT screen) {
  const RECT window = ScreenRect(w);
  if (!PtInRect(&window, screen)) return HTNOWHERE;
  const POINT p{screen.x - window.left, screen.y - window.top};
  const RECT in = FrameInsets(w);
  const RECT client{in.left, in.top, (window.right - window.left) - in.right, (window.bottom - window.top) - in.bottom};
  if (PtInRect(&client, p)) return HTCLIENT;
  if (HasCaption(w)) {
    if ((w->style & WS_SYSMENU) != 0) {
      const RECT box = CloseBoxRect(w);
      if (PtInRect(&box, p)) return HTCLOSE;
    }
    const RECT caption = CaptionRect(w);
    if (PtInRect(&caption, p)) return HTCAPTION;
  }
  if (w->menu != nullptr) {
    const RECT bar = MenuBarRect(w);
    if (PtInRect(&bar, p)) return HTMENU;
  }
  return HTBORDER;
}

}  // namespace qs::ui
