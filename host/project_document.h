// The host's project document: the page's objects, each with its element id,
// its rectangle on the page and the record its module wrote through
// Serialize. The byte layout is in docs/project-format.md.
#pragma once

#include <platform/platform.h>

#include <string>
#include <vector>

struct ProjectObject {
  std::string elementId;      // replaces "$ID$" in the object's page code
  RECT rect{0, 0, 0, 0};      // position on the page, pixels
  std::vector<BYTE> record;   // the object's own bytes, as its Serialize wrote them
};

struct ProjectDocument {
  std::vector<ProjectObject> objects;

  // Throws DocumentError naming the file and what is wrong.
  static ProjectDocument Load(const std::string& nativePath);
  // Writes a temporary file in the same folder and renames it over the old
  // one; throws DocumentError when that fails (the old file stays as it was).
  void Save(const std::string& nativePath) const;
};

struct DocumentError {
  std::string message;  // one line: "<file>: <what is wrong>"
};
