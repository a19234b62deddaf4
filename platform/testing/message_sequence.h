// The one message recorder of the window, control and dialog tests.
//
// Windows of the recording classes (and any test window procedure that calls
// RecordMessage) note each message of the kinds being watched: the
// receiver's name (its text), the message and its parameters, and for
// WM_NOTIFY the notification's fields, read while the structure lives. A test
// then checks what came against a table of expected messages:
//
//   ExpectSequence({{WM_COMMAND, wparam, MAKEWPARAM(IDOK, BN_CLICKED)},
//                   In("right", {WM_SETFOCUS, wparam, Wp(left)}),
//                   Notified(LVN_ITEMCHANGED).Item(2).States(0, LVIS_SELECTED)});
//
// An expectation checks the message, and only what its flags and builders
// name (the receiver, wParam, lParam, notification fields). ExpectSequence
// compares the whole sequence in order, prints both sequences in words when they differ, and forgets what it
// checked; `Only{...}` restricts the check to some kinds of message.
#pragma once

#include <platform/platform.h>
#include <platform/automation/automation.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qs::testing {

// What an expectation checks besides the message.
enum MessageCheck : unsigned {
  wparam = 1u << 0,  // wParam
  lparam = 1u << 1,  // lParam
};

// A notification's fields, as far as its structure has them.
struct NoteFields {
  enum : unsigned {
    kCode = 1u << 0, kFrom = 1u << 1, kItem = 1u << 2, kSubItem = 1u << 3, kStates = 1u << 4,
    kKeyFlags = 1u << 5, kKey = 1u << 6, kPos = 1u << 7, kDelta = 1u << 8, kWidth = 1u << 9,
  };
  unsigned has = 0;  // which fields the structure carried (recorded) or are checked (expected)
  UINT code = 0;
  UINT_PTR from = 0;
  int item = 0, subItem = 0;
  UINT oldState = 0, newState = 0, keyFlags = 0;
  WORD key = 0;
  int pos = 0, delta = 0, width = 0;
};

// One message as a recording window got it.
struct RecordedMessage {
  std::string window;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  NoteFields note;
};

// One line of a table of expected messages.
struct ExpectedMessage {
  UINT message = 0;
  unsigned flags = 0;  // MessageCheck bits
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  const char* window = nullptr;  // the receiver's name; any when null
  NoteFields note{};

  ExpectedMessage& From(UINT_PTR id) {
    note.from = id;
    return Check(NoteFields::kFrom);
  }
  ExpectedMessage& Item(int item) {
    note.item = item;
    return Check(NoteFields::kItem);
  }
  ExpectedMessage& SubItem(int subItem) {
    note.subItem = subItem;
    return Check(NoteFields::kSubItem);
  }
  ExpectedMessage& States(UINT oldState, UINT newState) {
    note.oldState = oldState;
    note.newState = newState;
    return Check(NoteFields::kStates);
  }
  ExpectedMessage& KeyFlags(UINT flags) {
    note.keyFlags = flags;
    return Check(NoteFields::kKeyFlags);
  }
  ExpectedMessage& Key(WORD vk) {
    note.key = vk;
    return Check(NoteFields::kKey);
  }
  ExpectedMessage& Pos(int pos) {
    note.pos = pos;
    return Check(NoteFields::kPos);
  }
  ExpectedMessage& Delta(int delta) {
    note.delta = delta;
    return Check(NoteFields::kDelta);
  }
  ExpectedMessage& Width(int width) {
    note.width = width;
    return Check(NoteFields::kWidth);
  }

 private:
  ExpectedMessage& Check(unsigned field) {
    note.has |= field;
    return *this;
  }
};

// WM_NOTIFY with that code; add the fields to check with the builders.
inline ExpectedMessage Notified(UINT code) {
  ExpectedMessage m{WM_NOTIFY};
  m.note.has = NoteFields::kCode;
  m.note.code = code;
  return m;
}

// The expectation, received by the window of that name.
inline ExpectedMessage In(const char* window, ExpectedMessage m) {
  m.window = window;
  return m;
}

