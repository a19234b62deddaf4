/*
 * Shows the host's objects on a scrolled page and turns pointer, wheel and key input into calls on
 * PageHost. A press sets m_drag, and the moves, timer ticks and release that follow act by it
 * until EndDrag puts it back to None. Object drags are reckoned in page points, while the bars are
 * hit and painted in client points. The layout is not stored but worked out anew from the host's
 * rectangles, the drag and m_origin, so one taken before a scroll is out of date after it.
 */
#include "host/design/page_view.h"

#include "host/design/design_commands.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPageView, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CAPTURECHANGED()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_MOUSEWHEEL, &CPageView::OnMouseWheel)
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

namespace controls = qs::controls;

// A new object placed by a click rather than a drag: the size `place` gives.
constexpr SIZE kInitialSize{480, 360};
// Lines a notch of the wheel scrolls.
constexpr int kWheelLines = 3;
// A held arrow or track repeats: first after this long, then at this pace.
constexpr UINT_PTR kBarTimer = 1;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;

int Dpi() { return GetDeviceCaps(nullptr, LOGPIXELSX); }

// A page rectangle where the view shows it.
RECT Shifted(RECT r, POINT origin) {
  // Page to client, as PageLayout::ClientFromPage does for a point: with the origin at 0,140 a top
  // of 150 becomes 10.
  OffsetRect(&r, -origin.x, -origin.y);
  return r;
}


void Outline(HDC dc, const RECT& r) {
  // A dotted frame, as a rubber band is drawn.
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Rectangle fills with the selected brush, so the null brush keeps what is drawn inside the
  // frame.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  // The pen must be out of the DC before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

BOOL CPageView::Create(CWnd* parent, const RECT& rect) {
  // Without CS_DBLCLKS the window gets no double-click messages, and OnLButtonDblClk would not
  // run.
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return CWnd::CreateEx(WS_EX_CLIENTEDGE, cls, u"Page", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                        IDC_DESIGN_PAGE);
}

PageLayout CPageView::Layout() const { return LayoutFrom(m_origin); }

// Lays the page out as the drag shows it, not as the host has it: the moved or resized object
// counts at m_current, and an object being placed counts as one more. The page thus grows while
// something is dragged past its end.
PageLayout CPageView::LayoutFrom(POINT origin) const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  std::vector<RECT> rects = m_host.ObjectRects();
  if ((m_drag == Drag::Move || m_drag == Drag::Resize) && m_object >= 0 &&
      static_cast<size_t>(m_object) < rects.size()) {
    rects[static_cast<size_t>(m_object)] = m_current;
  }
  if (m_drag == Drag::Place) rects.push_back(m_current);
  // During a drag, a held bar included, the page keeps at least the extent it had at the press.
  // Otherwise pulling the lowest object up would shrink the page and shift the origin under the
  // pointer.
  const SIZE atLeast = m_drag != Drag::None ? m_dragPage : SIZE{0, 0};
  return LayOutPage(client, rects, origin, controls::ScrollBarWidth(), controls::ScrollBarHeight(), atLeast);
}

