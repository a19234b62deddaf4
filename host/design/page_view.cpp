#include "host/design/page_view.h"

#include "host/design/design_commands.h"

BEGIN_MESSAGE_MAP(CPageView, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CAPTURECHANGED()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// A new object placed by a click rather than a drag: the size `place` gives.
constexpr SIZE kInitialSize{480, 360};

int Dpi() { return GetDeviceCaps(nullptr, LOGPIXELSX); }

void Outline(HDC dc, const RECT& r) {
  // A dotted frame, as a rubber band is drawn.
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

BOOL CPageView::Create(CWnd* parent, const RECT& rect) {
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return CWnd::CreateEx(WS_EX_CLIENTEDGE, cls, u"Page", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                        IDC_DESIGN_PAGE);
}

void CPageView::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const std::vector<RECT> rects = m_host.ObjectRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    const bool dragged = m_drag != Drag::None && m_drag != Drag::Place && static_cast<int>(i) == m_object;
    const RECT r = dragged ? m_current : rects[i];
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    m_host.DrawObject(i, dc, r);
    RestoreDC(dc, saved);
  }
  const int selected = m_host.SelectedObject();
  if (selected >= 0 && static_cast<size_t>(selected) < rects.size()) {
    const bool dragged = m_drag == Drag::Move || m_drag == Drag::Resize;
    const RECT r = dragged ? m_current : rects[static_cast<size_t>(selected)];
    Outline(dc, r);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& handle : HandleRects(r, HandleSize(Dpi()))) FillRect(dc, &handle, black);
  }
  if (m_drag == Drag::Place) Outline(dc, m_current);
  ::EndPaint(m_hWnd, &ps);
}

RECT CPageView::DraggedRect(POINT to) const {
  const int dx = to.x - m_start.x, dy = to.y - m_start.y;
  switch (m_drag) {
    case Drag::Move: return MovedRect(m_startRect, dx, dy);
    case Drag::Resize: return ResizedRect(m_startRect, m_part, dx, dy, m_host.MinimumSize(static_cast<size_t>(m_object)));
    case Drag::Place: return PlacedRect(m_start, to, m_host.NewObjectMinimumSize(), kInitialSize);
    default: return m_current;
  }
}

void CPageView::OnLButtonDown(UINT, CPoint point) {
  ::SetFocus(m_hWnd);
  const POINT p{point.x, point.y};
  m_start = p;
  if (m_host.Placing()) {
    m_drag = Drag::Place;
    m_current = DraggedRect(p);
  } else {
    const std::vector<RECT> rects = m_host.ObjectRects();
    const PageHit hit = HitTest(rects, m_host.SelectedObject(), p, HandleSize(Dpi()));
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
  const RECT r = DraggedRect(POINT{point.x, point.y});
  if (EqualRect(&r, &m_current)) return;
  m_current = r;
  if (m_drag != Drag::Place) m_host.PreviewRect(static_cast<size_t>(m_object), r);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPageView::EndDrag(POINT at, bool commit) {
  const Drag drag = m_drag;
  if (drag == Drag::None) return;
  const RECT r = DraggedRect(at);
  m_drag = Drag::None;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (drag == Drag::Place) {
    if (commit) m_host.PlaceObject(r);
  } else if (commit) {
    m_host.CommitRect(static_cast<size_t>(m_object), r);
  } else {
    m_host.PreviewRect(static_cast<size_t>(m_object), m_startRect);
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPageView::OnLButtonUp(UINT, CPoint point) { EndDrag(POINT{point.x, point.y}, true); }

void CPageView::OnCaptureChanged(CWnd*) {
  // Someone else took the pointer (a dialog, a menu): the drag is dropped.
  if (m_drag != Drag::None) EndDrag(m_start, false);
}

void CPageView::OnLButtonDblClk(UINT flags, CPoint point) {
  const std::vector<RECT> rects = m_host.ObjectRects();
  const PageHit hit = HitTest(rects, m_host.SelectedObject(), POINT{point.x, point.y}, HandleSize(Dpi()));
  if (hit.object < 0 || m_host.Placing()) {
    OnLButtonDown(flags, point);
    return;
  }
  m_host.SelectObject(hit.object);
  m_host.OpenProperties();
}

UINT CPageView::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void CPageView::OnKeyDown(UINT key, UINT, UINT) {
  const int selected = m_host.SelectedObject();
  if (key == VK_ESCAPE && m_drag != Drag::None) {
    EndDrag(m_start, false);
    return;
  }
  if (selected < 0 || m_drag != Drag::None) return;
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
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
