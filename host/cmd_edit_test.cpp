// qshost edit end to end: the built program, the built module and a script.
#include "host/qshost_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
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
  // Neither this command nor the next has a script to close a sheet. They return because RunEdit
  // parses the breakpoint and picks the object before it calls Properties.
  r = Qshost("edit " + project + " --breakpoint wide");
  EXPECT_EQ(r.status, 2) << r.text();
  r = Qshost("edit " + project + " --object Nobody");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("qshost edit: 'Nobody': no object with this element id in " + project), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), before);
}

// The script file is checked before anything opens, like its steps: what
// is no regular file, or never ends, is one line and exit status 2, at once.
TEST_F(QsHostEdit, AScriptFileThatIsNoScriptIsRefusedAtOnce) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string before = ReadFile(project);
  fs::create_directories(dir / "folder");
  // Opening a FIFO that has no writer blocks, so a command that simply opened the script would
  // hang here.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  {
    std::ofstream large(dir / "large.txt");
    // Seeking past the end makes a large file without writing its content: 16777216 + 10 bytes,
    // and the one written after them makes the 16777227 of the message.
    large.seekp((16 << 20) + 10);
    large << "x";
  }
  std::vector<std::pair<std::string, std::string>> cases = {
      {(dir / "folder").string(), "cannot read the script: is a folder, not an edit script"},
      {(dir / "fifo").string(), "cannot read the script: is a FIFO (named pipe), not a regular file"},
      {"/dev/zero", "cannot read the script: is a character device, not a regular file"},
      {"/dev/urandom", "cannot read the script: is a character device, not a regular file"},
      {(dir / "large.txt").string(),
       "cannot read the script: is too large for an edit script (16777227 bytes; at most 16 MiB)"},
  };
  // This file reports a size of 0 yet has content, so a check of the size alone would let it
  // through. Whether it can be read depends on the system, so the case is added only where it can.
  if (access("/proc/self/pagemap", R_OK) == 0) {
    cases.push_back({"/proc/self/pagemap", "cannot read the script: holds more than the 0 bytes its size says"});
  }
  for (const auto& [script, message] : cases) {
    const Outcome r = Qshost("edit " + project + " --script " + script);
    EXPECT_EQ(r.status, 2) << script << ": " << r.text();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the message on the line is left open.
    EXPECT_EQ(r.err.rfind("qshost edit: '" + script + "': " + message, 0), 0u) << r.err;
    // The first newline is the last character, so there is exactly one line. An empty text would
    // pass as well, since npos equals size() - 1 there; the prefix check above rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_EQ(ReadFile(project), before);
}

// A byte-order mark before the first step is taken as what it is; one of
// UTF-16 is named.
TEST_F(QsHostEdit, AByteOrderMarkIsAcceptedOrNamed) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  // The literal is split because a hex escape takes every hex digit that follows: the "c" of
  // "click" would otherwise become part of \xBF.
  std::ofstream(dir / "utf8.txt") << "\xEF\xBB\xBF" "click Cancel\n";
  Outcome r = Qshost("edit " + project + " --script " + (dir / "utf8.txt").string());
  EXPECT_EQ(r.status, 0) << r.text();
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  std::ofstream(dir / "utf16.txt") << std::string("\xFF\xFEk\0e\0y\0", 8);
  r = Qshost("edit " + project + " --script " + (dir / "utf16.txt").string());
  EXPECT_EQ(r.status, 2) << r.text();
  EXPECT_EQ(r.err, "qshost edit: '" + (dir / "utf16.txt").string() +
                       "': line 1: the script is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8\n");
}

}  // namespace

