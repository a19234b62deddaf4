// The host's project document: the page's objects, each with its element id,
// its rectangle on the page and the record its module wrote through
// Serialize. The byte layout is in docs/project-format.md.
#pragma once

#include <platform/platform.h>

#include <sys/stat.h>

#include <string>
#include <vector>

struct ProjectObject {
  std::string elementId;      // replaces "$ID$" in the object's page code
  RECT rect{0, 0, 0, 0};      // position on the page, pixels
  std::vector<BYTE> record;   // the object's own bytes, as its Serialize wrote them
};

struct ProjectDocument {
  std::vector<ProjectObject> objects;

  // Throws DocumentError naming the file and what is wrong. Only a regular
  // file is read.
  static ProjectDocument Load(const std::string& nativePath);
  // The same from a file open for reading (a locked one, DocumentLock).
  static ProjectDocument Read(int fd, const std::string& nativePath);
  // The same from the file's bytes; `name` starts every error message.
  static ProjectDocument FromBytes(const std::vector<BYTE>& bytes, const std::string& name);
  // The whole file, checksum included.
  std::vector<BYTE> ToBytes() const;
  // Writes the document through QsAtomicFile: flushed to disk, then in place
  // of the old one (a symbolic link's target), which keeps its permissions. A
  // read-only document is refused. Throws DocumentError when that fails (the
  // old file stays as it was); with failIfExists, "already exists".
  // A document with more than one hard link is written in place instead,
  // so that every name keeps showing it: first saved whole as
  // SavingFileOf(path) and flushed, then written over the document and
  // flushed, then that copy is removed (docs/project-format.md, Writing).
  void Save(const std::string& nativePath, QsAtomicFile::Existing existing = QsAtomicFile::replaceExisting) const;
  // "d.qsp.saving": where a save in place keeps the new document until it is written.
  static std::string SavingFileOf(const std::string& nativePath);

 private:
  void SaveInPlace(const std::vector<BYTE>& bytes, const std::string& nativePath, const struct stat& named) const;
};

struct DocumentError {
  std::string file;  // the file as it was named
  std::string what;  // one line: what is wrong
};
