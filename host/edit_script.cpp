/*
 * Parses the text of an edit script into a list of EditStep values. ParseEditScript cuts the text
 * into lines and each line into a verb and the rest; ParseStep picks the branch for the verb and
 * checks the arguments, using the rest both as split words and as raw text. The first bad line
 * throws, so a caller gets either every step or none. Only the form is checked here: whether a
 * control, row or menu exists is not known yet.
 */
#include "host/edit_script.h"

#include "host/command.h"

#include <platform/automation/automation.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <sstream>
#include <string_view>
#include <strings.h>

namespace {

using qs::automation::kAlt;
using qs::automation::kControl;
using qs::automation::kShift;

// Holds the message alone, because the code that throws it does not know the line number;
// ParseEditScript catches it and adds file, line and verb.
struct LineError {
  std::string message;
};

// The words of a line: blanks separate, double quotes hold blanks, and
// inside quotes \" and \\ stand for " and \.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 text would be negative,
    // which isspace does not allow.
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted text only at the start of a word; in a"b it is an ordinary character.
    // An empty "" still counts as a word.
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before anything else stays as it is, so "C:\dir" keeps its backslash.
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          word += text[i++];
          continue;
        }
        word += c;
      }
      if (!closed) throw LineError{"a quoted text has no closing \""};
      if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
        throw LineError{"a blank must follow a quoted text"};
      }
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

bool ParseCount(const std::string& text, int& value) {
  // Digits only, so a sign or a blank is refused. At most nine digits means at most 999999999,
  // which fits an int, so stoi cannot throw. On failure value is left as it was.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(text);
  return true;
}

// A control is named by one text (quoted when it holds blanks, though an
// unquoted rest of the line is taken whole: "click Move Up").
std::string ControlName(const std::string& rest, const std::vector<std::string>& words) {
  if (words.empty()) throw LineError{"needs a control: its text or #ID"};
  // The raw text shows whether the name was quoted, which words no longer tells. An unquoted name
  // is returned with its inner blanks exactly as typed.
  if (!rest.empty() && rest.front() == '"') {
    if (words.size() != 1) throw LineError{"one control only"};
    return words.front();
  }
  return rest;
}

struct KeyName {
  const char* name;
  unsigned key;
};

// Some keys have two names with one code, such as Return and Enter. Letters and digits need no
// row, since ParseKeyName works out their codes itself.
constexpr KeyName kKeys[] = {
    {"Tab", VK_TAB},       {"Return", VK_RETURN}, {"Enter", VK_RETURN},    {"Escape", VK_ESCAPE},
    {"Esc", VK_ESCAPE},    {"Space", VK_SPACE},   {"Up", VK_UP},           {"Down", VK_DOWN},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Home", VK_HOME},       {"End", VK_END},
    {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT}, {"Delete", VK_DELETE},   {"Backspace", VK_BACK},
    {"Insert", VK_INSERT}, {"F1", VK_F1},         {"F2", VK_F2},           {"F3", VK_F3},
    {"F4", VK_F4},         {"F5", VK_F5},         {"F10", VK_F10},
};

COLORREF ParseColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    throw LineError{"a colour is #RRGGBB, e.g. #FF8000"};
  }
  // The check above leaves exactly six hex digits, so stoul cannot throw. #FF8000 splits into 255,
  // 128 and 0; RGB then puts red in the lowest byte, the reverse of the written order.
  const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// "X,Y": two whole numbers, not negative.
POINT ParsePoint(const std::string& word) {
  // Only the first comma splits, so "1,2,3" leaves "2,3" as the second number and ParseCount
  // refuses it.
  const size_t comma = word.find(',');
  int x = 0, y = 0;
  if (comma == std::string::npos || !ParseCount(word.substr(0, comma), x) || !ParseCount(word.substr(comma + 1), y)) {
    throw LineError{"'" + word + "' is not a point X,Y in pixels, e.g. 120,80"};
  }
  return POINT{x, y};
}

