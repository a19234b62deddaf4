// The open dialog, answered through its own controls as a user would.
#include <platform/commdlg/file_dialog.h>

#include <platform/controls/listctrl.h>

#include "platform/testing/control_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qs::automation;

// Each entry is a label and its patterns, split by bars, with a second bar ending the whole. The
// entries count from 1, so the web images are type 1 and "All Files" is type 5. notes.txt matches
// none but the last, which makes it the file to look for when checking whether filtering took
// place. The semicolon ending the first pattern list must not add a pattern that matches
// everything.
constexpr const char16_t* kImageFilter =
    u"All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)|*.gif;*.jpg;*.jpeg;*.png;*.webp;|GIF Images "
    u"(*.gif)|*.gif|JPG/JPEG Images (*.jpg,*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*||";
// OFN_NOVALIDATE lets a name come back although no such file exists; the test with quoted names
// depends on that for "not there yet.jpg".
constexpr DWORD kMultiple = OFN_ALLOWMULTISELECT | OFN_NOVALIDATE | OFN_HIDEREADONLY;

// The same ids as kFileList, kFileTypes, kFileLookIn, kFileName and kFileUp in FileDialogId,
// repeated as plain numbers. If an id changes there, the lookups here find nothing until this list
// follows.
enum : int { kList = 1120, kTypes = 1136, kLookIn = 1137, kName = 1152, kUp = 40961 };

// A folder of pictures the dialog starts in (the process's current folder).
class FileDialogTest : public qs::testing::UiTest {
 protected:
  // The folder is filled before it becomes the current one, and the old current folder is saved
  // first, so TearDown can go back. Dialogs given no initial folder then open on known contents.
  void SetUp() override {
    UiTest::SetUp();
    // An array rather than a pointer to a literal, because mkdtemp writes the final name over the
    // X's in place.
    char pattern[] = "/tmp/qs-filedlg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    // One file for each of several types, plus one that is no image. The extra dot in
    // beach.2020.jpg checks that matching goes by the end of the name and not by its first dot.
    for (const char* name : {"beach.2020.jpg", "city.png", "dunes.gif", "notes.txt"}) Put(name);
    ASSERT_EQ(::mkdir((m_dir + "/trips").c_str(), 0755), 0);
    Put("trips/alps.jpg");
    Put("trips/lake.jpeg");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
  }
  // The process leaves the folder before it is deleted, so it doesn't stay in a directory that no
  // longer exists. Removing the whole tree also takes along what a test added, such as the home
  // folder of the last-folder test.
  void TearDown() override {
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_dir);
    UiTest::TearDown();
  }
  // The stream is a temporary, so the file is written and closed when the statement ends. It
  // creates no folders: "trips" has to exist before "trips/alps.jpg" is put there.
  void Put(const std::string& name) const { std::ofstream(m_dir + "/" + name) << "picture"; }
  // The module's form of a path in the folder.
  CString Module(const std::string& relative = "") const {
    // With no argument this is the folder itself, without a trailing separator, which is the form
    // "Look in" is compared with.
    return QsModulePath(CString::FromUtf8(relative.empty() ? m_dir : m_dir + "/" + relative));
  }
  // Reads the names from top to bottom as the list holds them, so comparing the result checks the
  // sorting as well as the filter.
  static std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      WCHAR text[256] = {0};
      // Zeroing the structure leaves iSubItem at 0, which asks for the first column, the name;
      // size, type and date are not read.
      LVITEMW item{};
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      rows.push_back(CString(text).ToUtf8());
    }
    return rows;
  }
  // The comparison is exact, including case, and a name that isn't shown gives -1. RowPoint passes
  // the result straight on, so its callers must name a row that is present.
  static int RowOf(HWND list, const std::string& name) {
    const auto rows = Rows(list);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == name) return static_cast<int>(i);
    return -1;
  }
  // Where a user clicks to hit a row: the middle of its name.
  static POINT RowPoint(HWND list, const std::string& name) {
    RECT r{};
    // LVM_GETITEMRECT reads the wanted part of the row from left before it overwrites the
    // rectangle, so this must be set before the message is sent.
    r.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(RowOf(list, name)), reinterpret_cast<LPARAM>(&r));
    // Ten pixels in from the label's left edge, so that short names are hit too. The point is
    // relative to the list, which is why the double-click test converts it with ScreenPoint.
    return POINT{r.left + 10, (r.top + r.bottom) / 2};
  }

  std::string m_dir;
  std::filesystem::path m_previous;
};

