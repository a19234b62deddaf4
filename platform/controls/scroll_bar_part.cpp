/*
 * Measures, hit-tests and paints a scroll bar that is a part of a control rather than a window of
 * its own. MeasureScrollBar turns a bar's rectangle and its ScrollLines into a ScrollGeometry, and
 * the other functions work from that, so it must be measured again when the size or the position
 * changes. Nothing is kept between calls. An empty thumb is the shared sign that there is nothing
 * to scroll: hits on the track then count for nothing and the arrows are drawn inactive. One code
 * path serves both directions, with Span, Start and End choosing the axis.
 */
#include <platform/controls/scroll_bar_part.h>

#include <platform/draw/devicecontext.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>

#include <algorithm>

namespace qs::controls {
namespace {

constexpr int kMinThumb = 8;

// A bar measured along its length: [start, end) along, the same across.
RECT Span(const RECT& bar, bool horizontal, int start, int end) {
  return horizontal ? RECT{start, bar.top, end, bar.bottom} : RECT{bar.left, start, bar.right, end};
}
int Start(const RECT& r, bool horizontal) { return horizontal ? r.left : r.top; }
int End(const RECT& r, bool horizontal) { return horizontal ? r.right : r.bottom; }
int Length(const RECT& r, bool horizontal) { return End(r, horizontal) - Start(r, horizontal); }

// The classic track: the scroll-bar colour, dithered with the highlight
// where it is the face colour (as it is by default), so the thumb stands out.
void PaintTrack(HDC dc, const RECT& track) {
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  if (GetSysColor(COLOR_SCROLLBAR) != GetSysColor(COLOR_BTNFACE)) return;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = track.top; y < track.bottom; ++y) {
    // The first pixel shifts by one from row to row, which makes a checkerboard instead of
    // stripes.
    for (int x = track.left + ((y + track.left) & 1); x < track.right; x += 2) SetPixel(dc, x, y, light);
  }
}

}  // namespace

int ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }
int ScrollBarHeight() { return GetSystemMetrics(SM_CYHSCROLL); }

ScrollGeometry MeasureScrollBar(const RECT& bar, const ScrollLines& lines, bool horizontal) {
  ScrollGeometry g;
  g.horizontal = horizontal;
  g.bar = bar;
  const int start = Start(bar, horizontal), end = End(bar, horizontal);
  // In a bar too short for two full arrows, each takes half of the length, so they never overlap.
  const int arrow = std::min(GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL), Length(bar, horizontal) / 2);
  g.up = Span(bar, horizontal, start, start + arrow);
  g.down = Span(bar, horizontal, end - arrow, end);
  g.track = Span(bar, horizontal, start + arrow, end - arrow);
  const int track = Length(g.track, horizontal);
  // These cases leave the thumb empty. They also keep the divisions below from dividing by zero.
  if (track < kMinThumb || lines.count <= 0 || lines.MaxPos() == 0) return g;
  // The thumb is to the track as the page is to the count: a track of 100 with 10 of 50 lines
  // shown gives 20. The product is made in long long so that large counts do not overflow.
  const int length =
      std::clamp(static_cast<int>(static_cast<long long>(track) * lines.page / lines.count), kMinThumb, track);
  // The thumb travels only the track less its own length. With track 100, length 20, MaxPos 40 and
  // pos 10, it starts 80 * 10 / 40 = 20 past the arrow.
  const int at = start + arrow +
                 static_cast<int>(static_cast<long long>(track - length) * std::clamp(lines.pos, 0, lines.MaxPos()) /
                                  lines.MaxPos());
  g.thumb = Span(bar, horizontal, at, at + length);
  return g;
}

ScrollPart HitScrollBar(const ScrollGeometry& g, POINT p) {
  if (!PtInRect(&g.bar, p)) return ScrollPart::None;
  if (PtInRect(&g.up, p)) return ScrollPart::LineUp;
  if (PtInRect(&g.down, p)) return ScrollPart::LineDown;
  // Must come before the page test, which compares with a thumb that would not be there.
  if (IsRectEmpty(&g.thumb)) return ScrollPart::None;
  if (PtInRect(&g.thumb, p)) return ScrollPart::Thumb;
  return Along(g, p) < ThumbStart(g) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

void PaintScrollBar(HDC dc, const ScrollGeometry& g, ScrollPart pressed) {
  RECT up = g.up, down = g.down;
  const bool enabled = !IsRectEmpty(&g.thumb);
  const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  const UINT towardsStart = g.horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP;
  const UINT towardsEnd = g.horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN;
  DrawFrameControl(dc, &up, DFC_SCROLL, towardsStart | inactive | (pressed == ScrollPart::LineUp ? DFCS_PUSHED : 0));
  DrawFrameControl(dc, &down, DFC_SCROLL, towardsEnd | inactive | (pressed == ScrollPart::LineDown ? DFCS_PUSHED : 0));
  PaintTrack(dc, g.track);
  if (!enabled) return;
  // A page area held down shows dark.
  const bool h = g.horizontal;
  if (pressed == ScrollPart::PageUp) {
    RECT before = Span(g.track, h, Start(g.track, h), Start(g.thumb, h));
    FillRect(dc, &before, GetSysColorBrush(COLOR_3DDKSHADOW));
  } else if (pressed == ScrollPart::PageDown) {
    RECT after = Span(g.track, h, End(g.thumb, h), End(g.track, h));
    FillRect(dc, &after, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  RECT thumb = g.thumb;
  FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

// The inverse of the thumb's placing in MeasureScrollBar; thumbStart is in the bar's own
// coordinates and may lie outside the track. With 80 pixels of travel and MaxPos 40, an offset of
// 21 gives (840 + 40) / 80 = 11, and an offset of 20 gives 10.
int PosForThumb(const ScrollGeometry& g, const ScrollLines& lines, int thumbStart) {
  const int span = Length(g.track, g.horizontal) - Length(g.thumb, g.horizontal);
  // Without travel there is only one position, and span is the divisor below.
  if (span <= 0 || lines.MaxPos() == 0) return 0;
  const int offset = std::clamp(thumbStart - Start(g.track, g.horizontal), 0, span);
  // Rounded to the nearest line, so the thumb lands where it was let go.
  return static_cast<int>((static_cast<long long>(offset) * lines.MaxPos() + span / 2) / span);
}

int Along(const ScrollGeometry& g, POINT p) { return g.horizontal ? p.x : p.y; }
int ThumbStart(const ScrollGeometry& g) { return Start(g.thumb, g.horizontal); }

}  // namespace qs::controls
