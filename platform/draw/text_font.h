// A font realized at one pixel size: its text metrics, its glyphs (rendered
// once and kept, with their advances) and the measuring and drawing of one
// run of text. When no face can be found the font still measures (from its
// size alone) and draws nothing, so layout never fails.
#pragma once

#include "platform/draw/dc_state.h"
#include "platform/draw/text_faces.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qs::text {

struct Glyph {
  int advance = 0;
  int left = 0;  // from the pen position to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int height = 0;
  std::vector<BYTE> coverage;  // width * height, 0..255
};

class FontInstance {
 public:
  // The realized font of a LOGFONTW; instances are shared and kept.
  static std::shared_ptr<FontInstance> For(const LOGFONTW& logFont);
  // The font of one known face file, for the font list.
  static std::unique_ptr<FontInstance> ForFile(const std::string& file, int index, const LOGFONTW& logFont);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const TEXTMETRICW& Metrics() const { return m_metrics; }
  FT_Face Face() const { return m_face; }
  int Measure(std::u16string_view text);
  // Draws one line with the top of its cell at (x, y), logical coordinates.
  void Draw(gdi::Canvas& canvas, int x, int y, std::u16string_view text, gdi::Pixel color);
  // The row below the baseline where underlines go, and their thickness.
  int UnderlineOffset() const { return m_underlineOffset; }
  int UnderlineThickness() const { return m_underlineThickness; }
  const Glyph& GlyphFor(char32_t c);

 private:
  FontInstance(FT_Face face, const FaceMatch& match, const LOGFONTW& logFont);
  void ComputeMetrics(const LOGFONTW& logFont);

  FT_Face m_face = nullptr;
  FT_Size m_size = nullptr;
  bool m_bold = false;
  bool m_italic = false;
  bool m_mono = false;
  int m_em = 12;
  TEXTMETRICW m_metrics{};
  int m_underlineOffset = 1;
  int m_underlineThickness = 1;
  int m_strikeOffset = 0;  // above the baseline
  bool m_underline = false;
  bool m_strikeOut = false;
  std::unordered_map<char32_t, Glyph> m_glyphs;
  // The glyphs of the first code points straight by their value (the map's
  // entries stay where they are), as text is mostly made of them.
  std::array<const Glyph*, 256> m_low{};
};

// The next code point of UTF-16 text at i (which moves past it); a lone
// surrogate reads as U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& i);

// The realized font selected into a context (its stock font when the
// selection is not a font); the font object keeps it until the resolution
// changes.
std::shared_ptr<FontInstance> SelectedFont(const gdi::DcObject& dc);

}  // namespace qs::text