TEST_F(FileDialogTest, TypedNameIsOpenedAsItsFullPath) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilter);
  std::vector<std::string> shown;
  // Queued before DoModal, which doesn't return until the dialog ends: the steps in here are what
  // end it. Capturing by reference works because the test's locals outlive DoModal.
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    ASSERT_NE(d, nullptr);
    // It starts in the current folder, folders first, only the web images.
    shown = Rows(FindControlById(d, kList));
    EXPECT_EQ(WindowText(FindControlById(d, kLookIn)), Module());
    // The typing below relies on this focus, since nothing clicks the name box first.
    EXPECT_EQ(GetFocus(), FindControlById(d, kName));
    qs::testing::ShotIn("commdlg", d, "file_dialog");
    Type(u"beach.2020.jpg");
    Click(FindControl(d, u"Open"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // "trips" is listed although it matches no image pattern: the filter applies to files, not
  // folders. notes.txt is left out.
  EXPECT_EQ(shown, (std::vector<std::string>{"trips", "beach.2020.jpg", "city.png", "dunes.gif"}));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(dlg.GetPathName(), Module("beach.2020.jpg"));
  EXPECT_EQ(dlg.GetFileName(), u"beach.2020.jpg");
  // The index counts from 1, so the untouched first entry is reported as 1, not 0.
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, SavingTakesANewNameAndReplacesAFileOnlyWhenTheUserSaysSo) {
  CFileDialog dlg(FALSE, u"png", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilter);
  std::string asked;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Save As");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(FindControl(d, u"Save in:"), nullptr);
    qs::testing::ShotIn("commdlg", d, "save_dialog");
    Type(u"city");  // city.png is there: the default extension makes it so
    // Queued before Save is clicked, because that click brings up the question this step has to
    // answer. The dialog handle is captured by value since it is a local of the outer step, while
    // the string belongs to the test body and lives until DoModal returns.
    WhenIdle([&asked, d] {
      HWND question = WaitForWindow(u"Confirm Save As");
      ASSERT_NE(question, nullptr);
      // Goes through the static controls by index until there are no more and joins their texts,
      // so the check doesn't depend on how the message is divided among them.
      for (int i = 0; HWND label = FindControlByClass(question, u"Static", i); ++i) asked += WindowText(label).ToUtf8();
      Click(FindControl(question, u"No"));
      WhenIdle([d] {
        EXPECT_EQ(ActiveTopLevel(), d) << "No keeps the dialog open";
        // "city" is still in the box after No, and has to go before the new name is typed. Setting
        // the text doesn't move the focus, hence the click that follows.
        SetWindowTextW(FindControlById(d, kName), u"");
        Click(FindControlById(d, kName));
        Type(u"new slide");
        Click(FindControl(d, u"Save"));
      });
    });
    Click(FindControl(d, u"Save"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(asked, "city.png already exists.\nDo you want to replace it?");
  // "new slide" gets the default extension as "city" did, but no such file exists, so Save
  // finishes without a second question.
  EXPECT_EQ(dlg.GetPathName(), Module("new slide.png")) << "a name that is not there yet";
}

TEST_F(FileDialogTest, TheFolderChoiceShowsFoldersAndTakesTheOneSelectedOrShown) {
  CFolderPickerDialog selected;
  std::vector<std::string> shown;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Select Folder");
    ASSERT_NE(d, nullptr);
    shown = Rows(FindControlById(d, kList));
    EXPECT_EQ(FindControlById(d, kTypes), nullptr) << "no file types to choose";
    qs::testing::ShotIn("commdlg", d, "folder_dialog");
    // A fixed point, unlike RowPoint: it depends on the heights of the header and the first row,
    // and a layout change can make it miss.
    Click(FindControlById(d, kList), POINT{30, 25});  // the first row: trips
    Click(FindControl(d, u"Select Folder"));
  });
  ASSERT_EQ(selected.DoModal(), IDOK);
  EXPECT_EQ(shown, std::vector<std::string>{"trips"});
  EXPECT_EQ(selected.GetFolderPath(), Module("trips"));

  CFolderPickerDialog current;
  // Nothing is selected or typed here, which leaves the folder being shown as the answer.
  WhenIdle([&] { Click(FindControl(WaitForWindow(u"Select Folder"), u"Select Folder")); });
  ASSERT_EQ(current.DoModal(), IDOK);
  EXPECT_EQ(current.GetFolderPath(), Module());

  CFolderPickerDialog typed;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Select Folder");
    Type(u"nowhere");
    Click(FindControl(d, u"Select Folder"));  // no such folder: refused
    WhenIdle([d] { Click(FindControl(d, u"Cancel")); });
  });
  // IDCANCEL shows that the name was refused: had it been accepted, DoModal would have returned
  // IDOK before Cancel was pressed.
  EXPECT_EQ(typed.DoModal(), IDCANCEL);
}

