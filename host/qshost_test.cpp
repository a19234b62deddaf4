// qshost end to end: the built program against the built module.
#include "host/project_document.h"
#include "host/qshost_test_support.h"
#include "host/test_pictures.h"
#include "host/slideshow_record.h"

#include <algorithm>
#include <string>

namespace {

using namespace qshost_test;
using QsHost = QsHostTest;

// Every expected text here comes from the module by way of the info command, so a change to the
// module's name, description, version or default size has to be matched in these strings.
TEST_F(QsHost, InfoReportsWhatTheModuleSays) {
  Outcome r = Qshost("info");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_NE(r.text().find("Lumireel"), std::string::npos);
  EXPECT_NE(r.text().find("Implements a responsive image slideshow with thumbnails"), std::string::npos);
  EXPECT_NE(r.text().find("version:      10"), std::string::npos);
  EXPECT_NE(r.text().find("10 x 10"), std::string::npos);
}

TEST_F(QsHost, NewSetShowAndAdd) {
  std::ofstream(dir / "a.jpg") << "a";
  std::ofstream(dir / "b.jpg") << "b";
  // A --title belongs to the image that follows it. b.jpg therefore gets 'Sea view', while a.jpg,
  // named before the option, falls back to its file name without the extension, the title "a"
  // checked below.
  Outcome r = Qshost("new " + project + " " + (dir / "a.jpg").string() + " --title 'Sea view' " +
                 (dir / "b.jpg").string());
  ASSERT_EQ(r.status, 0) << r.text();
  // The single quotes keep 'Times New Roman' together as one argument; without them the words
  // after the first space would arrive as arguments of their own.
  r = Qshost("set " + project + " interval=5000 caption-back-color=#102030 caption-align=right font-family='Times New Roman'");
  ASSERT_EQ(r.status, 0) << r.text();
  // With --breakpoint the value goes to that width's entry alone. The show output lists each entry
  // as caption font size, nav size and further fields, so 768 must read 10|40|5| while the default
  // entry, -1, keeps 10|32|5|.
  r = Qshost("set " + project + " --breakpoint 768 nav-size=40");
  ASSERT_EQ(r.status, 0) << r.text();
  r = Qshost("show " + project);
  ASSERT_EQ(r.status, 0) << r.text();
  EXPECT_NE(r.text().find("interval               5000"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("#102030"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("caption-align          right"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("Times New Roman"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("images: 2"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find((dir / "a.jpg").string()), std::string::npos) << r.text();
  // The closing newline makes this an exact match; without it a title that merely starts with "a"
  // would pass too.
  EXPECT_NE(r.text().find("title:       a\n"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("title:       Sea view"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("768    10|40|5|"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("-1     10|32|5|"), std::string::npos) << r.text();

  // The .invalid domain is reserved and never resolves, so this passes only if add stores a web
  // address without needing to reach it.
  r = Qshost("add " + project + " https://example.invalid/c.png");
  ASSERT_EQ(r.status, 0) << r.text();
  r = Qshost("show " + project);
  EXPECT_NE(r.text().find("images: 3"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("https://example.invalid/c.png"), std::string::npos) << r.text();
}

TEST_F(QsHost, PerBreakpointSettingsKeepTheDefaultEntryInStep) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  // Without --breakpoint the values must also reach the entry listed as -1: font size 12 and nav
  // size 48 give 12|48|5|. If only the plain setting changed, that entry would still show the
  // defaults 10 and 32.
  ASSERT_EQ(Qshost("set " + project + " nav-size=48 caption-font-size=12").status, 0);
  Outcome r = Qshost("show " + project);
  EXPECT_NE(r.text().find("-1     12|48|5|"), std::string::npos) << r.text();
}

TEST_F(QsHost, BadDocumentsGiveOneLineExitTwoAndStayUntouched) {
  // x.jpg is never created on disk, and new must still succeed: a document may name a picture that
  // does not exist.
  ASSERT_EQ(Qshost("new " + project + " " + (dir / "x.jpg").string()).status, 0);
  const std::string whole = ReadFile(project);
  // Each case derives from one valid document or replaces it. "damaged" swaps the single byte at
  // offset 40 and keeps the length, so only a check of the contents can notice it. It needs a
  // document of at least 41 bytes whose byte there is not already an X.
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
      // set and add get a well-formed argument of their own, so that exit status 2 comes from the
      // document and not from the command line.
      const std::string extra = command == "show " ? "" : command == "set " ? " interval=1" : " y.jpg";
      Outcome r = Qshost(command + file.string() + extra);
      EXPECT_EQ(r.status, 2) << c.name << ": " << r.text();
      EXPECT_NE(r.text().find(file.string()), std::string::npos) << r.text();
      EXPECT_NE(r.text().find(c.message), std::string::npos) << c.name << ": " << r.text();
      const std::string text = r.text();
      // Exactly one newline in the text means one complete line: neither a second message nor a
      // usage text may follow the error.
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
      // For set and add this shows that a document which fails to load is not written back, not
      // even in part.
      EXPECT_EQ(ReadFile(file), c.bytes) << c.name;
    }
  }
  // A document that is not there counts as a bad document, status 2, whereas a module file that is
  // not there gives 1 in the next test.
  Outcome missing = Qshost("show " + (dir / "nope.qsp").string());
  EXPECT_EQ(missing.status, 2) << missing.text();
  EXPECT_NE(missing.text().find("nope.qsp"), std::string::npos);
}

TEST_F(QsHost, BadUsageIsExitTwoAndLeavesTheDocument) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string before = ReadFile(project);
  // The third case puts a valid interval=1 before a bad value. The comparison after the loop then
  // shows that set is all or nothing: the good value must not be saved when a later one is
  // refused.
  for (const std::string& args : {std::string("set ") + project + " no-such=1",
                                  std::string("set ") + project + " interval=abc",
                                  std::string("set ") + project + " interval=1 caption-text-color=white",
                                  std::string("set ") + project + " --breakpoint 768 interval=5",
                                  std::string("add ") + project + " --title 'a|b' x.jpg",
                                  std::string("frobnicate"), std::string("")}) {
    Outcome r = Qshost(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.text();
  }
  EXPECT_EQ(ReadFile(project), before);
  // Status 1 marks a well-formed command that cannot be carried out, as opposed to 2 for bad
  // usage. The existing document must not be overwritten.
  EXPECT_EQ(Qshost("new " + project).status, 1);  // exists already
  EXPECT_EQ(Qshost("--help").status, 0);
  EXPECT_EQ(Qshost("--version").status, 0);
  // --module is an option of the program and stands before the command. The command line is well
  // formed, so a module file that does not exist gives 1.
  EXPECT_EQ(Qshost("--module " + (dir / "none.qsm").string() + " info").status, 1);
}

TEST_F(QsHost, PlaceAddsSlideshowsThatAreEditedOneByOne) {
  ASSERT_EQ(Qshost("new " + project + " --id ShowA").status, 0);
  ASSERT_EQ(Qshost("place " + project + " --id ShowB --title Hill " + (dir / "hill.jpg").string()).status, 0);
  // With no --id the object gets a generated one. Its number is 3 although neither earlier id was
  // generated, so it reflects the objects already in the document and not the generated ids.
  ASSERT_EQ(Qshost("place " + project).status, 0);
  ASSERT_EQ(Qshost("set " + project + " --object ShowB interval=0").status, 0);
  Outcome r = Qshost("show " + project);
  EXPECT_NE(r.text().find("3 objects"), std::string::npos) << r.text();
  const size_t a = r.text().find("slideshow ShowA"), b = r.text().find("slideshow ShowB"),
               c = r.text().find("slideshow Lumireel3");
  ASSERT_TRUE(a != std::string::npos && b != std::string::npos && c != std::string::npos) << r.text();
  // The slice runs from ShowB's heading to the next object's, so a match cannot come from a
  // neighbour. It relies on show listing objects in the order they were placed, a before b before
  // c.
  const std::string showB = r.text().substr(b, c - b);
  // The space after the 0 ends the number. The check on ShowA's slice below makes sure the change
  // stayed in ShowB and left the 3000 alone.
  EXPECT_NE(showB.find("interval               0 "), std::string::npos) << showB;
  EXPECT_NE(showB.find("title:       Hill"), std::string::npos) << showB;
  EXPECT_NE(r.text().substr(a, b - a).find("interval               3000"), std::string::npos);

  const std::string before = ReadFile(project);
  // One id is already taken; the others start with a digit, hold a hyphen or hold a double quote.
  // The single quotes around the id let the double quote through to the program.
  for (const char* id : {"ShowA", "9lives", "a-b", "x\"y"}) {
    EXPECT_EQ(Qshost("place " + project + " --id '" + id + "'").status, 2) << id;
  }
  // An id that names no object gives 1, unlike the malformed or taken ids above, which give 2. The
  // document must be unchanged after all of these.
  EXPECT_EQ(Qshost("set " + project + " --object Nobody interval=1").status, 1);
  EXPECT_EQ(ReadFile(project), before);
}

// A document's texts reach the terminal with their control characters
// escaped: a title cannot clear the screen, retitle the window or fake a line.
TEST_F(QsHost, ShowEscapesControlCharacters) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  // The hostile texts are put into the record through ProjectDocument and SlideshowRecord, so the
  // test does not depend on what the command line accepts.
  ProjectDocument doc = ProjectDocument::Load(project);
  SlideshowRecord record = SlideshowRecord::FromBytes(doc.objects[0].record);
  // The fields between the bars are image, thumbnail (empty here), title and description. ESC [2J
  // clears a terminal, and ESC ]0; up to BEL sets its window title. The bytes C2 9B are U+009B in
  // UTF-8, a single character that many terminals treat like ESC [.
  record.images.push_back(CString::FromUtf8("\\x.jpg||\x1B[2J\x1B]0;owned\x07|one\ntwo\r\xC2\x9B"));
  // Right-to-left override, pop, isolate and the line and paragraph separators.
  record.images.push_back(CString::FromUtf8("\\y.jpg||txt.\xE2\x80\xAE" "gpj\xE2\x80\xAC|a\xE2\x81\xA6" "b\xE2\x80\xA8" "c\xE2\x80\xA9"));
  record.fontFamily = CString::FromUtf8("Arial\x1B[31m");
  doc.objects[0].record = record.ToBytes();
  doc.Save(project);
  const Outcome r = Qshost("show " + project);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("     title:       \\x1B[2J\\x1B]0;owned\\x07\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     description: one\\x0Atwo\\x0D\\u009B\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Arial\\x1B[31m"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     title:       txt.\\u202Egpj\\u202C\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     description: a\\u2066b\\u2028c\\u2029\n"), std::string::npos) << r.out;
  // The raw characters must be gone as well, not just accompanied by an escaped form. A raw
  // newline cannot be searched for this way, since the report has line ends of its own; the
  // one-line match on the description covers it.
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_EQ(r.out.find("\xE2\x80\xAE"), std::string::npos);
}

// The one-line reports of the commands that change or draw a slideshow name
// its element id, which a document from elsewhere may fill with anything:
// it reaches the terminal escaped as well.
TEST_F(QsHost, SuccessLinesEscapeTheElementId) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  ProjectDocument doc = ProjectDocument::Load(project);
  // The literal is split before "di" because a hex escape takes in every hex digit that follows:
  // \xAE directly before the d would be read as one longer escape.
  doc.objects[0].elementId = "\x1B[31mRed\x07\xE2\x80\xAE" "di";
  doc.Save(project);
  // This script must leave the slideshow as it is, since the edit case below expects the "no
  // change" report.
  std::ofstream(dir / "ok.txt") << "click OK\n";
  const std::string shown = "\\x1B[31mRed\\x07\\u202Edi";
  // The cases run in this order on one document. "(1 in all)" holds because the project starts
  // without images and only the add case adds one; another add placed before it would change the
  // count.
  const std::pair<std::string, std::string> cases[] = {
      {"draw " + project + " --out " + (dir / "d.png").string(), "object '" + shown + "'\n"},
      {"set " + project + " interval=1", "set 1 value in " + shown + "\n"},
      {"add " + project + " x.jpg", "added 1 image to " + shown + " (1 in all)\n"},
      {"edit " + project + " --script " + (dir / "ok.txt").string(), "no change to " + shown + ";"},
  };
  for (const auto& [command, line] : cases) {
    const Outcome r = Qshost(command);
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_NE(r.out.find(line), std::string::npos) << command << ": " << r.out;
    // This searches text() and not only standard output, so that a raw escape cannot pass
    // unnoticed in a message.
    EXPECT_EQ(r.text().find('\x1B'), std::string::npos) << command;
    EXPECT_EQ(r.text().find("\xE2\x80\xAE"), std::string::npos) << command;
  }
}

TEST_F(QsHost, SavingLeavesNoTemporaryFilesBehindAndKeepsPermissions) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  // Owner-only access differs from what a newly created file usually gets, so a save that replaces
  // the file without carrying the mode over would show up here.
  fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Qshost("set " + project + " interval=1").status, 0);
  // perms::all masks the result down to the read, write and execute bits, leaving set-id and
  // sticky bits out of the comparison.
  EXPECT_EQ(fs::status(project).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  int files = 0;
  // is_regular_file() is a bool, so each regular file adds 1. The project must be the only one
  // left in the test's folder after the save.
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

// Command lines as users type them, with the exact message and status each
// gives. "P" stands for the project, "D" for a folder of the test.
TEST_F(QsHost, CommandLinesGiveOneMessageFormAndTheirStatus) {
  // The publish cases below need a picture that really exists on disk: they expect one file copied
  // and left as it is.
  test_pictures::Save(test_pictures::Bands(8, 8, {test_pictures::kRed}), (dir / "a.png").string());
  ASSERT_EQ(Qshost("new " + project + " " + (dir / "a.png").string()).status, 0);
  // The cases share one document and run in order, so successful set cases carry over to later
  // ones. All the add cases fail, which keeps the document at one image and makes "1 file copied"
  // true for both publish cases. Those also show that --quiet, before or after the command, does
  // not silence the final summary line.
  const struct {
    std::string args;
    int status;
    std::string err;  // the whole of standard error
    std::string out;  // a part of standard output, or empty
  } cases[] = {
      {"--modul x info", 2, "qshost: '--modul': unknown option; see qshost --help\n", ""},
      {"frobnicate", 2, "qshost: 'frobnicate': unknown command; see qshost --help\n", ""},
      {"show %P --verbose", 2, "qshost show: '--verbose': unknown option; see qshost show --help\n", ""},
      {"show %P extra", 2, "qshost show: 'extra': unexpected argument; see qshost show --help\n", ""},
      {"set %P --breakpoint=768 nav-size=24", 0, "", "set 1 value in Lumireel1 for breakpoint 768\n"},
      {"set %P --object=Lumireel1 interval=0", 0, "", "set 1 value in Lumireel1\n"},
      {"set %P interval=99999999999", 2, "qshost set: 'interval': 99999999999 is out of range (0 to 2147483647)\n", ""},
      {"set %P interval=-5", 2, "qshost set: 'interval': -5 is out of range (0 to 2147483647)\n", ""},
      {"set %P nav-size=-1", 2, "qshost set: 'nav-size': -1 is out of range (0 to 2147483647)\n", ""},
      {"set %P caption-padding=-3", 2, "qshost set: 'caption-padding': -3 is out of range (0 to 2147483647)\n", ""},
      {"set %P nav-offset-y=-1", 2, "qshost set: 'nav-offset-y': -1 is out of range (0 to 2147483647)\n", ""},
      {"set %P pagination-padding=-1", 2, "qshost set: 'pagination-padding': -1 is out of range (0 to 2147483647)\n", ""},
      {"set %P --breakpoint 768 nav-offset-x=-2", 2, "qshost set: 'nav-offset-x': -2 is out of range (0 to 2147483647)\n", ""},
      {"set %P interval=abc", 2, "qshost set: 'interval': 'abc' is not a whole number (0 to 2147483647)\n", ""},
      {"set %P caption-align=5x", 2,
       "qshost set: 'caption-align': '5x' is not a whole number (-2147483648 to 2147483647); or left, center or right\n", ""},
      {"set %P --breakpoint wide nav-size=1", 2,
       "qshost set: '--breakpoint': 'wide' is not a whole number (-1 to 2147483647)\n", ""},
      {"set %P no-such=1", 2, "qshost set: 'no-such': unknown setting (qshost show lists them)\n", ""},
      {"set %P --breakpoint 768 interval=5", 2,
       "qshost set: 'interval': is not kept per breakpoint (only caption-font-size, nav-size and nav-offset-x are)\n", ""},
      {"set %P --object= interval=1", 2, "qshost set: '--object': needs an element id\n", ""},
      {"set %P --object Nobody interval=1", 1, "qshost set: 'Nobody': no object with this element id in %P\n", ""},
      {"add %P --description", 2, "qshost add: '--description': needs TEXT\n", ""},
      {"add %P %D/a.png --title T", 2, "qshost add: '--title': must be followed by an IMAGE\n", ""},
      {"add %P --title 'a|b' x.png", 2, "qshost add: 'a|b': an image, thumbnail, title or description cannot hold '|'\n", ""},
      {"show -- %P", 0, "", "1 object\n"},
      {"draw %P --out %D/x.jpg", 2,
       "qshost draw: '%D/x.jpg': draw writes PNG: the name must end in .png (or be - for standard output)\n", ""},
      {"draw %P --size=0x5 --out %D/x.png", 2,
       "qshost draw: '--size': takes WIDTHxHEIGHT in pixels (1 to 16384), e.g. 240x120, not '0x5'\n", ""},
      {"publish %P --out %D/site --breakpoints 768,0", 2,
       "qshost publish: '--breakpoints': 0 is out of range (1 to 2147483647)\n", ""},
      {"publish %P --out %D/site --site-xml %D/none.xml", 2, "qshost publish: '%D/none.xml': cannot read the site structure: No such file or directory\n", ""},
      {"-q publish %P --out=%D/site", 0, "",
       "published %D/site/index.html: 1 slideshow, 1 file copied, 0 pictures prepared for the web, 1 left as copied ("},
      {"publish %P --out %D/site2 --quiet", 0, "", "published %D/site2/index.html: 1 slideshow, 1 file copied"},
      {"--version", 0, "", "qshost 1.0.0\n"},
      {"show --version", 0, "", "qshost 1.0.0\n"},
      {"-h", 0, "", "usage: qshost "},
      {"publish -h", 0, "", "  -q, --quiet"},
  };
  // Fills in both the arguments and the expected messages, so that a message quoting a path is
  // compared with the real one. "%D" counts only with its slash: "%D/x.jpg" becomes a path in the
  // test's folder.
  auto fill = [this](std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"%D/", dir.string() + "/"},
                                   std::pair<std::string, std::string>{"%P", project}}) {
      // The search resumes after the inserted text. If it resumed at the same place, a replacement
      // that itself contained the placeholder would be expanded without end.
      for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    }
    return text;
  };
  for (const auto& c : cases) {
    const std::string args = fill(c.args);
    const Outcome r = Qshost(args);
    EXPECT_EQ(r.status, c.status) << args << "\n" << r.text();
    // Standard error is compared whole, so a successful case with an empty err also proves that
    // nothing was printed there.
    EXPECT_EQ(r.err, fill(c.err)) << args;
    // An empty expected text is found at position 0 of any output, so cases without one pass here;
    // for failing commands the next check is the one that counts.
    EXPECT_NE(r.out.find(fill(c.out)), std::string::npos) << args << "\n" << r.out;
    if (c.status != 0) {
      EXPECT_EQ(r.out, "") << args;  // a failing command prints no success line
    }
  }
}

// COMMAND --help lists every option the command takes, and a bare command
// shows that same text after its usage error.
TEST_F(QsHost, BareCommandsShowTheirHelpAfterTheUsageError) {
  const Outcome all = Qshost("--help");
  ASSERT_EQ(all.status, 0);
  for (const char* command : {"add", "draw", "edit", "new", "place", "publish", "set", "show"}) {
    // The newline, the two spaces and the trailing space tie the match to an entry at the start of
    // a line, so the word "set" or "show" inside a description does not count.
    EXPECT_NE(all.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    const Outcome help = Qshost(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << command;
    // rfind with position 0 can match only at the very start, so this tests that the help begins
    // with the command's own usage line.
    EXPECT_EQ(help.out.rfind(std::string("usage: qshost ") + command + " ", 0), 0u) << help.out;
    for (const char* common : {"-q, --quiet", "-h, --help", "--version"}) {
      EXPECT_NE(help.out.find(common), std::string::npos) << command << ": " << common;
    }
    const Outcome bare = Qshost(command);
    EXPECT_EQ(bare.status, 2) << command;
    // The error line, one blank line and then the help text, byte for byte as --help prints it.
    // The difference is the stream: help that was asked for goes to standard output with status 0,
    // help after an error to standard error with status 2.
    EXPECT_EQ(bare.err, std::string("qshost ") + command + ": too few arguments\n\n" + help.out) << command;
    EXPECT_EQ(bare.out, "");
  }
  // These are the commands that take images on their command line, so each must list the options
  // that describe an image.
  for (const char* command : {"new", "add", "place"}) {
    const Outcome help = Qshost(std::string(command) + " -h");
    for (const char* option : {"--thumbnail FILE", "--title TEXT", "--description TEXT"}) {
      EXPECT_NE(help.out.find(option), std::string::npos) << command << ": " << option;
    }
  }
  EXPECT_NE(Qshost("publish --help").out.find("Breakpoints: without --breakpoints"), std::string::npos);
  EXPECT_NE(all.out.find("--breakpoints none publishes none"), std::string::npos);
}

}  // namespace

namespace {

// Local pictures are stored as absolute paths without "." and "..", taken
// away by the letters alone: a symbolic link stays as typed, and ".." after
// it is its own folder's parent. Web addresses stay as typed.
TEST_F(QsHost, PicturePathsAreStoredAbsoluteWithoutDotsAndLinksKept) {
  fs::create_directories(dir / "site-folder" / "deeper");
  fs::create_directories(dir / "pics");
  fs::create_directories(dir / "elsewhere" / "real");
  // The link's target lies in a different folder from the link, which separates the two ways of
  // reading "..". From site-folder/deeper, ../link/../d.png must become site-folder/d.png;
  // following the link first would give elsewhere/d.png.
  fs::create_directory_symlink(dir / "elsewhere" / "real", dir / "site-folder" / "link");
  const std::string d = dir.string();
  // None of the pictures exists, nor does the folder x, so a path resolved by asking the file
  // system could not give these results. The f.png case also expects the doubled slash to shrink
  // to one.
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"../../pics/a.png", d + "/pics/a.png"},
      {"./b.png", d + "/site-folder/deeper/b.png"},
      {"x/./../c.png", d + "/site-folder/deeper/c.png"},
      {"../link/../d.png", d + "/site-folder/d.png"},
      {"../link/e.png", d + "/site-folder/link/e.png"},
      {d + "//pics/../pics/f.png", d + "/pics/f.png"},
      {"https://example.invalid/./a/../g.png", "https://example.invalid/./a/../g.png"},
  };
  std::string typed;
  for (const auto& c : cases) typed += " '" + c.typed + "'";
  // Relative paths depend on the working folder, so these runs change into site-folder/deeper in
  // their own shell; the test's own working folder stays as it was.
  const std::string run = "cd '" + d + "/site-folder/deeper' && " + LUMIREEL_BIN_DIR + "/qshost ";
  // --thumbnail goes with the next image, the first of the cases. Thumbnails follow the same rule
  // as images: ../../pics/t.png climbs two folders from site-folder/deeper and is stored as
  // pics/t.png in the test's folder.
  ASSERT_EQ(std::system((run + "new " + project + " --thumbnail ../../pics/t.png" + typed + " >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(std::system((run + "add " + project + " ../x/../h.png >/dev/null 2>&1").c_str()), 0);
  // place puts i.png in a second slideshow with a numbering of its own, which is why the checks
  // for h.png and i.png below look for ". " without a number.
  ASSERT_EQ(std::system((run + "place " + project + " ./sub/../i.png >/dev/null 2>&1").c_str()), 0);
  const std::string shown = Qshost("show " + project).out;
  size_t n = 1;
  // show numbers images from 1 in the order given, so n follows the cases. The number before and
  // the newline after make each match cover the whole stored path.
  for (const auto& c : cases) EXPECT_NE(shown.find("  " + std::to_string(n++) + ". " + c.stored + "\n"), std::string::npos) << c.typed << "\n" << shown;
  EXPECT_NE(shown.find("     thumbnail:   " + d + "/pics/t.png\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(". " + d + "/site-folder/h.png\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(". " + d + "/site-folder/deeper/i.png\n"), std::string::npos) << shown;
  std::string local = shown;
  // cases[6] is the web address, which rightly keeps its "/./" and "/../". It is cut out so that
  // the rest can be searched for leftovers; a case inserted before it would shift this index.
  local.erase(local.find(cases[6].typed), cases[6].typed.size());
  EXPECT_EQ(local.find("/./"), std::string::npos) << local;
  EXPECT_EQ(local.find("/../"), std::string::npos) << local;
}

}  // namespace
