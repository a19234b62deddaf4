// DrawTextW: text formatted into a rectangle.
#include "platform/draw/text_font.h"

#include <algorithm>
#include <string>

using namespace qs::gdi;
using namespace qs::text;

namespace {

constexpr char16_t kEllipsis[] = u"...";

struct Line {
  std::u16string text;
  int underline = -1;  // the index of the character a "&" prefix marks
};

// Borrows the font, so the caller must hold it as long as the layout lives. tabWidth must be at
// least 1, as it is a divisor.
struct Layout {
  FontInstance& font;
  UINT format;
  int tabWidth;

  bool ExpandTabs() const { return (format & DT_EXPANDTABS) != 0; }

  // Width of a run that starts at a tab stop (the line's start).
  int Measure(std::u16string_view text) const {
    if (!ExpandTabs()) return font.Measure(text);
    int x = 0;
    for (size_t i = 0; i < text.size();) {
      const char32_t c = NextCodePoint(text, i);
      // A tab always moves to a stop beyond x: with stops every 40 pixels, 39 goes to 40 and 40
      // goes to 80.
      x = c == u'\t' ? (x / tabWidth + 1) * tabWidth : x + font.GlyphFor(c).advance;
    }
    return x;
  }

  void Draw(Canvas& canvas, int x, int y, std::u16string_view text, Pixel color) const {
    if (!ExpandTabs()) {
      font.Draw(canvas, x, y, text, color);
      return;
    }
    int offset = 0;
    size_t start = 0;
    // The loop runs one step past the last character so that the piece after the last tab is drawn
    // too. Offsets grow by the same rule as in Measure, so the drawn text ends where it was
    // measured.
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u'\t') continue;
      const std::u16string_view piece = text.substr(start, i - start);
      font.Draw(canvas, x + offset, y, piece, color);
      offset += font.Measure(piece);
      if (i < text.size()) offset = (offset / tabWidth + 1) * tabWidth;
      start = i + 1;
    }
  }
};

// Removes "&" prefixes: "&x" marks x, "&&" is one "&".
Line StripPrefixes(std::u16string_view raw, bool prefixes) {
  Line line;
  if (!prefixes) {
    line.text.assign(raw);
    return line;
  }
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'&' && i + 1 < raw.size()) {
      ++i;
      // The index counts characters of the stripped text, not of the raw one. When several letters
      // are marked the last one wins, so "&a&b" underlines the b.
      if (raw[i] != u'&') line.underline = static_cast<int>(line.text.size());
    } else if (raw[i] == u'&') {
      continue;  // a lone "&" at the end shows nothing
    }
    line.text += raw[i];
  }
  return line;
}

// "\r\n" is one break, and a lone "\r" or "\n" is one as well. A break at the very end opens no
// further line, so "a\n" is one line, while empty text still gives one empty line. The views point
// into the caller's text.
std::vector<std::u16string_view> SplitLines(std::u16string_view text, bool singleLine) {
  std::vector<std::u16string_view> lines;
  if (singleLine) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}

// Greedy wrapping at blanks; a word wider than the rectangle keeps its own line.
void Wrap(const Layout& layout, const Line& line, int width, std::vector<Line>& out) {
  const std::u16string& t = line.text;
  size_t pos = 0;
  // The body runs at least once, so an empty line still yields a piece and keeps its height.
  do {
    size_t end = pos, i = pos;
    bool first = true;
    while (i < t.size()) {
      size_t k = i;
      while (k < t.size() && t[k] == u' ') ++k;
      while (k < t.size() && t[k] != u' ') ++k;
      // The first word is accepted unmeasured, which guarantees progress. If each character is 10
      // wide and the width is 70, "one two three" keeps "one two" at exactly 70 and breaks before
      // "three".
      if (!first && layout.Measure(std::u16string_view(t).substr(pos, k - pos)) > width) break;
      end = k;
      i = k;
      first = false;
    }
    Line piece;
    piece.text = t.substr(pos, end - pos);
    // The mark goes to the piece that holds its character, with the index counted from that
    // piece's start.
    if (line.underline >= static_cast<int>(pos) && line.underline < static_cast<int>(end)) {
      piece.underline = line.underline - static_cast<int>(pos);
    }
    out.push_back(std::move(piece));
    pos = end;
    while (pos < t.size() && t[pos] == u' ') ++pos;  // the blanks at a break are dropped
  } while (pos < t.size());
}