EditStep ParseStep(const std::string& verb, const std::string& rest) {
  // Done for every verb, so an unclosed quote is an error even in a step that goes on to read only
  // rest, as menu does.
  const std::vector<std::string> words = Words(rest);
  EditStep step;
  step.verb = verb;
  // Returns the only word, and refuses both none and several.
  auto one = [&](const char* what) {
    if (words.size() != 1) throw LineError{std::string("needs ") + what};
    return words.front();
  };
  if (verb == "click" || verb == "double-click" || verb == "shift-click" || verb == "ctrl-click") {
    step.kind = EditStep::kClick;
    step.target = ControlName(rest, words);
    step.doubleClick = verb == "double-click";
    step.modifiers = verb == "shift-click" ? kShift : verb == "ctrl-click" ? kControl : 0u;
    // A lone "#" is taken as a control's text. For "#1239" the number is only checked here; target
    // keeps the text with its "#".
    if (step.target.size() > 1 && step.target[0] == '#') {
      int id = 0;
      if (!ParseCount(step.target.substr(1), id)) throw LineError{"#ID takes a control id, e.g. #1239"};
    }
  } else if (verb == "select-rows" || verb == "double-click-row") {
    step.kind = verb == "select-rows" ? EditStep::kSelectRows : EditStep::kDoubleClickRow;
    if (words.empty() || (step.kind == EditStep::kDoubleClickRow && words.size() != 1)) {
      throw LineError{step.kind == EditStep::kSelectRows ? "needs the row numbers, from 0" : "needs one row number, from 0"};
    }
    for (const std::string& w : words) {
      int row = 0;
      if (!ParseCount(w, row)) throw LineError{"'" + w + "' is not a row number (rows count from 0)"};
      step.rows.push_back(row);
    }
  } else if (verb == "type") {
    step.kind = EditStep::kType;
    // The quotes are gone from words, so rest is what tells type "Hello" from type Hello, which is
    // refused. An empty "" is accepted as an empty text.
    if (rest.empty() || rest.front() != '"' || words.size() != 1) throw LineError{"needs one quoted text: type \"...\""};
    step.text = CString::FromUtf8(words.front());
  } else if (verb == "key") {
    step.kind = EditStep::kKey;
    if (!ParseKeyName(one("a key name, e.g. Tab, Return or Alt+A"), step.key, step.modifiers)) {
      throw LineError{"unknown key '" + words.front() + "' (qshost-edit-script(5) lists the names)"};
    }
  } else if (verb == "tab") {
    step.kind = EditStep::kTab;
    step.target = ControlName(rest, words);
  } else if (verb == "files") {
    step.kind = EditStep::kFiles;
    if (words.empty()) throw LineError{"needs at least one file"};
    step.files = words;
  } else if (verb == "pick-cell") {
    step.kind = EditStep::kPickCell;
    if (!ParseCount(one("a cell number, from 0"), step.cell)) throw LineError{"a cell number counts from 0"};
  } else if (verb == "pick-colour" || verb == "pick-color") {
    step.kind = EditStep::kPickColour;
    // #RRGGBB, or the colour's name as its cell's tooltip shows it.
    if (words.empty()) throw LineError{"needs a colour: #RRGGBB or its name, e.g. Gold"};
    // Six bare hex digits go to ParseColour, which refuses them and shows the right form, instead
    // of passing for a name. In quotes they are a name, as rest is then eight characters long.
    const bool hexDigits = rest.size() == 6 && rest.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (rest.front() == '#' || hexDigits) {
      step.colour = ParseColour(one("a colour #RRGGBB"));
    } else {
      step.target = ControlName(rest, words);
    }
  } else if (verb == "screenshot") {
    step.kind = EditStep::kScreenshot;
    if (words.empty() || words.size() > 2 || (words.size() == 2 && words[1] != "screen" && words[1] != "dialogs")) {
      throw LineError{"needs a name, then optionally 'screen' (the whole screen) or 'dialogs' (the open dialogs and popups)"};
    }
    step.target = words.front();
    // Without a second word, area keeps the value EditStep starts with.
    if (words.size() == 2) step.area = words[1] == "screen" ? EditStep::kScreen : EditStep::kDialogs;
    if (step.target.find('/') != std::string::npos || step.target == "." || step.target == "..") {
      throw LineError{"a screenshot's name is a file name without folders"};
    }
  } else if (verb == "click-at" || verb == "double-click-at") {
    step.kind = EditStep::kClickAt;
    step.doubleClick = verb == "double-click-at";
    step.points.push_back(ParsePoint(one("a point X,Y")));
  } else if (verb == "drag") {
    step.kind = EditStep::kDrag;
    if (words.size() != 2) throw LineError{"needs two points: drag X,Y X,Y"};
    step.points = {ParsePoint(words[0]), ParsePoint(words[1])};
  } else if (verb == "menu") {
    step.kind = EditStep::kMenu;
    // "File > Save As...": the names as shown, blanks around ">" left out.
    std::string part;
    // Runs one place past the end so that the last part is closed like one followed by ">". "File
    // >" therefore ends in an empty part and is refused, and quotes have no special meaning here.
    for (size_t at = 0; at <= rest.size(); ++at) {
      if (at == rest.size() || rest[at] == '>') {
        const size_t first = part.find_first_not_of(' '), last = part.find_last_not_of(' ');
        if (first == std::string::npos) throw LineError{"needs the menu and its item: menu File > Save"};
        step.menuPath.push_back(part.substr(first, last - first + 1));
        part.clear();
      } else {
        part += rest[at];
      }
    }
    // MenuStep reads entries 0 and 1 without checking, so exactly two must leave here; "A > B > C"
    // gives three and is refused.
    if (step.menuPath.size() != 2) throw LineError{"needs the menu and its item: menu File > Save"};
  } else {
    throw LineError{"unknown step '" + verb + "' (qshost-edit-script(5) lists the steps)"};
  }
  return step;
}

}  // namespace

