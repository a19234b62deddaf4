/*
 * Turns setting names into record fields and text into stored values, and back. A caller looks a
 * name up with FindSetting and hands the row to SettingValue or SetSettingValue, which choose the
 * conversion by its kind and reach number and colour fields through NumberField and ColourField.
 * Those two list the names a second time, so a new number, alignment or colour row in AllSettings
 * needs its line there too. SetBreakpointValue stands apart and edits one entry of the record's
 * breakpoint list.
 */
#include "host/record_settings.h"

#include "host/command_line.h"
#include "host/host_paths.h"

#include "extension/breakpoint_entry.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The field a setting names, for a record or a const record alike.
template <typename Record>
auto NumberField(Record& r, const std::string& name) -> decltype(&r.id) {
  // Callers dereference the result without a check, so each Number or Alignment row of AllSettings
  // must have its name here. The pointer is const when the record is, which lets SettingValue and
  // SetSettingValue share one list.
  if (name == "id") return &r.id;
  if (name == "nav-offset-x") return &r.navOffsetX;
  if (name == "nav-offset-y") return &r.navOffsetY;
  if (name == "nav-size") return &r.navSize;
  if (name == "interval") return &r.interval;
  if (name == "spare-value") return &r.spareValue;
  if (name == "responsive-caption") return &r.responsiveCaption;
  if (name == "caption-font-size") return &r.captionFontSize;
  if (name == "caption-align") return &r.captionAlign;
  if (name == "caption-padding") return &r.captionPadding;
  if (name == "pagination-font-size") return &r.paginationFontSize;
  if (name == "pagination-padding") return &r.paginationPadding;
  return nullptr;
}

template <typename Record>
auto ColourField(Record& r, const std::string& name) -> decltype(&r.captionText) {
  // Colours are DWORD fields and numbers are LONG, so the two need separate lookups with different
  // pointer types.
  if (name == "caption-text-color") return &r.captionText;
  if (name == "caption-back-color") return &r.captionBack;
  if (name == "navigation-color") return &r.navigation;
  if (name == "pagination-color") return &r.pagination;
  return nullptr;
}

// The index is the stored value: left is 0, center 1, right 2.
const char* const kAlignWords[] = {"left", "center", "right"};

}  // namespace

const std::vector<SettingInfo>& AllSettings() {
  // The third column indexes the values array in SetBreakpointValue, so 0, 1 and 2 must stay with
  // caption-font-size, nav-size and nav-offset-x. Number and alignment rows without a fifth column
  // have INT32_MIN as their minimum.
  static const std::vector<SettingInfo> settings = {
      {"id", SettingKind::Number, -1, "identifier"},
      {"nav-offset-x", SettingKind::Number, 2, "horizontal arrow offset, percent", 0},
      {"nav-offset-y", SettingKind::Number, -1, "vertical arrow offset, percent", 0},
      {"nav-size", SettingKind::Number, 1, "arrow size, pixels", 0},
      {"interval", SettingKind::Number, -1, "slide interval, milliseconds (0 or less: no autoplay)", 0},
      {"spare-value", SettingKind::Number, -1, "spare value"},
      {"caption-text-color", SettingKind::Colour, -1, "caption text colour"},
      {"caption-back-color", SettingKind::Colour, -1, "caption background colour"},
      {"responsive-caption", SettingKind::Number, -1, "breakpoints may resize the title (0 or 1)"},
      {"font-family", SettingKind::Text, -1, "font family"},
      {"caption-font-size", SettingKind::Number, 0, "caption font size, points", 0},
      {"caption-align", SettingKind::Alignment, -1, "caption alignment: left, center, right or a number"},
      {"caption-padding", SettingKind::Number, -1, "caption padding, pixels", 0},
      {"navigation-color", SettingKind::Colour, -1, "arrow colour"},
      {"pagination-font-size", SettingKind::Number, -1, "pagination font size, points", 0},
      {"pagination-padding", SettingKind::Number, -1, "pagination padding, pixels", 0},
      {"pagination-color", SettingKind::Colour, -1, "pagination colour"},
  };
  return settings;
}

