// qshost end to end: the built program against the built module.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
  int status;
  std::string out;  // stdout and stderr together
};

Result RunQsHost(const std::string& args) {
  const std::string command = std::string(LUMIREEL_BIN_DIR) + "/qshost " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result result{-1, {}};
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class QsHost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qshost-test-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    project = (dir / "p.qsp").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string project;
};

TEST_F(QsHost, InfoReportsWhatTheModuleSays) {
  Result r = RunQsHost("info");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Lumireel"), std::string::npos);
  EXPECT_NE(r.out.find("Implements a responsive image slideshow with thumbnails"), std::string::npos);
  EXPECT_NE(r.out.find("version:      10"), std::string::npos);
  EXPECT_NE(r.out.find("10 x 10"), std::string::npos);
}

TEST_F(QsHost, NewSetShowAndAdd) {
  std::ofstream(dir / "a.jpg") << "a";
  std::ofstream(dir / "b.jpg") << "b";
  Result r = RunQsHost("new " + project + " " + (dir / "a.jpg").string() + " --title 'Sea view' " +
                 (dir / "b.jpg").string());
  ASSERT_EQ(r.status, 0) << r.out;
  r = RunQsHost("set " + project + " interval=5000 caption-back-color=#102030 caption-align=right font-family='Times New Roman'");
  ASSERT_EQ(r.status, 0) << r.out;
  r = RunQsHost("set " + project + " --breakpoint 768 nav-size=40");
  ASSERT_EQ(r.status, 0) << r.out;
  r = RunQsHost("show " + project);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("interval               5000"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("#102030"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("caption-align          right"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Times New Roman"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("images: 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find((dir / "a.jpg").string()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("title:       a\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("title:       Sea view"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("768    10|40|5|"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("-1     10|32|5|"), std::string::npos) << r.out;

  r = RunQsHost("add " + project + " https://example.invalid/c.png");
  ASSERT_EQ(r.status, 0) << r.out;
  r = RunQsHost("show " + project);
  EXPECT_NE(r.out.find("images: 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("https://example.invalid/c.png"), std::string::npos) << r.out;
}

TEST_F(QsHost, PerBreakpointSettingsKeepTheDefaultEntryInStep) {
  ASSERT_EQ(RunQsHost("new " + project).status, 0);
  ASSERT_EQ(RunQsHost("set " + project + " nav-size=48 caption-font-size=12").status, 0);
  Result r = RunQsHost("show " + project);
  EXPECT_NE(r.out.find("-1     12|48|5|"), std::string::npos) << r.out;
}

TEST_F(QsHost, BadDocumentsGiveOneLineExitTwoAndStayUntouched) {
  ASSERT_EQ(RunQsHost("new " + project + " " + (dir / "x.jpg").string()).status, 0);
  const std::string whole = ReadFile(project);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2), "truncated"},
      {"cut-signature", whole.substr(0, 5), "not a project document"},
      {"foreign", "<html>not a project</html>", "not a project document"},
      {"empty", "", "empty file"},
      {"damaged", whole.substr(0, 40) + "X" + whole.substr(41), "damaged"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.name) + ".qsp");
    std::ofstream(file, std::ios::binary) << c.bytes;
    for (const std::string& command : {std::string("show "), std::string("set "), std::string("add ")}) {
      const std::string extra = command == "show " ? "" : command == "set " ? " interval=1" : " y.jpg";
      Result r = RunQsHost(command + file.string() + extra);
      EXPECT_EQ(r.status, 2) << c.name << ": " << r.out;
      EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << ": " << r.out;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
      EXPECT_EQ(ReadFile(file), c.bytes) << c.name;
    }
  }
  Result missing = RunQsHost("show " + (dir / "nope.qsp").string());
  EXPECT_EQ(missing.status, 2) << missing.out;
  EXPECT_NE(missing.out.find("nope.qsp"), std::string::npos);
}

TEST_F(QsHost, BadUsageIsExitTwoAndLeavesTheDocument) {
  ASSERT_EQ(RunQsHost("new " + project).status, 0);
  const std::string before = ReadFile(project);
  for (const std::string& args : {std::string("set ") + project + " no-such=1",
                                  std::string("set ") + project + " interval=abc",
                                  std::string("set ") + project + " interval=1 caption-text-color=white",
                                  std::string("set ") + project + " --breakpoint 768 interval=5",
                                  std::string("add ") + project + " --title 'a|b' x.jpg",
                                  std::string("frobnicate"), std::string("")}) {
    Result r = RunQsHost(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
  }
  EXPECT_EQ(ReadFile(project), before);
  EXPECT_EQ(RunQsHost("new " + project).status, 1);  // exists already
  EXPECT_EQ(RunQsHost("--help").status, 0);
  EXPECT_EQ(RunQsHost("--version").status, 0);
  EXPECT_EQ(RunQsHost("--module " + (dir / "none.qsm").string() + " info").status, 1);
}

TEST_F(QsHost, SavingLeavesNoTemporaryFilesBehind) {
  ASSERT_EQ(RunQsHost("new " + project).status, 0);
  ASSERT_EQ(RunQsHost("set " + project + " interval=1").status, 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace
