// The stored settings of a slideshow record by the names users type in
// `qshost set` and read in `qshost show`.
#pragma once

#include "host/slideshow_record.h"

#include <climits>
#include <string>
#include <vector>

enum class SettingKind { Number, Colour, Text, Alignment };

struct SettingInfo {
  const char* name;        // as typed: "interval", "caption-text-color", ...
  SettingKind kind;
  int breakpointPosition;  // position in a breakpoint entry, or -1 when not kept per breakpoint
  const char* meaning;
  LONG minimum = INT32_MIN;  // the smallest number `set` accepts (sizes, offsets, paddings, the interval: 0)
};

const std::vector<SettingInfo>& AllSettings();
const SettingInfo* FindSetting(const std::string& name);

// The value of a setting as text (colours #RRGGBB, alignment as its word when 0..2).
std::string SettingValue(const SlideshowRecord& record, const SettingInfo& setting);
// Whether a font family can stand in the page's style sheet, where it is
// written as it is between double quotes: no ", \, <, > or control character.
bool FitsStyleSheet(const CString& fontFamily);
// What a font family that does not fit is told.
constexpr const char* kFontFamilyRule = "cannot stand in a style sheet's font list (no \", \\, <, > or control characters)";
// Sets a setting from text; false with a reason when the text is not a valid value.
bool SetSettingValue(SlideshowRecord& record, const SettingInfo& setting, const std::string& text, std::string& why);
// Parses a whole number as the record stores it (signed 32-bit).
bool ParseNumber(const std::string& text, LONG& value);
// Parses a number for the setting: a whole number from its minimum to the
// largest the record stores; false with the reason and the range otherwise.
bool ParseSettingNumber(const SettingInfo& setting, const std::string& text, LONG& value, std::string& why);

// Sets one position (0 caption font size, 1 arrow size, 2 horizontal arrow
// offset) of the entry filed under a breakpoint, creating the entry from the
// record's current three values when there is none, as the editor files it.
void SetBreakpointValue(SlideshowRecord& record, int breakpoint, int position, LONG value);