// A window handle or a pair of coordinates as a message parameter.
inline WPARAM Wp(HWND window) { return reinterpret_cast<WPARAM>(window); }
inline LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// A kind of message: one message; WM_COMMAND with one notification code
// (Command(EN_CHANGE)); WM_NOTIFY with one code (Note(LVN_ITEMCHANGED)) or
// with any code of a control's family (NotificationsOf(LVN_FIRST): LVN_FIRST
// down to LVN_FIRST - 99, as the families are numbered).
struct Kind {
  UINT message = 0;
  UINT code = 0;
  enum Codes { kAny, kOne, kFamily } codes = kAny;
  bool Matches(const RecordedMessage& m) const {
    if (m.message != message) return false;
    if (codes == kAny) return true;
    const UINT got = message == WM_COMMAND ? HIWORD(static_cast<DWORD>(m.wParam)) : m.note.code;
    return codes == kFamily ? code - got < 100u : got == code;
  }
};
inline Kind Command(UINT code) { return Kind{WM_COMMAND, code, Kind::kOne}; }
inline Kind Note(UINT code) { return Kind{WM_NOTIFY, code, Kind::kOne}; }
inline Kind NotificationsOf(UINT first) { return Kind{WM_NOTIFY, first, Kind::kFamily}; }

// The kinds a check looks at.
struct Only {
  std::vector<Kind> kinds;
  Only(std::initializer_list<Kind> k) : kinds(k) {}
  bool Keeps(const RecordedMessage& m) const {
    for (const Kind& k : kinds) {
      if (k.Matches(m)) return true;
    }
    return false;
  }
};

// What the recording windows do, shared by every recording window of a test.
struct Recording {
  std::vector<RecordedMessage> messages;
  std::set<UINT> watched;                // the messages recorded
  std::map<UINT, LRESULT> noteAnswers;   // WM_NOTIFY's answer by code; 0 otherwise
  // Handling of the test's own; it sets *handled to answer instead of the default.
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> extra;
};

inline Recording& TheRecording() {
  static Recording recording;
  return recording;
}

// What the recording windows watch unless a test says otherwise: creation and
// destruction, focus, pointer, keys, timers, painting, activation, capture,
// WM_USER, and what controls tell their parents.
inline const std::set<UINT>& DefaultWatched() {
  static const std::set<UINT> kinds{
      WM_NCCREATE,   WM_CREATE,      WM_DESTROY,       WM_NCDESTROY,  WM_SETFOCUS,  WM_KILLFOCUS,
      WM_MOUSEMOVE,  WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_KEYUP,
      WM_CHAR,       WM_SYSKEYDOWN,  WM_SYSCHAR,       WM_TIMER,      WM_PAINT,     WM_ERASEBKGND,
      WM_ACTIVATEAPP, WM_CAPTURECHANGED, WM_USER,      WM_COMMAND,    WM_NOTIFY,    WM_VSCROLL,
      WM_HSCROLL};
  return kinds;
}

// The test's own handling in the recording windows (see Recording::extra).
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)>& Extra() { return TheRecording().extra; }

// What the recording windows answer to WM_NOTIFY with that code.
inline void AnswerNotification(UINT code, LRESULT answer) { TheRecording().noteAnswers[code] = answer; }

// Starts afresh: nothing recorded, the default kinds watched, no answers.
inline void ResetRecording() { TheRecording() = Recording{{}, DefaultWatched(), {}, nullptr}; }

// Watches only these messages from now on (a parent that should report only
// what its controls tell it, say).
inline void WatchOnly(std::initializer_list<UINT> messages) { TheRecording().watched = messages; }

// Forgets what was recorded so far.
inline void ForgetMessages() { TheRecording().messages.clear(); }

inline const char* MessageName(UINT m) {
  static const std::map<UINT, const char*> names{
      {WM_NCCREATE, "WM_NCCREATE"},     {WM_CREATE, "WM_CREATE"},       {WM_DESTROY, "WM_DESTROY"},
      {WM_NCDESTROY, "WM_NCDESTROY"},   {WM_SETFOCUS, "WM_SETFOCUS"},   {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},   {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},             {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_TIMER, "WM_TIMER"},           {WM_PAINT, "WM_PAINT"},         {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_USER, "WM_USER"},
      {WM_COMMAND, "WM_COMMAND"},       {WM_NOTIFY, "WM_NOTIFY"},       {WM_VSCROLL, "WM_VSCROLL"},
      {WM_HSCROLL, "WM_HSCROLL"},       {WM_DRAWITEM, "WM_DRAWITEM"}};
  const auto it = names.find(m);
  return it == names.end() ? nullptr : it->second;
}