// Reads modifiers from the left, then one key name, all without regard to case: "ctrl+Shift+a"
// gives kControl and kShift with the key 'A'. When it returns false, key is untouched but
// modifiers may already hold some flags.
bool ParseKeyName(const std::string& name, unsigned& key, unsigned& modifiers) {
  modifiers = 0;
  // Each modifier is looked at once where it stands, so any number of them
  // costs time in proportion to the name.
  size_t start = 0;
  for (;;) {
    const size_t plus = name.find('+', start);
    // A plus at the start of a part or at the end of the name separates nothing. "Alt+" and
    // "Alt++" stop here, and the lookup below then finds no such key.
    if (plus == std::string::npos || plus == start || plus + 1 >= name.size()) break;
    const std::string_view mod(name.data() + start, plus - start);
    auto is = [&mod](const char* word) {
      // The length is compared as well, since "Al" would otherwise match the first two letters of
      // "Alt". The view points into name and has no terminator of its own, hence the bounded
      // compare.
      return mod.size() == std::strlen(word) && strncasecmp(mod.data(), word, mod.size()) == 0;
    };
    if (is("Alt")) {
      modifiers |= kAlt;
    } else if (is("Shift")) {
      modifiers |= kShift;
    } else if (is("Ctrl") || is("Control")) {
      modifiers |= kControl;
    } else {
      return false;
    }
    start = plus + 1;
  }
  const char* rest = name.c_str() + start;
  for (const KeyName& k : kKeys) {
    if (strcasecmp(rest, k.name) == 0) {
      key = k.key;
      return true;
    }
  }
  // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" becomes
  // 65.
  if (name.size() - start == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    key = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(rest[0])));
    return true;
  }
  return false;
}

std::vector<EditStep> ParseEditScript(const std::string& text, const std::string& fileName) {
  std::vector<EditStep> steps;
  // Editors that mark UTF-8 with a byte-order mark put it before the first
  // step; one for UTF-16 means the steps are not UTF-8 at all.
  static const char kUtf8Mark[] = "\xEF\xBB\xBF";
  // Without the skip, the mark's three bytes would become part of the first verb. compare at
  // position 0 accepts a text shorter than three bytes, even an empty one.
  const size_t skip = text.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) {
    throw CommandError{kExitUsage,
                       "line 1: the script is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8",
                       fileName};
  }
  std::istringstream in(text.substr(skip));
  std::string line;
  // The count goes up for blank and comment lines too, so the numbers match those an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    // getline removes only the line feed, so with CRLF endings the carriage return would stay at
    // the end of rest.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    // "#" starts a comment only as the first character of a line that is not a blank; in "click
    // #1239" it belongs to the argument.
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t end = line.find_last_not_of(" \t");
    const std::string content = line.substr(start, end - start + 1);
    // Blanks at the end are already cut, so a blank found here has something after it and the
    // search for the start of rest cannot fail.
    const size_t blank = content.find_first_of(" \t");
    const std::string verb = content.substr(0, blank);
    const std::string rest =
        blank == std::string::npos ? std::string() : content.substr(content.find_first_not_of(" \t", blank));
    try {
      EditStep step = ParseStep(verb, rest);
      // ParseStep does not know the number, so it is filled in here and travels with the step.
      step.line = number;
      steps.push_back(step);
    } catch (const LineError& e) {
      throw CommandError{kExitUsage, "line " + std::to_string(number) + ": " + verb + ": " + e.message, fileName};
    }
  }
  // A script with nothing but blank and comment lines gives an empty list, not an error.
  return steps;
}