TEST_F(FileDialogTest, ItsBoxesAreNamedByTheirLabelsAndAFileIsTypedIntoTheOneCalledFileName) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kImageFilter);
  std::vector<std::string> boxes;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    ASSERT_NE(d, nullptr);
    for (const QsPart& part : Parts(d, QS_PART_BOX)) {
      // Pairing each name with its control id catches a label attached to the wrong box. The
      // label's ampersand, as in "File &name:", is expected to be gone from the shown text.
      boxes.push_back(ShownText(part.name).ToUtf8() + " " + std::to_string(GetDlgCtrlID(part.window)));
    }
    QsPart box;
    ASSERT_EQ(FindShownPart(d, QS_PART_BOX, u"File name:", &box), d);
    Click(FindControlById(d, kList), RowPoint(FindControlById(d, kList), "city.png"));  // the focus elsewhere
    ClickPart(d, box);
    // Selecting the row has put "city.png" into the box. Ctrl+A marks it so that typing replaces
    // it; otherwise "dunes.gif" would be added to the old name.
    PressKey('A', kControl);
    Type(u"dunes.gif");
    PressKey(VK_RETURN);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Look in: 1137", "File name: 1152", "Files of type: 1136"}));
  EXPECT_EQ(dlg.GetFileName(), u"dunes.gif");
}

TEST_F(FileDialogTest, SeveralFilesPickedWithControlClicks) {
  CFileDialog dlg(TRUE, nullptr, nullptr, kMultiple, kImageFilter, nullptr, 0, TRUE);
  // This buffer takes the place of the class's own. It has to outlive both DoModal and the walk
  // over the paths, which reads the names back from it, and must not be resized meanwhile.
  std::vector<WCHAR> names(6500, 0);
  dlg.m_ofn.lpstrFile = names.data();
  dlg.m_ofn.nMaxFile = 6500;
  dlg.m_ofn.lpstrTitle = u"Select one or more images";
  CString typedByList;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Select one or more images");
    ASSERT_NE(d, nullptr);
    HWND list = FindControlById(d, kList);
    Click(list, RowPoint(list, "city.png"));
    Click(list, RowPoint(list, "beach.2020.jpg"), kControl);
    Click(list, RowPoint(list, "dunes.gif"), kControl);
    // A control click toggles: city, then city and beach, then all three, then beach and dunes
    // once city is clicked again.
    Click(list, RowPoint(list, "city.png"), kControl);  // and off again
    // Read before Open is pressed, because the control is gone once the dialog has ended.
    typedByList = WindowText(FindControlById(d, kName));
    qs::testing::ShotIn("commdlg", d, "file_dialog_multiple");
    Click(FindControl(d, u"Open"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(typedByList, u"\"beach.2020.jpg\" \"dunes.gif\"");
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  std::vector<CString> paths;
  // No step in the loop header: GetNextPathName moves the position itself and sets it to null
  // after the last path.
  for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) paths.push_back(dlg.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<CString>{Module("beach.2020.jpg"), Module("dunes.gif")}));
  // The buffer in the multiple-selection form: the folder, then the names.
  const CString folder = Module();
  EXPECT_EQ(CString(names.data()), folder);
  // The folder ends with a null, so the first name begins one character after its length. The
  // names follow one another in the same way, and an extra null ends the list.
  EXPECT_EQ(CString(names.data() + folder.GetLength() + 1), u"beach.2020.jpg");
}

