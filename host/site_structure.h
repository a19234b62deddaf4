// The site structure as the host reads it: the pages that the builder's XML
// describes, with their addresses and titles. Read with a real XML parser
// (expat), so a tag of any length, any nesting depth or any number of
// attributes costs time and memory in proportion to the text and never stack.
// Text that is not well-formed XML, or that declares a document type (whose
// entities could multiply the text), is refused with the line and column.
#pragma once

#include <string>
#include <vector>

struct SitePageEntry {
  std::string url;    // as written, entities decoded (UTF-8)
  std::string title;  // likewise; empty when the page has none
};

struct SiteStructure {
  // Every <page> element at any depth, in document order.
  std::vector<SitePageEntry> pages;

  // The first page with this url, or null.
  const SitePageEntry* FindPage(const std::string& url) const;
};

struct SiteStructureError {
  std::string message;  // "line L, column C: what is wrong"
};

// Parses UTF-8 XML text (an encoding declaration is not followed). Throws
// SiteStructureError.
SiteStructure ParseSiteStructure(const std::string& xml);

// A site-structure file: its text, which the host also hands to each object,
// and what it says. Only a regular file of at most 64 MiB is read.
struct SiteStructureFile {
  std::string text;
  SiteStructure site;
};
// Throws SiteStructureError whose message starts with the path.
SiteStructureFile ReadSiteStructureFile(const std::string& path);
