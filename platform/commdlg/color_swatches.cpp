// Swatch grids and the sample box of the colour dialog.
#include "platform/commdlg/color_swatches.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <vector>

namespace qs::commdlg {
namespace {

using qs::controls::FillColor;

// The grid's state, where colors has columns * rows entries, row by row. It starts as a single
// black cell, so painting and hit tests neither divide by zero nor index past the vector before
// QS_SWM_SETCOLORS arrives. selected may be -1 for none, while focusCell stays a valid cell so the
// arrow keys have a place to start from.
struct SwatchData : ui::ControlData {
  int columns = 1;
  int rows = 1;
  std::vector<COLORREF> colors{0};
  int selected = -1;
  int focusCell = 0;
  bool focused = false;
};

SwatchData* Swatches(HWND window) { return ui::ControlDataAs<SwatchData>(window); }

// Multiplies before dividing, so rounding leaves no gaps: neighbours share an edge and the last
// column ends at the client's edge. With a client 100 wide and 8 columns, cell 0 spans 0 to 12,
// cell 1 spans 12 to 25 and cell 7 spans 87 to 100.
RECT CellRect(HWND window, const SwatchData& d, int cell) {
  RECT client{};
  GetClientRect(window, &client);
  const int col = cell % d.columns;
  const int row = cell / d.columns;
  const int w = client.right;
  const int h = client.bottom;
  return RECT{col * w / d.columns, row * h / d.rows, (col + 1) * w / d.columns, (row + 1) * h / d.rows};
}

void PaintSwatches(HWND window, SwatchData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (int cell = 0; cell < d.columns * d.rows; ++cell) {
    const RECT c = CellRect(window, d, cell);
    // The swatch: a sunken well with the colour in it, inside the cell's margin.
    RECT well{c.left + 3, c.top + 3, c.right - 3, c.bottom - 3};
    // The frame lies two pixels outside the well but still within the cell's margin, so it does
    // not touch the neighbouring cells.
    if (cell == d.selected) {
      RECT frame{well.left - 2, well.top - 2, well.right + 2, well.bottom + 2};
      FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    RECT edge = well;
    // BF_ADJUST shrinks edge to the inside of the border just drawn, and the colour then fills
    // that and leaves the border visible.
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillColor(dc, edge, d.colors[static_cast<size_t>(cell)]);
    if (d.focused && cell == d.focusCell) {
      RECT focus{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      DrawFocusRect(dc, &focus);
    }
  }
  EndPaint(window, &ps);
}

// Mouse, keyboard and QS_SWM_SETSEL all select through here. The state is stored before the parent
// is told, because SendMessageW runs the parent's handler at once and it may ask for
// QS_SWM_GETSEL. With notify false the parent does not hear about a selection made by message.
void Pick(HWND window, SwatchData& d, int cell, bool notify) {
  cell = std::clamp(cell, 0, d.columns * d.rows - 1);
  d.selected = cell;
  d.focusCell = cell;
  InvalidateRect(window, nullptr, TRUE);
  if (notify) {
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), QS_SWN_PICKED),
                 reinterpret_cast<LPARAM>(window));
  }
}

// Tests against the same rectangles that are painted, so rounding cannot make the two disagree.
// Right and bottom edges are excluded, which gives a shared edge to one cell; -1 means the point
// is in no cell.
int CellAt(HWND window, const SwatchData& d, POINT p) {
  for (int cell = 0; cell < d.columns * d.rows; ++cell) {
    const RECT c = CellRect(window, d, cell);
    if (p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom) return cell;
  }
  return -1;
}

// Keys move within the grid without wrapping, and every handled key also picks the cell. With 8
// columns and focusCell 9 (column 1, row 1), Up gives cell 1 and End gives cell 15. Space picks
// the focus cell again, which helps after the selection was cleared.
void MoveFocus(HWND window, SwatchData& d, UINT key) {
  int col = d.focusCell % d.columns;
  int row = d.focusCell / d.columns;
  switch (key) {
    case VK_LEFT: col = std::max(col - 1, 0); break;
    case VK_RIGHT: col = std::min(col + 1, d.columns - 1); break;
    case VK_UP: row = std::max(row - 1, 0); break;
    case VK_DOWN: row = std::min(row + 1, d.rows - 1); break;
    case VK_HOME: col = 0; break;
    case VK_END: col = d.columns - 1; break;
    case VK_SPACE: break;
    default: return;
  }
  Pick(window, d, row * d.columns + col, true);
}

LRESULT CALLBACK SwatchesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_NCCREATE has attached the data, hence the null checks below.
  SwatchData* d = Swatches(window);
  switch (message) {
    case WM_NCCREATE:
      ui::SetControlData(window, std::make_unique<SwatchData>());
      break;
    case QS_SWM_SETCOLORS:
      if (d != nullptr && lParam != 0) {
        // Zero dimensions are raised to 1, and the caller's array must hold the product of the
        // raised values.
        d->columns = std::max<int>(1, LOWORD(wParam));
        d->rows = std::max<int>(1, HIWORD(wParam));
        const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
        d->colors.assign(colors, colors + d->columns * d->rows);
        // The old selection and focus cell may lie outside the new grid, so both start over.
        d->selected = -1;
        d->focusCell = 0;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case QS_SWM_SETCOLOR:
      if (d != nullptr && wParam < d->colors.size()) {
        d->colors[wParam] = static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case QS_SWM_SETSEL:
      if (d != nullptr) {
        // The signed conversion turns the -1 that means "none" back into a negative number.
        const int cell = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (cell < 0 || cell >= d->columns * d->rows) {
          // focusCell is kept, so the keyboard carries on from where it was.
          d->selected = -1;
          InvalidateRect(window, nullptr, TRUE);
        } else {
          Pick(window, *d, cell, false);
        }
      }
      return 0;
    case QS_SWM_GETSEL: return d != nullptr ? d->selected : -1;
    case QS_SWM_GETCOLOR: return d != nullptr && wParam < d->colors.size() ? d->colors[wParam] : 0;
    case QS_SWM_GETCELLRECT:
      if (d != nullptr && lParam != 0 && static_cast<int>(wParam) < d->columns * d->rows) {
        *reinterpret_cast<RECT*>(lParam) = CellRect(window, *d, static_cast<int>(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_PAINT:
      if (d != nullptr) PaintSwatches(window, *d);
      return 0;
    // Without this the dialog manager would take the arrow keys to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (d != nullptr) {
        d->focused = message == WM_SETFOCUS;
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; handling it alike
    // makes it a pick too.
    case WM_LBUTTONDBLCLK:
      if (d != nullptr) {
        SetFocus(window);
        const int cell = CellAt(window, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (cell >= 0) Pick(window, *d, cell, true);
      }
      return 0;
    case WM_KEYDOWN:
      if (d != nullptr) MoveFocus(window, *d, static_cast<UINT>(wParam));
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct SampleData : ui::ControlData {
  COLORREF color = 0;
};

LRESULT CALLBACK SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* d = ui::ControlDataAs<SampleData>(window);
  switch (message) {
    case WM_NCCREATE:
      ui::SetControlData(window, std::make_unique<SampleData>());
      break;
    case QS_SAM_SETCOLOR:
      if (d != nullptr) {
        d->color = static_cast<COLORREF>(wParam);
        // No background erase is needed, since painting fills the whole client area.
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (dc != nullptr && d != nullptr) {
        RECT r{};
        GetClientRect(window, &r);
        FillColor(dc, r, d->color);
      }
      EndPaint(window, &ps);
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

const ui::BuiltInClass kSwatches{kSwatchesClass, SwatchesProc, CS_DBLCLKS, COLOR_BTNFACE + 1};
const ui::BuiltInClass kSample{kSampleClass, SampleProc, 0, 0};

}  // namespace
}  // namespace qs::commdlg
