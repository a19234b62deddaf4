/*
 * Publishes a design by running this same program as a child process on a temporary copy of the
 * document. PublishDesign saves the copy, builds the command line and hands it to RunChild, which
 * gathers both output streams and the exit status. Those become the outcome's success flag,
 * summary and report. The temporary folders last until the program ends, so a previewed page stays
 * readable after the call. The two dialog functions convert between native paths and the module's
 * paths.
 */
#include "host/design/design_publish.h"

#include "host/host_paths.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildResult {
  // Stays -1 when the child could not be started, which PublishDesign counts as a failure because
  // it is not 0.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with the words and collects what it prints.
ChildResult RunChild(const std::vector<std::string>& words) {
  ChildResult result;
  int outPipe[2], errPipe[2];
  // The pipe's own descriptors close when the child starts its program. The copies that dup2 makes
  // as 1 and 2 do not carry that flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.err = std::string("cannot run publish: ") + std::strerror(errno);
    return result;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    result.err = std::string("cannot run publish: ") + std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads an empty standard input instead of sharing this program's.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must stay unchanged until the spawn is
  // done. The list has to end with a null.
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write ends. While one stays open, read never reports the end of the
  // output and the loop below would not finish.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    // posix_spawn returns the error number itself, so errno is not used here.
    result.err = std::string("cannot run publish: ") + std::strerror(spawned);
    return result;
  }
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  // Both pipes are read as output arrives. Reading one to its end first could hang, with the child
  // blocked on the other pipe once that is full.
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // poll ignores a negative descriptor, so a finished pipe stays in the array as -1. A hang-up
      // may come without POLLIN, and read then returns 0.
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and is given 1, so it counts as failed.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  return result;
}

std::string SelfPath() {
  char path[PATH_MAX];
  // readlink does not end the text with a zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "qshost";
  return std::string(path, static_cast<size_t>(n));
}

// Empty lines are passed over: "a\nb\n\n" gives "b", and text without a filled line gives an empty
// string.
std::string LastLine(const std::string& text) {
  std::string line, last;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// The temporary folders that hold the copy of the document (and, for a
// preview, the site the desktop shows), removed when the program ends.
class TemporaryFolders {
 public:
  ~TemporaryFolders() {
    for (const std::string& folder : m_folders) {
      // With an error code remove_all does not throw on a file system error, which matters in a
      // destructor. A folder that cannot be removed is left behind, and the rest are still tried.
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  }
  std::string Make() {
    std::string pattern = (fs::temp_directory_path() / "quillsite-design.XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so it needs the string's own buffer, and
    // pattern holds the folder's path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return std::string();
    m_folders.push_back(pattern);
    return pattern;
  }

 private:
  std::vector<std::string> m_folders;
};

std::string MakeTemporaryFolder() {
  // Being static, the list is destroyed at normal program end, and the folders go with it.
  static TemporaryFolders folders;
  return folders.Make();
}

}  // namespace

PublishOutcome PublishDesign(const ProjectDocument& doc, const std::string& fileName, const std::string& folder,
                             bool preview, const std::string& modulePath, const std::vector<std::string>& hostOptions) {
  PublishOutcome outcome;
  const std::string work = MakeTemporaryFolder();
  if (work.empty()) {
    outcome.report = std::string("cannot make a temporary folder: ") + std::strerror(errno);
    return outcome;
  }
  // The copy is named like the project: the page's title comes from the name.
  const std::string copy = (fs::path(work) / fileName).string();
  try {
    doc.Save(copy);
  } catch (const DocumentError& e) {
    outcome.report = "'" + e.file + "': " + e.what;
    return outcome;
  }
  outcome.site = preview ? (fs::path(work) / "site").string() : folder;
  std::vector<std::string> words = {SelfPath(), "--module", modulePath};
  words.insert(words.end(), hostOptions.begin(), hostOptions.end());
  // The host options must stand before "publish", since what follows the command's name belongs to
  // the command. The "--" makes the copy's path an operand whatever it looks like.
  words.insert(words.end(), {"publish", "--quiet", "--out", outcome.site, "--", copy});
  const ChildResult child = RunChild(words);
  outcome.ok = child.status == 0;
  outcome.summary = LastLine(child.out);
  // What publish said on standard error, with the copy's name put back to the project's.
  std::string report = child.err;
  // The search goes on after the name just put in, so replaced text is not scanned again. A
  // message about '/tmp/quillsite-design.abc123/p.qsp' then speaks of 'p.qsp'.
  for (size_t at = report.find(copy); at != std::string::npos; at = report.find(copy, at + fileName.size())) {
    report.replace(at, copy.size(), fileName);
  }
  while (!report.empty() && report.back() == '\n') report.pop_back();
  // A successful run can still have a report, which then holds the warnings. The sentence about a
  // refusal is added only on failure.
  outcome.report = outcome.ok ? report : "Publishing " + fileName + " was refused:\n" + report;
  if (outcome.ok && preview) {
    const CString page = ToModulePath((fs::path(outcome.site) / "index.html").string());
    ShellExecuteW(nullptr, u"open", page.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  return outcome;
}

bool AskSavePath(HWND owner, const std::string& current, std::string& path) {
  const CString name = CString::FromUtf8(fs::path(current).filename().string());
  CFileDialog dialog(FALSE, u"qsp", name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                     u"Quillsite projects (*.qsp)|*.qsp|All Files (*.*)|*.*||", CWnd::FromHandle(owner));
  const CString folder = ToModuleFolder(fs::path(AbsoluteNativePath(current)).parent_path().string());
  // The dialog keeps just this pointer, so folder has to live until DoModal returns.
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK) return false;
  path = ToNativePath(dialog.GetPathName());
  return !path.empty();
}

bool AskPublishFolder(HWND owner, std::string& folder) {
  CFolderPickerDialog dialog(nullptr, 0, CWnd::FromHandle(owner));
  if (dialog.DoModal() != IDOK) return false;
  folder = ToNativePath(dialog.GetFolderPath());
  return !folder.empty();
}
