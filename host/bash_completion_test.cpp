// The bash completion file, sourced in bash and asked as bash asks it: what
// it offers must be what qshost takes, so its lists are checked against
// qshost's own help.
#include "host/qshost_test_support.h"

#include <set>
#include <sstream>

namespace {

using namespace qshost_test;

class BashCompletion : public QsHostTest {
 protected:
  // What the completion offers for the words, the cursor in the last one
  // (the last word is "" for a cursor after a blank), run in the test's folder.
  std::set<std::string> Complete(const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& w : words) array += " '" + w + "'";
    const fs::path script = dir / ".complete.sh", out = dir / ".complete.out";
    std::ofstream(script) << "cd '" << dir.string() << "' || exit 1\n"
                          << "source '" << LUMIREEL_SOURCE_DIR << "/host/qshost.bash-completion' || exit 1\n"
                          << "COMP_WORDS=(" << array << ")\nCOMP_CWORD=" << words.size() - 1 << "\n"
                          << "_qshost\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    const int raw = std::system(("bash '" + script.string() + "' >'" + out.string() + "' 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(out);
    std::set<std::string> offered;
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) offered.insert(line);
    }
    fs::remove(script);
    fs::remove(out);
    return offered;
  }

  // The long options a help text lists ("  -q, --quiet  ..." gives --quiet).
  static std::set<std::string> LongOptions(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help.substr(help.find("\noptions:\n") + 10));
    for (std::string line; std::getline(lines, line) && line != "";) {
      const size_t at = line.find("--");
      if (at != std::string::npos && at < 8) options.insert(line.substr(at, line.find(' ', at) - at));
    }
    return options;
  }
};

TEST_F(BashCompletion, CommandsAndTheOptionsEachTakes) {
  EXPECT_EQ(Complete({"qshost", "p"}), (std::set<std::string>{"place", "publish"}));
  EXPECT_EQ(Complete({"qshost", "--module", "x.qsm", "-q", "s"}), (std::set<std::string>{"set", "show"}));
  const Outcome global = Qshost("--help");
  std::set<std::string> offered = Complete({"qshost", "--"});
  EXPECT_EQ(offered, LongOptions(global.out));
  // Every command qshost lists, so a new one is not left out of the completion.
  std::set<std::string> commands;
  std::istringstream lines(global.out.substr(global.out.find("\ncommands:\n") + 11));
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    if (line.rfind("  ", 0) == 0 && line[2] != ' ') commands.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  ASSERT_GT(commands.size(), 5u);
  EXPECT_EQ(Complete({"qshost", ""}), commands);
  for (const std::string& command : commands) {
    const Outcome help = Qshost(command + " --help");
    ASSERT_EQ(help.status, 0) << command;
    EXPECT_EQ(Complete({"qshost", command, "p.qsp", "--"}), LongOptions(help.out)) << command;
  }
  EXPECT_EQ(Complete({"qshost", "show", "-"}).count("-q"), 1u);
}

TEST_F(BashCompletion, SettingNamesForSetAndTheWordsOfAlignment) {
  const Outcome help = Qshost("set --help");
  const size_t from = help.out.find("): ") + 3;
  std::set<std::string> names;
  std::istringstream list(help.out.substr(from, help.out.find('.', from) - from));
  for (std::string name; std::getline(list, name, ',');) names.insert(name.substr(name.find_first_not_of(' ')) + "=");
  ASSERT_GT(names.size(), 10u);
  EXPECT_EQ(Complete({"qshost", "set", "p.qsp", ""}), names);
  EXPECT_EQ(Complete({"qshost", "set", "p.qsp", "--breakpoint", "768", "nav-s"}), (std::set<std::string>{"nav-size="}));
  // bash splits "caption-align=ce" at "=".
  EXPECT_EQ(Complete({"qshost", "set", "p.qsp", "caption-align", "=", "ce"}), (std::set<std::string>{"center"}));
  EXPECT_EQ(Complete({"qshost", "set", "p.qsp", "caption-align", "="}),
            (std::set<std::string>{"left", "center", "right"}));
  EXPECT_EQ(Complete({"qshost", "set", "p.qsp", "interval", "=", ""}), std::set<std::string>{});
}

TEST_F(BashCompletion, ProjectsFoldersAndTheFilesOptionsTake) {
  for (const char* file : {"a.qsp", "b.qsp", "notes.txt", "site.xml", "x.png"}) std::ofstream(dir / file) << "x";
  fs::create_directories(dir / "pics");
  EXPECT_EQ(Complete({"qshost", "show", ""}), (std::set<std::string>{"a.qsp", "b.qsp", "pics"}));
  EXPECT_EQ(Complete({"qshost", "-q", "publish", "a"}), (std::set<std::string>{"a.qsp"}));
  EXPECT_EQ(Complete({"qshost", "publish", "a.qsp", "--out", ""}), (std::set<std::string>{"pics"}));
  EXPECT_EQ(Complete({"qshost", "publish", "a.qsp", "--site-xml", "=", ""}), (std::set<std::string>{"pics", "site.xml"}));
  EXPECT_EQ(Complete({"qshost", "draw", "a.qsp", "--out", ""}), (std::set<std::string>{"pics", "x.png"}));
  EXPECT_EQ(Complete({"qshost", "publish", "a.qsp", "--breakpoints", ""}), (std::set<std::string>{"none"}));
  // After the project, images: any file.
  EXPECT_EQ(Complete({"qshost", "add", "a.qsp", "--title", "Sea", "n"}), (std::set<std::string>{"notes.txt"}));
  // After "--" a word starting with "-" is an operand, not an option to complete.
  EXPECT_EQ(Complete({"qshost", "add", "a.qsp", "--", "-"}), std::set<std::string>{});
}

}  // namespace