inline std::string NoteName(UINT code) {
  static const std::map<UINT, const char*> names{
      {NM_CLICK, "NM_CLICK"}, {NM_DBLCLK, "NM_DBLCLK"}, {NM_SETFOCUS, "NM_SETFOCUS"},
      {NM_KILLFOCUS, "NM_KILLFOCUS"}, {NM_RETURN, "NM_RETURN"}, {NM_RCLICK, "NM_RCLICK"},
      {LVN_ITEMCHANGED, "LVN_ITEMCHANGED"}, {LVN_INSERTITEM, "LVN_INSERTITEM"}, {LVN_DELETEITEM, "LVN_DELETEITEM"},
      {LVN_DELETEALLITEMS, "LVN_DELETEALLITEMS"}, {LVN_COLUMNCLICK, "LVN_COLUMNCLICK"},
      {LVN_ITEMACTIVATE, "LVN_ITEMACTIVATE"}, {LVN_KEYDOWN, "LVN_KEYDOWN"},
      {HDN_BEGINTRACKW, "HDN_BEGINTRACK"}, {HDN_TRACKW, "HDN_TRACK"}, {HDN_ENDTRACKW, "HDN_ENDTRACK"},
      {HDN_ITEMCHANGINGW, "HDN_ITEMCHANGING"}, {HDN_ITEMCHANGEDW, "HDN_ITEMCHANGED"},
      {HDN_ITEMCLICKW, "HDN_ITEMCLICK"}, {HDN_DIVIDERDBLCLICKW, "HDN_DIVIDERDBLCLICK"},
      {UDN_DELTAPOS, "UDN_DELTAPOS"}, {TCN_SELCHANGE, "TCN_SELCHANGE"}, {TCN_SELCHANGING, "TCN_SELCHANGING"},
      {TCN_KEYDOWN, "TCN_KEYDOWN"}, {TTN_GETDISPINFOW, "TTN_GETDISPINFO"}, {TTN_SHOW, "TTN_SHOW"},
      {TTN_POP, "TTN_POP"}};
  const auto it = names.find(code);
  return it == names.end() ? "code " + std::to_string(static_cast<int>(code)) : it->second;
}

// The fields of a notification, read by its family's structure. NM_ codes
// carry an NMITEMACTIVATE only from a list view.
inline NoteFields ReadNote(const NMHDR* h) {
  NoteFields f;
  f.has = NoteFields::kCode | NoteFields::kFrom;
  f.code = h->code;
  f.from = h->idFrom;
  const auto inFamily = [&](UINT first) { return first - h->code < 100u; };
  WCHAR cls[32]{};
  if (h->hwndFrom != nullptr) GetClassNameW(h->hwndFrom, cls, 32);
  const bool fromList = CString(cls).Compare(u"SysListView32") == 0;
  if (inFamily(LVN_FIRST) || (fromList && (h->code == NM_CLICK || h->code == NM_DBLCLK))) {
    if (h->code == LVN_KEYDOWN) {
      f.key = reinterpret_cast<const NMLVKEYDOWN*>(h)->wVKey;
      f.has |= NoteFields::kKey;
    } else {
      const auto* n = reinterpret_cast<const NMLISTVIEW*>(h);
      f.item = n->iItem;
      f.subItem = n->iSubItem;
      f.has |= NoteFields::kItem | NoteFields::kSubItem;
      if (h->code == LVN_ITEMCHANGED) {
        f.oldState = n->uOldState;
        f.newState = n->uNewState;
        f.has |= NoteFields::kStates;
      }
      if (h->code == NM_CLICK || h->code == NM_DBLCLK || h->code == LVN_ITEMACTIVATE) {
        f.keyFlags = reinterpret_cast<const NMITEMACTIVATE*>(h)->uKeyFlags;
        f.has |= NoteFields::kKeyFlags;
      }
    }
  } else if (inFamily(HDN_FIRST)) {
    const auto* n = reinterpret_cast<const NMHEADERW*>(h);
    f.item = n->iItem;
    f.has |= NoteFields::kItem;
    if (n->pitem != nullptr && (n->pitem->mask & HDI_WIDTH) != 0) {
      f.width = n->pitem->cxy;
      f.has |= NoteFields::kWidth;
    }
  } else if (inFamily(UDN_FIRST)) {
    const auto* n = reinterpret_cast<const NMUPDOWN*>(h);
    f.pos = n->iPos;
    f.delta = n->iDelta;
    f.has |= NoteFields::kPos | NoteFields::kDelta;
  }
  return f;
}

