#include "host/site_page.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kEol = "\r\n";

// Page code already ends its lines; anything else gets a line end.
void AppendBlock(std::string& out, const std::string& block) {
  if (block.empty()) return;
  out += block;
  if (block.back() != '\n') out += kEol;
}

// The first picture goes out before anything else the page fetches, at the
// address its markup names (already an attribute value there, so written
// as it stands).
void AppendPreload(std::string& out, const FirstPicture& picture) {
  out += "<link rel=\"preload\" as=\"image\" href=\"" + WithElementId(picture.address, picture.elementId) +
         "\" fetchpriority=\"high\">" + kEol;
}

// Until the picture arrives its box has the picture's proportions, so the
// caption and thumbnails below it do not move; once there, its own win.
void AppendReservedBox(std::string& out, const FirstPicture& picture) {
  if (!picture.size) return;
  out += "#" + picture.elementId + " .slide:first-child img" + kEol;
  out += std::string("{") + kEol;
  out += "   aspect-ratio: auto " + std::to_string(picture.size->width) + " / " + std::to_string(picture.size->height) +
         ";" + kEol;
  out += std::string("}") + kEol;
}

}  // namespace

std::string EscapeMarkupText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}


std::string WithElementId(const CString& pageCode, const std::string& elementId) {
  CString text = pageCode;
  text.Replace(u"$ID$", CString::FromUtf8(elementId));
  return text.ToUtf8();
}

std::string RenderPage(const SitePage& page) {
  std::string out;
  out += std::string("<!DOCTYPE html>") + kEol;
  out += "<html lang=\"" + EscapeMarkupText(page.language) + "\">" + kEol;
  out += std::string("<head>") + kEol;
  out += std::string("<meta charset=\"utf-8\">") + kEol;
  out += std::string("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">") + kEol;
  out += "<title>" + EscapeMarkupText(page.title) + "</title>" + kEol;
  if (page.firstPicture) AppendPreload(out, *page.firstPicture);

  out += std::string("<style>") + kEol;
  for (const SlideshowPageCode& object : page.objects) AppendBlock(out, WithElementId(object.css, object.elementId));
  if (page.firstPicture) AppendReservedBox(out, *page.firstPicture);
  std::map<int, std::vector<std::string>, std::greater<int>> perBreakpoint;
  for (const SlideshowPageCode& object : page.objects) {
    for (const auto& [breakpoint, css] : object.breakpointCss) {
      perBreakpoint[breakpoint].push_back(WithElementId(css, object.elementId));
    }
  }
  for (const auto& [breakpoint, rules] : perBreakpoint) {
    out += "@media (max-width: " + std::to_string(breakpoint) + "px) {" + kEol;
    for (const std::string& css : rules) AppendBlock(out, css);
    out += std::string("}") + kEol;
  }
  out += std::string("</style>") + kEol;

  for (const SlideshowPageCode& object : page.objects) AppendBlock(out, WithElementId(object.header, object.elementId));
  std::string ready;
  for (const SlideshowPageCode& object : page.objects) AppendBlock(ready, WithElementId(object.documentReady, object.elementId));
  if (!ready.empty()) {
    out += std::string("<script>") + kEol + "document.addEventListener('DOMContentLoaded', function() {" + kEol;
    out += ready;
    out += std::string("});") + kEol + "</script>" + kEol;
  }
  out += std::string("</head>") + kEol;

  out += std::string("<body>") + kEol;
  for (const SlideshowPageCode& object : page.objects) {
    // The host places each object in a box of its width; the slideshow fills it.
    if (object.width > 0) {
      out += "<div style=\"width: " + std::to_string(object.width) + "px; max-width: 100%; margin: 0 auto 24px;\">" +
             kEol;
    } else {
      out += std::string("<div style=\"margin: 0 0 24px;\">") + kEol;
    }
    AppendBlock(out, WithElementId(object.html, object.elementId));
    out += std::string("</div>") + kEol;
  }
  out += std::string("</body>") + kEol;
  out += std::string("</html>") + kEol;
  return out;
}

std::string WriteFileReplacing(const std::string& path, const std::string& bytes) {
  std::string why;
  // A published page is for everyone to read.
  if (QsWriteWholeFile(path.c_str(), bytes.data(), bytes.size(), QsAtomicFile::flushToDisk, 0644, &why) != 0) return why;
  return {};
}
