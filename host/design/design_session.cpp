/*
 * Edits a project as a series of whole states. A change copies the current state, alters the copy
 * and passes it to Step, which records it and raises the revision. Undo and Redo raise the
 * revision too, when they move. Whether there are unsaved changes is found by comparing the
 * document's bytes with those last saved, so it does not depend on the place in the history.
 */
#include "host/design/design_session.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// The document is copied into the history, not moved, because the later initializers still read
// it. A page with objects opens with the first one selected.
DesignSession::DesignSession(std::string path, ProjectDocument doc)
    : m_path(std::move(path)), m_history(DesignState{doc, doc.objects.empty() ? -1 : 0}), m_savedBytes(doc.ToBytes()) {}

std::string DesignSession::FileName() const {
  const auto slash = m_path.find_last_of('/');
  return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string DesignSession::Title() const { return "Quillsite - " + FileName() + (Changed() ? "*" : ""); }

bool DesignSession::Changed() const { return Document().ToBytes() != m_savedBytes; }

void DesignSession::Select(int object) {
  const int count = static_cast<int>(Document().objects.size());
  // An index outside the page clears the selection instead of failing, unlike At.
  m_history.Select(object >= 0 && object < count ? object : -1);
}

std::string DesignSession::NextElementId() const {
  const auto& objects = Document().objects;
  auto taken = [&objects](const std::string& id) {
    return std::any_of(objects.begin(), objects.end(), [&id](const ProjectObject& o) { return o.elementId == id; });
  };
  std::string id;
  // The empty id makes the loop run at least once. With a single object named Lumireel2, n starts
  // at 2, that id is taken, and the result is Lumireel3.
  for (size_t n = objects.size() + 1; id.empty() || taken(id); ++n) id = "Lumireel" + std::to_string(n);
  return id;
}

int DesignSession::NextObjectNumber() const { return static_cast<int>(Document().objects.size()) + 1; }

const ProjectObject& DesignSession::At(int object) const {
  if (object < 0 || static_cast<size_t>(object) >= Document().objects.size()) {
    throw std::out_of_range("no object " + std::to_string(object) + " on the page");
  }
  return Document().objects[static_cast<size_t>(object)];
}

void DesignSession::Step(DesignState state) {
  m_history.Record(std::move(state));
  ++m_revision;
}

void DesignSession::Place(ProjectObject object) {
  // The 0 is a placeholder. The new object's index is known once it has been appended.
  DesignState next{Document(), 0};
  next.doc.objects.push_back(std::move(object));
  next.selected = static_cast<int>(next.doc.objects.size()) - 1;
  Step(std::move(next));
}

bool DesignSession::SetRect(int object, const RECT& rect) {
  // This refers into the current history state, so it must not be used after Step, which may move
  // the stored states.
  const RECT& old = At(object).rect;
  if (old.left == rect.left && old.top == rect.top && old.right == rect.right && old.bottom == rect.bottom) {
    return false;
  }
  DesignState next{Document(), object};
  next.doc.objects[static_cast<size_t>(object)].rect = rect;
  Step(std::move(next));
  return true;
}

void DesignSession::Delete(int object) {
  // Called for its range check alone: a bad index throws here, before erase could be given an
  // iterator outside the list.
  At(object);
  DesignState next{Document(), -1};
  next.doc.objects.erase(next.doc.objects.begin() + object);
  Step(std::move(next));
}

bool DesignSession::SetRecord(int object, std::vector<BYTE> record) {
  if (At(object).record == record) return false;
  DesignState next{Document(), object};
  next.doc.objects[static_cast<size_t>(object)].record = std::move(record);
  Step(std::move(next));
  return true;
}

bool DesignSession::Undo() {
  if (!m_history.Undo()) return false;
  // The number goes up on the way back as well, so a view never takes an earlier state for the one
  // it has loaded.
  ++m_revision;
  return true;
}

bool DesignSession::Redo() {
  if (!m_history.Redo()) return false;
  ++m_revision;
  return true;
}

void DesignSession::MarkSaved(std::string path) {
  m_path = std::move(path);
  // Keeps the bytes, not a position in the history, so undoing past a save shows the document as
  // changed.
  m_savedBytes = Document().ToBytes();
}
