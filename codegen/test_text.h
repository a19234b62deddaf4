// Test helpers for generated page code: expected texts are written as lines
// and joined with CR LF; results are compared as UTF-8 so a failure prints
// readable text.
#pragma once

#include <initializer_list>
#include <string>

#include <platform/platform.h>

// Every line followed by CR LF, the last one included.
inline std::string CrLfLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

inline std::string Utf8(const CString& text) { return text.ToUtf8(); }
