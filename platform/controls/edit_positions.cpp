#include "platform/controls/edit_positions.h"

#include <platform/draw/fonts.h>

#include <algorithm>
#include <cstdint>

namespace qs::controls {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

const std::vector<int>& EditPositions::Fit(HDC dc, const MeasureKey& key, std::u16string_view shown) {
  const size_t n = shown.size();
  if (!m_valid || !(m_key == key) || m_advances.size() != n) {
    m_key = key;
    m_valid = true;
    m_advances.assign(n, 0);
    m_dirtyFrom = 0;
    m_dirtyTo = n;
    m_stale = 0;
  }
  if (m_dirtyFrom < m_dirtyTo) MeasureUnits(dc, shown, m_dirtyFrom, m_dirtyTo);
  m_dirtyFrom = m_dirtyTo = 0;
  if (m_stale < n || m_x.size() != n + 1) {
    // The left of the first unit that changed still holds.
    const size_t from = m_x.empty() ? 0 : std::min({m_stale, n, m_x.size() - 1});
    m_x.resize(n + 1);
    m_x[0] = 0;
    for (size_t i = from; i < n; ++i) m_x[i + 1] = m_x[i] + m_advances[i];
  }
  m_stale = SIZE_MAX;
  return m_x;
}

void EditPositions::Replace(size_t start, size_t removed, size_t inserted) {
  if (!m_valid) return;
  // A second change before the first was measured, or one the kept text
  // cannot have had: measure everything again rather than track both.
  if (m_dirtyFrom < m_dirtyTo || start + removed > m_advances.size()) {
    m_valid = false;
    return;
  }
  const auto at = m_advances.begin() + static_cast<std::ptrdiff_t>(start);
  m_advances.erase(at, at + static_cast<std::ptrdiff_t>(removed));
  m_advances.insert(m_advances.begin() + static_cast<std::ptrdiff_t>(start), inserted, 0);
  m_dirtyFrom = start > 0 ? start - 1 : 0;
  m_dirtyTo = std::min(start + inserted + 1, m_advances.size());
  m_stale = std::min(m_stale, m_dirtyFrom);
}

void EditPositions::MeasureUnits(HDC dc, std::u16string_view shown, size_t from, size_t to) {
  // Whole characters: a pair cut at either end is measured whole.
  if (from > 0 && IsLow(shown[from]) && IsHigh(shown[from - 1])) --from;
  if (to < shown.size() && IsLow(shown[to]) && IsHigh(shown[to - 1])) ++to;
  const std::u16string_view run = shown.substr(from, to - from);
  std::vector<int> ends(run.size());
  SIZE size{0, 0};
  GetTextExtentExPointW(dc, run.data(), static_cast<int>(run.size()), 0, nullptr, ends.data(), &size);
  for (size_t i = 0; i < run.size(); ++i) m_advances[from + i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
}

}  // namespace qs::controls
