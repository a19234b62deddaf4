#include "platform/commdlg/last_folder.h"

#include <platform/core/atomic_file.h>

#include "platform/commdlg/native_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace qs::commdlg {
namespace {

// The user's state folder: XDG_STATE_HOME when it is an absolute path (a
// relative one is to be ignored), else ~/.local/state; "" without a home.
std::string StateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') return state;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return {};
  return JoinPath(home, ".local/state");
}

std::string StateFile() {
  const std::string state = StateFolder();
  return state.empty() ? std::string() : JoinPath(JoinPath(state, "lumireel"), "last-folder");
}

// Makes the folder and those above it that are missing, private to the
// user as state folders are.
bool MakeFolders(const std::string& folder) {
  for (const std::string& f : FolderChain(folder)) {
    if (IsFolder(f)) continue;
    if (mkdir(f.c_str(), 0700) != 0 && !IsFolder(f)) return false;
  }
  return true;
}

}  // namespace

std::string RememberedFolder() {
  const std::string file = StateFile();
  if (file.empty()) return {};
  std::ifstream in(file);
  std::string folder;
  if (!std::getline(in, folder) || folder.empty() || folder[0] != '/') return {};
  folder = NormalizePath(folder);
  return IsFolder(folder) ? folder : std::string();
}

void RememberFolder(const std::string& folder) {
  const std::string file = StateFile();
  if (file.empty() || folder.empty() || folder[0] != '/' || folder.find('\n') != std::string::npos) return;
  if (!MakeFolders(DirName(file))) return;
  const std::string line = folder + "\n";
  QsWriteWholeFile(file.c_str(), line.data(), line.size(), QsAtomicFile::noFlush, 0600);
}

}  // namespace qs::commdlg
