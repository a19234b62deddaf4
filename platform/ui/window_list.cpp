// The window list: when the environment names a file in QS_WINDOW_LIST, the
// layer writes there, each time what it painted has been shown and the list
// differs from the last one, every shown window, one a line:
//
//   depth <TAB> class <TAB> id <TAB> x <TAB> y <TAB> width <TAB> height <TAB> enabled <TAB> text
//
// top-level windows at depth 0 from the top of the z-order down, each
// followed by its children in tab order; places on the screen, text in
// UTF-8 as the window holds it ("&Add..."). The named parts a window shows
// (<platform/ui/parts.h>: a tab control's tabs, a list's rows in view, a
// colour popup's cells), which are no windows, follow it one level deeper
// as "CLASS:KIND" with their index as id ("SysTabControl32:tab", 1). A tool
// driving a real display (the X11 suite, through xdotool) finds a control or
// a part by its text the way a person finds it by looking, and clicks where
// it is.
#include "platform/ui/window_record.h"

#include <platform/core/atomic_file.h>
#include <platform/ui/parts.h>

#include <cstdlib>
#include <string>

namespace qs::ui {
namespace {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

void Line(int depth, const std::string& cls, UINT_PTR id, const RECT& r, bool enabled, const CString& text,
          std::string& out) {
  out += std::to_string(depth) + '\t' + cls + '\t' + std::to_string(id) + '\t' + std::to_string(r.left) + '\t' +
         std::to_string(r.top) + '\t' + std::to_string(r.right - r.left) + '\t' + std::to_string(r.bottom - r.top) +
         '\t' + (enabled ? "1" : "0") + '\t' + OneLine(text.ToUtf8()) + '\n';
}

// The parts in view; a part that is a window of its own is listed as one.
void Parts(const WindowRecord* w, int depth, std::string& out) {
  QsPartQuery query;
  query.shownOnly = true;
  if (!SendMessageW(w->self, WM_QS_GETPARTS, 0, reinterpret_cast<LPARAM>(&query))) return;
  const std::string cls = w->cls ? w->cls->name.ToUtf8() : std::string();
  for (const QsPart& part : query.parts) {
    if (part.window != nullptr) continue;
    RECT r = part.rect;
    MapWindowPoints(w->self, nullptr, reinterpret_cast<POINT*>(&r), 2);
    Line(depth, cls + ":" + part.kind.ToUtf8(), static_cast<UINT_PTR>(part.index), r, w->Enabled(), part.name, out);
  }
}

void List(const WindowRecord* w, int depth, std::string& out) {
  if (!w->Visible()) return;
  Line(depth, w->cls ? w->cls->name.ToUtf8() : std::string(), w->IsChild() ? w->id : 0, ScreenRect(w), w->Enabled(),
       w->text, out);
  Parts(w, depth + 1, out);
  for (HWND c : w->children) {
    if (const WindowRecord* child = Find(c)) List(child, depth + 1, out);
  }
}

}  // namespace

std::string WindowListText() {
  std::string out;
  for (HWND t : TheState().topLevels) {
    if (const WindowRecord* w = Find(t)) List(w, 0, out);
  }
  return out;
}

void WriteWindowList() {
  static const char* const path = std::getenv("QS_WINDOW_LIST");
  if (path == nullptr || *path == '\0') return;
  const std::string out = WindowListText();
  static std::string* last = new std::string("\x01");  // never destroyed: windows go at exit too
  if (out == *last) return;
  *last = out;
  QsWriteWholeFile(path, out.data(), out.size(), QsAtomicFile::noFlush);
}

}  // namespace qs::ui
