// The Images page as a designer uses it: the list filled from the records,
// the buttons, the Image dialog and the multiple-selection file dialog.
#include "editor/editor_test_support.h"
#include "editor/lumireel_page1.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

using ImagesPage = EditorTest;

// Records need not have exactly four fields: "only.jpg" gains three empty ones, and "1|2|3|4|5"
// loses its fifth. Since OK rebuilds the array from the rows, the records come back in this
// evened-out form even though nothing was edited.
TEST_F(ImagesPage, ShowsEachRecordAsARowAndFilesTheRowsWithFourFieldsOnOk) {
  Fill(object->m_arrImages, {"a.jpg|ta.jpg|Sea|evening", "only.jpg", "1|2|3|4|5", "t|wo"});
  Edit([&] {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.jpg|ta.jpg|Sea|evening", "only.jpg|||", "1|2|3|4", "t|wo||"}));
    // FromHandlePermanent finds only an object that is attached to the window, and makes no
    // temporary one, so null here means that the list was not bound to its member. The cast relies
    // on that binding.
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(ImageList()));
    ASSERT_NE(list, nullptr) << "bound to the page's list member";
    // The list is 292 dialog units wide: 507 pixels inside its sunken edge,
    // shared by Image and Thumbnail less four border widths.
    CRect client;
    list->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 507);
    // (507 - 4) / 2 is 251 in whole numbers; the odd pixel stays unused.
    EXPECT_EQ(list->GetColumnWidth(0), 251);
    EXPECT_EQ(list->GetColumnWidth(1), 251);
    EXPECT_EQ(list->GetColumnWidth(2), 0) << "Title starts hidden";
    EXPECT_EQ(list->GetColumnWidth(3), 0) << "and Description";
    EXPECT_NE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages),
            (std::vector<std::string>{"a.jpg|ta.jpg|Sea|evening", "only.jpg|||", "1|2|3|4", "t|wo||"}));
}

TEST_F(ImagesPage, AddWithoutShiftTakesTheImageDialogsFieldsAsTheyAre) {
  Fill(object->m_arrImages, {"a.jpg|||"});
  Edit([&] {
    // Each script is queued before the press that needs it, since Press returns only after the
    // Image dialog has closed. The three rounds are an empty OK, a partly filled OK and a Cancel.
    automation::WhenIdle([] {
      EXPECT_EQ(FrontCaption(), "Image");
      Press(u"OK");  // all four boxes empty
    });
    Press(u"Add...");
    automation::WhenIdle([] {
      TypeInto(IDC_IMAGE_FILE, u"https://example.com/b.png");
      TypeInto(IDC_IMAGE_TITLE, u"Title");
      Press(u"OK");
    });
    Press(u"Add...");
    automation::WhenIdle([] {
      TypeInto(IDC_IMAGE_FILE, u"never.png");
      Press(u"Cancel");
    });
    Press(u"Add...");
    // The empty OK still appended a row, "|||", and the cancelled round appended none: one row at
    // the start plus two makes three.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.jpg|||", "|||", "https://example.com/b.png||Title|"}));
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"a.jpg|||", "|||", "https://example.com/b.png||Title|"}));
}

// Calls the function directly, with no sheet open. In ".hidden" the last point is the first
// character, so nothing stands before it and the title is empty.
TEST_F(ImagesPage, TitlesOfFilesAddedTogetherAreTheirNamesWithoutTheLastExtension) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"C:\\pics\\beach.2020.jpg", "beach.2020"},
      {"C:\\pics\\noext", "noext"},
      {"C:\\pics\\.hidden", ""},
      {"beach.jpg", "beach"},
      {"C:\\pics.d\\beach", "beach"},  // a point in the folder is not the name's
  };
  for (const auto& c : cases) EXPECT_EQ(TitleFromPath(CString::FromUtf8(c.path)).ToUtf8(), c.title) << c.path;
}

