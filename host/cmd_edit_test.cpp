// qshost edit end to end: the built program, the built module and a script.
#include "host/qshost_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qshost_test;
using QsHostEdit = QsHostTest;

TEST_F(QsHostEdit, AScriptThatIsNotRightStopsBeforeAnythingOpens) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string before = ReadFile(project);
  std::ofstream(dir / "s.txt") << "click Add...\nclick\n";
  Outcome r = Qshost("edit " + project + " --script " + (dir / "s.txt").string());
  EXPECT_EQ(r.status, 2) << r.text();
  EXPECT_NE(r.err.find("s.txt\': line 2: click: needs a control"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), before);

  r = Qshost("edit " + project + " --script " + (dir / "missing.txt").string());
  EXPECT_EQ(r.status, 2) << r.text();
  EXPECT_NE(r.err.find("missing.txt': cannot read the script"), std::string::npos) << r.err;
  r = Qshost("edit " + project + " --breakpoint wide");
  EXPECT_EQ(r.status, 2) << r.text();
  r = Qshost("edit " + project + " --object Nobody");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("qshost edit: 'Nobody': no object with this element id in " + project), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), before);
}

}  // namespace

namespace {

using namespace qshost_test;

class QsHostEditScript : public QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    std::ofstream(dir / "a.png") << "a";
    std::ofstream(dir / "b.png") << "b";
    ASSERT_EQ(Qshost("new " + project + " " + (dir / "a.png").string() + " " + (dir / "b.png").string()).status, 0);
    before = ReadFile(project);
  }
  Outcome Edit(const std::string& script, const std::string& options = "") {
    std::ofstream(dir / "s.txt") << script;
    return Qshost("edit " + project + " --script " + (dir / "s.txt").string() + " " + options);
  }
  std::string Show() { return Qshost("show " + project).out; }
  std::string before;
};

TEST_F(QsHostEditScript, OkSavesWhatTheSheetChanged) {
  std::ofstream(dir / "c.png") << "c";
  std::ofstream(dir / "d.png") << "d";
  std::ofstream(dir / "e.png") << "e";
  Outcome r = Edit(
      "click Add...\n"
      "click #128\n"
      "files " + (dir / "c.png").string() + "\n"
      "click #286\n"
      "type \"Sea view\"\n"
      "click OK\n"
      "select-rows 2\n"
      "click Move Up\n"
      "tab Style\n"
      "click #148\n"
      "key Ctrl+A\n"
      "type \"5000\"\n"
      "click #157\n"
      "pick-colour #FFD700\n"
      "click #151\n"
      "pick-cell 0\n"
      "click #158\n"
      "pick-colour dark slate gray\n"
      "tab Images\n"
      "shift-click Add...\n"
      "files " + (dir / "d.png").string() + " " + (dir / "e.png").string() + "\n"
      "click OK\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(r.out.find("saved the changes to Lumireel1"), std::string::npos) << r.out;
  const std::string shown = Show();
  EXPECT_NE(shown.find("interval               5000"), std::string::npos) << shown;
  EXPECT_NE(shown.find("navigation-color       #FFD700"), std::string::npos) << shown;
  const size_t a = shown.find("a.png"), c = shown.find("c.png"), b = shown.find("b.png");
  ASSERT_NE(c, std::string::npos) << shown;
  EXPECT_LT(a, c) << "c moved up above b";
  EXPECT_LT(c, b);
  EXPECT_NE(shown.find("title:       Sea view"), std::string::npos) << shown;
  EXPECT_NE(shown.find("caption-text-color     #000000"), std::string::npos) << "cell 0 is black" << shown;
  EXPECT_NE(shown.find("pagination-color       #4F4F4F"), std::string::npos) << "Dark Slate Gray, by its name" << shown;
  const size_t d = shown.find("d.png"), e = shown.find("e.png");
  EXPECT_LT(b, d) << "added at the end, titled by their names";
  EXPECT_LT(d, e);
  EXPECT_NE(shown.find("title:       e\n"), std::string::npos) << shown;
}

TEST_F(QsHostEditScript, CancelLeavesTheFileByteForByte) {
  for (const char* close : {"click Cancel\n", "key Escape\n"}) {
    Outcome r = Edit(std::string("click Add...\nclick #285\ntype \"x.png\"\nclick OK\nselect-rows 0\nclick Remove\n"
                                 "tab Style\nclick #148\nkey Ctrl+A\ntype \"1\"\n") + close);
    ASSERT_EQ(r.status, 0) << r.text();
    EXPECT_NE(r.out.find("no change to Lumireel1"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(project), before) << close;
  }
}

TEST_F(QsHostEditScript, AStepThatFindsNothingStopsWithTheLineAndNoChange) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"select-rows 0\nclick Remove\nclick Nothing Here\nclick OK\n",
       "s.txt\': line 3: click: no control \"Nothing Here\" in the dialog \"Lumireel\"; "},
      {"select-rows 5\n", "s.txt\': line 1: select-rows: the list has no row 5 (it has 2, from 0)"},
      {"tab Colours\n", "s.txt\': line 1: tab: no tab \"Colours\" in the dialog \"Lumireel\" (its tabs: \"Images\", \"Style\")"},
      {"click Add...\nfiles a.png\n", "s.txt\': line 2: files: the dialog \"Image\" is no file dialog"},
      {"pick-cell 3\n", "s.txt\': line 1: pick-cell: no colour popup is open"},
      {"tab Style\nclick #157\npick-cell 140\n", "s.txt\': line 3: pick-cell: the popup's cells are 0 to 139"},
      {"tab Style\nclick #157\npick-colour Goldish\n",
       "s.txt\': line 3: pick-colour: no cell of the colour popup is called \"Goldish\""},
      {"click Add...\nclick Cancel\nclick OK\nclick OK\n",
       "s.txt\': line 4: click: no dialog is open any more (the last one closed at line 3)"},
      {"select-rows 0\nclick Remove\n", "s.txt\': line 2: the script ends here with the dialog \"Lumireel\" still open"},
      {"click Add...\n", "s.txt\': line 1: the script ends here with the dialog \"Image\" still open"},
      {"", "nobody acts on the dialog \"Lumireel\""},
      {"click #303\nscreenshot x\nclick OK\n", "s.txt\': line 2: screenshot: give a folder for the pictures with --screenshots DIR"},
  };
  for (const auto& c : cases) {
    Outcome r = Edit(c.script);
    EXPECT_EQ(r.status, 1) << c.script << r.text();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
    EXPECT_NE(r.err.find(project + " was not changed"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(project), before) << c.script;
  }
}