TEST_F(FileDialogTest, QuotedNamesTypedIntoTheBox) {
  CFileDialog dlg(TRUE, nullptr, nullptr, kMultiple, kImageFilter);
  std::vector<WCHAR> names(6500, 0);
  dlg.m_ofn.lpstrFile = names.data();
  dlg.m_ofn.nMaxFile = 6500;
  WhenIdle([&] {
    ASSERT_NE(WaitForWindow(u"Open"), nullptr);
    // The quotes keep a name with spaces in one piece; split at spaces, the second would become
    // four names.
    Type(u"\"city.png\" \"not there yet.jpg\"");
    PressKey(VK_RETURN);  // the default button, Open
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::vector<CString> paths;
  for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) paths.push_back(dlg.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<CString>{Module("city.png"), Module("not there yet.jpg")}));
}

TEST_F(FileDialogTest, NamesThatDoNotFitStillEndWithOkAndTheError) {
  CFileDialog dlg(TRUE, nullptr, nullptr, kMultiple, kImageFilter);
  // The temporary folder's path is 22 characters long, so 20 can't hold it even before a file name
  // is added.
  WCHAR names[20] = {0};  // the folder alone is longer
  dlg.m_ofn.lpstrFile = names;
  dlg.m_ofn.nMaxFile = 20;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    HWND list = FindControlById(d, kList);
    Click(list, RowPoint(list, "city.png"));
    Click(list, RowPoint(list, "dunes.gif"), kShift);  // the range city, dunes
    Click(FindControl(d, u"Open"));
  });
  // The result is IDOK although no names were delivered, so a caller has to look at
  // CommDlgExtendedError to tell this from success.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(dlg.GetStartPosition(), nullptr);
  EXPECT_EQ(dlg.GetPathName(), u"");
  // The size it would have needed, as the system reports it.
  EXPECT_EQ(names[0], Module().GetLength() + 1 + 9 + 10 + 1);
}

TEST_F(FileDialogTest, FoldersByDoubleClickUpButtonTypedPathAndLookIn) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kImageFilter);
  std::vector<std::string> inTrips, afterUp, typedBack;
  CString lookInTrips;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    HWND list = FindControlById(d, kList);
    DoubleClick(ScreenPoint(list, RowPoint(list, "trips")));
    inTrips = Rows(list);
    lookInTrips = WindowText(FindControlById(d, kLookIn));
    Click(FindControlById(d, kUp));
    afterUp = Rows(list);
    Click(FindControlById(d, kName));
    // The name of a folder makes Return go there instead of ending the dialog, so the list can be
    // read again afterwards.
    Type(u"trips\\");
    PressKey(VK_RETURN);
    typedBack = Rows(list);
    // "Look in" holds the folders above: the one before last is the start.
    Click(FindControlById(d, kLookIn));
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    EXPECT_EQ(Rows(list), afterUp);
    Click(FindControlById(d, kName));
    // A relative path may lead to a file in a subfolder without going there first. It is resolved
    // against the folder shown, which "Look in" has just set back to the start.
    Type(u"trips/alps.jpg");
    Click(FindControl(d, u"Open"));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(inTrips, (std::vector<std::string>{"alps.jpg", "lake.jpeg"}));
  EXPECT_EQ(lookInTrips, Module("trips"));
  EXPECT_EQ(afterUp, (std::vector<std::string>{"trips", "beach.2020.jpg", "city.png", "dunes.gif"}));
  EXPECT_EQ(typedBack, inTrips);
  EXPECT_EQ(dlg.GetPathName(), Module("trips/alps.jpg"));
}

