/*
 * Turns a LOGFONTW into a realized font and uses it to measure and paint runs of text.
 * FontInstance::For normalizes the request, looks it up in a cache kept for the process and, on a
 * miss, matches and opens a face; the constructor then computes the metrics at once. Instances of
 * one file share its FT_Face, so each owns an FT_Size and activates it before loading glyphs.
 * Measure and Draw both walk the text through NextCodePoint and GlyphFor, which keeps measured
 * widths and pen positions in agreement.
 */
#include "platform/draw/text_font.h"

#include <platform/draw/sysinfo.h>

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace qs::text {
namespace {

// Rounds to the nearest integer, halves away from zero, without floating point: 7/2 becomes (14 +
// 2) / 4 = 4 and -7/2 becomes -4. The denominator must be positive.
int RoundDiv(long long num, long long den) { return static_cast<int>((num * 2 + (num >= 0 ? den : -den)) / (2 * den)); }

bool HasTrueTypeOutlines(FT_Face face) {
  if (face == nullptr || !FT_IS_SFNT(face)) return false;
  FT_ULong length = 0;
  // With a null buffer and a length of 0 FreeType only reports the size of the table, so no
  // outline data is read here.
  return FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

// The family bits of tmPitchAndFamily, from the face's PANOSE class.
BYTE FamilyBits(FT_Face face, const TT_OS2* os2) {
  // The fixed-width flag is tested first, so a monospaced face is FF_MODERN whatever its PANOSE
  // bytes say.
  if (face != nullptr && FT_IS_FIXED_WIDTH(face)) return FF_MODERN;
  if (os2 == nullptr) return FF_DONTCARE;
  const BYTE kind = os2->panose[0], serif = os2->panose[1];
  if (kind == 3) return FF_SCRIPT;
  if (kind == 4 || kind == 5) return FF_DECORATIVE;
  // The serif byte counts only for this kind; a value outside both ranges, such as 0 or 14, falls
  // through to FF_DONTCARE.
  if (kind == 2) {
    if (serif >= 11 && serif <= 13) return FF_SWISS;
    if (serif >= 2 && serif <= 10) return FF_ROMAN;
  }
  return FF_DONTCARE;
}

}  // namespace

// The caller must make sure that i < text.size(), as the first unit is read unchecked. The pair
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and moves i by two.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c < 0xDC00) {
    if (i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000) {
      return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    // Only the unpaired unit is consumed, so the unit after it is still read as a character of its
    // own.
    return 0xFFFD;
  }
  if (c >= 0xDC00 && c < 0xE000) return 0xFFFD;
  return c;
}

namespace {

// What a realized font depends on: the LOGFONTW (the face name without what
// follows its end) and the resolution, which sizes fonts of height 0 and goes
// into their metrics.
struct RealizedKey {
  LOGFONTW logFont;
  int dpiX;
  int dpiY;
  bool operator<(const RealizedKey& other) const {
    if (dpiX != other.dpiX) return dpiX < other.dpiX;
    if (dpiY != other.dpiY) return dpiY < other.dpiY;
    // A byte comparison need not follow numeric order; the map only needs a consistent one. It
    // does need equal requests to have equal bytes, which is why For clears the name behind its
    // terminator first.
    return std::memcmp(&logFont, &other.logFont, sizeof logFont) < 0;
  }
};

}  // namespace

std::shared_ptr<FontInstance> FontInstance::For(const LOGFONTW& logFont) {
  // The resolution is read on each call, so after a change the same LOGFONTW gets a new entry
  // instead of metrics made for the old one.
  RealizedKey key{logFont, GetDeviceCaps(nullptr, LOGPIXELSX), GetDeviceCaps(nullptr, LOGPIXELSY)};
  bool ended = false;
  for (WCHAR& ch : key.logFont.lfFaceName) {
    if (ended) ch = 0;
    if (ch == 0) ended = true;
  }
  // A name that fills the whole array without a terminator loses its last character here.
  key.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  // The map is never deleted, so cached fonts are not destroyed while the process shuts down.
  static auto* cache = new std::map<RealizedKey, std::shared_ptr<FontInstance>>;
  if (auto it = cache->find(key); it != cache->end()) return it->second;
  const FaceMatch match = MatchFace(key.logFont);
  // When nothing matches, the instance is built without a face and cached like any other, so the
  // search is not repeated for this key.
  FT_Face face = match.file.empty() ? nullptr : OpenFace(match.file, match.index);
  std::shared_ptr<FontInstance> font(new FontInstance(face, match, key.logFont));
  (*cache)[key] = font;
  return font;
}

// Goes past the cache: the caller owns the instance, while the face still comes from OpenFace. The
// match's synthetic bold and italic flags keep their defaults.
std::unique_ptr<FontInstance> FontInstance::ForFile(const std::string& file, int index, const LOGFONTW& logFont) {
  FaceMatch match;
  match.file = file;
  match.index = index;
  return std::unique_ptr<FontInstance>(new FontInstance(OpenFace(file, index), match, logFont));
}

FontInstance::FontInstance(FT_Face face, const FaceMatch& match, const LOGFONTW& lf)
    : m_face(face),
      m_bold(match.syntheticBold),
      m_italic(match.syntheticItalic),
      m_mono(lf.lfQuality == NONANTIALIASED_QUALITY),
      m_underline(lf.lfUnderline != 0),
      m_strikeOut(lf.lfStrikeOut != 0) {
  // A face without a size of its own cannot be used here, because sizing it would disturb other
  // instances. The font then carries on as one without a face.
  if (m_face != nullptr && FT_New_Size(m_face, &m_size) != 0) {
    m_size = nullptr;
    m_face = nullptr;
  }
  ComputeMetrics(lf);
}

FontInstance::~FontInstance() {
  // Only the size is released; the face stays open for the other instances that use it.
  if (m_size != nullptr) FT_Done_Size(m_size);
}

// The order matters: m_em comes from the requested height, the size is then set from m_em, and
// only after that can GlyphFor supply a width for the metrics.
void FontInstance::ComputeMetrics(const LOGFONTW& lf) {
  const TT_OS2* os2 = nullptr;
  const TT_HoriHeader* hhea = nullptr;
  // These proportions stand in when there is no scalable face. At an em of 12 they give an ascent
  // of 11 and a descent of 3, so a cell of 14.
  long upem = 2048, winAscent = 1901, winDescent = 483;
  if (m_face != nullptr) {
    os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 != nullptr && os2->version == 0xFFFF) os2 = nullptr;
    if (FT_IS_SCALABLE(m_face) && m_face->units_per_EM > 0) {
      upem = m_face->units_per_EM;
      // The system measures the cell by the face's Windows ascent and descent.
      winAscent = (os2 != nullptr && os2->usWinAscent > 0) ? os2->usWinAscent : m_face->ascender;
      winDescent = (os2 != nullptr && os2->usWinAscent > 0) ? os2->usWinDescent : -m_face->descender;
      // A face with an empty cell gets a 4:1 split of the em; the sum also divides a positive
      // lfHeight below and must not be zero.
      if (winAscent + winDescent <= 0) {
        winAscent = upem * 4 / 5;
        winDescent = upem / 5;
      }
    }
  }
  long long em = 0;
  // A negative height is the em itself, a positive one the whole cell: 16 with the fallback
  // proportions gives 16 * 2048 / 2384, rounded to 14. Zero means 12 pixels at 96 dpi, so 18 at
  // 144 dpi.
  if (lf.lfHeight < 0) {
    em = -static_cast<long long>(lf.lfHeight);
  } else if (lf.lfHeight > 0) {
    em = RoundDiv(static_cast<long long>(lf.lfHeight) * upem, winAscent + winDescent);
  } else {
    em = RoundDiv(12LL * GetDeviceCaps(nullptr, LOGPIXELSY), 96);
  }
  m_em = static_cast<int>(std::clamp<long long>(em, 1, 2048));

  if (m_face != nullptr) {
    // The face is shared, so without this call the pixel size would be set on whichever instance's
    // size was active last.
    FT_Activate_Size(m_size);
    if (FT_IS_SCALABLE(m_face)) {
      FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(m_em));
    } else if (m_face->num_fixed_sizes > 0) {
      // Bitmap faces cannot be scaled, so the strike nearest to the em is taken; on a tie the
      // earlier one stays, as 12 does against 16 for an em of 14.
      int best = 0;
      for (int i = 1; i < m_face->num_fixed_sizes; ++i) {
        if (std::abs(m_face->available_sizes[i].height - m_em) < std::abs(m_face->available_sizes[best].height - m_em)) {
          best = i;
        }
      }
      FT_Select_Size(m_face, best);
    }
  }

  auto scale = [&](long units) { return RoundDiv(static_cast<long long>(units) * m_em, upem); };
  TEXTMETRICW& tm = m_metrics;
  if (m_face != nullptr && !FT_IS_SCALABLE(m_face)) {
    // FreeType's values are in 1/64 pixel and are rounded up so that the cell is not cut short:
    // 650 becomes 11.
    tm.tmAscent = static_cast<LONG>((m_face->size->metrics.ascender + 63) >> 6);
    tm.tmDescent = static_cast<LONG>((-m_face->size->metrics.descender + 63) >> 6);
  } else {
    tm.tmAscent = scale(winAscent);
    tm.tmDescent = scale(winDescent);
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - m_em);
  tm.tmExternalLeading = 0;
  if (hhea != nullptr) {
    // The line gap counts only as far as the Windows cell has not already taken it up. A gap of
    // 100 with a cell of 2400 against 2340 in hhea leaves 40 units; a negative rest becomes 0.
    const long gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max(0, scale(gap));
  }
  tm.tmAveCharWidth = (os2 != nullptr && os2->xAvgCharWidth > 0) ? scale(os2->xAvgCharWidth) : GlyphFor('x').advance;
  tm.tmMaxCharWidth = (m_face != nullptr && FT_IS_SCALABLE(m_face)) ? scale(m_face->max_advance_width) : m_em;
  if (m_bold) {
    ++tm.tmAveCharWidth;
    ++tm.tmMaxCharWidth;
  }
  // The weight is the face's own; the requested one is used only without an OS/2 table.
  tm.tmWeight = os2 != nullptr ? os2->usWeightClass : (lf.lfWeight ? lf.lfWeight : FW_NORMAL);
  if (m_bold) tm.tmWeight = FW_BOLD;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = GetDeviceCaps(nullptr, LOGPIXELSX);
  tm.tmDigitizedAspectY = GetDeviceCaps(nullptr, LOGPIXELSY);
  const bool symbol = IsSymbolFace(m_face);
  tm.tmFirstChar = os2 != nullptr ? static_cast<WCHAR>(os2->usFirstCharIndex) : 0x20;
  tm.tmLastChar = os2 != nullptr ? static_cast<WCHAR>(os2->usLastCharIndex) : 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = (lf.lfItalic != 0) ? 1 : 0;
  tm.tmUnderlined = m_underline ? 1 : 0;
  tm.tmStruckOut = m_strikeOut ? 1 : 0;
  // The low bit means variable pitch, although it is named for fixed pitch.
  BYTE pitch = FamilyBits(m_face, os2);
  if (m_face == nullptr || !FT_IS_FIXED_WIDTH(m_face)) pitch |= TMPF_FIXED_PITCH;
  if (m_face != nullptr && FT_IS_SCALABLE(m_face)) pitch |= TMPF_VECTOR;
  if (HasTrueTypeOutlines(m_face)) pitch |= TMPF_TRUETYPE;
  tm.tmPitchAndFamily = pitch;
  tm.tmCharSet = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;

  if (m_face != nullptr && FT_IS_SCALABLE(m_face)) {
    m_underlineThickness = std::max(1, scale(m_face->underline_thickness));
    // The position is the centre of the line and negative below the baseline, so half the
    // thickness is taken off to reach its top row. The thickness must therefore be set first.
    m_underlineOffset = std::max(1, scale(-m_face->underline_position) - m_underlineThickness / 2);
  } else {
    m_underlineOffset = std::max(1, static_cast<int>(tm.tmDescent) / 2);
  }
  m_strikeOffset = (os2 != nullptr && os2->yStrikeoutPosition > 0) ? scale(os2->yStrikeoutPosition) : tm.tmAscent / 3;
}