void CPageView::ScrollTo(POINT origin) {
  // LayOutPage keeps the origin within the page, so callers may ask for too much: with a page 540
  // high in a view of 400, a wish for 900 ends at 140.
  const PageLayout layout = LayoutFrom(origin);
  // Compared after the limit is applied, so scrolling on at the page's end repaints nothing.
  if (layout.origin.x == m_origin.x && layout.origin.y == m_origin.y) return;
  m_origin = layout.origin;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CPageView::ShowPagePoints(std::vector<POINT>& points, std::string& why) {
  if (points.empty()) return true;
  PageLayout layout = Layout();
  // Right and bottom are exclusive, as PtInRect takes them, hence the one added: the point 5,7 is
  // the rectangle 5,7,6,8, and with 9,7 it becomes 5,7,10,8.
  RECT wanted{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
  for (const POINT& p : points) {
    if (p.x < 0 || p.y < 0 || p.x >= layout.page.cx || p.y >= layout.page.cy) {
      why = std::to_string(p.x) + "," + std::to_string(p.y) + " is outside the page (" +
            std::to_string(layout.page.cx) + " x " + std::to_string(layout.page.cy) + ")";
      return false;
    }
    wanted = RECT{std::min(wanted.left, p.x), std::min(wanted.top, p.y), std::max(wanted.right, p.x + 1),
                  std::max(wanted.bottom, p.y + 1)};
  }
  ScrollTo(OriginShowing(layout, wanted));
  // The scroll may have changed the origin, so the points are converted with a fresh layout.
  layout = Layout();
  for (POINT& p : points) {
    const POINT client = layout.ClientFromPage(p);
    // OriginShowing shows only the top left part of a rectangle that is too large, so points too
    // far apart are found out here.
    if (!PtInRect(&layout.view, client)) {
      why = "the points do not show in the view at once (" + std::to_string(layout.view.right - layout.view.left) +
            " x " + std::to_string(layout.view.bottom - layout.view.top) + ")";
      return false;
    }
    p = client;
  }
  ::UpdateWindow(m_hWnd);
  return true;
}

void CPageView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc == nullptr) return;
  const PageLayout layout = Layout();
  // The page may have become smaller since the last scroll; the limited origin is kept so that
  // later clicks are converted with the origin painted here.
  m_origin = layout.origin;
  FillRect(dc, &layout.view, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int page = SaveDC(dc);
  // Keeps objects and handles off the bars until the RestoreDC below lifts the clip.
  IntersectClipRect(dc, layout.view.left, layout.view.top, layout.view.right, layout.view.bottom);
  const std::vector<RECT> rects = m_host.ObjectRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    const bool dragged = m_drag != Drag::None && m_drag != Drag::Place && static_cast<int>(i) == m_object;
    const RECT r = Shifted(dragged ? m_current : rects[i], m_origin);
    // An edge that merely touches the view counts as outside, since right and bottom are
    // exclusive.
    if (r.right <= layout.view.left || r.left >= layout.view.right || r.bottom <= layout.view.top ||
        r.top >= layout.view.bottom) {
      continue;  // scrolled away
    }
    // Each object draws under its own clip and saved state, so what it selects or sets in the DC
    // does not reach the next one.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    m_host.DrawObject(i, dc, r);
    RestoreDC(dc, saved);
  }
  // Drawn after all the objects, so that the frame and handles lie on top of any that overlap the
  // selection.
  const int selected = m_host.SelectedObject();
  if (selected >= 0 && static_cast<size_t>(selected) < rects.size()) {
    const bool dragged = m_drag == Drag::Move || m_drag == Drag::Resize;
    const RECT r = Shifted(dragged ? m_current : rects[static_cast<size_t>(selected)], m_origin);
    Outline(dc, r);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& handle : HandleRects(r, HandleSize(Dpi()))) FillRect(dc, &handle, black);
  }
  // The object being placed is not among the host's yet, so its frame is all there is to show.
  if (m_drag == Drag::Place) Outline(dc, Shifted(m_current, m_origin));
  RestoreDC(dc, page);

  const bool barHeld = m_drag == Drag::Thumb || m_drag == Drag::Bar;
  // m_thumbHorizontal tells which bar is held; the other one is painted with no part held.
  const controls::ScrollPart held = barHeld ? m_barPart : controls::ScrollPart::None;
  if (layout.vertical) controls::PaintScrollBar(dc, layout.vbar, m_thumbHorizontal ? controls::ScrollPart::None : held);
  if (layout.horizontal) controls::PaintScrollBar(dc, layout.hbar, m_thumbHorizontal ? held : controls::ScrollPart::None);
  if (layout.vertical && layout.horizontal) {
    // The square that neither bar covers: with a view of 484 x 384 in a client area of 500 x 400
    // it is 484,384,500,400.
    const RECT corner{layout.view.right, layout.view.bottom, layout.vbar.bar.right, layout.hbar.bar.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  ::EndPaint(m_hWnd, &ps);
}

// Reckons from the rectangle and point at the press rather than from the last move, so limits met
// on the way leave no error behind. `to` is a page point, and m_drag must still hold the drag's
// kind.
RECT CPageView::DraggedRect(POINT to) const {
  const int dx = to.x - m_start.x, dy = to.y - m_start.y;
  switch (m_drag) {
    case Drag::Move: return MovedRect(m_startRect, dx, dy);
    case Drag::Resize: return ResizedRect(m_startRect, m_part, dx, dy, m_host.MinimumSize(static_cast<size_t>(m_object)));
    case Drag::Place: return PlacedRect(m_start, to, m_host.NewObjectMinimumSize(), kInitialSize);
    default: return m_current;
  }
}

// True means the press is used up and must not reach the page: it fell on a bar or in the corner
// between them.
bool CPageView::PressBar(const PageLayout& layout, POINT client) {
  for (const bool horizontal : {false, true}) {
    if (!(horizontal ? layout.horizontal : layout.vertical)) continue;
    const controls::ScrollGeometry& bar = horizontal ? layout.hbar : layout.vbar;
    if (!PtInRect(&bar.bar, client)) continue;
    const controls::ScrollPart part = controls::HitScrollBar(bar, client);
    if (part == controls::ScrollPart::None) return true;
    // The page size, the bar and its part are set before StepHeldBar, which reads them.
    m_dragPage = layout.page;
    m_thumbHorizontal = horizontal;
    m_barPart = part;
    ::SetCapture(m_hWnd);
    if (part == controls::ScrollPart::Thumb) {
      m_drag = Drag::Thumb;
      // Remembers where the thumb was gripped, so it does not jump to the pointer: taken at 130
      // with its start at 118, the grip is 12, and a pointer at 150 asks for a start of 138.
      m_thumbGrab = controls::Along(bar, client) - controls::ThumbStart(bar);
    } else {
      m_drag = Drag::Bar;
      // The first step comes with the press itself; the timer brings the repeats.
      StepHeldBar();
      ::SetTimer(m_hWnd, kBarTimer, kFirstRepeat, nullptr);
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return true;
  }
  // The corner between two bars is neither page nor bar.
  return !PtInRect(&layout.view, client);
}

// Asks for the cursor's position itself, since a timer tick brings none.
void CPageView::StepHeldBar() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m_hWnd, &cursor);
  const PageLayout layout = Layout();
  const controls::ScrollGeometry& bar = m_thumbHorizontal ? layout.hbar : layout.vbar;
  // Held off its part it waits; the track also stops once the thumb reaches the pointer.
  if (controls::HitScrollBar(bar, cursor) != m_barPart) return;
  const int page = m_thumbHorizontal ? layout.view.right - layout.view.left : layout.view.bottom - layout.view.top;
  // A page step leaves one line of the old view in sight: 384 high gives 364. A view of 30 would
  // give 10, so it is raised to a line, 20.
  const int step = std::max(page - kPageLine, kPageLine);
  int by = 0;
  switch (m_barPart) {
    case controls::ScrollPart::LineUp: by = -kPageLine; break;
    case controls::ScrollPart::LineDown: by = kPageLine; break;
    case controls::ScrollPart::PageUp: by = -step; break;
    case controls::ScrollPart::PageDown: by = step; break;
    default: return;
  }
  ScrollBy(m_thumbHorizontal ? by : 0, m_thumbHorizontal ? 0 : by);
}