TEST_F(FileDialogTest, FileTypesFilterTheListAndAPatternCanBeTyped) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kImageFilter);
  std::vector<std::string> gifs, everything, typedPattern;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    HWND list = FindControlById(d, kList);
    HWND types = FindControlById(d, kTypes);
    Click(types);
    PressKey(VK_DOWN);  // "GIF Images (*.gif)"
    PressKey(VK_RETURN);
    gifs = Rows(list);
    Click(types);
    PressKey(VK_END);  // "All Files (*.*)"
    PressKey(VK_RETURN);
    everything = Rows(list);
    Click(FindControlById(d, kName));
    // The chosen type is still "All Files", so a list with just the PNG shows that the typed
    // pattern takes precedence over it. Folders stay visible, and the dialog stays open.
    Type(u"*.png");
    PressKey(VK_RETURN);
    typedPattern = Rows(list);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancelling and failing both return IDCANCEL; an error of 0 marks this as the user's choice.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(gifs, (std::vector<std::string>{"trips", "dunes.gif"}));
  EXPECT_EQ(everything, (std::vector<std::string>{"trips", "beach.2020.jpg", "city.png", "dunes.gif", "notes.txt"}));
  EXPECT_EQ(typedPattern, (std::vector<std::string>{"trips", "city.png"}));
}

