// The Image dialog on its own, as the Images page runs it.
#include "editor/add_image_dlg.h"

#include "editor/editor_test_support.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

// Runs the dialog from a scratch folder holding two small files. That folder is the current
// directory, so a bare name typed into the file dialog finds them. The process id in its name
// keeps test processes running side by side apart.
class ImageDialog : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AfxGetThread()->m_pMainWnd = &host;  // owner of a dialog run without a parent
    folder = fs::temp_directory_path() / ("lumireel-image-dialog-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "sea.png") << "x";
    std::ofstream(folder / "sea-thumb.png") << "x";
    previous = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    // Goes back before the folder is deleted; otherwise the process would be left in a directory
    // that is gone.
    fs::current_path(previous);
    fs::remove_all(folder);
    // Cleared before the base class destroys `host`, so the thread does not keep a pointer to a
    // dead window.
    AfxGetThread()->m_pMainWnd = nullptr;
    EditorTest::TearDown();
  }
  // Chooses `name` in the open file dialog in front.
  static void Choose(LPCWSTR name) {
    // Only queues the steps. Call it before the press that opens the file dialog, because that
    // press returns only when the dialog has closed.
    automation::WhenIdle([name] {
      EXPECT_EQ(FrontCaption(), "Open");
      TypeFileName(name);
      automation::PressKey(VK_RETURN);
    });
  }
  fs::path folder, previous;
};

TEST_F(ImageDialog, BrowsingKeepsWhatWasTypedAndFillsOnlyItsOwnBox) {
  CAddImageDlg dialog;
  std::string file, thumbnail;
  // Queued ahead of DoModal, which blocks: the script runs once the dialog waits for input, and
  // its final OK lets DoModal return.
  automation::WhenIdle([&] {
    TypeInto(IDC_IMAGE_TITLE, u"Sea at noon");
    TypeInto(IDC_IMAGE_DESCRIPTION, u"from the pier");
    Choose(u"sea.png");
    PressId(IDC_BROWSE_FILE);
    file = TextOf(IDC_IMAGE_FILE);
    EXPECT_EQ(TextOf(IDC_IMAGE_TITLE), "Sea at noon") << "the typed title stays";
    EXPECT_EQ(TextOf(IDC_IMAGE_THUMBNAIL), "");
    Choose(u"sea-thumb.png");
    PressId(IDC_BROWSE_THUMBNAIL);
    thumbnail = TextOf(IDC_IMAGE_THUMBNAIL);
    EXPECT_EQ(TextOf(IDC_IMAGE_FILE), file) << "the Filename box keeps its text";
    automation::WhenIdle([] { Press(u"Cancel"); });
    PressId(IDC_BROWSE_FILE);  // a cancelled file dialog changes nothing
    EXPECT_EQ(TextOf(IDC_IMAGE_FILE), file);
    Press(u"OK");
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The folder differs from run to run, so only the backslash and the name are looked for here;
  // the members are then compared with the exact text the boxes showed.
  EXPECT_NE(file.rfind("\\sea.png"), std::string::npos) << file << ": the chosen file's full path";
  EXPECT_NE(thumbnail.rfind("\\sea-thumb.png"), std::string::npos) << thumbnail;
  EXPECT_EQ(dialog.m_strFile.ToUtf8(), file);
  EXPECT_EQ(dialog.m_strThumbnail.ToUtf8(), thumbnail);
  EXPECT_EQ(dialog.m_strTitle.ToUtf8(), "Sea at noon");
  EXPECT_EQ(dialog.m_strDescription.ToUtf8(), "from the pier");
}

TEST_F(ImageDialog, ShowsTheCallersValuesAndTakesAnyTextBack) {
  CAddImageDlg dialog;
  dialog.m_strFile = u"old.png";
  dialog.m_strTitle = u"Old";
  automation::WhenIdle([] {
    EXPECT_EQ(TextOf(IDC_IMAGE_FILE), "old.png");
    EXPECT_EQ(TextOf(IDC_IMAGE_TITLE), "Old");
    EXPECT_EQ(GetFocus(), Control(IDC_IMAGE_FILE)) << "the first box has the focus";
    TypeInto(IDC_IMAGE_FILE, u"https://example.com/a b.png");
    TypeInto(IDC_IMAGE_TITLE, u"");
    Press(u"OK");
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strFile.ToUtf8(), "https://example.com/a b.png") << "a web address as typed";
  EXPECT_EQ(dialog.m_strTitle.ToUtf8(), "") << "empty is accepted";
}

TEST_F(ImageDialog, CancelAndEscapeEndWithoutTakingTheBoxes) {
  // Key 0 stands for a click on the Cancel button. Each pass makes a new dialog, so the second one
  // does not depend on what the first left behind.
  for (UINT key : {0u, static_cast<UINT>(VK_ESCAPE)}) {
    CAddImageDlg dialog;
    dialog.m_strTitle = u"kept";
    automation::WhenIdle([key] {
      TypeInto(IDC_IMAGE_TITLE, u"typed");
      if (key == 0) {
        Press(u"Cancel");
      } else {
        automation::PressKey(key);
      }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_strTitle.ToUtf8(), "kept");
  }
}

}  // namespace
