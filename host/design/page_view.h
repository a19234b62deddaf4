// The page of the design window: a white sheet on which every slideshow
// draws itself (the module's Draw) at its rectangle, the selected one with
// its sizing handles. The pointer selects, moves and resizes (never below
// the object's minimum size), or drags out a new object while the window
// places one; a double click opens the object's properties. With the focus,
// the arrow keys move the selection by a pixel (with Shift by ten), Delete
// removes it and Return opens its properties. A page larger than the view
// scrolls (host/design/page_scroll.h): with its bars (a held arrow or track
// repeats), the wheel (with Shift across), Page Up and Page Down; a
// selection moved by the keys is kept in view. Rectangles the host gives and takes are the page's.
#pragma once

#include "host/design/page_geometry.h"
#include "host/design/page_scroll.h"

#include <string>

#include <platform/platform.h>

// What the page asks of the window it belongs to.
class PageHost {
 public:
  virtual ~PageHost() = default;
  virtual std::vector<RECT> ObjectRects() const = 0;
  virtual int SelectedObject() const = 0;
  virtual void SelectObject(int object) = 0;
  virtual void DrawObject(size_t object, HDC dc, const RECT& rect) = 0;
  virtual SIZE MinimumSize(size_t object) const = 0;
  // While a drag goes on: the object shown at `rect` (the module's Move).
  virtual void PreviewRect(size_t object, const RECT& rect) = 0;
  // A drag or a key ended at `rect`: one change of the document.
  virtual void CommitRect(size_t object, const RECT& rect) = 0;
  // Placing: a new object is wanted, and where.
  virtual bool Placing() const = 0;
  virtual SIZE NewObjectMinimumSize() const = 0;
  virtual void PlaceObject(const RECT& rect) = 0;
  virtual void DeleteSelected() = 0;
  virtual void OpenProperties() = 0;
};

class CPageView : public CWnd {
 public:
  explicit CPageView(PageHost& host) : m_host(host) {}

  // A child of `parent` filling `rect`.
  BOOL Create(CWnd* parent, const RECT& rect);

  // Scrolls so that the page points `points` show in the view at once and
  // turns them into the view's client points; false with why not when one
  // lies outside the page or they do not fit in the view together.
  bool ShowPagePoints(std::vector<POINT>& points, std::string& why);
  // The page point at the view's top left.
  POINT Origin() const { return m_origin; }

 protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnCaptureChanged(CWnd* wnd);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  enum class Drag { None, Move, Resize, Place, Thumb, Bar };
  // How the page lies in the view now (with what a drag shows), or from `origin`.
  PageLayout Layout() const;
  PageLayout LayoutFrom(POINT origin) const;
  RECT DraggedRect(POINT to) const;
  void EndDrag(POINT at, bool commit);
  // A press on a bar: an arrow or the track scrolls, again and again while
  // it is held there; the thumb is taken.
  bool PressBar(const PageLayout& layout, POINT client);
  // The step of the bar's part held down, when the pointer is still over it.
  void StepHeldBar();
  void ScrollTo(POINT origin);
  void ScrollBy(int dx, int dy) { ScrollTo(POINT{m_origin.x + dx, m_origin.y + dy}); }

  PageHost& m_host;
  Drag m_drag = Drag::None;
  PagePart m_part = PagePart::None;
  int m_object = -1;
  POINT m_start{0, 0};
  RECT m_startRect{0, 0, 0, 0};
  RECT m_current{0, 0, 0, 0};
  POINT m_origin{0, 0};
  SIZE m_dragPage{0, 0};  // the page a drag started on: it does not shrink under the pointer
  bool m_thumbHorizontal = false;  // the bar held: its thumb, arrow or track
  qs::controls::ScrollPart m_barPart = qs::controls::ScrollPart::None;
  int m_thumbGrab = 0;  // where along the thumb it was taken
  int m_wheelRest = 0;  // the wheel's turn short of a notch
};