// Notes the message if it is watched; `name` stands for the window's text
// (for windows whose text is not their name).
inline void RecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* name = nullptr) {
  Recording& r = TheRecording();
  if (r.watched.count(message) == 0) return;
  RecordedMessage m;
  if (name != nullptr) {
    m.window = name;
  } else if (message == WM_NCCREATE) {  // the text comes with WM_NCCREATE's default handling
    m.window = CString(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName).ToUtf8();
  } else {
    m.window = qs::automation::WindowText(window).ToUtf8();
  }
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  if (message == WM_NOTIFY) m.note = ReadNote(reinterpret_cast<const NMHDR*>(lParam));
  r.messages.push_back(m);
}

inline std::string Hex(unsigned long long v) {
  char s[24];
  std::snprintf(s, sizeof s, "0x%llX", v);
  return s;
}

inline std::string DescribeNote(const NoteFields& n) {
  std::string s;
  if (n.has & NoteFields::kCode) s += " " + NoteName(n.code);
  if (n.has & NoteFields::kFrom) s += " from " + std::to_string(n.from);
  if (n.has & NoteFields::kItem) s += " item " + std::to_string(n.item);
  if (n.has & NoteFields::kSubItem) s += " sub " + std::to_string(n.subItem);
  if (n.has & NoteFields::kStates) s += " state " + Hex(n.oldState) + "->" + Hex(n.newState);
  if (n.has & NoteFields::kKeyFlags) s += " keys " + Hex(n.keyFlags);
  if (n.has & NoteFields::kKey) s += " key " + std::to_string(n.key);
  if (n.has & NoteFields::kPos) s += " pos " + std::to_string(n.pos);
  if (n.has & NoteFields::kDelta) s += " delta " + std::to_string(n.delta);
  if (n.has & NoteFields::kWidth) s += " width " + std::to_string(n.width);
  return s;
}

inline std::string Describe(const std::string& window, UINT message, const std::string& params, const NoteFields& n) {
  const char* name = MessageName(message);
  std::string s = window.empty() ? "*" : window;
  s += ": ";
  s += name != nullptr ? name : "message " + Hex(message);
  return s + params + (message == WM_NOTIFY ? DescribeNote(n) : "");
}

inline std::string Describe(const RecordedMessage& m) {
  return Describe(m.window, m.message, " w " + Hex(m.wParam) + " l " + Hex(static_cast<unsigned long long>(m.lParam)),
                  m.note);
}

inline std::string Describe(const ExpectedMessage& m) {
  std::string params;
  if (m.flags & wparam) params += " w " + Hex(m.wParam);
  if (m.flags & lparam) params += " l " + Hex(static_cast<unsigned long long>(m.lParam));
  return Describe(m.window != nullptr ? m.window : "", m.message, params, m.note);
}

