// A project open in the design window: its document, the selected object, the
// history for Undo and Redo, and whether it differs from the file on disk.
// The window turns pointer and keys into the changes below and redraws from
// Document(); every change is one step of the history. Saving is the
// caller's (under the document lock); MarkSaved tells the session it was.
#pragma once

#include "host/design/design_history.h"
#include "host/project_document.h"

#include <cstdint>
#include <string>
#include <vector>

class DesignSession {
 public:
  DesignSession(std::string path, ProjectDocument doc);

  const ProjectDocument& Document() const { return m_history.Current().doc; }
  const std::string& Path() const { return m_path; }
  // "NAME.qsp", the file's name without its folder.
  std::string FileName() const;
  // "Quillsite - NAME.qsp", with "*" after it while there are unsaved changes.
  std::string Title() const;
  // True while the document differs from what was opened or last saved
  // (undoing back to it is no change).
  bool Changed() const;
  // Grows by one with every change, undo and redo: a view whose live
  // objects were loaded at another revision loads them again.
  std::uint64_t Revision() const { return m_revision; }

  int Selected() const { return m_history.Current().selected; }
  // Selects an object (-1 for none); not a change of the document.
  void Select(int object);

  // The element id and object number the next placed slideshow gets, as
  // `qshost place` gives them: "LumireelN" with the first N from the count
  // of objects plus one that no object holds yet.
  std::string NextElementId() const;
  int NextObjectNumber() const;

  // Each of these is one step of the history and selects what it changed
  // (Delete selects nothing).
  void Place(ProjectObject object);
  // False (and no step) when the rectangle is the object's already.
  bool SetRect(int object, const RECT& rect);
  void Delete(int object);
  // False (and no step) when the record is the object's already.
  bool SetRecord(int object, std::vector<BYTE> record);

  bool CanUndo() const { return m_history.CanUndo(); }
  bool CanRedo() const { return m_history.CanRedo(); }
  bool Undo();
  bool Redo();

  // The document as it is now is what the file at `path` holds (after Save
  // or Save As).
  void MarkSaved(std::string path);

 private:
  void Step(DesignState state);
  const ProjectObject& At(int object) const;

  std::string m_path;
  DesignHistory m_history;
  std::vector<BYTE> m_savedBytes;
  std::uint64_t m_revision = 0;
};