TEST_F(FileDialogTest, OwnerIsDisabledWhileOpenAndCancelLeavesTheBufferAlone) {
  HWND owner = CreateWindowExW(0, qs::testing::RecordingClass(), u"Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50,
                               300, 200, nullptr, nullptr, nullptr, nullptr);
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  CFileDialog dlg(TRUE, nullptr, u"start.jpg", OFN_HIDEREADONLY, kImageFilter, ownerWnd);
  // Starts as TRUE so that the check below fails if the step that reads the real state doesn't
  // run.
  BOOL enabledMeanwhile = TRUE;
  CString startName;
  WhenIdle([&] {
    HWND d = WaitForWindow(u"Open");
    enabledMeanwhile = IsWindowEnabled(owner);
    startName = WindowText(FindControlById(d, kName));
    Click(FindControl(d, u"Cancel"));
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(startName, u"start.jpg");
  // The buffer went in with the suggested name, and Cancel must hand it back with that same text.
  EXPECT_EQ(CString(dlg.m_ofn.lpstrFile), u"start.jpg");
  DestroyWindow(owner);
}

// The dialog starts where the user last chose a file, remembered in the
// user's state folder from one run to the next; a folder the caller names
// comes first, and a remembered folder that is gone is passed over.
TEST_F(FileDialogTest, StartsInTheFolderOfTheLastFileChosen) {
  // Kept as a copy, because the variable is changed and unset further down and has to be put back
  // at the end. It must be set when the test starts.
  const std::string state = getenv("XDG_STATE_HOME");
  // Runs one dialog and returns the folder it started in. A null initialDir means the caller names
  // none; a null choose means Cancel, otherwise it is the name typed before Open. The calls below
  // build on each other, since each file chosen changes what the next dialog remembers.
  auto lookIn = [](LPCWSTR initialDir, const char* choose) {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kImageFilter);
    dlg.m_ofn.lpstrInitialDir = initialDir;
    CString shown;
    WhenIdle([&shown, choose] {
      HWND d = WaitForWindow(u"Open");
      ASSERT_NE(d, nullptr);
      shown = WindowText(FindControlById(d, kLookIn));
      if (choose == nullptr) return Click(FindControl(d, u"Cancel"));
      Type(CString::FromUtf8(choose));
      Click(FindControl(d, u"Open"));
    });
    EXPECT_EQ(dlg.DoModal(), choose != nullptr ? IDOK : IDCANCEL);
    return shown;
  };
  // Opens the file afresh on each call, so it sees what the latest dialog wrote. A missing file
  // reads as an empty string.
  auto remembered = [&state] {
    std::ifstream in(state + "/lumireel/last-folder");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(lookIn(nullptr, "trips/alps.jpg"), Module()) << "nothing remembered: the current folder";
  // What is stored is the folder of the chosen file, not the one the dialog was showing, as a
  // plain system path rather than the module's form, with a newline after it.
  EXPECT_EQ(remembered(), m_dir + "/trips\n");
  EXPECT_EQ(lookIn(nullptr, nullptr), Module("trips")) << "where the last file was chosen";
  EXPECT_EQ(remembered(), m_dir + "/trips\n") << "Cancel remembers nothing";
  EXPECT_EQ(lookIn(Module(), "city.png"), Module()) << "the caller's folder first";
  // Choosing city.png in the folder the caller named was remembered too, replacing "trips".
  EXPECT_EQ(lookIn(nullptr, nullptr), Module());
  // The memory has to point at "trips" again before that folder is deleted; after the previous
  // choice it holds the start folder, and the fallback would go untested.
  lookIn(nullptr, "trips/lake.jpeg");
  std::filesystem::remove_all(m_dir + "/trips");
  EXPECT_EQ(lookIn(nullptr, nullptr), Module()) << "the remembered folder is gone";

  // Without XDG_STATE_HOME (or with a relative one) it is kept under the home.
  const std::string home = m_dir + "/home";
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string previousHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  for (const bool relative : {false, true}) {
    if (relative) {
      // The XDG rules require an absolute path here and have a relative one ignored, so the result
      // must be the same as with the variable unset.
      setenv("XDG_STATE_HOME", "state", 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    // Clears what the first pass wrote, so the second can't succeed by reading the old file.
    std::filesystem::remove_all(home + "/.local");
    lookIn(nullptr, "dunes.gif");
    std::ifstream in(home + "/.local/state/lumireel/last-folder");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), m_dir + "\n") << (relative ? "relative" : "unset");
  }
  // The environment belongs to the whole process, so later tests would otherwise inherit a home
  // that TearDown deletes.
  setenv("HOME", previousHome.c_str(), 1);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
}

}  // namespace

namespace {

// Needs no window or folder, hence no fixture: it checks what the constructor alone puts into the
// structure.
TEST(FileDialogStructureTest, FilledAsTheClassLibraryFillsIt) {
  CFileDialog dlg(TRUE, u"jpg", u"start.jpg", OFN_HIDEREADONLY, u"Pictures|*.jpg;*.png|All|*.*||");
  EXPECT_EQ(dlg.m_ofn.lStructSize, sizeof(OPENFILENAMEW));
  // Each bar becomes a null: 9 + 12 + 4 + 4 characters for the four strings with their nulls, 1
  // for the second closing bar and 1 for the string's own terminator make 31. The length is given
  // explicitly because a plain conversion would stop after "Pictures".
  EXPECT_EQ(std::u16string(dlg.m_ofn.lpstrFilter, 31), std::u16string(u"Pictures\0*.jpg;*.png\0All\0*.*\0\0", 31));
  EXPECT_EQ(CString(dlg.m_ofn.lpstrFile), u"start.jpg");
  EXPECT_EQ(dlg.m_ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
  EXPECT_EQ(CString(dlg.m_ofn.lpstrDefExt), u"jpg");
  EXPECT_NE(dlg.m_ofn.Flags & OFN_HIDEREADONLY, 0u);
  // Nothing chosen yet: nothing to walk.
  CFileDialog empty(TRUE);
  EXPECT_EQ(empty.GetStartPosition(), nullptr);
  EXPECT_EQ(empty.GetPathName(), u"");
}


}  // namespace