inline bool Fits(const ExpectedMessage& e, const RecordedMessage& m) {
  if (e.message != m.message) return false;
  if (e.window != nullptr && m.window != e.window) return false;
  if ((e.flags & wparam) && e.wParam != m.wParam) return false;
  if ((e.flags & lparam) && e.lParam != m.lParam) return false;
  const NoteFields& x = e.note;
  const NoteFields& y = m.note;
  if ((x.has & y.has) != x.has) return false;  // a field the notification does not carry
  if ((x.has & NoteFields::kCode) && x.code != y.code) return false;
  if ((x.has & NoteFields::kFrom) && x.from != y.from) return false;
  if ((x.has & NoteFields::kItem) && x.item != y.item) return false;
  if ((x.has & NoteFields::kSubItem) && x.subItem != y.subItem) return false;
  if ((x.has & NoteFields::kStates) && (x.oldState != y.oldState || x.newState != y.newState)) return false;
  if ((x.has & NoteFields::kKeyFlags) && x.keyFlags != y.keyFlags) return false;
  if ((x.has & NoteFields::kKey) && x.key != y.key) return false;
  if ((x.has & NoteFields::kPos) && x.pos != y.pos) return false;
  if ((x.has & NoteFields::kDelta) && x.delta != y.delta) return false;
  if ((x.has & NoteFields::kWidth) && x.width != y.width) return false;
  return true;
}

// The recorded messages that `only` keeps, in order.
inline std::vector<RecordedMessage> RecordedOf(const Only* only) {
  std::vector<RecordedMessage> out;
  for (const RecordedMessage& m : TheRecording().messages) {
    if (only == nullptr || only->Keeps(m)) out.push_back(m);
  }
  return out;
}

// Whether the recorded messages are the expected ones, in order. On a
// difference, both sequences go to the failure message with the first
// difference marked.
inline ::testing::AssertionResult SequenceIs(const std::vector<RecordedMessage>& got,
                                             const std::vector<ExpectedMessage>& expected) {
  size_t g = 0, e = 0;
  while (e < expected.size() && g < got.size() && Fits(expected[e], got[g])) {
    ++g;
    ++e;
  }
  if (e == expected.size() && g == got.size()) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "expected:\n";
  for (size_t i = 0; i < expected.size(); ++i) out << (i == e ? " -> " : "    ") << Describe(expected[i]) << "\n";
  if (e == expected.size()) out << " -> (end)\n";
  out << "got:\n";
  for (size_t i = 0; i < got.size(); ++i) out << (i == g ? " -> " : "    ") << Describe(got[i]) << "\n";
  if (g == got.size()) out << " -> (end)\n";
  return ::testing::AssertionFailure() << out.str();
}

// Checks what the recording windows got since the last check against
// `expected`, then forgets it; with `only`, just the messages of those kinds
// are checked and forgotten.
inline void ExpectSequence(const std::vector<ExpectedMessage>& expected, const std::string& context = "") {
  EXPECT_TRUE(SequenceIs(RecordedOf(nullptr), expected)) << context;
  ForgetMessages();
}
inline void ExpectSequence(const Only& only, const std::vector<ExpectedMessage>& expected,
                           const std::string& context = "") {
  EXPECT_TRUE(SequenceIs(RecordedOf(&only), expected)) << context;
  std::vector<RecordedMessage>& all = TheRecording().messages;
  std::erase_if(all, [&](const RecordedMessage& m) { return only.Keeps(m); });
}

// The procedure of the recording classes: records, lets the test's own
// handling answer, answers WM_NOTIFY from the table of answers and
// WM_DRAWITEM as handled, and leaves the rest to DefWindowProc.
inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RecordMessage(window, message, wParam, lParam);
  Recording& r = TheRecording();
  if (r.extra) {
    bool handled = false;
    const LRESULT result = r.extra(window, message, wParam, lParam, &handled);
    if (handled) return result;
  }
  if (message == WM_NOTIFY) {
    const auto it = r.noteAnswers.find(reinterpret_cast<const NMHDR*>(lParam)->code);
    return it != r.noteAnswers.end() ? it->second : 0;
  }
  if (message == WM_DRAWITEM) return TRUE;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Recording windows with the window's background ("QsTestRecording") and with
// a dialog's ("QsTestRecordingFace", a parent of controls).
inline LPCWSTR RecordingClass(bool dialogFace = false) {
  const auto make = [](LPCWSTR name, int colour) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1));
    wc.lpszClassName = name;
    RegisterClassW(&wc);
    return name;
  };
  static const LPCWSTR window = make(u"QsTestRecording", COLOR_WINDOW);
  static const LPCWSTR face = make(u"QsTestRecordingFace", COLOR_BTNFACE);
  return dialogFace ? face : window;
}

}  // namespace qs::testing
