// What the editing commands share: opening and saving a project with the
// host's error rules, changing one under its lock, picking a slideshow, and
// reading image arguments.
#pragma once

#include "host/command.h"
#include "host/document_lock.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

#include <memory>
#include <string>
#include <vector>

// Throws CommandError (status 2) for a missing, truncated or foreign file.
ProjectDocument OpenProject(const std::string& path);
// Throws CommandError (status 1) when the file cannot be written; with
// failIfExists also when it exists.
void SaveProject(const ProjectDocument& doc, const std::string& path,
                 QsAtomicFile::Existing existing = QsAtomicFile::replaceExisting);

// A change to an existing document: locked before it is read and until the
// changed document is in place (DocumentLock), so concurrent commands never
// lose each other's changes.
class ProjectEdit {
 public:
  // Throws CommandError like OpenProject and DocumentLock.
  explicit ProjectEdit(const std::string& path);
  // Throws CommandError like SaveProject. After a save that put a new file
  // in place, the lock is taken on that file (before the old one is let go),
  // so an edit that saves again (the design window) still holds the
  // document it saves.
  void Save();

  ProjectDocument doc;

 private:
  std::string m_path;
  std::unique_ptr<DocumentLock> m_lock;
};

// The record of an object; a damaged record is a bad document (status 2).
SlideshowRecord ReadRecord(const ProjectObject& object, const std::string& path);

// The object with the element id `wanted`; the first object when it is empty.
// Throws CommandError when there is no such object.
ProjectObject& PickObject(ProjectDocument& doc, const std::string& wanted, const std::string& path);

// Options several commands share.
extern const OptionSpec kObjectOption;      // --object ID
extern const OptionSpec kBreakpointOption;  // --breakpoint N
// --thumbnail, --title and --description, which apply to the next IMAGE.
const std::vector<OptionSpec>& ImageOptions();
// The element id of --object ID, empty when absent; "--object=" is refused.
std::string ObjectOf(const CommandLine& line);
// The number of --breakpoint N (-1, the default breakpoint, when absent).
LONG BreakpointOf(const CommandLine& line);

// An element id stands in the page as an id attribute and at the end of
// script names (showSlide_ID), so it must be an identifier: letters, digits
// and "_", not starting with a digit.
bool IsElementId(const std::string& id);

// Image arguments: the operands after the project, each optionally preceded
// by --thumbnail FILE, --title TEXT and --description TEXT, which apply to the
// next IMAGE only. Local files are stored as absolute paths without "." and
// ".." (symbolic links are kept), web addresses as typed. The title defaults
// to the file name without its extension. Throws CommandError (status 2) on
// bad usage. Warns on stderr about missing files and about texts the page
// cannot show as they are (host/page_text_checks.h).
std::vector<CString> ParseImageArguments(const CommandLine& line);
