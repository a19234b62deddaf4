// The step language of `qshost edit --script FILE` (qshost-edit-script(5),
// docs/man/qshost-edit-script.5.adoc): one user action a line, acting on the
// dialog in front (the property sheet, the Image dialog, a file dialog, the
// colour popup). Parsing checks every line
// before anything opens, so a typing error never leaves a half-run edit.
//
//   click Add...              # a control by its text, "&" or not
//   shift-click #1239         # or by its control id
//   select-rows 1 3
//   type "C:\pics\a.jpg"
//   key Alt+A
//   tab Style
//   files a.png "my pictures/b.png"
//   pick-colour #FF8000
//   pick-colour Gold
//   screenshot style-page
#pragma once

#include <platform/platform.h>

#include <string>
#include <vector>

struct EditStep {
  enum Kind {
    kClick,        // target, modifiers; doubleClick for double-click
    kSelectRows,   // rows
    kDoubleClickRow,  // rows[0]
    kType,         // text
    kKey,          // key, modifiers
    kTab,          // target: the tab's caption
    kFiles,        // files: native paths as written
    kPickCell,     // cell
    kPickColour,   // colour, or target: the colour's name
    kScreenshot,   // target: the picture's name; area
    kClickAt,      // points[0]; doubleClick for double-click-at
    kDrag,         // points[0] to points[1]
    kMenu,         // menuPath: the bar item, then the item of its pop-up
  };
  int line = 0;
  Kind kind = kClick;
  std::string verb;         // as written, for messages
  std::string target;       // a control's text, or "#ID"
  bool doubleClick = false;
  unsigned modifiers = 0;   // qs::automation::Modifiers held
  std::vector<int> rows;
  CString text;
  unsigned key = 0;         // a virtual-key code
  std::vector<std::string> files;
  int cell = 0;
  COLORREF colour = 0;
  enum Area { kFrontWindow, kScreen, kDialogs };
  Area area = kFrontWindow;  // screenshot: what the picture shows
  std::vector<POINT> points;          // click-at, drag: in the front window's page or client area
  std::vector<std::string> menuPath;  // menu: "File", "Save"
};

// Throws CommandError (status 2) "FILE:LINE: what is wrong" for a line that
// is not a step. Empty lines and lines starting with "#" are comments.
std::vector<EditStep> ParseEditScript(const std::string& text, const std::string& fileName);

// "Tab", "Return", "Alt+A", "Shift+Tab", "Ctrl+A": false for an unknown name.
bool ParseKeyName(const std::string& name, unsigned& key, unsigned& modifiers);
