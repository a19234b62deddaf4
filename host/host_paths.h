// Paths and texts at the host's boundary: what a user types (native, UTF-8)
// and what the module sees (UTF-16, "\" separators, absolute).
#pragma once

#include <platform/platform.h>

#include <string>

// An absolute native path for what the user typed (relative to the working folder).
std::string AbsoluteNativePath(const std::string& typed);
// A path the user typed, in the module's form; web addresses are kept as typed.
CString ToModulePath(const std::string& typed);
// A module path back in the native form, for printing.
std::string ToNativePath(const CString& modulePath);
// True for what the module treats as a web address ("http:" or "https:" anywhere, any case).
bool LooksLikeWebAddress(const std::string& text);
// "#RRGGBB" for a colour value 0x00BBGGRR.
std::string ColorText(COLORREF colour);
// Parses "#RRGGBB" (or "RRGGBB"); false when it is not one.
bool ParseColorText(const std::string& text, COLORREF& colour);
