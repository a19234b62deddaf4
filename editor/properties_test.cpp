// Properties: the two-page sheet over the host's window, and what OK and the
// ways of cancelling give back to the slideshow.
#include "editor/editor_test_support.h"

namespace {

using namespace editor_test;

using PropertiesSheet = EditorTest;

using qs::testing::ButtonTexts;

TEST_F(PropertiesSheet, OpensOnTheImagesPageOwnedByTheHostWithOkCancelAndHelp) {
  // Without this flag the test would pass with nothing checked if the steps were never run.
  bool ran = false;
  Edit([&] {
    ran = true;
    HWND sheet = automation::FindTopLevel(u"Lumireel");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Front(), sheet);
    EXPECT_EQ(GetWindow(sheet, GW_OWNER), host.m_hWnd);
    EXPECT_FALSE(IsWindowEnabled(host.m_hWnd)) << "modal";
    // The exact list also proves that there is no Apply button, which PSH_NOAPPLYNOW takes away.
    EXPECT_EQ(ButtonTexts(sheet), (std::vector<std::string>{"OK", "Cancel", "Help"}));
    EXPECT_TRUE(IsWindowEnabled(automation::FindShownControl(sheet, u"Help")));
    EXPECT_NE(ImageList(), nullptr) << "the Images page is shown first";
    // Pages are created on first display, so a page the user never visits runs no data exchange
    // and its fields stay as Properties filled them.
    EXPECT_EQ(Control(IDC_INTERVAL), nullptr) << "the Style page is not made until shown";
    HWND tabs = automation::FindShownControlByClass(sheet, u"SysTabControl32");
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    ShowTab(u"Style");
    EXPECT_NE(Control(IDC_INTERVAL), nullptr);
    EXPECT_TRUE(IsWindowEnabled(automation::FindShownControl(sheet, u"Help"))) << "on both pages";
    Press(u"Cancel");
  });
  EXPECT_TRUE(ran);
}

TEST_F(PropertiesSheet, OkWithoutChangeKeepsTheImagesAndFilesTheBreakpointsValues) {
  Fill(object->m_arrImages, {"a.jpg|ta.jpg|A|one", "b.jpg|||"});
  // Selects 768 before looking for an entry; finding none, it leaves the current values alone, and
  // OK later files them under "768".
  object->LoadBreakpointData(768, 0);  // no entry for it yet
  object->m_nCaptionAlign = 7;          // no list item: kept by a page never shown
  object->m_nCaptionFontSize = 17;
  object->m_nInterval = 123456;
  // OK is pressed on the Images page, so the Style page's window is never made.
  Edit([&] { Press(u"OK"); });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"a.jpg|ta.jpg|A|one", "b.jpg|||"}));
  // The 7 goes to the page's field and back untouched; had the page been shown, the exchange would
  // have stored -1.
  EXPECT_EQ(object->m_nCaptionAlign, 7);
  EXPECT_EQ(object->m_nInterval, 123456);
  CString entry;
  ASSERT_TRUE(object->m_mapBreakpoints.Lookup(u"768", entry)) << "filed under the breakpoint selected";
  EXPECT_EQ(entry.ToUtf8(), "17|32|5|");
  ASSERT_TRUE(object->m_mapBreakpoints.Lookup(u"-1", entry));
  // This entry still says 10 although the object now holds 17, because only the selected
  // breakpoint's key is written.
  EXPECT_EQ(entry.ToUtf8(), "10|32|5|") << "the other breakpoint's entry stays";
}

TEST_F(PropertiesSheet, ReorderingOrChangingOnlyTheCaseIsAChange) {
  Fill(object->m_arrImages, {"a.jpg|||", "b.jpg|||"});
  Edit([&] {
    // Same two texts in another order: the comparison goes position by position, so the list
    // counts as changed and is copied back.
    SelectRows({1});
    Press(u"Move Up");
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"b.jpg|||", "a.jpg|||"}));

  Edit([&] {
    // The second sheet starts from the reordered list, where row 0 is "b.jpg".
    SelectRows({0});
    // Queued first, because "Edit..." opens a modal dialog and the press returns only once that
    // dialog is closed.
    automation::WhenIdle([] {
      TypeInto(IDC_IMAGE_FILE, u"B.jpg");
      Press(u"OK");
    });
    Press(u"Edit...");
    Press(u"OK");
  });
  EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"B.jpg|||", "a.jpg|||"}));
}

TEST_F(PropertiesSheet, CancelEscapeAndTheCloseBoxLeaveEverythingAsItWas) {
  Fill(object->m_arrImages, {"a.jpg|ta.jpg|A|one", "b.jpg|||", "c.jpg|||"});
  // Breakpoint 480 has no entry, so anything filed by mistake would show up as a new key.
  object->LoadBreakpointData(480, 0);
  const struct {
    const char* how;
    std::function<void()> close;
  } ways[] = {
      {"Cancel", [] { Press(u"Cancel"); }},
      {"Escape", [] { automation::PressKey(VK_ESCAPE); }},
      {"close box", [] { automation::Click(CloseBox(automation::FindTopLevel(u"Lumireel"))); }},
  };
  // All three ways run on the same object without a reset, so a change that slipped through in one
  // round also spoils the next.
  for (const auto& way : ways) {
    Edit([&] {
      automation::WhenIdle([] {
        TypeInto(IDC_IMAGE_FILE, u"new.jpg");
        Press(u"OK");
      });
      Press(u"Add...");
      SelectRows({0});
      Press(u"Remove");
      SelectRows({0});
      automation::WhenIdle([] {
        TypeInto(IDC_IMAGE_TITLE, u"changed");
        Press(u"OK");
      });
      Press(u"Edit...");
      // Shows the Style page so that its edits, too, are pending when the sheet is cancelled.
      ShowTab(u"Style");
      TypeInto(IDC_INTERVAL, u"100");
      way.close();
    });
    EXPECT_EQ(Records(object->m_arrImages), (std::vector<std::string>{"a.jpg|ta.jpg|A|one", "b.jpg|||", "c.jpg|||"}))
        << way.how;
    // Properties returns before any copying unless DoModal gives IDOK, so the typed 100 is dropped
    // with the page.
    EXPECT_EQ(object->m_nInterval, 3000) << way.how;
    CString entry;
    EXPECT_FALSE(object->m_mapBreakpoints.Lookup(u"480", entry)) << way.how << ": nothing filed";
  }
}

TEST_F(PropertiesSheet, HelpAsksTheShellForTheDocumentBesideThisModuleOnly) {
  // Drops requests recorded earlier, so the final check counts only those made here.
  automation::ClearShellRequests();
  Edit([&] {
    Press(u"Help");
    ShowTab(u"Style");
    Press(u"Help");
    EXPECT_EQ(FrontCaption(), "Lumireel") << "the sheet stays open";
    Press(u"Cancel");
  });
  // Here the module is linked into the test program, whose name has no
  // module suffix: there is no document to open (qshost's tests open it).
  EXPECT_TRUE(automation::ShellRequests().empty());
}

}  // namespace