// Adds a scratch folder for the tests that need real files to choose. It is the current directory
// while a test runs.
class ImagesPageFiles : public ImagesPage {
 protected:
  void SetUp() override {
    ImagesPage::SetUp();
    folder = fs::temp_directory_path() / ("lumireel-page1-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);  // where the file dialog starts
  }
  void TearDown() override {
    // Leaves the folder before deleting it, so the process is not left in a directory that no
    // longer exists.
    fs::current_path(previous);
    fs::remove_all(folder);
    ImagesPage::TearDown();
  }
  // One byte of content is enough, as only the names matter. Any subfolder in `name` must exist
  // already, because opening the stream creates none.
  void MakeFile(const std::string& name) { std::ofstream(folder / name) << "x"; }
  fs::path folder, previous;
};

TEST_F(ImagesPageFiles, AddWithShiftAppendsEveryChosenFileTitledByItsName) {
  fs::create_directories(folder / "pics");
  for (const char* name : {"pics/beach.2020.jpg", "pics/noext", "pics/.hidden"}) MakeFile(name);
  Fill(object->m_arrImages, {"first.jpg|||"});
  Edit([&] {
    automation::WhenIdle([] {
      EXPECT_EQ(FrontCaption(), "Select one or more images");
      // Entering a folder's name moves the dialog into it and leaves it open, so the box is typed
      // into a second time. Several names are given in quotes with spaces between them.
      TypeFileName(u"pics");  // there first, then the names
      automation::PressKey(VK_RETURN);
      TypeFileName(u"\"beach.2020.jpg\" \"noext\" \".hidden\"");
      automation::PressKey(VK_RETURN);
    });
    Press(u"Add...", automation::kShift);
    // Full paths in the module's form, in the order the dialog gives them.
    const std::string pics = QsModulePath(CString::FromUtf8((folder / "pics").string())).ToUtf8();
    // The new rows follow the existing one. Thumbnail and description stay empty, and so does the
    // title of ".hidden".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"first.jpg|||", pics + "\\beach.2020.jpg||beach.2020|",
                                                pics + "\\noext||noext|", pics + "\\.hidden|||"}));
    Press(u"Cancel");
  });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"first.jpg|||"})) << "cancelled";
}

