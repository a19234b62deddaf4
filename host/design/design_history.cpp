/*
 * Keeps whole states in a list with an index to the current one. Undo and redo just move the
 * index, and recording first cuts off what lies after it.
 */
#include "host/design/design_history.h"

#include <utility>

DesignHistory::DesignHistory(DesignState initial) { m_states.push_back(std::move(initial)); }

void DesignHistory::Record(DesignState state) {
  // With states 0 to 3 and the current one at 1, this keeps 0 and 1, and the new state becomes 2.
  m_states.resize(m_current + 1);
  m_states.push_back(std::move(state));
  m_current = m_states.size() - 1;
}

bool DesignHistory::Undo() {
  if (!CanUndo()) return false;
  --m_current;
  return true;
}

bool DesignHistory::Redo() {
  if (!CanRedo()) return false;
  ++m_current;
  return true;
}