const Glyph& FontInstance::GlyphFor(char32_t c) {
  if (c < m_low.size() && m_low[c] != nullptr) return *m_low[c];
  if (auto it = m_glyphs.find(c); it != m_glyphs.end()) return it->second;
  Glyph g;
  // This advance holds when there is no face or the glyph fails to load, so text keeps a width.
  g.advance = std::max(1, m_em / 2);
  if (m_face != nullptr) {
    // Another instance of the same face may have activated its own size since the last call.
    FT_Activate_Size(m_size);
    FT_UInt index = FT_Get_Char_Index(m_face, c);
    if (index == 0 && c < 0x100 && m_face->charmap != nullptr && m_face->charmap->encoding == FT_ENCODING_MS_SYMBOL) {
      // Symbol faces keep their characters at U+F000 and up.
      index = FT_Get_Char_Index(m_face, 0xF000 + c);
    }
    const FT_Int32 flags = FT_LOAD_DEFAULT | (m_mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(m_face, index, flags) == 0) {
      FT_GlyphSlot slot = m_face->glyph;
      // Slanting and emboldening change the outline, so they come before rendering; the advance is
      // read afterwards and includes the widening.
      if (m_italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
      if (m_bold) FT_GlyphSlot_Embolden(slot);
      const bool rendered = slot->format == FT_GLYPH_FORMAT_BITMAP ||
                            FT_Render_Glyph(slot, m_mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0;
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      if (rendered) {
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y) {
          // Rows are reached through the pitch because they may be padded. In a mono bitmap pixel
          // 9 is bit 0x40 of byte 1.
          const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
          for (int x = 0; x < g.width; ++x) {
            BYTE v = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
              v = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
              v = row[x];
            } else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
              // Only the alpha of a colour glyph is kept, so it is painted in the text colour.
              v = row[x * 4 + 3];
            }
            g.coverage[static_cast<size_t>(y) * g.width + x] = v;
          }
        }
      }
    }
  }
  const Glyph& made = m_glyphs.emplace(c, std::move(g)).first->second;
  // The pointer must refer to the map's entry, not to the local glyph, which has been moved from.
  if (c < m_low.size()) m_low[c] = &made;
  return made;
}

