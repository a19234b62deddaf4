#include "host/site_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace {

constexpr const char* kEol = "\r\n";

std::string EscapeText(const std::string& text) {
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

// Page code already ends its lines; anything else gets a line end.
void AppendBlock(std::string& out, const std::string& block) {
  if (block.empty()) return;
  out += block;
  if (block.back() != '\n') out += kEol;
}

}  // namespace

std::string WithElementId(const CString& pageCode, const std::string& elementId) {
  CString text = pageCode;
  text.Replace(u"$ID$", CString::FromUtf8(elementId));
  return text.ToUtf8();
}

std::string RenderPage(const SitePage& page) {
  std::string out;
  out += std::string("<!DOCTYPE html>") + kEol;
  out += "<html lang=\"" + EscapeText(page.language) + "\">" + kEol;
  out += std::string("<head>") + kEol;
  out += std::string("<meta charset=\"utf-8\">") + kEol;
  out += std::string("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">") + kEol;
  out += "<title>" + EscapeText(page.title) + "</title>" + kEol;

  out += std::string("<style>") + kEol;
  for (const SlideshowPageCode& object : page.objects) AppendBlock(out, WithElementId(object.css, object.elementId));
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
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return std::strerror(errno);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      close(fd);
      unlink(temp.c_str());
      return std::strerror(err);
    }
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    return std::strerror(err);
  }
  // mkstemp makes the file private; a published page is for everyone to read.
  chmod(temp.c_str(), 0644);
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    return std::strerror(err);
  }
  return {};
}
