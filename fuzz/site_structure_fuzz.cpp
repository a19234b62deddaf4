// Reads arbitrary text as the host's site structure. Reading must never
// crash, leak or hang, and fails only with the reader's own error, which
// names a line and a column. What it finds must be found again in the same
// text, and a page found must have come from a "page" element.
#include "host/site_structure.h"

#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SiteStructure site;
  try {
    site = ParseSiteStructure(text);
  } catch (const SiteStructureError& e) {
    Check(e.message.rfind("line ", 0) == 0 && e.message.find(", column ") != std::string::npos);
    return 0;
  }
  Check(site.pages.empty() || text.find("page") != std::string::npos);
  const SiteStructure again = ParseSiteStructure(text);
  Check(again.pages.size() == site.pages.size());
  for (size_t i = 0; i < site.pages.size(); ++i) {
    Check(again.pages[i].url == site.pages[i].url && again.pages[i].title == site.pages[i].title);
    if (site.FindPage(site.pages[i].url) == nullptr) std::abort();
  }
  return 0;
}