// Setting the timer again under the same id replaces its interval, so the long first wait gives
// way to the short pace.
void CPageView::OnTimer(UINT_PTR id) {
  if (id != kBarTimer) return;
  if (m_drag != Drag::Bar) {
    ::KillTimer(m_hWnd, kBarTimer);
    return;
  }
  ::SetTimer(m_hWnd, kBarTimer, kRepeat, nullptr);
  StepHeldBar();
}

void CPageView::OnLButtonDown(UINT, CPoint point) {
  ::SetFocus(m_hWnd);
  const PageLayout layout = Layout();
  m_origin = layout.origin;
  // Bars are tried first, because a client point on a bar would also convert to a page point,
  // perhaps on an object scrolled out of sight.
  if (m_drag == Drag::None && PressBar(layout, POINT{point.x, point.y})) return;
  const POINT p = layout.PageFromClient(POINT{point.x, point.y});
  m_start = p;
  m_dragPage = layout.page;
  if (m_host.Placing()) {
    // m_drag comes before DraggedRect, which chooses its reckoning by it.
    m_drag = Drag::Place;
    m_current = DraggedRect(p);
  } else {
    const std::vector<RECT> rects = m_host.ObjectRects();
    const PageHit hit = HitTest(rects, m_host.SelectedObject(), p, HandleSize(Dpi()));
    // A press on empty page hands on a negative index, which leaves nothing selected, and starts
    // no drag.
    m_host.SelectObject(hit.object);
    if (hit.object < 0) {
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return;
    }
    m_object = hit.object;
    m_part = hit.part;
    m_startRect = m_current = rects[static_cast<size_t>(hit.object)];
    m_drag = hit.part == PagePart::Body ? Drag::Move : Drag::Resize;
  }
  ::SetCapture(m_hWnd);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPageView::OnMouseMove(UINT, CPoint point) {
  if (m_drag == Drag::None) return;
  const PageLayout layout = Layout();
  // A held arrow or track scrolls by the timer, not by movement.
  if (m_drag == Drag::Bar) return;
  if (m_drag == Drag::Thumb) {
    const controls::ScrollGeometry& bar = m_thumbHorizontal ? layout.hbar : layout.vbar;
    const int pos = controls::PosForThumb(bar, layout.Lines(m_thumbHorizontal),
                                          controls::Along(bar, POINT{point.x, point.y}) - m_thumbGrab);
    ScrollTo(m_thumbHorizontal ? POINT{pos, m_origin.y} : POINT{m_origin.x, pos});
    return;
  }
  const RECT r = DraggedRect(layout.PageFromClient(POINT{point.x, point.y}));
  // A move that changes nothing, as when a size is already at its minimum, costs neither a preview
  // nor a repaint.
  if (EqualRect(&r, &m_current)) return;
  m_current = r;
  if (m_drag != Drag::Place) m_host.PreviewRect(static_cast<size_t>(m_object), r);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPageView::EndDrag(POINT at, bool commit) {
  const Drag drag = m_drag;
  if (drag == Drag::None) return;
  // Worked out before m_drag is cleared; afterwards DraggedRect would just return m_current.
  const RECT r = DraggedRect(at);
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // OnCaptureChanged would otherwise cancel the very drag that is being committed.
  m_drag = Drag::None;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (drag == Drag::Thumb || drag == Drag::Bar) {
    ::KillTimer(m_hWnd, kBarTimer);
    m_barPart = controls::ScrollPart::None;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return;
  }
  if (drag == Drag::Place) {
    if (commit) m_host.PlaceObject(r);
  } else if (commit) {
    m_host.CommitRect(static_cast<size_t>(m_object), r);
  } else {
    // The previews have moved the object in the host, so a dropped drag puts it back where it
    // started.
    m_host.PreviewRect(static_cast<size_t>(m_object), m_startRect);
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPageView::OnLButtonUp(UINT, CPoint point) {
  EndDrag(POINT{point.x + m_origin.x, point.y + m_origin.y}, true);
}

void CPageView::OnCaptureChanged(CWnd*) {
  // Someone else took the pointer (a dialog, a menu): the drag is dropped.
  if (m_drag != Drag::None) EndDrag(m_start, false);
}

void CPageView::OnSize(UINT, int, int) {
  // A larger view may show the whole page from nearer its start.
  ScrollTo(m_origin);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CPageView::OnMouseWheel(WPARAM wParam, LPARAM) {
  // A fine wheel turns by less than a notch at a time: the rest is kept.
  m_wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
  // Division cuts towards zero and the remainder keeps its sign, so both directions work alike:
  // three turns of 50 make 150, which is one notch of 120 with 30 left.
  const int notches = m_wheelRest / WHEEL_DELTA;
  m_wheelRest -= notches * WHEEL_DELTA;
  // A turn away from the user is positive and scrolls up: one notch is -60 pixels.
  const int by = -notches * kWheelLines * kPageLine;
  const PageLayout layout = Layout();
  // With Shift, or when only the lying bar shows, the wheel scrolls across.
  const bool across = (GetKeyState(VK_SHIFT) & 0x8000) != 0 || (!layout.vertical && layout.horizontal);
  ScrollBy(across ? by : 0, across ? 0 : by);
  return 0;
}

void CPageView::OnLButtonDblClk(UINT flags, CPoint point) {
  const PageLayout layout = Layout();
  const POINT client{point.x, point.y};
  const std::vector<RECT> rects = m_host.ObjectRects();
  const PageHit hit = PtInRect(&layout.view, client)
                          ? HitTest(rects, m_host.SelectedObject(), layout.PageFromClient(client), HandleSize(Dpi()))
                          : PageHit{};
  // The second of two quick presses arrives as a double click. On a bar, on empty page or while
  // placing it is treated as a plain press, so fast clicks on an arrow each scroll.
  if (hit.object < 0 || m_host.Placing()) {
    OnLButtonDown(flags, point);
    return;
  }
  // OpenProperties takes no object, so the selection is set first.
  m_host.SelectObject(hit.object);
  m_host.OpenProperties();
}

// Asks a dialog's key handling to leave the arrows, Return and Escape to OnKeyDown.
UINT CPageView::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void CPageView::OnKeyDown(UINT key, UINT, UINT) {
  const int selected = m_host.SelectedObject();
  if (key == VK_ESCAPE && m_drag != Drag::None) {
    EndDrag(m_start, false);
    return;
  }
  // Other keys wait until the drag is over, so none moves or deletes the object being dragged.
  if (m_drag != Drag::None) return;
  // Handled before the check for a selection, so the page scrolls with nothing selected too.
  if (key == VK_PRIOR || key == VK_NEXT) {
    const PageLayout layout = Layout();
    const int page = std::max(static_cast<int>(layout.view.bottom - layout.view.top) - kPageLine, kPageLine);
    ScrollBy(0, key == VK_PRIOR ? -page : page);
    return;
  }
  if (selected < 0) return;
  const std::vector<RECT> rects = m_host.ObjectRects();
  const RECT r = rects[static_cast<size_t>(selected)];
  const int step = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 10 : 1;
  switch (key) {
    case VK_LEFT: m_host.CommitRect(static_cast<size_t>(selected), MovedRect(r, -step, 0)); break;
    case VK_RIGHT: m_host.CommitRect(static_cast<size_t>(selected), MovedRect(r, step, 0)); break;
    case VK_UP: m_host.CommitRect(static_cast<size_t>(selected), MovedRect(r, 0, -step)); break;
    case VK_DOWN: m_host.CommitRect(static_cast<size_t>(selected), MovedRect(r, 0, step)); break;
    case VK_DELETE: m_host.DeleteSelected(); break;
    case VK_RETURN: m_host.OpenProperties(); break;
    default: return;
  }
  // A moved selection stays in view.
  const std::vector<RECT> now = m_host.ObjectRects();
  // After a delete the same index may stand for another object, so the view stays where it is.
  if (key != VK_DELETE && static_cast<size_t>(selected) < now.size()) {
    // Layout is taken after the commit, so a page that grew with the move can be scrolled to its
    // new end.
    ScrollTo(OriginShowing(Layout(), now[static_cast<size_t>(selected)]));
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
