// Where each unit of an edit box's shown text lies, in pixels from the
// text's start: X()[i] is the left of unit i, X()[size] the end. The box
// keeps them while its font stays and tells them of each change, so that a
// key costs the same however long the text is: only the units that changed
// (and a neighbour each side, which a surrogate pair may join) are measured
// again, and the ones after them move along.
//
// A unit's advance depends only on the text around it: a surrogate pair is
// one character, its first unit taking the whole advance and its second
// none, as a run of the text draws.
#pragma once

#include <platform/core/types.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace qs::controls {

// What the measures depend on besides the text: the font, the resolution it
// is realized for, and the password character shown instead of the text (0
// when the text itself is shown).
struct MeasureKey {
  HFONT font = nullptr;
  int dpiX = 0;
  int dpiY = 0;
  char16_t password = 0;
  bool operator==(const MeasureKey&) const = default;
};

class EditPositions {
 public:
  // The positions of `shown` in the font selected into `dc`, which `key`
  // names; measured anew only where the text changed since, or everything
  // when the key or the length differ from what was kept.
  // REQUIRES: every change of the text since the last call was told to
  // Replace (or Forget was called).
  const std::vector<int>& Fit(HDC dc, const MeasureKey& key, std::u16string_view shown);
  // The units [start, start + removed) were replaced by `inserted` units.
  void Replace(size_t start, size_t removed, size_t inserted);
  // The text changed as a whole: measure everything next time.
  void Forget() { m_valid = false; }

 private:
  void MeasureUnits(HDC dc, std::u16string_view shown, size_t from, size_t to);

  MeasureKey m_key;
  bool m_valid = false;
  std::vector<int> m_advances;  // by unit
  std::vector<int> m_x;         // by position
  size_t m_dirtyFrom = 0, m_dirtyTo = 0;  // units to measure again
  size_t m_stale = 0;  // the first unit whose right end is to be added up again
};

}  // namespace qs::controls
