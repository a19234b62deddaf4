#include "platform/commdlg/detached_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace qs::commdlg {

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the child needs is made before it forks.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The grandchild reports a failed exec through a pipe that a successful
  // exec closes (close-on-exec): an empty read means it started.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      // The opener and the programs it starts talk to nobody: what they
      // print would land on the terminal that started this program.
      const int devNull = ::open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        for (int fd = 0; fd <= 2; ++fd) ::dup2(devNull, fd);
        if (devNull > 2) ::close(devNull);
      }
      ::execvp(args[0], args.data());
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace qs::commdlg
