// Native folder paths of the open dialog.
#include "platform/commdlg/native_paths.h"

#include <platform/core/cstring.h>
#include <platform/core/fileops.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace qs::commdlg {

std::string CurrentFolder() {
  std::string buffer(PATH_MAX, '\0');
  // getcwd fails with ERANGE when the buffer is too small, so the size doubles and the call is
  // repeated. Another error, or a failure with more than 1 MiB already tried, gives the root.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  // Cuts the zero bytes left behind the path, which would otherwise stay in its last part.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return NormalizePath(buffer);
}

std::string NormalizePath(std::string_view absolute) {
  // A stack of names, held as views into `absolute`: "/tmp/./a//../b/" pushes tmp and a, pops a,
  // pushes b and gives "/tmp/b".
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < absolute.size()) {
    size_t end = absolute.find('/', i);
    if (end == std::string_view::npos) end = absolute.size();
    const std::string_view part = absolute.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out;
  for (const auto& part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

std::string ResolvePath(const std::string& folder, std::string_view typed) {
  if (!typed.empty() && typed.front() == '/') return NormalizePath(typed);
  return NormalizePath(folder + "/" + std::string(typed));
}

bool ResolveModulePath(const std::string& folder, LPCWSTR path, std::string& resolved) {
  const CString native = QsNativePath(path);
  // An empty result for a path that is not empty is the failure, and `resolved` then keeps its old
  // value. An empty path is no failure: it resolves to `folder` itself.
  if (native.IsEmpty() && path != nullptr && *path != 0) return false;
  resolved = ResolvePath(folder, native.ToUtf8());
  return true;
}

std::string ParentFolder(const std::string& folder) { return NormalizePath(folder + "/.."); }

std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> FolderChain(const std::string& folder) {
  std::vector<std::string> chain{"/"};
  const std::string normal = NormalizePath(folder);
  // For "/tmp/pics" the slash at 4 adds "/tmp"; the next search finds none, so the whole path is
  // added and the loop ends. The root, of size 1, skips the loop.
  for (size_t slash = normal.find('/', 1); normal.size() > 1; slash = normal.find('/', slash + 1)) {
    chain.push_back(normal.substr(0, slash));
    if (slash == std::string::npos) break;
  }
  return chain;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace qs::commdlg
