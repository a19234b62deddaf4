// qshost design end to end: the built program and module on the headless
// screen, driven by scripts as a designer's pointer and keys would.
#include "host/qshost_test_support.h"

#include "host/design/design_commands.h"

#include <string>

namespace {

using namespace qshost_test;

class QsHostDesign : public QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    ASSERT_EQ(Qshost("new " + project).status, 0);  // Lumireel1 at 0,0, 480 x 360
    opened = ReadFile(project);
  }
  Outcome Design(const std::string& script) {
    std::ofstream(dir / "s.txt") << script;
    return Qshost("design " + project + " --script " + (dir / "s.txt").string() + " --screenshots " +
                  (dir / "shots").string());
  }
  std::string Show() { return Qshost("show " + project).out; }
  std::string opened;
};

TEST_F(QsHostDesign, PlacesMovesAndResizesDownToTheMinimumAndSaves) {
  // The page's points are the page's pixels. The module's minimum size is 10 x 10.
  const Outcome r = Design(
      "click Lumireel\n"            // the module's toolbar button, named as its tooltip
      "drag 20,400 300,600\n"       // dragged out: Lumireel2 at 20,400, 280 x 200
      "drag 299,599 0,0\n"          // its bottom-right handle pulled past its top-left corner
      "drag 100,100 150,120\n"      // Lumireel1 moved by 50,20
      "key Right\n"
      "key Shift+Down\n"            // and by 1,10 more
      "key Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  const std::string shown = Show();
  EXPECT_NE(shown.find("slideshow Lumireel1 at 51,30 480x360"), std::string::npos) << shown;
  EXPECT_NE(shown.find("slideshow Lumireel2 at 20,400 10x10"), std::string::npos) << shown;
  EXPECT_EQ(r.err, "");
}

TEST_F(QsHostDesign, UndoGoesBackToTheOpenedStateAndRedoForward) {
  Outcome r = Design(
      "menu File > New slideshow\n"
      "click-at 600,100\n"          // a click places the size place gives
      "drag 100,100 200,100\n"
      "key Delete\n"                // Lumireel1 removed
      "key Ctrl+Z\nkey Ctrl+Z\nkey Ctrl+Z\n"
      "menu Edit > Undo\n"          // grayed now: nothing is left to undo
      "key Ctrl+S\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("line 8: 'Undo' in the menu 'Edit' is grayed"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), opened) << "a failing script saves nothing";

  r = Design(
      "menu File > New slideshow\n"
      "click-at 600,100\n"
      "drag 100,100 200,100\n"
      "key Ctrl+Z\nkey Ctrl+Z\n"
      "key Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(ReadFile(project), opened) << "undone back to the opened state";

  r = Design(
      "menu File > New slideshow\n"
      "click-at 600,100\n"
      "key Ctrl+Z\n"
      "key Ctrl+Y\n"
      "key Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(Show().find("slideshow Lumireel2 at 600,100 480x360"), std::string::npos) << Show();
}

TEST_F(QsHostDesign, SavesAgainAndAPressAfterADragIsNoDoubleClick) {
  // Two drags from the same point, each saved: the second press is a press of
  // its own (no property sheet opens), and the second save finds the file the
  // first one wrote.
  const Outcome r = Design(
      "drag 100,100 110,100\n"
      "key Ctrl+S\n"
      "drag 100,100 120,100\n"
      "key Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(Show().find("slideshow Lumireel1 at 30,0 480x360"), std::string::npos) << Show();
  EXPECT_FALSE(fs::exists(dir / "p.recovered.qsp"));
}

TEST_F(QsHostDesign, ADoubleClickOpensThePropertiesForTheChosenBreakpoint) {
  std::ofstream(dir / "a.png") << "a";
  const Outcome r = Design(
      "click-at 700,500\n"          // nothing selected
      "key Return\n"                // so Return opens nothing
      "type \"768\"\n"              // into the page: nothing
      "click #" + std::to_string(IDC_DESIGN_BREAKPOINT_WIDTH) + "\n"  // the breakpoint width box
      "type \"768\"\n"
      "click Add\n"                 // 768 px chosen
      "double-click-at 100,100\n"
      "click Add...\n"
      "type \"" + (dir / "a.png").string() + "\"\n"
      "click OK\n"                  // the Image dialog
      "click OK\n"                  // the sheet
      "menu File > Save\n");
  ASSERT_EQ(r.status, 0) << r.text();
  const std::string shown = Show();
  EXPECT_NE(shown.find("images: 1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n  768    10|32|5|"), std::string::npos) << "the sheet's OK filed the breakpoint's values\n"
                                                                << shown;
}

TEST_F(QsHostDesign, ClosingWithChangesAsksWhetherToSave) {
  const std::string move = "drag 100,100 110,100\n";
  Outcome r = Design(move + "menu File > Quit\nclick No\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(ReadFile(project), opened);

  r = Design(move + "menu File > Quit\nclick Cancel\nmenu File > Quit\nclick Yes\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(Show().find("slideshow Lumireel1 at 10,0"), std::string::npos) << Show();

  // Steps done with changes unsaved: the window closes, and the user is told.
  const std::string saved = ReadFile(project);
  r = Design(move);
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(r.err.find("warning: '" + project + "': the window closed with changes that were not saved"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(project), saved);
}

TEST_F(QsHostDesign, SaveAsGoesOnWithTheNewFileAndPublishAndPreviewPublishAsTheCommandDoes) {
  const std::string other = (dir / "q.qsp").string();
  const std::string site = (dir / "site").string();
  fs::create_directories(site);
  const Outcome r = Design(
      "drag 100,100 130,100\n"
      "menu File > Save As...\n"
      "type \"" + other + "\"\n"
      "click Save\n"
      "menu File > Publish...\n"
      "type \"" + site + "\"\n"
      "click Select Folder\n"
      "screenshot publish-report\n"
      "click OK\n"                  // the report: the slideshow has no images
      "menu File > Preview\n"
      "click OK\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(ReadFile(project), opened) << "Save As leaves the first file";
  EXPECT_NE(Qshost("show " + other).out.find("slideshow Lumireel1 at 30,0"), std::string::npos);
  const std::string page = ReadFile(fs::path(site) / "index.html");
  EXPECT_NE(page.find("<title>q</title>"), std::string::npos) << "titled after the file saved as";
  EXPECT_NE(page.find("id=\"Lumireel1\""), std::string::npos);
  EXPECT_NE(r.out.find("the desktop was asked to open "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("/site/index.html"), std::string::npos) << r.out;
}

// Objects beyond the window (moved there with the keys): the page scrolls to
// the points of a step, which stay the page's own, and refuses those it cannot
// show.
TEST_F(QsHostDesign, APageLargerThanTheViewScrollsToTheStepsPoints) {
  std::string away = "click-at 200,150\n";
  for (int i = 0; i < 60; ++i) away += "key Shift+Right\nkey Shift+Down\n";
  Outcome r = Design(away + "key Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(Show().find("slideshow Lumireel1 at 600,600 480x360"), std::string::npos) << Show();

  // Both points lie below the view's bottom edge as the window opens.
  r = Design("drag 1000,900 900,800\nkey Ctrl+S\n");
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(Show().find("slideshow Lumireel1 at 500,500 480x360"), std::string::npos) << Show();

  const std::string before = ReadFile(project);
  r = Design("click-at 3000,10\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("line 1: click-at: 3000,10 is outside the page (1020 x 900)"), std::string::npos) << r.err;
  r = Design("drag 10,10 1000,880\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("line 1: drag: the points do not show in the view at once ("), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), before);
}

TEST_F(QsHostDesign, StepsThatFindNothingStopWithTheirLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"drag 10,10 5000,10\n", "line 1: drag: 5000,10 is outside"},
      {"menu View > Zoom\n", "line 1: menu: no menu 'View' on the menu bar"},
      {"menu File > Print\n", "line 1: no item 'Print' in the menu 'File'"},
      {"click Nowhere\n", "line 1: click:"},
  };
  for (const auto& c : cases) {
    const Outcome r = Design(c.script);
    EXPECT_EQ(r.status, 1) << c.script << r.text();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << r.err;
    EXPECT_EQ(ReadFile(project), opened);
  }
}

}  // namespace
