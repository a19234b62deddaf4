#include "host/publish_checks.h"

#include "host/picture_file.h"

#include <platform/core/atomic_file.h>

#include <expat.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_set>

namespace {

// Enough for any signature, and for an SVG file's prolog (declaration,
// comments, document type) before its root element.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kFirstHeadBytes = 4 * 1024;

struct RootSearch {
  XML_Parser parser;
  std::string root;
};

void OnFirstElement(void* data, const XML_Char* name, const XML_Char**) {
  auto* search = static_cast<RootSearch*>(data);
  search->root = name;
  XML_StopParser(search->parser, XML_FALSE);
}

// The name of the first element, as far as the head shows it.
std::string RootElementOf(const std::string& head) {
  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
  if (!parser) return {};
  RootSearch search{parser.get(), {}};
  XML_SetUserData(parser.get(), &search);
  XML_SetStartElementHandler(parser.get(), &OnFirstElement);
  XML_Parse(parser.get(), head.data(), static_cast<int>(head.size()), XML_FALSE);
  return search.root;
}

bool StartsWith(const std::string& text, const char* prefix, size_t at = 0) {
  const size_t n = std::strlen(prefix);
  return text.size() >= at + n && text.compare(at, n, prefix) == 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One code point as UTF-8, through the platform's UTF-16 text.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  CString text;
  if (code < 0x10000) {
    text += static_cast<WCHAR>(code);
  } else {
    text += static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
    text += static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
  out += text.ToUtf8();
}

// An attribute value as the browser reads it: the character references
// page code uses (&amp; &lt; &gt; &quot; &apos; and numeric ones) decoded.
std::string DecodeEntities(const std::string& text) {
  static const std::pair<const char*, char> named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'},
                                                       {"apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    bool done = false;
    for (const auto& [name, c] : named) {
      if (StartsWith(text, name, i + 1)) {
        out += c;
        i += std::strlen(name);
        done = true;
        break;
      }
    }
    if (!done && i + 2 < text.size() && text[i + 1] == '#') {
      const bool hex = text[i + 2] == 'x' || text[i + 2] == 'X';
      size_t j = i + (hex ? 3 : 2);
      unsigned long code = 0;
      const size_t digits = j;
      for (; j < text.size() && (hex ? HexValue(text[j]) >= 0 : std::isdigit(static_cast<unsigned char>(text[j])));
           ++j) {
        code = std::min(code * (hex ? 16 : 10) + static_cast<unsigned long>(HexValue(text[j])), 0x110000ul);
      }
      if (j > digits) {
        AppendUtf8(out, code);
        i = j < text.size() && text[j] == ';' ? j : j - 1;
        done = true;
      }
    }
    if (!done) out += '&';
  }
  return out;
}

// The file part of a local address: query and fragment dropped, "\" as "/"
// (as browsers read it in web addresses), percent escapes decoded.
std::string FilePartOf(const std::string& address) {
  std::string path = address.substr(0, address.find_first_of("?#"));
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

// A web address or data: the page links it and the site need not hold it.
bool IsNonLocal(const std::string& address) {
  if (StartsWith(address, "//")) return true;
  const size_t colon = address.find(':');
  return colon != std::string::npos && colon < address.find_first_of("/?#");
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

struct Tag {
  std::string name;                                        // lower case
  std::vector<std::pair<std::string, std::string>> attributes;  // names lower case, values decoded
  std::string Attribute(const char* name) const {
    for (const auto& [n, v] : attributes) {
      if (n == name) return v;
    }
    return {};
  }
};

// Reads the tag that starts at html[at] == '<'; returns the position after it.
size_t ReadTag(const std::string& html, size_t at, Tag& tag) {
  size_t i = at + 1;
  while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-')) tag.name += html[i++];
  tag.name = Lower(tag.name);
  while (i < html.size() && html[i] != '>') {
    if (IsSpace(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    std::string name;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') name += html[i++];
    while (i < html.size() && IsSpace(html[i])) ++i;
    std::string value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && IsSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        const char quote = html[i++];
        const size_t end = std::min(html.find(quote, i), html.size());
        value = html.substr(i, end - i);
        i = end + 1;
      } else {
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') value += html[i++];
      }
    }
    tag.attributes.emplace_back(Lower(name), DecodeEntities(value));
  }
  return i + 1;
}

// The addresses of a srcset: comma-separated candidates, each an address
// and an optional descriptor.
std::vector<std::string> SrcsetAddresses(const std::string& srcset) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < srcset.size()) {
    while (i < srcset.size() && (IsSpace(srcset[i]) || srcset[i] == ',')) ++i;
    size_t end = i;
    while (end < srcset.size() && !IsSpace(srcset[end])) ++end;
    std::string address = srcset.substr(i, end - i);
    // A comma closing the address ends the candidate.
    while (!address.empty() && address.back() == ',') address.pop_back();
    if (!address.empty()) out.push_back(address);
    i = std::min(srcset.find(',', end), srcset.size());
  }
  return out;
}

}  // namespace

std::string WebPictureFormat(const std::string& head) {
  if (const char* format = PictureFormatName(PictureFormatOf(head.data(), head.size()))) return format;
  const std::string root = RootElementOf(head);
  if (root == "svg" || (root.size() > 4 && root.compare(root.size() - 4, 4, ":svg") == 0)) return "SVG";
  return {};
}

namespace {

// How many checked sources stay open until they are copied: half of what the
// process may have open, less 128 left to the copies, the pictures and the
// libraries. The others are parked, and opened again for each use.
size_t SourcesKeptOpen() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const rlim_t open = std::min<rlim_t>(limit.rlim_cur, 1 << 16);
  return open > 128 ? static_cast<size_t>((open - 128) / 2) : 0;
}

}  // namespace

