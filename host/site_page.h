// One published page: an HTML5 document assembled from the page code of the
// slideshows placed on it. Each slideshow's texts go in byte for byte, except
// that every "$ID$" becomes that slideshow's element id; the style sheets
// fill one <style> element in the head, the breakpoint rules inside a media
// query per breakpoint, and the header scripts follow it. The picture a
// visitor sees first is preloaded at the top of the head, and a rule keeps
// its box from the start.
#pragma once

#include <platform/platform.h>

#include "host/first_picture.h"

#include <string>
#include <utility>
#include <vector>

struct SlideshowPageCode {
  std::string elementId;
  int width = 0;                                        // pixels on the page; 0 leaves it to the page
  CString html;                                         // GetHtml
  CString header;                                       // GetHeaderHtml
  CString css;                                          // GetCSS
  CString documentReady;                                // GetDocumentReadyScript
  std::vector<std::pair<int, CString>> breakpointCss;   // breakpoint -> GetBreakPointCSS
};

struct SitePage {
  std::string title;                       // UTF-8, escaped when written
  std::string language = "en";
  std::vector<SlideshowPageCode> objects;  // in page order
  std::optional<FirstPicture> firstPicture;
};

// Text fit for markup and XML: & < > and " as character references.
std::string EscapeMarkupText(const std::string& text);

// "$ID$" replaced by the element id, as UTF-8.
std::string WithElementId(const CString& pageCode, const std::string& elementId);

// The whole document, UTF-8, lines ending in CR LF like the page code.
// Breakpoint rules are grouped per breakpoint, widest first, so that the
// narrower query, which also matches, comes later and wins.
std::string RenderPage(const SitePage& page);

// Writes the bytes through QsAtomicFile in place of `path`. Returns an error
// text, empty on success.
std::string WriteFileReplacing(const std::string& path, const std::string& bytes);