// Cuts the line so that it and "..." fit the width.
void EndEllipsis(const Layout& layout, Line& line, int width) {
  if (layout.Measure(line.text) <= width) return;
  // This is negative when the dots alone are too wide; nothing is kept then and the line becomes
  // just "...".
  const int room = width - layout.Measure(kEllipsis);
  size_t keep = 0;
  for (size_t i = 0; i < line.text.size();) {
    size_t next = i;
    NextCodePoint(line.text, next);
    // The whole start is measured each time because a tab's width depends on where it stands.
    // Stepping by code points keeps a surrogate pair from being cut in half.
    if (layout.Measure(std::u16string_view(line.text).substr(0, next)) > room) break;
    keep = next;
    i = next;
  }
  line.text.resize(keep);
  line.text += kEllipsis;
  // A mark on a removed character is dropped, or it would underline one of the dots.
  if (line.underline >= static_cast<int>(keep)) line.underline = -1;
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format) {
  DcObject* d = FindDc(dc);
  // Null text is accepted only with a length of 0, and then counts as empty.
  if (d == nullptr || rect == nullptr || (text == nullptr && length != 0)) return 0;
  if (length < 0) {
    length = 0;
    while (text[length] != 0) ++length;
  }
  const std::u16string_view all(text == nullptr ? u"" : text, static_cast<size_t>(length));
  auto font = SelectedFont(*d);
  const TEXTMETRICW& tm = font->Metrics();
  // With DT_TABSTOP the second byte of the format is the number of characters per tab; a count of
  // 0 falls back to 8. Four characters at an average width of 6 give stops every 24 pixels.
  const int charsPerTab = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
  Layout layout{*font, format, std::max(1, (charsPerTab > 0 ? charsPerTab : 8) * static_cast<int>(tm.tmAveCharWidth))};
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const int width = rect->right - rect->left;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);

  std::vector<Line> lines;
  for (std::u16string_view raw : SplitLines(all, singleLine)) {
    Line line = StripPrefixes(raw, (format & DT_NOPREFIX) == 0);
    if (!singleLine && (format & DT_WORDBREAK)) {
      Wrap(layout, line, width, lines);
    } else {
      lines.push_back(std::move(line));
    }
  }
  // Cutting follows wrapping, so a single word too wide for the rectangle is shortened as well,
  // and precedes measuring, so DT_CALCRECT reports the cut width.
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    for (Line& line : lines) EndEllipsis(layout, line, width);
  }

  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, layout.Measure(line.text));
  const int total = lineHeight * static_cast<int>(lines.size());
  // Only the right and bottom edges change, and nothing is drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  // A centred or bottom-aligned single line returns the distance from the rectangle's top to the
  // end of the text instead of its height. A 14-pixel line centred in 100 pixels starts at 43 and
  // returns 57.
  const bool fromTop = !singleLine || !(format & (DT_VCENTER | DT_BOTTOM));
  if (singleLine && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM)) y = rect->bottom - lineHeight;

  if (auto canvas = CanvasOf(*d)) {
    // The clip is set before anything is painted, so it holds for the background, the text and the
    // prefix underline alike.
    if (!(format & DT_NOCLIP)) {
      RECT box = canvas->ToDevice(*rect);
      canvas->Clip(box);
      canvas->clip = box;
    }
    const Pixel textPixel = ResolveColor(*d, d->state.textColor);
    const Pixel backPixel = ResolveColor(*d, d->state.bkColor);
    int lineTop = y;
    for (const Line& line : lines) {
      const int lw = layout.Measure(line.text);
      int x = rect->left;
      if (format & DT_CENTER) x = (rect->left + rect->right - lw) / 2;
      else if (format & DT_RIGHT) x = rect->right - lw;
      // The background goes first so that it does not cover the glyphs. It spans tmHeight only,
      // which leaves any external leading between lines unpainted.
      if (d->state.bkMode == OPAQUE) canvas->Fill(RECT{x, lineTop, x + lw, lineTop + tm.tmHeight}, backPixel);
      // DT_PREFIXONLY leaves out the letters, but the underline below is still drawn.
      if (!(format & DT_PREFIXONLY)) layout.Draw(*canvas, x, lineTop, line.text, textPixel);
      if (line.underline >= 0 && !(format & DT_HIDEPREFIX)) {
        size_t next = static_cast<size_t>(line.underline);
        // Moves next past the whole marked character, so a surrogate pair is underlined at its
        // full width.
        NextCodePoint(line.text, next);
        const int ux = x + layout.Measure(std::u16string_view(line.text).substr(0, line.underline));
        const int uw = font->Measure(std::u16string_view(line.text).substr(line.underline, next - line.underline));
        const int uy = lineTop + tm.tmAscent + font->UnderlineOffset();
        canvas->Fill(RECT{ux, uy, ux + uw, uy + 1}, textPixel);
      }
      lineTop += lineHeight;
    }
  }
  return fromTop ? total : y + total - rect->top;
}
