/*
 * Tests the opener request from both ends. The ShellExecuteW tests read back the recorded requests
 * and compare result codes and resolved targets for files in a temporary folder, bad drives and
 * web addresses. The record is shared by the whole process, so it is cleared around each test and
 * before each table row. The StartDetached tests run real programs, to check what it returns and
 * that their output stays away from the caller's.
 */
#include <platform/commdlg/shell.h>
#include <platform/commdlg/shell_requests.h>

#include <platform/core/fileops.h>
#include <platform/ui/window.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/commdlg/detached_process.h"
#include "platform/testing/test_support.h"

namespace {

using qs::automation::ClearShellRequests;
using qs::automation::ShellRequests;

class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearShellRequests();
    char pattern[] = "/tmp/qs-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    std::ofstream(m_dir + "/Lumireel.pdf") << "%PDF";
  }
  void TearDown() override {
    ClearShellRequests();
    ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
  }
  // ShellExecuteW takes paths in the module's form, while the fixture keeps its folder in native
  // form.
  CString Module(const std::string& native) const { return QsModulePath(CString::FromUtf8(native)); }
  std::string m_dir;
};

// The HINSTANCE is no handle here but a number in disguise: above 32 is success, the rest are
// error codes.
INT_PTR Code(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

TEST_F(ShellExecuteTest, HeadlessRecordsWhatWouldOpenAndAnswersAsADesktop) {
  const CString pdf = Module(m_dir + "/Lumireel.pdf");
  EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", pdf, nullptr, nullptr, SW_SHOWNORMAL)), 32);
  // A copy of the record, so it can be examined without a further call changing it.
  const auto requests = ShellRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].operation, u"open");
  EXPECT_EQ(requests[0].file, pdf);
  EXPECT_EQ(requests[0].target.ToUtf8(), m_dir + "/Lumireel.pdf");
  EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
  EXPECT_GT(requests[0].result, 32);
}

TEST_F(ShellExecuteTest, ResultsOfEachKindOfRequest) {
  // A named variable because the table keeps a bare pointer to its text; a temporary would be gone
  // before the loop reads it.
  const CString dir = Module(m_dir);
  const struct {
    const char16_t* operation;
    CString file;
    const char16_t* directory;
    INT_PTR result;  // 42: any success
    std::string target;
  } cases[] = {
      {nullptr, Module(m_dir + "/Lumireel.pdf"), nullptr, 42, m_dir + "/Lumireel.pdf"},  // the default verb
      {u"OPEN", Module(m_dir + "/Lumireel.pdf"), nullptr, 42, m_dir + "/Lumireel.pdf"},
      {u"open", u"Lumireel.pdf", dir, 42, m_dir + "/Lumireel.pdf"},  // relative to the directory
      {u"open", Module(m_dir + "/Missing.pdf"), nullptr, SE_ERR_FNF, m_dir + "/Missing.pdf"},
      {u"open", Module(m_dir + "/no/Missing.pdf"), nullptr, SE_ERR_PNF, m_dir + "/no/Missing.pdf"},
      {u"print", Module(m_dir + "/Lumireel.pdf"), nullptr, SE_ERR_NOASSOC, ""},
      {u"open", u"Q:\\Ext\\Lumireel.pdf", nullptr, SE_ERR_PNF, ""},  // a drive no folder stands for
      {u"open", u"Lumireel.pdf", u"Q:\\Ext", SE_ERR_PNF, ""},
      {u"open", u"", nullptr, SE_ERR_FNF, ""},
      {u"open", u"https://example.com/help?x=1;y", nullptr, 42, "https://example.com/help?x=1;y"},
      {u"open", u"mailto:someone@example.com", nullptr, 42, "mailto:someone@example.com"},
  };
  for (const auto& c : cases) {
    // Leaves the record empty, so index 0 below is this row's request.
    ClearShellRequests();
    const INT_PTR got = Code(ShellExecuteW(nullptr, c.operation, c.file, nullptr, c.directory, SW_SHOWNORMAL));
    if (c.result == 42) {
      EXPECT_GT(got, 32) << c.file.ToUtf8();
    } else {
      EXPECT_EQ(got, c.result) << c.file.ToUtf8();
    }
    // Failed requests are recorded as well. Their target shows how far the lookup came: a missing
    // file still has its full path, while a refused verb or a drive that is not mapped leaves it
    // empty.
    ASSERT_EQ(ShellRequests().size(), 1u);
    EXPECT_EQ(ShellRequests()[0].target.ToUtf8(), c.target) << c.file.ToUtf8();
  }
}

// The failure to start a missing program must come back as the return value, and an empty command
// line counts as a failure too.
TEST(DetachedProcessTest, StartsProgramsAndSaysWhenItCannot) {
  EXPECT_TRUE(qs::commdlg::StartDetached({"true"}));
  EXPECT_FALSE(qs::commdlg::StartDetached({"/nonexistent/opener", "/tmp"}));
  EXPECT_FALSE(qs::commdlg::StartDetached({}));
}

// Openers and browsers print freely; none of it may reach the terminal of the
// program that asked. Our own output goes into a file while the program
// starts, which then writes to both and opens a FIFO, so by the time the
// FIFO is read it has written everything.
TEST(DetachedProcessTest, TheProgramsOutputGoesNowhere) {
  char pattern[] = "/tmp/qs-detached-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, fifo = dir + "/done", captured = dir + "/captured";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Close-on-exec keeps this descriptor out of the started program. The copies that dup2 puts at 1
  // and 2 do not have the flag, so those are what a program could inherit and write to.
  const int capture = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(capture, 0);
  // Text still buffered from earlier would otherwise be flushed into the capture file and look
  // like the program's output.
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(1), savedErr = dup(2);
  dup2(capture, 1);
  dup2(capture, 2);
  // After -c and its script, sh takes the next argument as $0, so the FIFO's path reaches the
  // script without being pasted into it.
  const bool started = qs::commdlg::StartDetached({"sh", "-c", "echo out; echo err >&2; echo done >\"$0\"", fifo});
  // Restored before the checks, so that a failure message goes to the terminal and not into the
  // capture file.
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  close(capture);
  // Must precede the read: opening a FIFO waits for a writer, and there would be none if the
  // program had not started.
  ASSERT_TRUE(started);
  std::string word;
  std::ifstream(fifo) >> word;
  EXPECT_EQ(word, "done");
  std::ifstream in(captured);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "");
  ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace
