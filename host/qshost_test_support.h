// For tests that run the built qshost against the built module: a scratch
// folder per test and a way to run the program and read what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qshost_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  int status = -1;
  std::string out, err;
  std::string text() const { return out + err; }
};

// A fresh folder for each test, removed afterwards; `project` names p.qsp in it.
class QsHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qshost-test-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    project = (dir / "p.qsp").string();
    // The user's state (the open dialog's last folder) is the test's own.
    state = dir.string() + ".state";
    fs::remove_all(state);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(dir);
    fs::remove_all(state);
  }

  // Runs `qshost ARGS` through the shell (so ARGS may quote words), with the
  // shell's variable assignments `environment` ("NAME=VALUE ...") before it.
  Outcome Qshost(const std::string& args, const std::string& environment = std::string()) {
    const fs::path out = dir / ".stdout", err = dir / ".stderr";
    const std::string command = environment + std::string(LUMIREEL_BIN_DIR) + "/qshost " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  fs::path dir;
  std::string project;
  std::string state;
};

}  // namespace qshost_test
