// Paths and texts at the host's boundary: what a user types (native, UTF-8)
// and what the module sees (UTF-16, "\" separators, absolute).
#pragma once

#include <platform/platform.h>

#include <string>
#include <vector>

// An absolute native path for what the user typed (relative to the working
// folder), with "." and ".." removed lexically (symbolic links are not resolved).
std::string AbsoluteNativePath(const std::string& typed);
// A path the user typed, in the module's form; web addresses are kept as typed.
// The module reads "\" as a folder separator, so a native name holding one
// cannot be said in its form: throws CommandError (status 2) for such a path.
CString ToModulePath(const std::string& typed);
// A folder the user typed, in the module's form with a closing "\"; throws like ToModulePath.
CString ToModuleFolder(const std::string& typed);
// A module path back in the native form, for printing. A path on a drive the
// table does not hold comes back as written ("C:\\Pictures\\x.jpg"): it names
// no file here.
std::string ToNativePath(const CString& modulePath);

// Fills the platform's drive table from "C:=DIR" entries: the environment's
// QSHOST_DRIVES ("C:=DIR;D:=DIR2") first, then each --drive, which win.
// DIR is made absolute and must be a folder. Throws CommandError (status 2).
void MapDrives(const char* environment, const std::vector<std::string>& options);
// "drive C: is not mapped" for a module path on an unmapped drive, else empty.
std::string UnmappedDriveOf(const std::string& path);
// Text from a document made fit for a terminal, the one escaping of every
// line qshost prints from a document (names, ids, titles, paths): control
// characters (C0 and DEL) become \xHH; C1 controls, the bidirectional
// embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069) and
// the line and paragraph separators (U+2028, U+2029) become \uHHHH. So a
// title cannot move the cursor, clear the screen, fake a line of output or
// turn the rest of a line around.
std::string Printable(const std::string& utf8);
// True for what the module treats as a web address ("http:" or "https:" anywhere, any case).
bool LooksLikeWebAddress(const std::string& text);
// "#RRGGBB" for a colour value 0x00BBGGRR.
std::string ColorText(COLORREF colour);
// Parses "#RRGGBB" (or "RRGGBB"); false when it is not one.
bool ParseColorText(const std::string& text, COLORREF& colour);
