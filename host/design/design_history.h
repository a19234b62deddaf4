// The states of a page being designed, for Undo and Redo. Every change the
// window makes (place, move, resize, delete, properties) records the whole
// page after it; Undo steps back one state, at most to the one the window
// opened with, and Redo forward again until a new change drops what lay ahead.
// A page holds a few objects with records of a few kilobytes, so whole
// states are cheaper to keep right than a list of inverse operations.
#pragma once

#include "host/project_document.h"

#include <vector>

struct DesignState {
  ProjectDocument doc;
  int selected = -1;  // the object selected in this state, -1 for none
};

class DesignHistory {
 public:
  explicit DesignHistory(DesignState initial);

  const DesignState& Current() const { return m_states[m_current]; }
  // A new state after the current one; what could have been redone is gone.
  void Record(DesignState state);
  // Changes the current state's selection without making a step of it.
  void Select(int object) { m_states[m_current].selected = object; }

  bool CanUndo() const { return m_current > 0; }
  bool CanRedo() const { return m_current + 1 < m_states.size(); }
  // False, and nothing changes, when there is nothing to undo or redo.
  bool Undo();
  bool Redo();

 private:
  std::vector<DesignState> m_states;
  size_t m_current = 0;
};
