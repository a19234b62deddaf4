// Folder paths as the open dialog walks them: native, absolute, UTF-8 and
// "/"-separated, "/" alone for the root. What a user types is turned into
// one with ResolvePath (module-form "\" separators are accepted); the
// dialog hands paths back in the module's form through QsModulePath.
#pragma once

#include <platform/core/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace qs::commdlg {

// The process's current folder; the root when it cannot be read.
std::string CurrentFolder();
// REQUIRES: an absolute path. "." and ".." resolved (".." of the root is
// the root), doubled and trailing "/" removed. Links are not followed.
std::string NormalizePath(std::string_view absolute);
// `typed` absolute, or relative to `folder`, normalised.
std::string ResolvePath(const std::string& folder, std::string_view typed);
// A path in the module's form (or native), absolute or relative to
// `folder`, as a normalised native path. False when it names nothing: a
// path on a drive the drive table does not hold (see QsNativePath).
bool ResolveModulePath(const std::string& folder, LPCWSTR path, std::string& resolved);
std::string ParentFolder(const std::string& folder);
std::string JoinPath(const std::string& folder, std::string_view name);
// The last part of a path ("" for the root) and what comes before it.
std::string BaseName(const std::string& path);
std::string DirName(const std::string& path);
// The root and every folder down to `folder`: "/", "/tmp", "/tmp/pics".
std::vector<std::string> FolderChain(const std::string& folder);
bool IsFolder(const std::string& path);

}  // namespace qs::commdlg