int FontInstance::Measure(std::u16string_view text) {
  int width = 0;
  // Widths are plain sums of advances without kerning, so a run may be measured in pieces.
  for (size_t i = 0; i < text.size();) width += GlyphFor(NextCodePoint(text, i)).advance;
  return width;
}

void FontInstance::Draw(gdi::Canvas& canvas, int x, int y, std::u16string_view text, gdi::Pixel color) {
  const int baseline = y + m_metrics.tmAscent;
  const int start = x;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = GlyphFor(NextCodePoint(text, i));
    for (int row = 0; row < g.height; ++row) {
      const BYTE* cov = g.coverage.data() + static_cast<size_t>(row) * g.width;
      const int py = baseline - g.top + row;
      for (int col = 0; col < g.width; ++col) {
        if (cov[col] != 0) canvas.Blend(x + g.left + col, py, color, cov[col]);
      }
    }
    x += g.advance;
  }
  // The lines are drawn after the glyphs because x has only then reached the end of the run.
  if (m_underline) {
    canvas.Fill(RECT{start, baseline + m_underlineOffset, x, baseline + m_underlineOffset + m_underlineThickness}, color);
  }
  if (m_strikeOut) {
    canvas.Fill(RECT{start, baseline - m_strikeOffset, x, baseline - m_strikeOffset + m_underlineThickness}, color);
  }
}

std::shared_ptr<FontInstance> SelectedFont(const gdi::DcObject& dc) {
  auto* font = gdi::FindAs<gdi::FontObject>(dc.state.font, gdi::Kind::Font);
  if (font == nullptr) font = gdi::FindAs<gdi::FontObject>(gdi::Stock(SYSTEM_FONT), gdi::Kind::Font);
  // A font object draws with one realized font as long as the resolution
  // stays; asking the cache of every font for each run of text would cost
  // more than measuring it.
  const int dpiX = GetDeviceCaps(nullptr, LOGPIXELSX), dpiY = GetDeviceCaps(nullptr, LOGPIXELSY);
  if (font->realized == nullptr || font->realizedDpiX != dpiX || font->realizedDpiY != dpiY) {
    font->realized = FontInstance::For(font->LogFont());
    font->realizedDpiX = dpiX;
    font->realizedDpiY = dpiY;
  }
  return font->realized;
}

}  // namespace qs::text