namespace {

using namespace qshost_test;

// Starts each test with a project of two pictures, a.png and b.png in rows 0 and 1, and keeps its
// bytes so that a test can show that a failed or cancelled edit wrote nothing.
class QsHostEditScript : public QsHostTest {
 protected:
  void SetUp() override {
    QsHostTest::SetUp();
    // The files hold one letter, not a picture; these tests look at names, titles and order.
    std::ofstream(dir / "a.png") << "a";
    std::ofstream(dir / "b.png") << "b";
    ASSERT_EQ(Qshost("new " + project + " " + (dir / "a.png").string() + " " + (dir / "b.png").string()).status, 0);
    // Read after `new` has succeeded, so it is the state every edit in the test starts from.
    before = ReadFile(project);
  }
  // Overwrites s.txt on each call, so a test can run many scripts in turn and the messages name
  // s.txt with a line of the latest one. Giving --script also makes RunEdit choose the headless
  // screen, so no display is needed.
  Outcome Edit(const std::string& script, const std::string& options = "") {
    std::ofstream(dir / "s.txt") << script;
    return Qshost("edit " + project + " --script " + (dir / "s.txt").string() + " " + options);
  }
  // Reads the project back in a new process, so it shows what was saved and not what the sheet
  // held in memory.
  std::string Show() { return Qshost("show " + project).out; }
  std::string before;
};

TEST_F(QsHostEditScript, OkSavesWhatTheSheetChanged) {
  std::ofstream(dir / "c.png") << "c";
  std::ofstream(dir / "d.png") << "d";
  std::ofstream(dir / "e.png") << "e";
  // The list goes from a, b to a, b, c with the first Add; row 2 moves up to give a, c, b; the
  // last Add appends two files at once: a, c, b, d, e. Ctrl+A before typing selects the old
  // interval, so 5000 replaces it and is not added to its digits.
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
  // The order in the output stands for the order of the slides. A name that is missing gives npos,
  // the largest value, and then fails as the left side of the next comparison.
  const size_t a = shown.find("a.png"), c = shown.find("c.png"), b = shown.find("b.png");
  ASSERT_NE(c, std::string::npos) << shown;
  EXPECT_LT(a, c) << "c moved up above b";
  EXPECT_LT(c, b);
  EXPECT_NE(shown.find("title:       Sea view"), std::string::npos) << shown;
  EXPECT_NE(shown.find("caption-text-color     #000000"), std::string::npos) << "cell 0 is black" << shown;
  // The script writes the name in lower case and without quotes, so this also covers matching
  // without regard to case and a name of several words.
  EXPECT_NE(shown.find("pagination-color       #4F4F4F"), std::string::npos) << "Dark Slate Gray, by its name" << shown;
  const size_t d = shown.find("d.png"), e = shown.find("e.png");
  EXPECT_LT(b, d) << "added at the end, titled by their names";
  EXPECT_LT(d, e);
  // The newline ends the match, so the title is the file name without its suffix and nothing more.
  // It also covers e.png, which is never on the left of a comparison above.
  EXPECT_NE(shown.find("title:       e\n"), std::string::npos) << shown;
}

TEST_F(QsHostEditScript, CancelLeavesTheFileByteForByte) {
  // Both ways of closing the sheet must drop the edits.
  for (const char* close : {"click Cancel\n", "key Escape\n"}) {
    // Adds a slide, removes another and changes the interval, so there is something to lose.
    // RunEdit compares the object's record before and after the sheet and skips the save when they
    // are equal.
    Outcome r = Edit(std::string("click Add...\nclick #285\ntype \"x.png\"\nclick OK\nselect-rows 0\nclick Remove\n"
                                 "tab Style\nclick #148\nkey Ctrl+A\ntype \"1\"\n") + close);
    ASSERT_EQ(r.status, 0) << r.text();
    // Cancelling is no failure: the status is 0 and the output says that nothing changed.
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
      // Names no user could type into the file dialog find nothing.
      {"click Add...\nclick #128\nfiles \"\"\n",
       "s.txt\': line 3: files: an empty file name, which a file dialog cannot take"},
      {"click Add...\nclick #128\nfiles \"a\\\\b.png\"\n",
       "s.txt\': line 3: files: \"a\\b.png\" holds \"\\\", which the dialog reads as a folder separator"},
      {"shift-click Add...\nfiles \"x\\\"y.png\" b.png\n",
       "s.txt\': line 2: files: \"x\"y.png\" holds a quote, which cannot stand in the dialog's list of several names"},
  };
  // The cases share one project, which works only because each must leave it as it was; the byte
  // comparison at the end of the loop holds them to that.
  for (const auto& c : cases) {
    Outcome r = Edit(c.script);
    // Status 1 marks a step that failed while it ran, where a script that cannot be read gives 2.
    // RunEdit throws on such a failure before it compares or saves the object, even when the sheet
    // has already closed.
    EXPECT_EQ(r.status, 1) << c.script << r.text();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
    EXPECT_NE(r.err.find(project + " was not changed"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(project), before) << c.script;
  }
}

TEST_F(QsHostEditScript, ABreakpointsValuesAreFiledUnderItAndTheDocumentKeepsTheDefaults) {
  // Control #1074 holds the arrow size, 32 to begin with; the sheet is opened for breakpoint 768,
  // so the 40 belongs to that entry.
  Outcome r = Edit("tab Style\nclick #1074\nkey Ctrl+A\ntype \"40\"\nclick OK\n", "--breakpoint 768");
  ASSERT_EQ(r.status, 0) << r.text();
  const std::string shown = Show();
  EXPECT_NE(shown.find("768    10|40|5|"), std::string::npos) << shown;
  EXPECT_NE(shown.find("-1     10|32|5|"), std::string::npos) << shown;
  // RunEdit loads breakpoint -1 again before it stores the record. Without that step the
  // document's own nav-size would be left at the 40 of the edited breakpoint.
  EXPECT_NE(shown.find("nav-size               32"), std::string::npos) << "the default breakpoint's value" << shown;
}

TEST_F(QsHostEditScript, ScreenshotsOfEachDialogAreWritten) {
  // Escape must close only the colour popup: if it closed the sheet as well, the Cancel after it
  // would find no dialog and the edit would fail. The test does not create the folder given with
  // --screenshots.
  Outcome r = Edit("screenshot images\nclick Add...\nscreenshot image\nclick Cancel\ntab Style\nclick #157\n"
                   "screenshot popup\nscreenshot popup-on-screen screen\nkey Escape\nclick Cancel\n",
                   "--screenshots " + (dir / "shots").string());
  ASSERT_EQ(r.status, 0) << r.text();
  for (const char* name : {"images", "image", "popup", "popup-on-screen"}) {
    const fs::path picture = dir / "shots" / (std::string(name) + ".png");
    EXPECT_TRUE(fs::exists(picture)) << picture;
    // Skips the first byte of the signature, which is not a letter.
    EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG") << picture;
    EXPECT_NE(r.out.find("screenshot " + picture.string()), std::string::npos) << r.out;
  }
}

// The headless screen at another resolution: the sheet is drawn larger in
// pixels, as on a display of that resolution; a resolution out of range is a
// usage error.
TEST_F(QsHostEditScript, TheHeadlessScreenTakesAResolution) {
  auto pngWidth = [](const std::string& png) {
    // The IHDR chunk's width, big-endian, after the 8-byte signature and the chunk's length and type.
    if (png.size() < 24) return 0u;
    unsigned width = 0;
    // Takes the four bytes from the highest to the lowest: 00 00 02 80 gives 640. The cast matters
    // where char is signed, since a byte of 0x80 or more would otherwise be widened as a negative
    // number and set all the higher bits.
    for (size_t i = 16; i < 20; ++i) width = width << 8 | static_cast<unsigned char>(png[i]);
    return width;
  };
  unsigned widths[2] = {0, 0};
  const char* dpis[2] = {"96", "144"};
  for (int i = 0; i < 2; ++i) {
    // A folder for each resolution, because both runs write a picture called sheet.png.
    const fs::path shots = dir / (std::string("shots") + dpis[i]);
    const Outcome r = Edit("screenshot sheet\nclick Cancel\n", "--screenshots " + shots.string() + " --dpi " + dpis[i]);
    ASSERT_EQ(r.status, 0) << r.text();
    widths[i] = pngWidth(ReadFile(shots / "sheet.png"));
  }
  EXPECT_GT(widths[0], 600u);
  // 144 dpi is 1.5 times 96, but only more than 1.3 times the width is asked for, which leaves
  // room for parts that do not scale exactly. A sheet 700 wide at 96 dpi must be wider than 910
  // here.
  EXPECT_GT(widths[1], widths[0] * 13 / 10) << widths[0] << " at 96 dpi, " << widths[1] << " at 144";
  // 20 and 481 are numbers out of range, and "high" is no number; all three give the usage status.
  for (const char* bad : {"20", "481", "high"}) {
    const Outcome r = Edit("click Cancel\n", std::string("--dpi ") + bad);
    EXPECT_EQ(r.status, 2) << bad << ": " << r.text();
    EXPECT_NE(r.err.find("--dpi"), std::string::npos) << r.err;
  }
}

// A screenshot that cannot be written says why, in one line, and the edit
// stops with the document unchanged; under a file-size limit too.
TEST_F(QsHostEditScript, AScreenshotThatCannotBeWrittenSaysWhy) {
  const fs::path shots = dir / "shots";
  // A folder takes the very name that the picture would have.
  fs::create_directories(shots / "folder.png");
  // Opening a FIFO to write blocks while nobody reads it, so the command has to find out what the
  // name is before it opens it.
  ASSERT_EQ(mkfifo((shots / "fifo.png").c_str(), 0600), 0);
  std::ofstream(shots / "kept.png") << "kept";
  fs::permissions(shots / "kept.png", fs::perms::owner_read);
  // Longer than the 255 bytes that common Linux file systems allow for one name, so the reason
  // here is the system's own text.
  const std::string longName(300, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {"folder", "is a folder"},
      {"fifo", "not a regular file"},
      {"kept", "read-only (no permission to write it)"},
      {longName, "File name too long"},
  };
  for (const auto& [name, reason] : cases) {
    const Outcome r = Edit("screenshot " + name + "\nclick Cancel\n", "--screenshots " + shots.string());
    EXPECT_EQ(r.status, 1) << name << ": " << r.text();
    EXPECT_NE(r.err.find("line 1: screenshot: cannot write " + (shots / (name + ".png")).string() + ": " + reason),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(ReadFile(project), before);
  }
  // The refused write must not have emptied or replaced the file.
  EXPECT_EQ(ReadFile(shots / "kept.png"), "kept");
  // With add, the read permission stays; by default the call would replace all the bits.
  fs::permissions(shots / "kept.png", fs::perms::owner_write, fs::perm_options::add);

  // One block of 1 KiB: the whole screen's picture is larger.
  std::ofstream(dir / "s.txt") << "screenshot big screen\nclick Cancel\n";
  const fs::path err = dir / "limited.err";
  // The single quotes keep the limit and the exec together in the inner shell, so only qshost runs
  // under the limit. The redirections stand outside them and belong to the outer shell.
  const std::string command = "sh -c 'ulimit -f 1; exec " + std::string(LUMIREEL_BIN_DIR) + "/qshost edit " + project +
                              " --script " + (dir / "s.txt").string() + " --screenshots " + shots.string() +
                              "' >/dev/null 2>" + err.string();
  const int raw = std::system(command.c_str());
  // A wait status, as std::system returns it: the process must have ended by itself with 1, not by
  // the signal for an oversized file.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  const std::string text = ReadFile(err);
  EXPECT_NE(text.find("screenshot: cannot write " + (shots / "big.png").string() + ": file too large"),
            std::string::npos)
      << text;
  // The PNG library can print messages of its own; none may reach the user beside the command's
  // line.
  EXPECT_EQ(text.find("libpng"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  EXPECT_EQ(ReadFile(project), before);
}

TEST_F(QsHostEditScript, HelpAsksForTheDocumentBesideTheModuleWhateverItsSuffix) {
  for (const char* suffix : {".qsm", ".qsm64", ".uqsm"}) {
    // The copy is called Lumireel while the built file is lumireel.qsm, so the expected
    // Lumireel.pdf can come only from the path given with --module.
    const fs::path module = dir / "ext" / (std::string("Lumireel") + suffix);
    fs::create_directories(module.parent_path());
    fs::copy_file(std::string(LUMIREEL_BIN_DIR) + "/lumireel.qsm", module, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "s.txt") << "click Help\ntab Style\nclick Help\nclick Cancel\n";
    Outcome r = Qshost("--module " + module.string() + " edit " + project + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(r.status, 0) << suffix << r.text();
    // The suffix is replaced whole, whatever its length: Lumireel.uqsm leads to Lumireel.pdf in
    // the same folder. The test puts no such document there; RunEdit prints the request that the
    // headless screen recorded, and nothing is opened.
    const std::string asked = "the desktop was asked to open " + (dir / "ext" / "Lumireel.pdf").string();
    const size_t first = r.out.find(asked);
    ASSERT_NE(first, std::string::npos) << suffix << "\n" << r.out;
    // The second search starts one character after the first match, so it needs a second request.
    // The script clicks Help once on the first page and once on Style.
    EXPECT_NE(r.out.find(asked, first + 1), std::string::npos) << "Help on both pages\n" << r.out;
    // Leaves only one copy of the module in the folder for each suffix.
    fs::remove(module);
  }
}

// A long list shows only its first rows; a step on a row further down
// scrolls it into view first, as a person would, and acts on that row.
TEST_F(QsHostEditScript, RowStepsScrollTheirRowIntoViewFirst) {
  std::string names;
  // Each name starts with a space, so the string can follow the project on the command line. The
  // dash after the number keeps "pic-5-" from matching inside "pic-50-".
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
    // Every case starts from a new project with all 60 rows, so row numbers and picture numbers
    // agree again.
    fs::remove(project);
    const Outcome made = Qshost("new " + project + names);
    ASSERT_EQ(made.status, 0) << made.text();
    Outcome r = Edit(c.script);
    ASSERT_EQ(r.status, 0) << c.script << r.text();
    const std::string shown = Show();
    for (int i = 0; i < 60; ++i) {
      // Several rows go with a single click on Remove, so the numbers in gone are those of the
      // full list and need no shift for rows removed before them.
      const bool removed = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
      // Works both ways: a row in gone must have disappeared and every other row must still be
      // there, so removing the wrong row fails twice.
      EXPECT_EQ(shown.find("pic-" + std::to_string(i) + "-.png") == std::string::npos, removed) << c.script << " row " << i;
    }
    if (c.title != nullptr) {
      // A title is shown after its picture's name, so the new one must stand between pic-50 and
      // pic-51.
      const size_t row = shown.find("pic-50-.png"), title = shown.find(std::string("title:       ") + c.title);
      EXPECT_NE(title, std::string::npos) << shown;
      EXPECT_LT(row, title) << "the title of row 50";
      EXPECT_LT(title, shown.find("pic-51-.png"));
    }
  }
  // Uses the project of the last case, which removes nothing. The 60 rows are numbered 0 to 59, so
  // 60 is the first number past the end.
  Outcome r = Edit("select-rows 60\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_NE(r.err.find("line 1: select-rows: the list has no row 60 (it has 60, from 0)"), std::string::npos) << r.err;
}

}  // namespace
