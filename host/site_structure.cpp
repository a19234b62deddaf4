/*
 * Reads page addresses and titles out of XML with expat. ReadSiteStructureFile loads the file and
 * passes its text to ParseSiteStructure, which feeds the parser; the handlers collect pages or a
 * refusal in one ReadState. Every failure leaves as a SiteStructureError, and the file reader puts
 * the path in front of the message.
 */
#include "host/site_structure.h"

#include "host/named_file.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Reaches the handlers as expat's user data, so it must stay in place until the last XML_Parse
// call returns. It carries the parser because OnDoctype has to stop it.
struct ReadState {
  XML_Parser parser = nullptr;
  SiteStructure site;
  std::string refusal;  // set when a handler stops the parser
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* state = static_cast<ReadState*>(data);
  if (std::strcmp(name, "page") != 0) return;
  SitePageEntry page;
  // expat passes names and values alternately and ends the list with a null name, hence the step
  // of two. A page without a url is still kept, with an empty one.
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    if (std::strcmp(a[0], "url") == 0) page.url = a[1];
    if (std::strcmp(a[0], "title") == 0) page.title = a[1];
  }
  state->site.pages.push_back(std::move(page));
}

// A site structure has no use for a document type; its entity declarations
// are how a small text expands into a huge one.
void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto* state = static_cast<ReadState*>(data);
  state->refusal = "a document type declaration is not accepted in a site structure";
  // XML_FALSE makes the stop final, so XML_Parse reports an error and the feeding loop ends.
  XML_StopParser(state->parser, XML_FALSE);
}

}  // namespace

// The pointer leads into pages and is good only until that vector changes.
const SitePageEntry* SiteStructure::FindPage(const std::string& url) const {
  for (const SitePageEntry& page : pages) {
    if (page.url == url) return &page;
  }
  return nullptr;
}

SiteStructure ParseSiteStructure(const std::string& xml) {
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
  if (!parser) throw SiteStructureError{"out of memory"};
  ReadState state;
  state.parser = parser.get();
  XML_SetUserData(parser.get(), &state);
  XML_SetStartElementHandler(parser.get(), &OnStart);
  XML_SetStartDoctypeDeclHandler(parser.get(), &OnDoctype);

  // Fed in pieces, since one call takes an int length.
  constexpr size_t kPiece = 1 << 20;
  size_t at = 0;
  // The body runs at least once, so empty text still reaches expat as a final piece and is refused
  // for having no root element.
  do {
    const size_t n = std::min(kPiece, xml.size() - at);
    const bool last = at + n == xml.size();
    if (XML_Parse(parser.get(), xml.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      // expat counts lines from 1 but columns from 0, hence the added one.
      const std::string where = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                                std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ": ";
      // After a handler's stop expat knows only that parsing was aborted, so the handler's own
      // reason takes precedence.
      throw SiteStructureError{where + (state.refusal.empty() ? XML_ErrorString(XML_GetErrorCode(parser.get()))
                                                              : state.refusal)};
    }
    at += n;
  } while (at < xml.size());
  return std::move(state.site);
}

SiteStructureFile ReadSiteStructureFile(const std::string& path) {
  auto fail = [&path](const std::string& what) { return SiteStructureError{path + ": " + what}; };
  NamedFile named(path, FileKind::kSiteStructure);
  std::vector<BYTE> bytes;
  if (!named.ReadAll(bytes)) {
    const bool unopened = named.problem() == NamedFile::kCannotOpen;
    throw fail((unopened ? "cannot read the site structure: " : "") + named.Why());
  }
  SiteStructureFile file;
  file.text.assign(bytes.begin(), bytes.end());
  try {
    file.site = ParseSiteStructure(file.text);
  } catch (const SiteStructureError& e) {
    throw fail(e.message);
  }
  return file;
}
