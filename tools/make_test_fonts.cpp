// make_test_fonts SOURCE.ttf DIR: the fonts the editor's tests list, made from
// an installed TrueType font, with a fontconfig file that adds them to the
// machine's own fonts:
//   Arial.ttf            the family "Arial" (the Style page's fallback)
//   AardvarkSans.ttf     "aardvark Sans": a lower-case name that a byte-wise
//                        order puts last and the font list's order first
//   LumireelSymbol.ttf   "Lumireel Symbol", a TrueType font of the symbol
//                        character set (its Windows map is the symbol one)
//   LumireelBitmap.bdf   "Lumireel Bitmap", a raster font
//   fonts.conf           the machine's configuration plus DIR, with the raster
//                        font accepted even where bitmap fonts are refused
// The TrueType copies keep every table of the source but a new naming table
// (and, for the symbol font, the encoding of the Windows character map).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Read32(const Bytes& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint16_t Read16(const Bytes& b, size_t at) { return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]); }
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v >> 16));
  Put16(b, static_cast<std::uint16_t>(v));
}
void Set16(Bytes& b, size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

struct Table {
  std::uint32_t tag;
  Bytes data;
};

std::uint32_t Tag(const char* t) {
  return (std::uint32_t(t[0]) << 24) | (std::uint32_t(t[1]) << 16) | (std::uint32_t(t[2]) << 8) | std::uint32_t(t[3]);
}

bool ReadTables(const Bytes& font, std::uint32_t& version, std::vector<Table>& tables) {
  if (font.size() < 12) return false;
  version = Read32(font, 0);
  const unsigned count = Read16(font, 4);
  if (font.size() < 12 + 16 * count) return false;
  for (unsigned i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * i;
    const std::uint32_t offset = Read32(font, record + 8), length = Read32(font, record + 12);
    if (offset > font.size() || length > font.size() - offset) return false;
    tables.push_back(Table{Read32(font, record), Bytes(font.begin() + offset, font.begin() + offset + length)});
  }
  return true;
}

std::uint32_t CheckSum(const Bytes& data) {
  std::uint32_t sum = 0;
  for (size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    for (size_t j = 0; j < 4; ++j) word = (word << 8) | (i + j < data.size() ? data[i + j] : 0);
    sum += word;
  }
  return sum;
}

Bytes WriteFont(std::uint32_t version, const std::vector<Table>& tables) {
  Bytes out;
  const auto count = static_cast<std::uint16_t>(tables.size());
  std::uint16_t power = 1, log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  Put32(out, version);
  Put16(out, count);
  Put16(out, static_cast<std::uint16_t>(power * 16));
  Put16(out, log);
  Put16(out, static_cast<std::uint16_t>(count * 16 - power * 16));
  size_t offset = 12 + 16 * tables.size();
  for (const Table& t : tables) {
    Put32(out, t.tag);
    Put32(out, CheckSum(t.data));
    Put32(out, static_cast<std::uint32_t>(offset));
    Put32(out, static_cast<std::uint32_t>(t.data.size()));
    offset += (t.data.size() + 3) & ~size_t{3};
  }
  for (const Table& t : tables) {
    out.insert(out.end(), t.data.begin(), t.data.end());
    while (out.size() % 4 != 0) out.push_back(0);
  }
  return out;
}

// A naming table with the family, style, full and PostScript names, for
// Windows (Unicode, US English) and for the Macintosh (Roman, English).
Bytes NameTable(const std::string& family) {
  std::string postScript;
  for (char c : family) {
    if (c != ' ') postScript += c;
  }
  const std::vector<std::pair<std::uint16_t, std::string>> names = {
      {1, family}, {2, "Regular"}, {3, family + " test"}, {4, family}, {6, postScript}};
  Bytes strings;
  struct Record {
    std::uint16_t platform, encoding, language, id, length, offset;
  };
  std::vector<Record> records;
  for (const auto& [id, text] : names) {  // Macintosh first: records are sorted by platform
    records.push_back({1, 0, 0, id, static_cast<std::uint16_t>(text.size()), static_cast<std::uint16_t>(strings.size())});
    strings.insert(strings.end(), text.begin(), text.end());
  }
  for (const auto& [id, text] : names) {
    records.push_back(
        {3, 1, 0x409, id, static_cast<std::uint16_t>(text.size() * 2), static_cast<std::uint16_t>(strings.size())});
    for (char c : text) {
      strings.push_back(0);
      strings.push_back(static_cast<std::uint8_t>(c));
    }
  }
  Bytes table;
  Put16(table, 0);
  Put16(table, static_cast<std::uint16_t>(records.size()));
  Put16(table, static_cast<std::uint16_t>(6 + 12 * records.size()));
  for (const Record& r : records) {
    for (std::uint16_t v : {r.platform, r.encoding, r.language, r.id, r.length, r.offset}) Put16(table, v);
  }
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

// The Windows Unicode maps (encodings 1 and 10) become symbol maps (0).
void MakeSymbolMap(Bytes& cmap) {
  const unsigned count = Read16(cmap, 2);
  for (unsigned i = 0; i < count; ++i) {
    const size_t record = 4 + 8 * i;
    const std::uint16_t platform = Read16(cmap, record), encoding = Read16(cmap, record + 2);
    if (platform == 3 && (encoding == 1 || encoding == 10)) Set16(cmap, record + 2, 0);
  }
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool WriteCopy(const std::string& path, std::uint32_t version, std::vector<Table> tables, const std::string& family,
               bool symbol) {
  for (Table& t : tables) {
    if (t.tag == Tag("name")) t.data = NameTable(family);
    if (symbol && t.tag == Tag("cmap")) MakeSymbolMap(t.data);
  }
  const Bytes font = WriteFont(version, tables);
  return WriteFile(path, std::string(font.begin(), font.end()));
}

// Every printable ASCII character as the same 8 x 8 box: a font needs
// characters to be listed at all.
std::string BitmapFont() {
  std::string bdf =
      "STARTFONT 2.1\n"
      "FONT -Lumireel-Lumireel Bitmap-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\n"
      "SIZE 8 75 75\n"
      "FONTBOUNDINGBOX 8 8 0 0\n"
      "STARTPROPERTIES 6\n"
      "CHARSET_REGISTRY \"ISO10646\"\n"
      "CHARSET_ENCODING \"1\"\n"
      "FAMILY_NAME \"Lumireel Bitmap\"\n"
      "FONT_ASCENT 8\n"
      "FONT_DESCENT 0\n"
      "DEFAULT_CHAR 32\n"
      "ENDPROPERTIES\n"
      "CHARS 95\n";
  for (int c = 32; c < 127; ++c) {
    bdf += "STARTCHAR U" + std::to_string(c) + "\nENCODING " + std::to_string(c) +
           "\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\n";
  }
  return bdf + "ENDFONT\n";
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: make_test_fonts SOURCE.ttf DIR\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf("%sWrites into DIR the fonts the editor's tests list, made from SOURCE.ttf, and a\n"
                "fonts.conf that names only them.\n",
                kUsage);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const Bytes source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::uint32_t version = 0;
  std::vector<Table> tables;
  if (!ReadTables(source, version, tables)) {
    std::fprintf(stderr, "make_test_fonts: %s is no TrueType font\n", argv[1]);
    return 1;
  }
  const std::string dir = argv[2];
  const std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
      "  <dir>" + dir + "</dir>\n"
      "  <cachedir>" + dir + "/cache</cachedir>\n"
      "  <selectfont><acceptfont><pattern><patelt name=\"family\"><string>Lumireel Bitmap</string></patelt>"
      "</pattern></acceptfont></selectfont>\n"
      "</fontconfig>\n";
  const bool ok = WriteCopy(dir + "/Arial.ttf", version, tables, "Arial", false) &&
                  WriteCopy(dir + "/AardvarkSans.ttf", version, tables, "aardvark Sans", false) &&
                  WriteCopy(dir + "/LumireelSymbol.ttf", version, tables, "Lumireel Symbol", true) &&
                  WriteFile(dir + "/LumireelBitmap.bdf", BitmapFont()) && WriteFile(dir + "/fonts.conf", conf);
  if (!ok) {
    std::fprintf(stderr, "make_test_fonts: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