TEST_F(QsHostEditScript, ABreakpointsValuesAreFiledUnderItAndTheDocumentKeepsTheDefaults) {
  Outcome r = Edit("tab Style\nclick #1074\nkey Ctrl+A\ntype \"40\"\nclick OK\n", "--breakpoint 768");
  ASSERT_EQ(r.status, 0) << r.text();
  const std::string shown = Show();
  EXPECT_NE(shown.find("768    10|40|5|"), std::string::npos) << shown;
  EXPECT_NE(shown.find("-1     10|32|5|"), std::string::npos) << shown;
  EXPECT_NE(shown.find("nav-size               32"), std::string::npos) << "the default breakpoint's value" << shown;
}

TEST_F(QsHostEditScript, ScreenshotsOfEachDialogAreWritten) {
  Outcome r = Edit("screenshot images\nclick Add...\nscreenshot image\nclick Cancel\ntab Style\nclick #157\n"
                   "screenshot popup\nscreenshot popup-on-screen screen\nkey Escape\nclick Cancel\n",
                   "--screenshots " + (dir / "shots").string());
  ASSERT_EQ(r.status, 0) << r.text();
  for (const char* name : {"images", "image", "popup", "popup-on-screen"}) {
    const fs::path picture = dir / "shots" / (std::string(name) + ".png");
    EXPECT_TRUE(fs::exists(picture)) << picture;
    EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG") << picture;
    EXPECT_NE(r.out.find("screenshot " + picture.string()), std::string::npos) << r.out;
  }
}

TEST_F(QsHostEditScript, HelpAsksForTheDocumentBesideTheModuleWhateverItsSuffix) {
  for (const char* suffix : {".qsm", ".qsm64", ".uqsm"}) {
    const fs::path module = dir / "ext" / (std::string("Lumireel") + suffix);
    fs::create_directories(module.parent_path());
    fs::copy_file(std::string(LUMIREEL_BIN_DIR) + "/lumireel.qsm", module, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "s.txt") << "click Help\ntab Style\nclick Help\nclick Cancel\n";
    Outcome r = Qshost("--module " + module.string() + " edit " + project + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(r.status, 0) << suffix << r.text();
    const std::string asked = "the desktop was asked to open " + (dir / "ext" / "Lumireel.pdf").string();
    const size_t first = r.out.find(asked);
    ASSERT_NE(first, std::string::npos) << suffix << "\n" << r.out;
    EXPECT_NE(r.out.find(asked, first + 1), std::string::npos) << "Help on both pages\n" << r.out;
    fs::remove(module);
  }
}

// A long list shows only its first rows; a step on a row further down
// scrolls it into view first, as a person would, and acts on that row.
TEST_F(QsHostEditScript, RowStepsScrollTheirRowIntoViewFirst) {
  std::string names;
  for (int i = 0; i < 60; ++i) names += " " + (dir / ("pic-" + std::to_string(i) + "-.png")).string();
  const struct {
    const char* script;
    std::vector<int> gone;  // rows the script removes
    const char* title;      // a title it gives, or nothing
  } cases[] = {
      {"select-rows 40\nclick Remove\nclick OK\n", {40}, nullptr},
      {"select-rows 3 45 58\nclick Remove\nclick OK\n", {3, 45, 58}, nullptr},
      {"double-click-row 50\nclick #286\nkey Ctrl+A\ntype \"Far down\"\nclick OK\nclick OK\n", {}, "Far down"},
  };
  for (const auto& c : cases) {
    fs::remove(project);
    const Outcome made = Qshost("new " + project + names);
    ASSERT_EQ(made.status, 0) << made.text();
    Outcome r = Edit(c.script);
    ASSERT_EQ(r.status, 0) << c.script << r.text();
    const std::string shown = Show();
    for (int i = 0; i < 60; ++i) {
      const bool removed = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
      EXPECT_EQ(shown.find("pic-" + std::to_string(i) + "-.png") == std::string::npos, removed) << c.script << " row " << i;
    }
    if (c.title != nullptr) {
      const size_t row = shown.find("pic-50-.png"), title = shown.find(std::string("title:       ") + c.title);
      EXPECT_NE(title, std::string::npos) << shown;
      EXPECT_LT(row, title) << "the title of row 50";
      EXPECT_LT(title, shown.find("pic-51-.png"));
    }
  }
  Outcome r = Edit("select-rows 60\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("line 1: select-rows: the list has no row 60 (it has 60, from 0)"), std::string::npos) << r.err;
}

}  // namespace