CheckedSources::CheckedSources(const std::vector<PlannedCopy>& plan, bool anyFile) {
  const std::unique_ptr<char[]> head(new char[kHeadBytes]);
  const size_t keptOpen = SourcesKeptOpen();
  for (const PlannedCopy& copy : plan) {
    auto [it, isNew] = m_files.try_emplace(copy.source, copy.source, FileKind::kPicture);
    if (!isNew) continue;
    NamedFile& file = it->second;
    if (const std::string refused = Refusal(file, anyFile, head.get()); !refused.empty()) {
      m_refused.push_back(RefusedSource{copy.source, refused, copy.objectId});
    }
    if (m_files.size() > keptOpen) file.Park();
  }
}

std::string CheckedSources::Refusal(NamedFile& file, bool anyFile, char* head) {
  if (!file.ok()) return file.problem() != NamedFile::kCannotOpen ? file.Why() : std::string();
  if (anyFile) return std::string();
  // A signature is in the first bytes; only what may be an SVG's prolog is
  // read on, as far as that may go.
  ssize_t have = file.ReadHead(head, kFirstHeadBytes);
  if (have == static_cast<ssize_t>(kFirstHeadBytes) &&
      WebPictureFormat(std::string(head, static_cast<size_t>(have))).empty()) {
    have = file.ReadHead(head, kHeadBytes);
  }
  if (have < 0) return file.Why();
  if (WebPictureFormat(std::string(head, static_cast<size_t>(have))).empty()) {
    return "not a web picture (PNG, JPEG, GIF, WebP or SVG)";
  }
  return std::string();
}

const NamedFile* CheckedSources::Source(const std::string& nativePath) const {
  const auto it = m_files.find(nativePath);
  return it == m_files.end() ? nullptr : &it->second;
}

void CheckedSources::LendTo(QsFileLoan& loan) const {
  for (const auto& [path, file] : m_files) {
    if (!file.ok()) continue;
    if (file.Parked()) {
      loan.LendByName(path, file.Checked());
    } else {
      loan.Lend(path, file.Descriptor(), file.Checked());
    }
  }
}

std::vector<std::string> PagePictureAddresses(const std::string& html) {
  std::vector<std::string> addresses;
  std::set<std::string> seen;
  auto add = [&](const std::string& value) {
    if (value.empty() || IsNonLocal(value)) return;
    const std::string file = FilePartOf(value);
    if (seen.insert(file).second) addresses.push_back(file);
  };
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    if (StartsWith(html, "<!--", i)) {
      i = std::min(html.find("-->", i + 4), html.size());
      continue;
    }
    if (i + 1 >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i + 1]))) {
      ++i;
      continue;
    }
    Tag tag;
    i = ReadTag(html, i, tag);
    if (tag.name == "img" || tag.name == "source") {
      add(tag.Attribute("src"));
      for (const std::string& a : SrcsetAddresses(tag.Attribute("srcset"))) add(a);
    } else if (tag.name == "link" && Lower(tag.Attribute("as")) == "image") {
      add(tag.Attribute("href"));
      for (const std::string& a : SrcsetAddresses(tag.Attribute("imagesrcset"))) add(a);
    } else if (tag.name == "script" || tag.name == "style") {
      // Their content is text, not tags.
      const size_t end = Lower(html.substr(i, std::string::npos)).find("</" + tag.name);
      i = end == std::string::npos ? html.size() : i + end;
    }
  }
  return addresses;
}

std::string SiteFileOf(const std::string& address, const std::string& siteDir) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= address.size()) {
    const size_t slash = std::min(address.find('/', start), address.size());
    const std::string part = address.substr(start, slash - start);
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  if (parts.empty()) return {};
  std::string path = siteDir;
  for (const std::string& part : parts) path += "/" + part;
  return path;
}

std::vector<std::string> PicturesMissingFromSite(const std::string& html, const std::string& siteDir,
                                                 const std::unordered_set<std::string>& present) {
  std::vector<std::string> missing;
  for (const std::string& address : PagePictureAddresses(html)) {
    const std::string file = SiteFileOf(address, siteDir);
    if (file.empty()) {
      missing.push_back(address);
      continue;
    }
    if (present.count(file) != 0) continue;
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) missing.push_back(address);
  }
  return missing;
}

std::string CopyFailureReason(const PlannedCopy& copy, const NamedFile& source, const QsFileLoan& loan) {
  if (!source.ok()) return source.Why();
  const std::string noted = loan.CopyFailure(copy.source);
  if (!noted.empty()) return noted;
  const NamedFile::Use use = source.Open();
  if (!use.ok()) return use.Why();
  QsAtomicFile out;
  if (!out.Open(copy.destination.c_str())) return out.ErrorText();
  uint64_t copied = 0;
  int readError = 0;
  if (!out.WriteRange(use.fd(), 0, source.Size(), copied, &readError)) {
    return readError != 0 ? copy.source + ": " + std::strerror(readError) : out.ErrorText();
  }
  return "the copy did not arrive, though the system reports nothing wrong";
}
