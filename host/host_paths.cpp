/*
 * Translates between what a user types and what the module and its documents hold: paths, drive
 * letters and colours, and makes text fit to print. Typed paths are made absolute before they take
 * the module's form, and drive folders before they enter the platform's drive table. That table is
 * shared state, filled by MapDrives and consulted by UnmappedDriveOf, so drives must be mapped
 * before a document's paths are looked at. Bad user input is thrown as CommandError with the usage
 * status.
 */
#include "host/host_paths.h"

#include "host/command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>

std::string AbsoluteNativePath(const std::string& typed) {
  // "." and ".." go lexically, as the file dialog gives names: a symbolic
  // link stays in the path as it was typed, and a ".." after it climbs the
  // link's own folder, not its target's.
  std::filesystem::path path(typed);
  if (!path.is_absolute()) {
    char cwd[PATH_MAX];
    // Without a working folder there is nothing to resolve against, so the text goes back as typed
    // and may still be relative.
    if (getcwd(cwd, sizeof(cwd)) == nullptr) return typed;
    path = std::filesystem::path(cwd) / path;
  }
  std::string normal = path.lexically_normal().string();
  // "dir/." and "dir/" alike name the folder itself.
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

namespace {

// The code point of the three-byte UTF-8 sequence at text[i], or 0.
unsigned ThreeByteCode(const std::string& text, size_t i) {
  // A sequence cut off by the end of the text counts as no sequence; 0 is no layout control, so
  // its bytes pass through Printable unchanged.
  if (i + 2 >= text.size()) return 0;
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  if ((b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return 0;
  // Four bits come from the first byte and six from each of the others: E2 80 AE gives 0x2000 + 0
  // + 0x2E = U+202E.
  return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
}

// Characters that reorder or break the text around them on a terminal: the
// bidirectional embeddings, overrides and isolates, and the line and
// paragraph separators.
bool IsLayoutControl(unsigned code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x2028 ||
         code == 0x2029;
}

}  // namespace

std::string Printable(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char escaped[8];
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // After C2 the second byte equals the code point (C2 85 is U+0085), so it is printed as it
      // is; the ++i consumes it, or it would be copied out again after its escape.
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(utf8[++i]));
      out += escaped;
    } else if (const unsigned code = ThreeByteCode(utf8, i); IsLayoutControl(code)) {
      std::snprintf(escaped, sizeof escaped, "\\u%04X", code);
      out += escaped;
      // The loop's own ++i takes the first of the three bytes, this the other two.
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool LooksLikeWebAddress(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Both searches are needed, since "https:" does not contain "http:".
  return lower.find("http:") != std::string::npos || lower.find("https:") != std::string::npos;
}

CString ToModulePath(const std::string& typed) {
  if (LooksLikeWebAddress(typed)) return CString::FromUtf8(typed);
  const std::string native = AbsoluteNativePath(typed);
  // The test runs on the absolute path, so a backslash in the working folder's name is refused as
  // well as one the user typed.
  if (native.find('\\') != std::string::npos) {
    throw CommandError{kExitUsage,
                       "holds '\\', which the module reads as a folder separator; rename it or choose another path",
                       native};
  }
  return QsModulePath(CString::FromUtf8(native));
}

CString ToModuleFolder(const std::string& typed) {
  CString folder = ToModulePath(typed);
  // The test for empty comes first because the index of the last character would otherwise be -1.
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'\\') folder += u'\\';
  return folder;
}

std::string ToNativePath(const CString& modulePath) {
  const CString native = QsNativePath(modulePath);
  return native.IsEmpty() ? modulePath.ToUtf8() : native.ToUtf8();
}

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void MapDrive(const std::string& entry, const char* from) {
  const auto eq = entry.find('=');
  // The drive must be exactly two characters before the first "=", which also makes entry[0] and
  // entry[1] valid to read. For "C:=/a=b", eq is 2 and the folder is "/a=b", so a folder's name
  // may hold "=" itself.
  if (eq != 2 || !IsDriveLetter(entry[0]) || entry[1] != ':' || eq + 1 >= entry.size()) {
    throw CommandError{kExitUsage, "takes DRIVE:=FOLDER, e.g. C:=/home/me/pictures, not '" + entry + "'", from};
  }
  const std::string folder = AbsoluteNativePath(entry.substr(eq + 1));
  struct stat st {};
  // stat follows symbolic links, so a link to a folder is accepted.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw CommandError{kExitUsage, "'" + entry + "': " + folder + " is not a folder", from};
  }
  QsMapDrive(static_cast<WCHAR>(entry[0]), CString::FromUtf8(folder));
}

}  // namespace

void MapDrives(const char* environment, const std::vector<std::string>& options) {
  if (environment != nullptr) {
    const std::string text = environment;
    size_t start = 0;
    while (start < text.size()) {
      // With no further ";" find gives npos, and min turns that into the end of the text. In
      // "C:=/a;D:=/b" the entries are 0 to 5 and 6 to 11, then start is 12 and the loop ends.
      // Empty entries, as from ";;", are skipped.
      const size_t end = std::min(text.find(';', start), text.size());
      if (end > start) MapDrive(text.substr(start, end - start), "QSHOST_DRIVES");
      start = end + 1;
    }
  }
  for (const std::string& option : options) MapDrive(option, "--drive");
}

std::string UnmappedDriveOf(const std::string& path) {
  // Paths that do not begin with a drive, native ones among them, give the empty answer too.
  if (path.size() < 2 || !IsDriveLetter(path[0]) || path[1] != ':') return {};
  if (!QsDriveFolder(static_cast<WCHAR>(path[0])).IsEmpty()) return {};
  return std::string("drive ") + static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))) + ": is not mapped";
}

std::string ColorText(COLORREF colour) {
  // Room for "#", six digits and the closing NUL.
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

bool ParseColorText(const std::string& text, COLORREF& colour) {
  std::string hex = text.rfind('#', 0) == 0 ? text.substr(1) : text;
  // Once this has passed, stoul cannot throw: there are six hex digits and nothing else. On false,
  // `colour` keeps its old value.
  if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
    return false;
  }
  const unsigned long rgb = std::stoul(hex, nullptr, 16);
  // The casts keep the low byte of each shift: "#FF8000" gives FF, then 80 out of FF80, then 00.
  colour = RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
  return true;
}
