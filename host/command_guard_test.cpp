#include "host/command_guard.h"

#include "host/command.h"
#include "host/messages.h"
#include "host/qshost_test_support.h"

#include <platform/platform.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using namespace qshost_test;

// Whatever a command throws, one line in the message form and exit status 1.
TEST(CommandGuard, AnythingThrownBecomesOneLineAndStatusOne) {
  const std::pair<std::function<int()>, std::string> cases[] = {
      {[]() -> int { throw std::runtime_error("the disk is gone"); }, "unexpected failure: the disk is gone"},
      {[]() -> int { throw std::bad_alloc(); }, "unexpected failure: out of memory"},
      {[]() -> int {
         throw std::filesystem::filesystem_error("cannot make absolute path", std::filesystem::path(""),
                                                 std::make_error_code(std::errc::invalid_argument));
       },
       "unexpected failure: filesystem error: cannot make absolute path: Invalid argument"},
      {[]() -> int { AfxThrowMemoryException(); }, "unexpected failure: "},
      {[]() -> int { throw 42; }, "unexpected failure of an unknown kind"},
      {[]() -> int { throw "\x1B[2J"; }, "unexpected failure of an unknown kind"},
  };
  SetMessageCommand("show");
  for (const auto& [body, what] : cases) {
    testing::internal::CaptureStderr();
    const int status = RunGuarded(body);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, kExitFailure) << what;
    EXPECT_EQ(err.rfind("qshost show: " + what, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
  // An expected failure keeps its own status and form.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGuarded([]() -> int { throw CommandError{kExitUsage, "not a project document", "p.qsp"}; }), kExitUsage);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "qshost show: 'p.qsp': not a project document\n");
  EXPECT_EQ(RunGuarded([] { return 0; }), 0);
  SetMessageCommand("");
}

// Each command of the built qshost, with a failure nobody foresaw thrown
// from inside its work (host/testdata/fault_preload.cpp makes opening any
// path with "qshost-fault" in it throw): one line, exit status 1, no abort.
class CommandGuardProgram : public QsHostTest {};

TEST_F(CommandGuardProgram, EveryCommandEndsWithOneLineAndStatusOne) {
  const std::string faulty = (dir / "qshost-fault").string();
  fs::create_directories(faulty);
  const std::string faultyProject = faulty + "/p.qsp";
  ASSERT_EQ(Qshost("new " + faultyProject).status, 0);
  // How each command reaches a file in the faulty folder; the rest take the project first.
  const std::map<std::string, std::string> invocations = {
      {"info", "info --bitmap " + faulty + "/toolbar.png"},
      {"new", "new " + faulty + "/fresh.qsp"},
      {"edit", "edit " + faultyProject + " --headless"},
      {"publish", "publish " + faultyProject + " --out " + (dir / "site").string()},
      {"draw", "draw " + faultyProject + " --out " + (dir / "d.png").string()},
      {"set", "set " + faultyProject + " interval=1"},
      {"add", "add " + faultyProject + " a.png"},
  };
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The sanitizers' runtime wants to come first; the fault comes first here.
  const std::string environment = "LD_PRELOAD=" + std::string(QSHOST_FAULT_PRELOAD) + " ASAN_OPTIONS='" +
                                  (asan != nullptr ? std::string(asan) + ":" : std::string()) +
                                  "verify_asan_link_order=0' ";
  for (const Command& command : AllCommands()) {
    const auto it = invocations.find(command.name);
    const std::string args = it != invocations.end() ? it->second : std::string(command.name) + " " + faultyProject;
    const Outcome r = Qshost(args, environment);
    EXPECT_EQ(r.status, 1) << args << ": " << r.text();
    EXPECT_EQ(r.err.rfind(std::string("qshost ") + command.name + ": unexpected failure: injected fault opening ", 0),
              0u)
        << args << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
  // Something thrown that is no exception class at all.
  fs::create_directories(dir / "qshost-fault-int");
  const Outcome r = Qshost("show " + (dir / "qshost-fault-int" / "p.qsp").string(), environment);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qshost show: unexpected failure of an unknown kind\n");
}

}  // namespace
