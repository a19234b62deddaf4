// Listing a folder for the open dialog.
#include "platform/commdlg/folder_listing.h"

#include "platform/commdlg/native_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace qs::commdlg {
namespace {

// Closes the handle on each way out of ListFolder; unique_ptr does not call it for a null handle.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

bool Before(const FolderEntry& a, const FolderEntry& b) {
  if (a.folder != b.folder) return a.folder;
  // Names equal but for case are ordered by exact comparison, so "A.txt" and "a.txt" keep a fixed
  // order whatever order readdir gives.
  const int byCase = a.name.CompareNoCase(b.name);
  return byCase != 0 ? byCase < 0 : a.name.Compare(b.name) < 0;
}

}  // namespace

bool ListFolder(const std::string& nativeFolder, const FileType* type, bool showHidden,
                std::vector<FolderEntry>& out) {
  out.clear();
  std::unique_ptr<DIR, DirCloser> dir(::opendir(nativeFolder.c_str()));
  if (!dir) return false;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    if (!showHidden && name.front() == '.') continue;
    FolderEntry entry;
    entry.name = CString::FromUtf8(name);
    // Bytes that are not valid UTF-8 do not survive the trip to CString and back, so a changed
    // name is skipped.
    if (entry.name.ToUtf8() != name) continue;
    struct stat st;
    // stat follows links, so a link to a folder counts as one. It fails for broken links and for
    // entries removed since readdir.
    if (::stat(JoinPath(nativeFolder, name).c_str(), &st) != 0) continue;
    entry.folder = S_ISDIR(st.st_mode);
    // The type filters files only; sub-folders stay listed whatever their names.
    if (!entry.folder && type != nullptr && !MatchesType(*type, entry.name.Str())) continue;
    entry.size = entry.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.modified = static_cast<std::int64_t>(st.st_mtime);
    out.push_back(std::move(entry));
  }
  std::sort(out.begin(), out.end(), Before);
  return true;
}

CString SizeText(const FolderEntry& entry) {
  if (entry.folder) return CString();
  // Rounds up: 1025 bytes plus 1023 is 2048, giving 2, while 0 stays 0.
  std::uint64_t kb = (entry.size + 1023) / 1024;
  const std::string digits = std::to_string(kb);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: in "1234" at i = 1, giving "1,234".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return CString::FromUtf8(grouped + " KB");
}

CString TypeText(const FolderEntry& entry) {
  if (entry.folder) return CString(u"File Folder");
  const int dot = entry.name.ReverseFind(u'.');
  // Covers no point, a leading one as in ".profile", and one at the very end.
  if (dot <= 0 || dot == entry.name.GetLength() - 1) return CString(u"File");
  CString extension = entry.name.Mid(dot + 1);
  extension.MakeUpper();
  return extension + u" File";
}

CString ModifiedText(const FolderEntry& entry) {
  const std::time_t when = static_cast<std::time_t>(entry.modified);
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return CString();
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return CString(text);
}

}  // namespace qs::commdlg