// The names alone overflow the buffer, without counting the folder or the separators.
TEST_F(ImagesPageFiles, TooManyFilesForTheBufferAddNoneAndSaySo) {
  // 30 names of 230 characters take more than the 6500 of the buffer.
  for (int i = 0; i < 30; ++i) MakeFile("picture-" + std::to_string(100 + i) + std::string(219, 'x') + ".jpg");
  // Set inside the innermost script and checked after the sheet has closed, so the test also fails
  // if the message never appears.
  bool told = false;
  Edit([&] {
    automation::WhenIdle([&] {
      // All of them, as a user takes them: the first, then Shift+End in the list.
      HWND files = FileList();
      ASSERT_NE(files, nullptr) << "the dialog's file list";
      // LVM_GETITEMRECT reads the wanted part of the item from `left` and then overwrites the
      // rectangle, so LVIR_LABEL must be put there before each call.
      RECT first{LVIR_LABEL, 0, 0, 0};
      SendMessageW(files, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
      automation::Click(files, POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
      automation::PressKey(VK_END, automation::kShift);
      // Makes sure that the selection really covers all the files; a smaller one might fit the
      // buffer and never reach the case under test.
      EXPECT_EQ(SendMessageW(files, LVM_GETSELECTEDCOUNT, 0, 0), 30);
      // Queued before Open is pressed, because the message comes up during that press and has to
      // be answered before it can return.
      automation::WhenIdle([&] {
        told = automation::FindShownControl(Front(), u"Too many files selected!") != nullptr;
        Press(u"OK");
      });
      Press(u"Open");
    });
    Press(u"Add...", automation::kShift);
    EXPECT_EQ(RowCount(), 0) << "not even the names that would have fitted";
    Press(u"Cancel");
  });
  EXPECT_TRUE(told);
}

TEST_F(ImagesPage, MoveUpMovesOnlyTheFirstSelectedRowWhichStaysSelectedAndFocused) {
  Fill(object->m_arrImages, {"0|||", "1|||", "2|||", "3|||", "4|||"});
  Edit([&] {
    // Rows 1 and 3 are selected, and only row 1 moves, changing places with row 0. Row 3 keeps
    // both its place and its selection, which gives {0, 3}.
    SelectRows({1, 3});
    Press(u"Move Up");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|||", "0|||", "2|||", "3|||", "4|||"}));
    EXPECT_EQ(RowState(0), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 3}));
    Press(u"Move Up");  // row 0 is the first selected: nothing moves
    EXPECT_EQ(Rows()[0], "1|||");
    // The plain click drops the earlier selection {0, 3}, leaving row 3 alone. The first Move Down
    // takes it to row 4, the last; the second has nowhere to go and must change nothing.
    SelectRows({3});
    Press(u"Move Down");
    Press(u"Move Down");  // now the last row
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|||", "0|||", "2|||", "4|||", "3|||"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"1|||", "0|||", "2|||", "4|||", "3|||"}));
}

TEST_F(ImagesPage, WithoutSelectionEditMoveAndRemoveDoNothing) {
  Fill(object->m_arrImages, {"0|||", "1|||"});
  Edit([&] {
    for (LPCWSTR button : {u"Edit...", u"Move Up", u"Move Down", u"Remove"}) {
      Press(button);
      // The sheet's own caption in front shows that Edit... opened no Image dialog and that no
      // button put up a message.
      EXPECT_EQ(FrontCaption(), "Lumireel") << "no dialog opened";
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0|||", "1|||"}));
    Press(u"OK");
  });
}

TEST_F(ImagesPage, RemoveDeletesEverySelectedRowAndRemoveAllEveryRow) {
  Fill(object->m_arrImages, {"0|||", "1|||", "2|||", "3|||", "4|||", "5|||", "6|||"});
  Edit([&] {
    // Deleting a row shifts those below it: once row 0 is gone, the record "2" sits at row 1.
    // Comparing the remaining texts catches a removal that goes on using the old row numbers.
    SelectRows({0, 2, 5});
    Press(u"Remove");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|||", "3|||", "4|||", "6|||"}));
    EXPECT_TRUE(SelectedRows().empty()) << "the rows in between stay unselected";
    Press(u"Remove All");
    EXPECT_EQ(RowCount(), 0);
    Press(u"OK");
  });
  EXPECT_EQ(object->m_arrImages.GetSize(), 0);
}

TEST_F(ImagesPage, DoubleClickEditsTheClickedRowInPlace) {
  Fill(object->m_arrImages, {"a.jpg|ta.jpg|A|one", "b.jpg|tb.jpg|B|two", "c.jpg|||"});
  Edit([&] {
    // Selects a different row first, so the dialog's fields show that the double click edits the
    // row under the pointer and not the one selected before.
    SelectRows({0});
    automation::WhenIdle([] {
      EXPECT_EQ(FrontCaption(), "Image");
      EXPECT_EQ(TextOf(IDC_IMAGE_FILE), "b.jpg");
      EXPECT_EQ(TextOf(IDC_IMAGE_THUMBNAIL), "tb.jpg");
      EXPECT_EQ(TextOf(IDC_IMAGE_TITLE), "B");
      EXPECT_EQ(TextOf(IDC_IMAGE_DESCRIPTION), "two");
      TypeInto(IDC_IMAGE_TITLE, u"Bay");
      Press(u"OK");
    });
    automation::DoubleClick(automation::ScreenPoint(ImageList(), RowPoint(1)));
    // Only the title was retyped; the other three fields come back from the dialog unchanged, and
    // the row keeps its place.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.jpg|ta.jpg|A|one", "b.jpg|tb.jpg|Bay|two", "c.jpg|||"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
    // Row 1 is still selected from the double click, so Edit... opens the same record again.
    automation::WhenIdle([] { Press(u"Cancel"); });
    Press(u"Edit...");
    EXPECT_EQ(Rows()[1], "b.jpg|tb.jpg|Bay|two") << "Cancel changes nothing";
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages)[1], "b.jpg|tb.jpg|Bay|two");
}

// When a dialog over a dialog ends, the focus is back on the button that
// opened it, so Space presses that button again: the Image dialog over the
// sheet, and the file dialog over the Image dialog.
TEST_F(ImagesPage, FocusComesBackToTheButtonThatOpenedADialog) {
  Edit([&] {
    int imageDialogs = 0, fileDialogs = 0;
    // Queues the answer to one file dialog, so it has to be called again before each press that
    // opens one.
    auto cancelFileDialog = [&fileDialogs] {
      automation::WhenIdle([&fileDialogs] {
        ++fileDialogs;
        EXPECT_EQ(FrontCaption(), "Open");
        automation::PressKey(VK_ESCAPE);
      });
    };
    automation::WhenIdle([&] {
      ++imageDialogs;
      ASSERT_EQ(FrontCaption(), "Image");
      // Looked up while the Image dialog is in front, because Control searches only the front
      // dialog. The handle is then compared with the focus after the file dialog has gone.
      HWND browse = Control(IDC_BROWSE_FILE);
      cancelFileDialog();
      automation::Click(browse);
      EXPECT_EQ(GetFocus(), browse) << "after the file dialog";
      cancelFileDialog();
      automation::PressKey(VK_SPACE);
      // The count is what proves it: had the focus been elsewhere, Space would have opened no
      // second file dialog and the count would still be 1.
      EXPECT_EQ(fileDialogs, 2) << "Space pressed Browse again";
      Press(u"Cancel");
    });
    HWND add = Control(IDC_ADD_IMAGE);
    automation::Click(add);
    EXPECT_EQ(GetFocus(), add) << "after the Image dialog";
    // The second Image dialog is left with Escape where the first used the Cancel button, so the
    // focus is checked after both ways out.
    automation::WhenIdle([&] {
      ++imageDialogs;
      EXPECT_EQ(FrontCaption(), "Image");
      automation::PressKey(VK_ESCAPE);
    });
    automation::PressKey(VK_SPACE);
    EXPECT_EQ(imageDialogs, 2) << "Space pressed Add... again";
    EXPECT_EQ(GetFocus(), add);
    Press(u"OK");
  });
}

}  // namespace