// The pointer leads into the static list, so it outlives the call and must not be freed. The match
// is exact, case included, and an unknown name gives null.
const SettingInfo* FindSetting(const std::string& name) {
  for (const SettingInfo& s : AllSettings()) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

bool ParseSettingNumber(const SettingInfo& setting, const std::string& text, LONG& value, std::string& why) {
  long long number = 0;
  // On failure value keeps what it held; SetSettingValue relies on this, since it passes the
  // record's own field.
  if (!CheckWholeNumber(text, setting.minimum, INT32_MAX, number, why)) return false;
  value = static_cast<LONG>(number);
  return true;
}

bool ParseNumber(const std::string& text, LONG& value) {
  if (text.empty()) return false;
  // strtoll reports overflow through errno but does not clear it on success, so an older error
  // would otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // "12px" stops at the p and is refused, and 3000000000 fits a long long but not the record's 32
  // bits. Leading blanks and a plus sign do pass, which is why BreakpointWidth compares the text
  // again.
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<LONG>(v);
  return true;
}

std::string SettingValue(const SlideshowRecord& record, const SettingInfo& setting) {
  const SlideshowRecord& r = record;
  switch (setting.kind) {
    case SettingKind::Colour:
      return ColorText(*ColourField(r, setting.name));
    case SettingKind::Text:
      return r.fontFamily.ToUtf8();
    case SettingKind::Alignment:
      // A stored alignment may lie outside the three words: 5 is reported as "5 (shown as center)"
      // instead of indexing past kAlignWords.
      if (r.captionAlign >= 0 && r.captionAlign <= 2) return kAlignWords[r.captionAlign];
      return std::to_string(r.captionAlign) + " (shown as center)";
    case SettingKind::Number:
      break;
  }
  return std::to_string(*NumberField(r, setting.name));
}

// Checks each UTF-16 unit on its own. An empty name passes, so SetSettingValue tests for that
// separately.
bool FitsStyleSheet(const CString& fontFamily) {
  // The page's style sheet takes the name between double quotes, inside a
  // <style> element: a quote or backslash would end or bend the string, an
  // angle bracket could end the element, a control character the line.
  for (int i = 0; i < fontFamily.GetLength(); ++i) {
    const WCHAR c = fontFamily[i];
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'"' || c == u'\\' || c == u'<' || c == u'>') return false;
  }
  return true;
}

bool SetSettingValue(SlideshowRecord& r, const SettingInfo& setting, const std::string& text, std::string& why) {
  switch (setting.kind) {
    case SettingKind::Colour:
      if (!ParseColorText(text, *ColourField(r, setting.name))) {
        why = "'" + text + "' is not a colour (#RRGGBB)";
        return false;
      }
      return true;
    case SettingKind::Text: {
      const CString name = CString::FromUtf8(text);
      // Both checks come before the assignment, so a refused name leaves the record's font as it
      // was.
      if (!FitsStyleSheet(name)) {
        why = "'" + Printable(text) + "' " + kFontFamilyRule;
        return false;
      }
      if (name.IsEmpty()) {
        why = "a font family needs a name";
        return false;
      }
      r.fontFamily = CString::FromUtf8(text);
      return true;
    }
    case SettingKind::Alignment:
      // Words are tried first; other text goes on to the number parser below. "right" stores 2,
      // while "5" matches no word and is stored as 5.
      for (LONG i = 0; i < 3; ++i) {
        if (text == kAlignWords[i]) {
          r.captionAlign = i;
          return true;
        }
      }
      break;
    case SettingKind::Number:
      break;
  }
  if (!ParseSettingNumber(setting, text, *NumberField(r, setting.name), why)) {
    if (setting.kind == SettingKind::Alignment) why += "; or left, center or right";
    return false;
  }
  return true;
}

void SetBreakpointValue(SlideshowRecord& record, int breakpoint, int position, LONG value) {
  const CString key = CString::FromUtf8(std::to_string(breakpoint));
  // This order is the entry's own: caption font size, arrow size, horizontal arrow offset. The
  // record's values serve as defaults, and its own three fields are not changed here.
  LONG values[3] = {record.captionFontSize, record.navSize, record.navOffsetX};
  CString* entry = nullptr;
  for (auto& pair : record.breakpoints) {
    if (pair.first == key) entry = &pair.second;
  }
  if (entry != nullptr) {
    // As the object loads an entry: an empty position keeps the current value.
    const BreakpointEntry stored = BreakpointEntry::Split(*entry);
    // With record values 10, 32, 5 and a stored entry holding 8, nothing and 2, setting position 1
    // to 40 gives 8, 40, 2.
    values[0] = stored.captionFontSize.value_or(values[0]);
    values[1] = stored.navSize.value_or(values[1]);
    values[2] = stored.navOffsetX.value_or(values[2]);
  }
  // The position is used as an index, so it must be 0, 1 or 2; the -1 of settings not kept per
  // breakpoint must not get this far.
  values[position] = value;
  const CString text = BreakpointEntry::Join(values[0], values[1], values[2]);
  if (entry != nullptr) {
    *entry = text;
  } else {
    record.breakpoints.emplace_back(key, text);
  }
}
