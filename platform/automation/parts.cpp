// Named parts as a user finds them: asked of the window that draws them,
// matched by the text a person reads, clicked where they are.
#include <platform/automation/automation.h>

namespace qs::automation {
namespace {

// The query lives on the stack, which works because SendMessageW returns only after the window has
// handled it. A null window, or one that answers 0, has no parts. Index -1 asks for all of them.
std::vector<QsPart> Ask(HWND window, LPCWSTR kind, int index, bool shownOnly) {
  QsPartQuery query;
  query.kind = kind;
  query.index = index;
  query.shownOnly = shownOnly;
  if (window == nullptr || !SendMessageW(window, WM_QS_GETPARTS, 0, reinterpret_cast<LPARAM>(&query))) return {};
  return std::move(query.parts);
}

}  // namespace

CString ShownText(const CString& text) {
  CString shown;
  for (int i = 0; i < text.GetLength(); ++i) {
    const WCHAR c = text.GetAt(i);
    if (c == u'&') {
      // "&&&x" becomes "&x": the pair gives one mark, the third is dropped.
      if (i + 1 < text.GetLength() && text.GetAt(i + 1) == u'&') {
        shown += u'&';
        ++i;
      }
      continue;
    }
    shown += c;
  }
  return shown;
}

std::vector<QsPart> Parts(HWND window, LPCWSTR kind, bool shownOnly) { return Ask(window, kind, -1, shownOnly); }

bool FindPart(HWND window, LPCWSTR kind, LPCWSTR name, QsPart* found) {
  for (QsPart& part : Ask(window, kind, -1, false)) {
    if (part.name.Compare(name) != 0 && ShownText(part.name).Compare(name) != 0) continue;
    if (found != nullptr) *found = std::move(part);
    return true;
  }
  return false;
}

bool FindPartAt(HWND window, LPCWSTR kind, int index, QsPart* found) {
  // A negative index would reach Ask as its request for every part.
  if (index < 0) return false;
  std::vector<QsPart> parts = Ask(window, kind, index, false);
  for (QsPart& part : parts) {
    // Checked again, so a window that answers with more than the one asked for still gives the
    // right part.
    if (part.index != index) continue;
    if (found != nullptr) *found = std::move(part);
    return true;
  }
  return false;
}

// Tries `parent`, then its children depth first, and returns the window that draws the part, whose
// client coordinates the part's rectangle is in. A null name takes part 0. Hidden windows are
// skipped with their children, but a part scrolled out of view still counts.
HWND FindShownPart(HWND parent, LPCWSTR kind, LPCWSTR name, QsPart* found) {
  if (parent == nullptr || !IsWindowVisible(parent)) return nullptr;
  if (name != nullptr ? FindPart(parent, kind, name, found) : FindPartAt(parent, kind, 0, found)) return parent;
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (HWND owner = FindShownPart(c, kind, name, found)) return owner;
  }
  return nullptr;
}

// The middle of the part: a column from 100 to 180 gives x = 140.
POINT PartPoint(HWND window, const QsPart& part) {
  return ScreenPoint(window, POINT{(part.rect.left + part.rect.right) / 2, (part.rect.top + part.rect.bottom) / 2});
}

void ClickPart(HWND window, const QsPart& part, unsigned modifiers) { Click(PartPoint(window, part), modifiers); }

void DoubleClickPart(HWND window, const QsPart& part, unsigned modifiers) {
  DoubleClick(PartPoint(window, part), modifiers);
}

CString TabText(HWND tabs, int index) {
  QsPart tab;
  return FindPartAt(tabs, QS_PART_TAB, index, &tab) ? tab.name : CString();
}

}  // namespace qs::automation
